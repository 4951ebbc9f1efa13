/*
 * Places each downloaded line into its security's price file. DecideUpdateMode runs once per file:
 * it finds the reference line, weighs its date against that security's records and asks the user
 * before a replace or an insert. WriteDailyRecord then takes each line. It creates a missing file
 * (name record first) and appends a later date with a single put. Any other change reads the whole
 * file, places the record with FindRecordSlot, fixes the previous day's volume and the
 * advance/decline totals, and rewrites the file. Record numbers run from 1, as in the record file.
 */
#include "download/pricemerge.h"

#include "frame/settings.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <cmath>
#include <limits>

namespace download {

using data::PriceRecord;

namespace {

const QString replaceLastText = QStringLiteral(" There is already data on file with this date\n"
                                               "  New data will replace the old data");
const QString replaceEarlierText = QStringLiteral(" There is already data on file for this date\n"
                                                  "  New data will replace the old data");
const QString insertText =
    QStringLiteral(" There is already data on file LATER than this date\n"
                   " This procedure will insert the data in the correct position \n"
                   " The update will take a little longer than usual");

// The reference security of a market: the one whose line decides the mode.
QString referenceCode(const MarketInfo& market, int dataService)
{
    // An empty code means no reference: the first line whose security has records decides. The
    // market words are compared with their trailing space.
    if (dataService != 3 || market.options) {
        return QString();
    }
    if (market.word == QLatin1String("INDICES ")) {
        return QStringLiteral("XAO");
    }
    if (market.word == QLatin1String("OVERSEAS ")) {
        return QStringLiteral("DJIEZ");
    }
    return QString();
}

// The records of a price file that exists; none when it is missing.
std::vector<PriceRecord> storedRecords(const QString& path)
{
    return data::readAllRecords<PriceRecord>(path);
}

PriceRecord recordOf(const MarketLine& line, qint16 recordType, const PriceRecord* previous,
                     bool intraday)
{
    PriceRecord r;
    r.TradeDate = line.date;
    switch (recordType) {
    case 2:
        // Close only: the prices received are kept, there is no volume.
        r.Open = line.open;
        r.High = line.high;
        r.Low = line.low;
        r.Close = line.close;
        r.Volume = 0;
        break;
    case 3:
        r.Open = 0;
        r.High = line.high;
        r.Low = line.low;
        // Type 3 keeps a running total in Close: the previous close plus this high minus this low.
        // With a previous close of 100, high 12 and low 5, Close is 107; with no previous record
        // the total starts at 7.
        r.Close = (previous ? previous->Close : 0.0f) + line.high - line.low;
        r.Volume = line.volume;
        break;
    default:
        r.Open = line.open;
        r.High = line.high;
        r.Low = line.low;
        r.Close = line.close;
        r.Volume = line.volume;
        break;
    }
    r.AdjFactor = 0;
    // "I" flags a record written in an intraday run, a space any other.
    r.UpdateFlag = intraday ? QStringLiteral("I") : QStringLiteral(" ");
    return r;
}

// The corrected volume of the previous trading day, rounded to a whole number.
qint32 correctedVolume(double spare)
{
    // When the value cannot be rounded into a qint32, it is clamped by sign: 3e10 gives the
    // largest qint32, -3e10 the smallest.
    const std::optional<platform::Int32> v = platform::tryCLng(spare);
    return v ? v->value() : (spare > 0 ? std::numeric_limits<qint32>::max()
                                       : std::numeric_limits<qint32>::min());
}

// Writes a price file of exactly `records` in one step.
void replaceRecords(const QString& path, const std::vector<PriceRecord>& records)
{
    data::rewriteRecords(path, records);
}

} // namespace

double dateValue(const QString& date)
{
    return platform::Val(date);
}

qint32 FindRecordSlot(const std::vector<PriceRecord>& records, double date, bool& replace)
{
    replace = false;
    // Scans back from the last record, where new dates usually fall. For example, with dates 10,
    // 20, 30, a date of 25 passes 30 and stops at 20, returning 3, so it goes in before 30. A date
    // of 20 returns 2 with replace set. A date of 5, or an empty file, returns 1.
    for (qint32 r = qint32(records.size()); r >= 1; --r) {
        const double stored = records[std::size_t(r - 1)].TradeDate.value();
        if (date == stored) {
            replace = true;
            return r;
        }
        if (date > stored) {
            return r + 1;
        }
    }
    return 1;
}

UpdateMode DecideUpdateMode(const QStringList& lines, const QString& folder,
                            const MarketInfo& market, RunState& run)
{
    const QString reference = referenceCode(market, run.dataService);
    UpdateMode mode = UpdateMode::Append;
    QString question;
    bool found = false;
    for (const QString& line : lines) {
        const QStringList fields = marketFields(line);
        DroppedCode dropped = DroppedCode::None;
        // Lines whose code is dropped never decide; with a reference, neither does any other code.
        const QString code = workingCode(fields.value(0), dropped);
        if (dropped != DroppedCode::None) {
            continue;
        }
        if (!reference.isEmpty() && code.toUpper() != reference) {
            continue;
        }
        const std::optional<QString> path = data::priceFileName(folder, code);
        if (!path || !platform::fileExists(*path)) {
            continue;
        }
        const std::vector<PriceRecord> records = storedRecords(*path);
        if (records.empty()) {
            continue;
        }
        // The first line that passes and has a non-empty price file decides; the break below ends
        // the search.
        found = true;
        const double d = dateValue(fields.value(1));
        const double last = records.back().TradeDate.value();
        if (d > last) {
            mode = UpdateMode::Append;
        } else if (d == last) {
            mode = UpdateMode::Replace;
            question = replaceLastText;
        } else {
            mode = UpdateMode::Insert;
            question = insertText;
            // For an earlier date, the walk starts at the second-to-last record and stops at the
            // first one not later than d. With dates 10, 20, 30, a date of 20 finds an equal
            // record and becomes a replace of an earlier date; 15 stops at 10 and stays an insert.
            for (std::size_t i = records.size() - 1; i-- > 0;) {
                const double stored = records[i].TradeDate.value();
                if (stored <= d) {
                    if (stored == d) {
                        mode = UpdateMode::Replace;
                        question = replaceEarlierText;
                    }
                    break;
                }
            }
        }
        break;
    }
    // No deciding line, or a later date, appends without a question.
    if (!found || mode == UpdateMode::Append) {
        return UpdateMode::Append;
    }

    bool ask = true;
    // Only a same-date replace under service 3 can skip the question. When the IntraDay setting is
    // non-empty and equals the run's day text, both trimmed and in upper case, the run is intraday
    // and replaces silently. An equities market in a shared folder also skips it.
    if (mode == UpdateMode::Replace && run.dataService == 3) {
        const QString intraday = platform::Trim(frame::GetSetting(QStringLiteral("IntraDay"),
                                                                  QString()))
                                     .toUpper();
        run.intraday = !intraday.isEmpty() && intraday == platform::Trim(run.dayText).toUpper();
        if (run.intraday) {
            ask = false;
        }
        if (market.word == QLatin1String("EQUITIES ") && run.sharedFolder) {
            ask = false;
        }
    }
    if (ask) {
        const QString title =
            run.dataService == 3 ? market.word + platform::Trim(folder) : platform::Trim(folder);
        // Any answer but OK rejects the whole file.
        if (platform::msgBox(question, platform::MsgButtons::OKCancel, title) !=
            platform::MsgAnswer::OK) {
            return UpdateMode::Rejected;
        }
    }
    return mode;
}

std::optional<double> WriteDailyRecord(const MarketLine& line, NameIndex& names,
                                       const MarketInfo& market, RunState& run,
                                       UpdateView& view)
{
    // An unsafe code is only counted; no file is opened or created.
    if (!platform::isSafeFileStem(line.code)) {
        ++run.unsafeCodes;
        return std::nullopt;
    }
    // Opened straight away (the open finds the name without regard to case): a daily update
    // touches thousands of files, and a missing one is the rare new security.
    const QString path = platform::joinPath(names.folder(), platform::Trim(line.code) +
                                                                data::PriceFileExtension);
    const double date = dateValue(line.date);
    std::optional<platform::RecordFile> opened;
    try {
        opened = platform::RecordFile::open(path, PriceRecord::Size,
                                            platform::RecordFile::Existing);
    } catch (const platform::RuntimeError& e) {
        // Only error number 53, which the code treats as a missing price file, is caught; every
        // other error propagates.
        if (e.number() != 53) {
            throw;
        }
    }

    if (!opened) {
        view.setLine(1, QStringLiteral(" Created record for ") + line.code);
        // The name comes first: a run stopped in between finds the name on its next pass and
        // only creates the price file.
        const qint16 type = names.AddNewName(line.code, market, run.dataService, line.date,
                                             line.spare, line.optType);
        // The new file holds the single record, written whole in one atomic step; with no previous
        // record, a type 3 total starts at high minus low.
        platform::writeFileAtomically(platform::resolveCase(path),
                                      recordOf(line, type, nullptr, run.intraday).encode());
        return date;
    }

    // A price file without a name entry is treated as type 4.
    const qint16 type = names.recordType(line.code).value_or(4);
    // line.spare carries the days to expiry in an options market (as AddNewName takes it) and the
    // previous day's corrected volume otherwise; 0 means no correction.
    const bool correctsVolume = line.spare != 0 && !market.options;
    platform::RecordFile& file = *opened;
    const qint64 count = file.count();
    // A file past the limit is reported at once; a file at exactly MaxRecords may still take a
    // replace, which the checks below allow.
    if (count > data::MaxRecords) {
        run.fullFiles.append(line.code);
        return std::nullopt;
    }

    // The everyday case: a later date than any on file, nothing else to change.
    PriceRecord last;
    if (count > 0) {
        last = PriceRecord::decode(file.get(count).constData());
    }
    if (count == 0 || date > last.TradeDate.value()) {
        if (count >= data::MaxRecords) {
            run.fullFiles.append(line.code);
            return std::nullopt;
        }
        const PriceRecord record = recordOf(line, type, count > 0 ? &last : nullptr, run.intraday);
        // With no correction, or nothing on file to correct, the record is one put. Otherwise the
        // file is closed, reread, its last volume corrected and the new record added, and then it
        // is replaced whole.
        if (!correctsVolume || count == 0) {
            file.put(count + 1, record.encode());
            return date;
        }
        file.close();
        std::vector<PriceRecord> records = storedRecords(file.path());
        records.back().Volume = correctedVolume(line.spare);
        records.push_back(record);
        replaceRecords(file.path(), records);
        return date;
    }
    file.close();

    std::vector<PriceRecord> records = storedRecords(file.path());
    bool replace = false;
    const qint32 p = FindRecordSlot(records, date, replace);
    // A replace needs no room; an insert into a full file is reported and nothing is written.
    if (!replace && records.size() >= std::size_t(data::MaxRecords)) {
        run.fullFiles.append(line.code);
        return std::nullopt;
    }
    // The record before the slot, number p - 1 and index p - 2, gives a type 3 total its base and
    // takes the corrected volume.
    const PriceRecord* previous = p > 1 ? &records[std::size_t(p - 2)] : nullptr;
    const PriceRecord record = recordOf(line, type, previous, run.intraday);
    if (replace) {
        records[std::size_t(p - 1)] = record;
    } else {
        records.insert(records.begin() + (p - 1), record);
    }
    if (correctsVolume && p > 1) {
        records[std::size_t(p - 2)].Volume = correctedVolume(line.spare);
    }
    if (type == 3) {
        // Every later running total follows from the record written.
        for (std::size_t i = std::size_t(p - 1); i < records.size(); ++i) {
            const float before = i > 0 ? records[i - 1].Close : 0.0f;
            records[i].Close = before + records[i].High - records[i].Low;
        }
    }
    replaceRecords(file.path(), records);
    // After an insert, the last date on file is later than the line's own date.
    return records.back().TradeDate.value();
}

} // namespace download
