#include "platform/ini.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace platform {

namespace {

const QString crLf = QStringLiteral("\r\n");

// One line of the file: its text and the line end that followed it (empty for a last line
// without one), so an untouched line can be written back exactly.
struct Line
{
    QString text;
    QString end;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(s[end - 1])) {
        --end;
    }
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

std::vector<Line> splitLines(const QString& content)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const qsizetype endLength =
                (c == QLatin1Char('\r') && i + 1 < size && content[i + 1] == QLatin1Char('\n')) ? 2
                                                                                                : 1;
            lines.push_back({content.mid(start, i - start), content.mid(i, endLength)});
            i += endLength - 1;
            start = i + 1;
        }
    }
    if (start < size) {
        lines.push_back({content.mid(start), QString()});
    }
    return lines;
}

// The name of the section a line opens, or nothing when it opens none.
std::optional<QStringView> sectionName(const QString& line)
{
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    if (close < 1) {
        return std::nullopt;
    }
    return trimBlanks(t.sliced(1, close - 1));
}

// Where a key is, or would go, in a file.
struct Location
{
    qsizetype section = -1;       // the section's line
    qsizetype key = -1;           // the key's line
    qsizetype lastInSection = -1; // the section's last line that is not blank
};

Location locate(const std::vector<Line>& lines, const QString& section, const QString& key)
{
    Location at;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QString& text = lines[i].text;
        const auto name = sectionName(text);
        if (at.section >= 0) {
            if (name) {
                break; // only the first matching section counts
            }
            if (!trimBlanks(text).isEmpty()) {
                at.lastInSection = i;
            }
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            if (at.key < 0 && eq >= 0 && sameName(QStringView(text).first(eq), key)) {
                at.key = i;
            }
        } else if (name && sameName(*name, section)) {
            at.section = i;
            at.lastInSection = i;
        }
    }
    return at;
}

// The file's lines; nothing when the file exists but cannot be read.
std::optional<std::vector<Line>> readLines(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        return std::vector<Line>();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return splitLines(fromCp1252(file.readAll()));
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

QString windowsDir()
{
    return settingsFolder("LUMO_WINDOWS_DIR");
}

QString profilePath(const QString& file)
{
    const QString path = file.contains(QLatin1Char('/')) ? file : windowsDir() + file;
    return resolveCase(path);
}

QString getProfileString(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue)
{
    if (trimBlanks(key).isEmpty()) {
        return defaultValue;
    }
    const auto lines = readLines(profilePath(file));
    if (!lines) {
        return defaultValue;
    }
    const Location at = locate(*lines, section, key);
    if (at.key < 0) {
        return defaultValue;
    }
    const QString& text = (*lines)[at.key].text;
    QStringView value = trimBlanks(QStringView(text).sliced(text.indexOf(QLatin1Char('=')) + 1));
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        value = value.sliced(1, value.size() - 2);
    }
    return value.toString();
}

bool writeProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value)
{
    const QString sectionText = trimBlanks(section).toString();
    const QString keyText = trimBlanks(key).toString();
    // A key line that opens with "[" reads back as a section header; a section name with
    // NUL or another control character is no name the profile functions could ever read.
    if (sectionText.isEmpty() || keyText.isEmpty() || hasControlCharacter(sectionText) ||
        hasLineBreak(keyText) || hasLineBreak(value) || keyText.contains(QLatin1Char('=')) ||
        keyText.startsWith(QLatin1Char('[')) || sectionText.contains(QLatin1Char(']'))) {
        return false;
    }

    const bool inWindowsDir = !file.contains(QLatin1Char('/'));
    if (inWindowsDir && !makeFolders(QFile::encodeName(windowsDir()))) {
        return false;
    }
    const QString path = profilePath(file);
    auto read = readLines(path);
    if (!read) {
        return false;
    }
    std::vector<Line>& lines = *read;

    // A line that gets a successor must end; a file's last line may have had no line end.
    const auto endLine = [&lines](qsizetype i) {
        if (i >= 0 && lines[i].end.isEmpty()) {
            lines[i].end = crLf;
        }
    };

    const Location at = locate(lines, section, key);
    if (at.key >= 0) {
        Line& line = lines[at.key];
        line.text = line.text.first(line.text.indexOf(QLatin1Char('=')) + 1) + value;
    } else if (at.section >= 0) {
        endLine(at.lastInSection);
        lines.insert(lines.begin() + at.lastInSection + 1,
                     Line{keyText + QLatin1Char('=') + value, crLf});
    } else {
        if (!lines.empty()) {
            endLine(qsizetype(lines.size()) - 1);
            if (!trimBlanks(lines.back().text).isEmpty()) {
                lines.push_back({QString(), crLf});
            }
        }
        lines.push_back({QLatin1Char('[') + sectionText + QLatin1Char(']'), crLf});
        lines.push_back({keyText + QLatin1Char('=') + value, crLf});
    }

    QString content;
    for (const Line& line : lines) {
        content += line.text;
        content += line.end;
    }
    try {
        writeFileAtomically(path, toCp1252(content));
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

} // namespace platform
