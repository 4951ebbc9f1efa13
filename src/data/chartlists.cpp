/*
 * Maps list-picker positions to list file names, and reads and rewrites chart list files in the
 * data folder. Reading keeps only each entry's trimmed code. Writing looks every code up again in
 * the name file, so the record numbers stored are those of the name file at the time of writing.
 * Both record the counts they saw in the shared current() group.
 */
#include "data/chartlists.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QHash>

namespace data {

namespace {

QString inDataFolder(const QString& fileName)
{
    return platform::joinPath(frame::folders().ChtDataPath, fileName);
}

} // namespace

QString chartListFileAt(int position)
{
    // Positions 0 to 9 index the user list letters and 10 is the scan list; any other position
    // gives an empty name.
    if (position >= 0 && position < ChartListLetters.size()) {
        return chartListFileName(QLatin1Char(ChartListLetters[position]));
    }
    if (position == ScanResultsPosition) {
        return chartListFileName(QLatin1Char(ScanResultsListLetter));
    }
    return QString();
}

QStringList readChartListCodes(const QString& fileName)
{
    const std::vector<ChartListRecord> entries =
        ChartListFile::open(inDataFolder(fileName), platform::RecordFile::CreateIfMissing)
            .readAll();
    current().ListRecCount = qint32(entries.size());
    QStringList codes;
    codes.reserve(qsizetype(entries.size()));
    for (const ChartListRecord& entry : entries) {
        codes.append(platform::Trim(entry.Code));
    }
    return codes;
}

int writeChartListCodes(const QString& fileName, const QStringList& codes)
{
    CurrentRecords& cur = current();
    const std::vector<NameRecord> names = readAllRecords<NameRecord>(inDataFolder(NamesFileName));
    cur.NameRecCount = qint32(names.size());

    // The first record of every trimmed code: the same answer as searching from record 1.
    QHash<QString, qint16> firstRecord;
    firstRecord.reserve(qsizetype(names.size()));
    // Record numbers count from 1, hence i + 1; a later record with the same trimmed code is
    // ignored.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString code = platform::Trim(names[i].Code);
        if (!firstRecord.contains(code)) {
            firstRecord.insert(code, qint16(i + 1));
        }
    }

    std::vector<ChartListRecord> entries;
    for (const QString& code : codes) {
        const QString entry = platform::Trim(code);
        if (entry.isEmpty()) {
            continue;
        }
        // A value of 0 marks a code that is not in the name file, and that code is dropped.
        const qint16 number = firstRecord.value(entry, 0);
        if (number > 0) {
            // The shared ListRec buffer is filled and then copied, so it is left holding the last
            // entry written.
            cur.ListRec.Code = entry;
            cur.ListRec.NameRecNo = number;
            entries.push_back(cur.ListRec);
        }
    }
    rewriteRecords(inDataFolder(fileName), entries);
    return int(entries.size());
}

} // namespace data
