/*
 * Turns a text file into chart list codes. The file is read whole and split at carriage returns.
 * Each line is decoded from code page 1252 and kept, upper-cased, only when it is a short run of
 * ASCII letters and digits.
 */
#include "data/codeimport.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>

namespace data {

namespace {

constexpr int LongestCode = 6;

bool isCodeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // The test is on UTF-16 units, so accented letters decoded from code page 1252 are not code
    // characters.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

bool isImportableCode(const QString& line)
{
    if (line.isEmpty() || line.size() > LongestCode) {
        return false;
    }
    for (const QChar c : line) {
        if (!isCodeCharacter(c)) {
            return false;
        }
    }
    return true;
}

QStringList readImportCodes(const QString& path)
{
    QFile file(platform::resolveCase(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    QStringList codes;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\r', start);
        qsizetype next = 0;
        if (end < 0) {
            end = bytes.size(); // the last line may lack its ending
            next = end;
        } else {
            next = end + 1;
            // A line feed is skipped only directly after the carriage return; a lone line feed
            // stays in the line and fails the code check.
            if (next < bytes.size() && bytes[next] == '\n') {
                ++next;
            }
        }
        const QString line = platform::fromCp1252(bytes.constData() + start, end - start);
        if (isImportableCode(line)) {
            codes.append(line.toUpper());
        }
        start = next;
    }
    return codes;
}

} // namespace data
