#include "ui/document/FileNames.h"

#include <QUrl>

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

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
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
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (escapedByte(unit)) {
            bytes += char(0x80 + (unit - kEscapedFirst));
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(bytes, 0xFFFD);  // no decoded name holds one
        } else {
            appendUtf8(bytes, unit);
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
