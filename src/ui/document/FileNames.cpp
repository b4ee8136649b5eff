#include "ui/document/FileNames.h"

#include <QUrl>

#include <string_view>

#include "convert/Utf8Fields.h"

namespace {

constexpr char16_t kEscapedFirst = 0xDC80;  // the byte 0x80; up to 0xDCFF for 0xFF

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at` and its code point, or 0 when there is none:
// overlong forms, surrogates and values past U+10FFFF are not valid.
int sequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code) {
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return 0;
    code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (!continuation(b(i))) return 0;
        code = (code << 6) | (b(i) & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool escapedByte(char16_t unit) { return unit >= kEscapedFirst && unit <= 0xDCFF; }

}  // namespace

QString fileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        if (const int length = sequenceAt(bytes, at, code); length > 0) {
            if (code < 0x10000) {
                name += QChar(char16_t(code));
            } else {
                name += QChar(QChar::highSurrogate(code));
                name += QChar(QChar::lowSurrogate(code));
            }
            at += length;
        } else {
            name += QChar(char16_t(kEscapedFirst + (static_cast<unsigned char>(bytes[at]) - 0x80)));
            ++at;
        }
    }
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    const std::u16string_view units(reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size()));
    const auto put = [&](char byte) { bytes += byte; };
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < units.size() && QChar::isLowSurrogate(units[i + 1])) {
            Utf8::encode(units.substr(i, 2), put);
            ++i;
        } else if (escapedByte(units[i])) {
            bytes += char(0x80 + (units[i] - kEscapedFirst));
        } else {
            Utf8::encode(units.substr(i, 1), put);  // a lone surrogate, which no decoded name holds, as U+FFFD
        }
    }
    return bytes;
}

QString shownFileName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) ++i;
        else if (QChar::isSurrogate(unit)) shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString fileNameFromUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
#ifdef Q_OS_WIN
    // Names are UTF-16 there, which Qt's own conversion keeps whole (and "/C:/..." is its to read).
    return url.toLocalFile();
#endif
    // A path with a host (file://server/share) is Qt's to turn into a name.
    if (!url.host().isEmpty()) return url.toLocalFile();
    return fileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}
