/*
 * Rescales a security's chart notes after a price adjustment: rescaleNotes reads the whole file,
 * rescaledNoteLines rebuilds each line, and the result is written back over the same path.
 */
#include "adjust/chartnotes.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace adjust {

std::optional<QString> notesFileName(const QString& miscFolder, const QString& code)
{
    return platform::codeFileName(miscFolder, code, NotesFileExtension);
}

QStringList rescaledNoteLines(const QStringList& lines, const QString& limitYmd, double factor,
                              qint32 colour)
{
    // Dates given as yyyymmdd compare as plain numbers, so any later day is a larger number.
    const double limit = platform::Val(limitYmd);
    QStringList kept;
    for (const QString& line : lines) {
        if (platform::Trim(line).isEmpty()) {
            continue;
        }
        QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 6) {
            kept.append(line);
            continue;
        }
        // The sixth field, the old colour, and anything after it are dropped; the colour is
        // written anew below.
        fields = fields.mid(0, 5);
        if (limit >= platform::Val(fields[2])) {
            // Example: a price of 10.00 with factor 0.95 becomes 9.5 and is written as 9.50.
            const double price = platform::Round(platform::Val(fields[3]) * factor, 4);
            fields[3] = platform::Format(price, QStringLiteral("#.00"));
        }
        for (QString& field : fields) {
            field = platform::Trim(field);
        }
        kept.append(fields.join(QLatin1Char(',')) + QLatin1Char(',') + platform::NumText(colour));
    }
    return kept;
}

void rescaleNotes(const QString& path, const QString& limitYmd, double factor, qint32 colour)
{
    if (!platform::fileExists(path)) {
        return;
    }
    QStringList lines;
    {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        while (!file.eof()) {
            lines.append(file.lineInput());
        }
    }
    const QStringList kept = rescaledNoteLines(lines, limitYmd, factor, colour);
    // An empty result leaves the file as it was rather than writing an empty file.
    if (kept.isEmpty()) {
        return;
    }
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : kept) {
        file.printLine(line);
    }
    file.close();
}

} // namespace adjust
