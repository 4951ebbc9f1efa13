/*
 * Implements the 1-based string functions over QString by turning each 1-based position into Qt's
 * 0-based index and back, raising error 5 for negative counts and positions below 1. Case mapping
 * works one UTF-16 unit at a time through two Windows-1252 tables: ASCII letters, the Latin-1
 * letter range, and four letter pairs whose code points lie outside Latin-1. UCase also drives the
 * caseless searches and Replace. Chr and Asc convert through the code page functions.
 */
#include "platform/strings.h"

#include "platform/codepage.h"
#include "platform/errors.h"

#include <algorithm>

namespace platform {

namespace {

// Lowercase letters move down by 32, for example 0x61 to 0x41. In 0xE0-0xFE only 0xF7 is left as
// it is. 0xFF has its capital outside Latin-1, so it is a switch case.
char16_t upper1252(char16_t u)
{
    if (u < 0x80) {
        return (u >= 'a' && u <= 'z') ? static_cast<char16_t>(u - 32) : u;
    }
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) {
        return static_cast<char16_t>(u - 32);
    }
    switch (u) {
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return u;
    }
}

// The mirror of upper1252. 0xC0-0xDE, except 0xD7, move up by 32. The switch cases map the same
// four pairs in the other direction.
char16_t lower1252(char16_t u)
{
    if (u < 0x80) {
        return (u >= 'A' && u <= 'Z') ? static_cast<char16_t>(u + 32) : u;
    }
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) {
        return static_cast<char16_t>(u + 32);
    }
    switch (u) {
    case 0x178:
        return 0xFF;
    case 0x160:
        return 0x161;
    case 0x152:
        return 0x153;
    case 0x17D:
        return 0x17E;
    default:
        return u;
    }
}

// Works on a copy of s and rewrites each unit in place. Each unit maps to exactly one unit, so the
// length never changes, and a position found in UCase(s) is also a position in s.
template <class Map> QString mapChars(const QString& s, Map map)
{
    QString out = s;
    QChar* p = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        p[i] = QChar(map(p[i].unicode()));
    }
    return out;
}

void checkNotNegative(qsizetype n)
{
    if (n < 0) {
        raiseError(5);
    }
}

} // namespace

QString Left(const QString& s, qsizetype n)
{
    checkNotNegative(n);
    return s.left(n);
}

QString Right(const QString& s, qsizetype n)
{
    checkNotNegative(n);
    return s.right(n);
}

// Example: start 3 on "abcdef" gives mid(2) = "cdef". Start 7 on a six-character text gives an
// empty string.
QString Mid(const QString& s, qsizetype start)
{
    if (start < 1) {
        raiseError(5);
    }
    return start > s.size() ? QString() : s.mid(start - 1);
}

QString Mid(const QString& s, qsizetype start, qsizetype length)
{
    if (start < 1) {
        raiseError(5);
    }
    checkNotNegative(length);
    return start > s.size() ? QString() : s.mid(start - 1, length);
}

int InStr(const QString& s, const QString& find)
{
    return InStr(1, s, find);
}

// The empty-find case is tested only after the bounds checks, so InStr(2, "abc", "") is 2 but
// InStr(5, "abc", "") is 0.
int InStr(qsizetype start, const QString& s, const QString& find, bool caseless)
{
    if (start < 1) {
        raiseError(5);
    }
    if (s.isEmpty() || start > s.size()) {
        return 0;
    }
    if (find.isEmpty()) {
        return static_cast<int>(start);
    }
    // indexOf gives -1 on no match, so at + 1 yields 0 then and otherwise turns the 0-based hit
    // into a 1-based position.
    const qsizetype at =
        caseless ? UCase(s).indexOf(UCase(find), start - 1) : s.indexOf(find, start - 1);
    return static_cast<int>(at + 1);
}

// -1 stands for the end of s; any other start must be at least 1.
int InStrRev(const QString& s, const QString& find, qsizetype start, bool caseless)
{
    if (start == 0 || start < -1) {
        raiseError(5);
    }
    if (s.isEmpty()) {
        return 0;
    }
    if (start == -1) {
        start = s.size();
    }
    if (start > s.size()) {
        return 0;
    }
    if (find.isEmpty()) {
        return static_cast<int>(start);
    }
    // The match must end at or before `start`.
    const qsizetype from = start - find.size();
    // from is the latest 0-based start a match may have. In "abcabc" with find "bc" and start 5,
    // from is 3, so lastIndexOf finds 1 and the result is 2. The match at 4 would end at 6, past
    // start.
    if (from < 0) {
        return 0;
    }
    const qsizetype at =
        caseless ? UCase(s).lastIndexOf(UCase(find), from) : s.lastIndexOf(find, from);
    return static_cast<int>(at + 1);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    return s.left(n);
}

QString UCase(const QString& s)
{
    return mapChars(s, upper1252);
}

QString LCase(const QString& s)
{
    return mapChars(s, lower1252);
}

QString Space(qsizetype n)
{
    checkNotNegative(n);
    return QString(n, QLatin1Char(' '));
}

QString StringOf(qsizetype n, QChar c)
{
    checkNotNegative(n);
    return QString(n, c);
}

QString StringOf(qsizetype n, const QString& s)
{
    if (s.isEmpty()) {
        raiseError(5);
    }
    return StringOf(n, s.at(0));
}

QString StringOf(qsizetype n, int code)
{
    return StringOf(n, Chr(code).at(0));
}

QString Chr(int code)
{
    if (code < 0 || code > 255) {
        raiseError(5);
    }
    return QString(fromCp1252Byte(static_cast<unsigned char>(code)));
}

// The byte is read as unsigned, so codes 128-255 come back positive.
int Asc(const QString& s)
{
    if (s.isEmpty()) {
        raiseError(5);
    }
    return static_cast<unsigned char>(toCp1252Byte(s.at(0)));
}

// The caseless path searches the upper-cased copy but copies the unmatched pieces from s itself,
// which works because UCase keeps every position. Example: "aAa" with find "a", replacement "b"
// and caseless gives "bbb".
QString Replace(const QString& s, const QString& find, const QString& replacement, bool caseless)
{
    if (find.isEmpty() || s.isEmpty()) {
        return s;
    }
    if (!caseless) {
        QString out = s;
        return out.replace(find, replacement);
    }
    const QString hay = UCase(s);
    const QString needle = UCase(find);
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0) {
            break;
        }
        out += QStringView(s).mid(from, at - from);
        out += replacement;
        // Jumping past the whole match means text inserted by the replacement is never searched
        // again.
        from = at + find.size();
    }
    out += QStringView(s).mid(from);
    return out;
}

// Qt would give one empty piece for an empty s; the early return gives none. "a,,b" split on ","
// keeps the empty middle piece.
QStringList Split(const QString& s, const QString& delimiter)
{
    if (s.isEmpty()) {
        return {};
    }
    if (delimiter.isEmpty()) {
        return {s};
    }
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace platform
