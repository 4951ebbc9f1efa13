#include "platform/settingsfile.h"

#include <QSet>
#include <QStringDecoder>

#include <cctype>
#include <optional>

namespace platform {

namespace {

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One line as QSettings reads it: the text [start, end), and the position of its first "="
// outside quotes (-1 when it has none). A line is open when the text ends inside it, within
// quotes or in a backslash's escape: a line break added after it would not end it. A line is
// after the mark when it is the first of a text that starts with a byte-order mark and only
// blanks stand between the two: QSettings then reads those blanks as part of its name.
struct Line
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
    bool open = false;
    bool afterMark = false;
};

const QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

// Where the first line may start: past a UTF-8 byte-order mark.
qsizetype firstLinePos(const QByteArray& text)
{
    return text.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

// Reads the line that begins at `pos` (or after it: blank lines and leading blanks are skipped)
// and moves `pos` past it. A line goes on over a line break inside quotes or after a backslash;
// a ";" at its start makes the rest of that text line a comment, one elsewhere outside quotes
// ends the line. False at the end of the text.
bool nextLine(const QByteArray& text, qsizetype& pos, Line& line)
{
    const qsizetype size = text.size();
    const qsizetype from = pos;
    qsizetype start = pos;
    while (start < size && (isBlank(text[start]) || isLineBreak(text[start]))) {
        ++start;
    }
    qsizetype equals = -1;
    bool inQuotes = false;
    bool lastEscapes = false;
    qsizetype i = start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!inQuotes && equals < 0) {
                equals = i - 1;
            }
        } else if (isLineBreak(c)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = text[i++];
                if (i < size && ((escaped == '\n' && text[i] == '\r') ||
                                 (escaped == '\r' && text[i] == '\n'))) {
                    ++i;
                }
            }
            // A backslash that takes the text's last character (a line break too) would join
            // an added line to this one.
            lastEscapes = i == size;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < size && !isLineBreak(text[i])) {
                    ++i;
                }
                while (i < size && (isBlank(text[i]) || isLineBreak(text[i]))) {
                    ++i;
                }
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line = Line{start, i, equals, i == size && (inQuotes || lastEscapes), false};
    if (from == ByteOrderMark.size() && text.startsWith(ByteOrderMark)) {
        line.afterMark = true;
        for (qsizetype k = from; k < start && line.afterMark; ++k) {
            line.afterMark = isBlank(text[k]);
        }
    }
    return i > start;
}

// Where the text line holding the end of a line ends: past its line break (a comment after
// the value belongs to it), or the end of the text.
qsizetype pastLineBreak(const QByteArray& text, qsizetype end)
{
    const qsizetype size = text.size();
    while (end < size && !isLineBreak(text[end])) {
        ++end;
    }
    if (end < size) {
        end += (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1;
    }
    return end;
}

// A section or key name (UTF-8): "\" stands for "/", "%XX" and "%UXXXX" for a character; a "%"
// that starts neither is itself.
QString unescapeName(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (!bytes.contains('%') && !bytes.contains('\\')) {
        return text;
    }
    QString name;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const bool wide = text[i + 1] == QLatin1Char('U');
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const ushort code = first + digits <= text.size()
                                    ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                    : 0;
            if (ok) {
                name += QChar(code);
                i = first + digits;
                continue;
            }
        }
        name += c;
        ++i;
    }
    return name;
}

QByteArray escapeName(const QString& name)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray text;
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            text += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            text += char(c);
        } else if (c <= 0xFF) {
            text += '%';
            text += digits[c >> 4];
            text += digits[c & 0xF];
        } else {
            text += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                text += digits[(c >> shift) & 0xF];
            }
        }
    }
    return text;
}

// The group a section line opens: "[General]" is the top level and "[%General]" the group
// "General"; a line without its "]" names the rest of the line. A section without a name opens
// none that a name reaches (QSettings files its values under a group named "/").
std::optional<QString> sectionGroup(const QByteArray& text, const Line& line)
{
    const qsizetype close = text.indexOf(']', line.start);
    const qsizetype end = (close < 0 || close >= line.end) ? line.end : close;
    const QByteArrayView name =
        QByteArrayView(text).sliced(line.start + 1, end - line.start - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        return QString();
    }
    if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        return QString::fromLatin1(name.sliced(1));
    }
    QString group = unescapeName(name);
    if (group.isEmpty()) {
        return std::nullopt;
    }
    return group;
}

QByteArray sectionLine(const QString& group)
{
    const QByteArray name = escapeName(group);
    if (name.isEmpty()) {
        return "[General]";
    }
    // Left as it is, a group of that name would be read as the top level.
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        return "[%" + name + ']';
    }
    return '[' + name + ']';
}

char simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// The text of a value, [from, to) of `text`: blanks around it dropped unless quoted, quotes
// removed, escapes ("\n", "\x41", "\101", "\" before a line break) replaced. Sets `isList` and
// stops at a "," outside quotes, which makes the value a list.
QString unescapeValue(const QByteArray& text, qsizetype from, qsizetype to, bool& isList)
{
    QString value;
    // One decoder for the value's runs of plain text: like QSettings', it drops a byte-order mark
    // that starts the first of them.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    isList = false;
    bool inQuotes = false;
    bool quoted = false;
    // Blanks before this position are the value's own (escaped or quoted); later ones may be
    // dropped at its end.
    qsizetype keepUpTo = 0;
    qsizetype i = from;
    const auto skipBlanks = [&] {
        while (i < to && isBlank(text[i])) {
            ++i;
        }
        keepUpTo = value.size();
    };
    skipBlanks();
    while (i < to) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= to) {
                return value; // a last backslash ends the value as it stands
            }
            const char escaped = text[i++];
            if (const char simple = simpleEscape(escaped)) {
                value += QLatin1Char(simple);
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const int base = escaped == 'x' ? 16 : 8;
                if (base == 16 && i >= to) {
                    return value;
                }
                // As many digits as follow; the character keeps the low 16 bits.
                bool hasDigit = base == 8;
                char16_t code = base == 8 ? char16_t(escaped - '0') : 0;
                for (int digit = 0; i < to && (digit = hexValue(text[i])) >= 0 && digit < base;
                     ++i) {
                    code = char16_t(code * base + digit);
                    hasDigit = true;
                }
                if (hasDigit) {
                    value += QChar(code);
                }
            } else if (isLineBreak(escaped)) {
                // The value goes on on the next line.
                if (i < to && isLineBreak(text[i]) && text[i] != escaped) {
                    ++i;
                }
            }
            // Any other escaped character is dropped.
            keepUpTo = value.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
        } else if (c == ',' && !inQuotes) {
            isList = true;
            return QString();
        } else {
            qsizetype j = i + 1;
            while (j < to && text[j] != '\\' && text[j] != '"' && text[j] != ',') {
                ++j;
            }
            value += fromUtf8(QByteArrayView(text).sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted) {
        qsizetype end = value.size();
        while (end > keepUpTo &&
               (value[end - 1] == QLatin1Char(' ') || value[end - 1] == QLatin1Char('\t'))) {
            --end;
        }
        value.truncate(end);
    }
    return value;
}

// What a value's text stands for: "@@" at its start is one "@"; Qt's typed forms ("@String(...)",
// "@ByteArray(...)" and the rest) give their text, the ones that hold no text an empty one.
QString textOfValue(const QString& value)
{
    if (!value.startsWith(QLatin1Char('@'))) {
        return value;
    }
    if (value.endsWith(QLatin1Char(')'))) {
        if (value.startsWith(QLatin1String("@String("))) {
            return value.sliced(8, value.size() - 9);
        }
        if (value.startsWith(QLatin1String("@ByteArray("))) {
            return QString::fromUtf8(value.sliced(11, value.size() - 12).toLatin1());
        }
        for (const char* typed :
             {"@Invalid(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (value.startsWith(QLatin1String(typed))) {
                return QString();
            }
        }
    }
    if (value.startsWith(QLatin1String("@@"))) {
        return value.sliced(1);
    }
    return value;
}

QByteArray escapeValue(const QString& text)
{
    QString value = text;
    if (value.contains(QChar(u'\0'))) {
        value = QLatin1String("@String(") + value + QLatin1Char(')');
    } else if (value.startsWith(QLatin1Char('@'))) {
        value.prepend(QLatin1Char('@'));
    }
    QByteArray escaped;
    bool needsQuotes = false;
    // After a "\x" or "\0" escape a hex digit would be read as part of it.
    bool escapeHexDigit = false;
    for (qsizetype k = 0; k < value.size(); ++k) {
        const char16_t c = value[k].unicode();
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        if (escapeHexDigit && c < 0x80 && hexValue(char(c)) >= 0) {
            escaped += "\\x" + QByteArray::number(uint(c), 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case '\0':
            escaped += "\\0";
            escapeHexDigit = true;
            break;
        case '\a':
            escaped += "\\a";
            break;
        case '\b':
            escaped += "\\b";
            break;
        case '\f':
            escaped += "\\f";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\v':
            escaped += "\\v";
            break;
        case '"':
        case '\\':
            escaped += '\\';
            escaped += char(c);
            break;
        default:
            if (c <= 0x1F) {
                escaped += "\\x" + QByteArray::number(uint(c), 16);
                escapeHexDigit = true;
            } else if (c < 0x80) {
                escaped += char(c);
            } else if (QChar::isHighSurrogate(c) && k + 1 < value.size() &&
                       value[k + 1].isLowSurrogate()) {
                escaped += value.sliced(k++, 2).toUtf8();
            } else if (QChar::isSurrogate(c) || c == 0xFEFF) {
                // UTF-8 has no form for half a pair, and a reader may take a byte-order mark
                // for the start of a text; the escape keeps both.
                escaped += "\\x" + QByteArray::number(uint(c), 16);
                escapeHexDigit = true;
            } else {
                escaped += QString(QChar(c)).toUtf8();
            }
        }
    }
    if (needsQuotes || (!escaped.isEmpty() && (escaped.front() == ' ' || escaped.back() == ' '))) {
        escaped = '"' + escaped + '"';
    }
    return escaped;
}

// Calls `visit(line, opensSection)` for every line of `text` that lies in `group` and is a
// section line or holds a "=".
template <typename Visit>
void forEachLineOf(const QByteArray& text, const QString& group, Visit visit)
{
    qsizetype pos = firstLinePos(text);
    bool inGroup = group.isEmpty();
    Line line;
    while (nextLine(text, pos, line)) {
        if (text[line.start] == '[') {
            inGroup = sectionGroup(text, line) == std::optional<QString>(group);
            if (inGroup) {
                visit(line, true);
            }
        } else if (inGroup && line.equals >= 0) {
            visit(line, false);
        }
    }
}

// The bytes of the name a line stores its value under: the text before its "=", without outer
// blanks; after a byte-order mark, the blanks that follow the mark stay.
QByteArrayView rawLineName(const QByteArray& text, const Line& line)
{
    if (line.afterMark) {
        const qsizetype from = ByteOrderMark.size();
        QByteArrayView name = QByteArrayView(text).sliced(from, line.equals - from);
        while (!name.isEmpty() && std::isspace(static_cast<unsigned char>(name.back()))) {
            name.chop(1);
        }
        return name;
    }
    return QByteArrayView(text).sliced(line.start, line.equals - line.start).trimmed();
}

QString lineName(const QByteArray& text, const Line& line)
{
    return unescapeName(rawLineName(text, line));
}

// A line that gives a name of a group its value, and the depth of its section (the length of
// the section's path; -1 before any line is found).
struct GroupLine
{
    Line line;
    qsizetype depth = -1;
};

// Calls `visit(line, section)` for every line of `text` that holds a "=" in a section that a name
// reaches, `section` being the section's path: its group and "/" ("" for the top level).
template <typename Visit> void forEachValueLine(const QByteArray& text, Visit visit)
{
    std::optional<QString> section = QString();
    qsizetype pos = firstLinePos(text);
    Line line;
    while (nextLine(text, pos, line)) {
        if (text[line.start] == '[') {
            section = sectionGroup(text, line);
            if (section && !section->isEmpty()) {
                *section += QLatin1Char('/');
            }
        } else if (section && line.equals >= 0) {
            visit(line, *section);
        }
    }
}

// The line each name of `group` reads its value from, by name. QSettings files a line's value
// under the path of its section and its name, where "\" (or "%2F") in a name is a level of
// groups: a top-level "x\y" is "y" of group "x", as "y" in section [x] is. The line of the
// innermost section wins, and within one section (however often it opens) the last line.
QMap<QString, GroupLine> linesOfGroup(const QByteArray& text, const QString& group)
{
    // A name of `group` is the rest of a line's path after `prefix`, holding no "/".
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    QMap<QString, GroupLine> found;
    forEachValueLine(text, [&](const Line& line, const QString& section) {
        // A section deeper than the group, or beside it, holds none of its names.
        if (!prefix.startsWith(section)) {
            return;
        }
        const qsizetype depth = section.size();
        QString name;
        if (depth == prefix.size()) {
            name = lineName(text, line);
        } else {
            // Only a name that holds a level of groups reaches down into the group.
            const QByteArrayView raw = rawLineName(text, line);
            if (!raw.contains('\\') && !raw.contains('%')) {
                return;
            }
            const QString path = section + unescapeName(raw);
            if (!path.startsWith(prefix)) {
                return;
            }
            name = path.sliced(prefix.size());
        }
        if (name.contains(QLatin1Char('/'))) {
            return;
        }
        GroupLine& slot = found[name];
        if (slot.depth <= depth) {
            slot = GroupLine{line, depth};
        }
    });
    return found;
}

// `text` ready for lines to be added at its end. A last line left open (only a file damaged or
// edited by hand ends so) would take in what is added after it: it is written again in its plain
// form, its name and value as they read, or dropped when it holds no value.
QByteArray withClosedEnd(const QByteArray& text)
{
    qsizetype pos = firstLinePos(text);
    Line line;
    Line last;
    while (nextLine(text, pos, line)) {
        last = line;
    }
    if (!last.open) {
        return text;
    }
    QByteArray closed = text.left(last.start);
    if (text[last.start] != '[' && last.equals >= 0) {
        bool isList = false;
        const QString value = unescapeValue(text, last.equals + 1, last.end, isList);
        closed += text.mid(last.start, last.equals - last.start) + '=' +
                  escapeValue(isList ? QString() : textOfValue(value)) + '\n';
    }
    return closed;
}

} // namespace

QMap<QString, QString> settingsGroupValues(const QByteArray& text, const QString& group)
{
    QMap<QString, QString> values;
    const QMap<QString, GroupLine> lines = linesOfGroup(text, group);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        bool isList = false;
        const QString value = unescapeValue(text, it->line.equals + 1, it->line.end, isList);
        // In order: each goes at the end.
        values.insert(values.cend(), it.key(), isList ? QString() : textOfValue(value));
    }
    return values;
}

QMap<QString, QMap<QString, QString>> settingsValues(const QByteArray& text)
{
    // A value's group is the path of its section and name, short of the name's last level. A
    // group with an empty level (from a name written by hand as "\\k" in section [a]) is none
    // that a name reaches.
    QSet<QString> groups;
    forEachValueLine(text, [&](const Line& line, const QString& section) {
        const QString path = section + lineName(text, line);
        const QString group = path.first(qMax<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
        if (group.isEmpty() || !group.split(QLatin1Char('/')).contains(QString())) {
            groups.insert(group);
        }
    });
    QMap<QString, QMap<QString, QString>> values;
    for (const QString& group : groups) {
        QMap<QString, QString> found = settingsGroupValues(text, group);
        if (!found.isEmpty()) {
            values.insert(group, std::move(found));
        }
    }
    return values;
}

QByteArray withSettingsValue(const QByteArray& text, const QString& group, const QString& name,
                             const QString& value)
{
    const QMap<QString, GroupLine> lines = linesOfGroup(text, group);
    if (const auto found = lines.constFind(name); found != lines.cend()) {
        const Line& line = found->line;
        return text.left(line.equals + 1) + escapeValue(value) + text.mid(line.end);
    }
    // A new name goes after its group's last line, a new group at the end.
    const QByteArray base = withClosedEnd(text);
    qsizetype groupEnd = -1;
    forEachLineOf(base, group,
                  [&](const Line& line, bool) { groupEnd = pastLineBreak(base, line.end); });
    const QByteArray entry = escapeName(name) + '=' + escapeValue(value) + '\n';
    const auto endsLine = [](const QByteArray& before) {
        return before.isEmpty() || isLineBreak(before.back());
    };
    if (groupEnd >= 0) {
        const QByteArray before = base.left(groupEnd);
        return before + (endsLine(before) ? "" : "\n") + entry + base.mid(groupEnd);
    }
    QByteArray updated = base;
    if (!updated.isEmpty()) {
        updated += endsLine(updated) ? "\n" : "\n\n";
    }
    return updated + sectionLine(group) + '\n' + entry;
}

} // namespace platform
