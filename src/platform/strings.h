// The string functions the program's procedures are written against: 1-based positions,
// ordinal comparisons unless caseless, blanks as the only white space that trimming removes, and
// the case and character codes of Windows-1252. Every error is a RuntimeError with the forms
// runtime's number (5 for a bad argument).
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Strings (1-based positions; ordinal comparisons unless caseless)

// The first n characters (all when n >= Len); n < 0 raises 5.
QString Left(const QString& s, qsizetype n);
// The last n characters (all when n >= Len); n < 0 raises 5.
QString Right(const QString& s, qsizetype n);
// From position start, length characters (the rest when omitted or too long); start past the end
// gives "". start < 1 or length < 0 raises 5.
QString Mid(const QString& s, qsizetype start);
QString Mid(const QString& s, qsizetype start, qsizetype length);
// Position of the first find at or after start, 0 when none; "" in s gives 0, an empty find
// gives start (0 when start is past the end). start < 1 raises 5.
int InStr(const QString& s, const QString& find);
int InStr(qsizetype start, const QString& s, const QString& find, bool caseless = false);
// Position of the last find that ends at or before start (-1: the end), 0 when none. start = 0
// or below -1 raises 5.
int InStrRev(const QString& s, const QString& find, qsizetype start = -1, bool caseless = false);
inline int Len(const QString& s)
{
    return static_cast<int>(s.size());
}
// Blanks (U+0020) only: tabs and NULs stay.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// Case of the Windows-1252 letters only; other characters are unchanged.
QString UCase(const QString& s);
QString LCase(const QString& s);
// n blanks; n < 0 raises 5.
QString Space(qsizetype n);
// n copies of a character: the first of a text ("" raises 5) or a Windows-1252 code (0-255, else
// 5); n < 0 raises 5.
QString StringOf(qsizetype n, const QString& s);
QString StringOf(qsizetype n, QChar c);
QString StringOf(qsizetype n, int code);
// The character of a Windows-1252 code; outside 0-255 raises 5.
QString Chr(int code);
// The Windows-1252 code of the first character ("?" for one the code page lacks); "" raises 5.
int Asc(const QString& s);
// Every find replaced, left to right, without rescanning; an empty find changes nothing.
QString Replace(const QString& s, const QString& find, const QString& replacement,
                bool caseless = false);
// The pieces between delimiters: "" gives no pieces, an empty delimiter the whole text.
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "));

} // namespace platform
