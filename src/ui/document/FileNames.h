// File names as the editor holds them. A file system's names are bytes, and not every byte string
// is UTF-8 (a stick written by an older system may have Latin-1 names); Qt's own conversion turns
// what is not UTF-8 into U+FFFD, so such a file could be listed but never opened or saved again.
// Here every byte string comes back whole: UTF-8 as its characters, and each byte that is not part
// of valid UTF-8 as one of the lone surrogates U+DC80 to U+DCFF (as Python's "surrogateescape"
// does), which no valid UTF-8 decodes to.
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

QString fileNameFromBytes(const QByteArray& bytes);
QByteArray fileNameBytes(const QString& name);
// The name as the operator reads it: each byte that is not UTF-8 shown as U+FFFD.
QString shownFileName(const QString& name);
// The local file a URL names (a drop), from its bytes as they are encoded in it; empty when it
// names no local file.
QString fileNameFromUrl(const QUrl& url);
