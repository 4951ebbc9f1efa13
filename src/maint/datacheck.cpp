/*
 * Runs the data check over one data folder. runDataCheck reads the whole name file and keeps the
 * securities that isCheckedSecurity takes. It hands each existing price file to checkPriceFile,
 * which reads the file, lets checkPriceRecords fill zero prices and measure the quiet run at the
 * end, and replaces the file only when something was filled. Each report goes to the progress
 * callback and into a list of chart-list entries, which is written over the scan results list once
 * the loop ends. The options and record-type flags are function-local statics, one of each per
 * program.
 */
#include "maint/datacheck.h"

#include "maint/filejobs.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QFileInfo>

namespace maint {

using data::PriceRecord;

DataCheckOptions& dataCheckOptions()
{
    // Built on first call, then shared by every caller for the life of the program.
    static DataCheckOptions options;
    return options;
}

RecordTypeChecks& recordTypeChecks()
{
    static RecordTypeChecks checks;
    return checks;
}

bool isCheckedSecurity(const data::NameRecord& record, const DataCheckOptions& options)
{
    if (record.RecordType == 3) {
        return false;
    }
    const qsizetype length = platform::Trim(record.Code).size();
    // The length of the trimmed code alone decides the kind: an empty code, or one of 7 or more
    // characters, is neither stock nor warrant and is never checked. The flags are tested against
    // 0, so any nonzero value counts as true.
    const bool stock = length >= 1 && length <= 5;
    const bool warrant = length == 6;
    return (options.CheckStocks != 0 && stock) || (options.CheckWarrants != 0 && warrant);
}

PriceFileCheck checkPriceRecords(std::vector<PriceRecord>& records, int checkDays)
{
    PriceFileCheck result;
    // The value the next zero field takes. Starting at 0 means a first record that has a close
    // keeps its zero open, high or low.
    float fill = 0;
    qint32 zeroVolumeRun = 0;
    qint32 unchangedRun = 0;
    for (std::size_t j = 0; j < records.size(); ++j) {
        PriceRecord& r = records[j];
        // Example: with closes 0, 0, 4.5, the search finds 4.5 at the third record. The first
        // record's zero fields take 4.5, and the second record then takes 4.5 through fill.
        if (j == 0 && r.Close == 0) {
            bool found = false;
            for (std::size_t k = 1; k < records.size() && !found; ++k) {
                if (records[k].Close != 0) {
                    fill = records[k].Close;
                    found = true;
                }
            }
            // The return comes before any field is touched, so records is unchanged, repaired
            // stays false, and checkPriceFile does not rewrite the file.
            if (!found) {
                result.outcome = PriceFileCheck::NoPriceData;
                result.repaired = false;
                return result;
            }
        }
        // Every zero field takes the same fill. Setting fill to this record's close afterwards
        // means the next record takes this close, after its own repair.
        for (float* field : {&r.Open, &r.High, &r.Low, &r.Close}) {
            if (*field == 0) {
                *field = fill;
                // A first record with a close fills with 0, which changes nothing.
                result.repaired = result.repaired || fill != 0;
            }
        }
        if (r.Volume == 0) {
            ++zeroVolumeRun;
            // unchangedRun counts zero-volume records whose close equals the one before. Example:
            // a record with volume 100 and close 5, then three records with volume 0 and close 5,
            // give zeroVolumeRun 3 and unchangedRun 3. A zero-volume first record adds 0, and a
            // changed close restarts the count at 0 while zeroVolumeRun keeps growing.
            unchangedRun = j > 0 && r.Close == records[j - 1].Close ? unchangedRun + 1 : 0;
        } else {
            zeroVolumeRun = 0;
            unchangedRun = 0;
        }
        fill = r.Close;
    }
    result.zeroVolumeRun = zeroVolumeRun;
    // Both runs must reach checkDays. In the example above, checkDays 3 reports the file as
    // stopped and checkDays 4 does not.
    if (zeroVolumeRun >= checkDays && unchangedRun >= checkDays) {
        result.outcome = PriceFileCheck::StoppedTrading;
    }
    return result;
}

PriceFileCheck checkPriceFile(const QString& path, int checkDays)
{
    std::vector<PriceRecord> records;
    onFile(path, [&] { records = data::readAllRecords<PriceRecord>(path); });
    PriceFileCheck result = checkPriceRecords(records, checkDays);
    // A file with nothing filled is never rewritten.
    if (result.repaired) {
        replacePriceFile(path, records);
    }
    return result;
}

QString noPriceDataLine(const QString& fileName)
{
    return fileName + QStringLiteral(" has no price data values");
}

QString stoppedTradingLine(const QString& fileName, qint32 zeroVolumeRun)
{
    return fileName + QStringLiteral(" No volume and price movement for ") +
           QString::number(zeroVolumeRun) + QStringLiteral(" days");
}

DataCheckResult runDataCheck(const QString& folder, const DataCheckOptions& options,
                             const DataCheckProgress& progress)
{
    DataCheckResult result;
    const QString namesPath = platform::joinPath(folder, data::NamesFileName);
    std::vector<data::NameRecord> names;
    onFile(namesPath, [&] { names = data::readAllRecords<data::NameRecord>(namesPath); });
    // With no name records the run returns before the scan results list is written, so the list
    // from before stays.
    if (names.empty()) {
        result.emptyNameFile = true;
        return result;
    }
    const qint32 count = qint32(names.size());
    std::vector<data::ChartListRecord> reported;
    // Each report sends the line to the caller and keeps the name record number, cut to the 16
    // bits of the chart list record, together with the code.
    auto report = [&](qint32 recordNo, const data::NameRecord& name, const QString& line) {
        if (progress.onLine) {
            progress.onLine(line);
        }
        data::ChartListRecord entry;
        entry.NameRecNo = qint16(recordNo);
        entry.Code = name.Code;
        reported.push_back(entry);
        result.reported = true;
    };
    for (qint32 i = 1; i <= count; ++i) {
        if (progress.onRecord) {
            // Called for every name record, including those passed over below, so the count always
            // reaches its end.
            progress.onRecord(i, count);
        }
        const data::NameRecord& name = names[std::size_t(i - 1)];
        if (!isCheckedSecurity(name, options)) {
            continue;
        }
        // Built from the trimmed code for the messages only; the file actually opened comes from
        // priceFileName.
        const QString fileName = platform::Trim(name.Code) + data::PriceFileExtension;
        if (progress.onChecking) {
            progress.onChecking(platform::withTrailingSlash(folder) + fileName);
        }
        // A code that could name a file outside the folder has no price file.
        const std::optional<QString> path = data::priceFileName(folder, name.Code);
        // A refused code or a missing file is passed over with no report line.
        if (!path || !QFileInfo(*path).isFile()) {
            continue;
        }
        const PriceFileCheck check = checkPriceFile(*path, options.CheckDays);
        if (check.outcome == PriceFileCheck::NoPriceData) {
            report(i, name, noPriceDataLine(fileName));
        } else if (check.outcome == PriceFileCheck::StoppedTrading) {
            report(i, name, stoppedTradingLine(fileName, check.zeroVolumeRun));
        }
    }
    // The list gets only this run's reports, in name-file order.
    const QString list =
        platform::joinPath(folder, data::chartListFileName(QLatin1Char(data::ScanResultsListLetter)));
    onFile(list, [&] { data::rewriteRecords(list, reported); });
    return result;
}

} // namespace maint
