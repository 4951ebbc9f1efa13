/*
 * Reads the price-target list into lines, finds the first two target texts for a code, and turns a
 * target text into a price; splitting a line into a fixed count of fields is a separate helper
 * that the lookup here does not use.
 */
#include "painter/targetprices.h"

#include "platform/textfile.h"
#include "platform/values.h"

#include <QStringList>

namespace painter {

TargetPrices GetTargetPrices(const QString& path, const QString& code)
{
    TargetPrices found;
    bool haveFirst = false;
    for (const QString& line : ReadTargetLines(path)) {
        const QStringList fields = line.split(u',');
        if (fields.size() < 3) {
            continue;
        }
        // Only the file's code is trimmed and upper-cased, so `code` must already be in that form
        // to match.
        if (platform::UCase(platform::Trim(fields.at(0))) != code) {
            continue;
        }
        if (!haveFirst) {
            // The price field is kept exactly as it stands, blanks included.
            found.first = fields.at(1);
            haveFirst = true;
        } else {
            found.second = fields.at(1);
            // Stops at the second match, so the lines after it are never examined.
            break;
        }
    }
    return found;
}

TargetLineFields SplitTargetLine(const QString& line, int maxFields)
{
    TargetLineFields split;
    // Pre-sized so any field below maxFields can be appended to; with maxFields 3, "AB,,1.5,U"
    // gives AB, an empty field and 1.5, and the U sets overflow.
    split.fields = QStringList(maxFields, QString());
    int field = 0;
    for (const QChar c : line) {
        if (c == u',') {
            ++field;
        } else if (field < maxFields) {
            split.fields[field].append(c);
        } else {
            split.overflow = true;
        }
    }
    return split;
}

QStringList ReadTargetLines(const QString& path)
{
    QStringList lines;
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    while (!file.eof()) {
        lines.append(file.lineInput());
    }
    return lines;
}

float TargetPriceValue(const QString& text)
{
    // When tryCSng gives no value, the price is 0, which the target lines treat as no target.
    return platform::tryCSng(platform::Val(text)).value_or(0.0f);
}

} // namespace painter
