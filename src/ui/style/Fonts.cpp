#include "ui/style/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {
namespace {
// The faces the window was designed with come first; those this machine does not have are left
// out once, at the first use of each list, so that Qt does not look for them (and for fontconfig's
// stand-ins for them) every time a font is set up. The face drawn is the same either way: the
// first installed one.
QStringList installed(std::initializer_list<const char*> wanted) {
    // The database's own list: asking hasFamily() runs fontconfig's substitution rules once more
    // for every name. A family that several foundries make is listed as "Family [Foundry]".
    QStringList available = QFontDatabase::families();
    for (QString& family : available)
        if (const qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0) family.truncate(foundry);
    QStringList families;
    for (const char* family : wanted) {
        const QString name = QString::fromLatin1(family);
        if (!families.isEmpty() || available.contains(name, Qt::CaseInsensitive)) families << name;
    }
    if (families.isEmpty())
        for (const char* family : wanted) families << QString::fromLatin1(family);
    return families;
}

QFont make(const QStringList& families, double pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
}  // namespace

QFont sans(double pointSize, bool bold) {
    static const QStringList families = installed({"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
    return make(families, pointSize, bold);
}
QFont arial(double pointSize, bool bold) {
    static const QStringList families = installed({"Arial", "Liberation Sans", "DejaVu Sans"});
    return make(families, pointSize, bold);
}
QFont tahoma(double pointSize, bool bold) {
    static const QStringList families = installed({"Tahoma", "DejaVu Sans", "Liberation Sans"});
    return make(families, pointSize, bold);
}
}  // namespace Fonts
