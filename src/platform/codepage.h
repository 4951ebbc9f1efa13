// Windows-1252 at every file boundary.
//
// The data files, settings and hand-off files of the Windows edition are Windows-1252. Every
// byte value round-trips: the five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D)
// map to the code points of the same value and back. Characters the code page cannot hold are
// written as "?".
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* data, qsizetype size);
QByteArray toCp1252(const QString& text);

// One character: the byte for a code point (or '?'), the code point for a byte.
char toCp1252Byte(QChar c);
QChar fromCp1252Byte(unsigned char b);

} // namespace platform
