/*
 * Keeps the name file in step with the update. NameIndex reads the folder's name records once into
 * a map of code to record type, answers lookups from it, and appends a record built by
 * newNameRecord for a code it lacks. It then adds that code to the map, so a later line of the
 * same code in this run finds it. CheckNoTrades reads all name records into memory and walks them
 * with progress and periodic message passing. It renames expired options in that copy and appends
 * a flat no-trade record to each eligible price file lacking the file's date, then rewrites the
 * name file once if any name changed.
 */
#include "download/newnames.h"

#include "download/datelist.h"
#include "download/pricemerge.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/values.h"

#include <vector>

namespace download {

using data::NameRecord;
using data::PriceRecord;

namespace {

// The message points of the no-trades pass, as the line loop has them.
class MessagePump
{
public:
    // refreshFreq is how many ticks pass quietly: with 10, the eleventh tick resets the count and
    // lets messages through, so it happens once every 11 ticks; with 0 or less, every tick does.
    MessagePump(qint32 refreshFreq, UpdateView& view) : limit_(refreshFreq), view_(view) {}
    void tick()
    {
        if (++count_ > limit_) {
            count_ = 0;
            view_.letMessagesThrough();
        }
    }

private:
    qint32 limit_;
    qint32 count_ = 0;
    UpdateView& view_;
};

// Whether an option whose details are `details` has expired by `updateDate`; the new name of
// an expired one ("**EXPIRED**", or "DETAILS INCOMPLETE - CHECK" when its details cannot be
// read), none while it runs.
std::optional<QString> expiredName(const QString& details, const QString& updateDate)
{
    const QString text = platform::Trim(details);
    // A result of 0 means the letter is absent; "C" is sought only when the text holds no "P".
    int p = platform::InStr(text, QStringLiteral("P"));
    if (p == 0) {
        p = platform::InStr(text, QStringLiteral("C"));
    }
    const QString incomplete = QStringLiteral("DETAILS INCOMPLETE - CHECK");
    if (p == 0) {
        return incomplete;
    }
    const std::optional<double> update = platform::ParseDate(updateDate);
    if (!update) {
        return std::nullopt; // no update date to measure by: nothing is marked
    }
    // The expiry is the text after the letter: for "0P1/2/25", p is 2 and the 6 characters after
    // it are parsed.
    const std::optional<double> expiry = platform::ParseDate(platform::Right(text, text.size() - p));
    if (!expiry) {
        return incomplete;
    }
    // The difference in days from the update date to the expiry is below 1 when the option expires
    // on the update day or earlier, so it is marked on its last day.
    if (platform::DateDiff(QStringLiteral("d"), *update, *expiry) < 1) {
        return QStringLiteral("**EXPIRED**");
    }
    return std::nullopt;
}

} // namespace

NameIndex::NameIndex(const QString& folder) : folder_(folder) {}

QString NameIndex::path() const
{
    return platform::resolveCase(platform::joinPath(folder_, data::NamesFileName));
}

void NameIndex::load()
{
    // Only the first call reads the file; later calls use the map, which AddNewName keeps current.
    if (loaded_) {
        return;
    }
    types_.clear();
    for (const NameRecord& name : data::readAllRecords<NameRecord>(path())) {
        const QString code = platform::Trim(name.Code);
        // The first record of a code wins: a later duplicate in the file does not change its type.
        if (!types_.contains(code)) {
            types_.insert(code, name.RecordType);
        }
    }
    loaded_ = true;
}

std::optional<qint16> NameIndex::recordType(const QString& code)
{
    load();
    const auto it = types_.constFind(platform::Trim(code));
    if (it == types_.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

qint16 NameIndex::AddNewName(const QString& code, const MarketInfo& market, int dataService,
                             const QString& date, double days, const QString& optType)
{
    // A code already known returns its type without touching the file.
    if (const std::optional<qint16> type = recordType(code)) {
        return *type;
    }
    const NameRecord record = newNameRecord(code, market, dataService, date, days, optType);
    // The name file is created when missing, so the first new security of a folder also creates
    // it.
    data::NameFile file = data::NameFile::open(path(), platform::RecordFile::CreateIfMissing);
    file.append(record);
    // Recording the code here stops a second line of the same code in this run from appending a
    // duplicate name.
    types_.insert(platform::Trim(code), record.RecordType);
    return record.RecordType;
}

qint16 newNameCategory(const QString& code, const MarketInfo& market, int dataService)
{
    const QString trimmed = platform::Trim(code);
    // The market word is compared with its trailing space. For example, with service 3 in
    // equities, "ABCW12" trims to six characters and its fourth, 'W', gives 84; a five-character
    // code gives 1.
    if (dataService != 3 || market.word != QLatin1String("EQUITIES ") || trimmed.size() != 6) {
        return 1;
    }
    switch (trimmed[3].toUpper().toLatin1()) {
    case 'E':
        return 86;
    case 'I':
        return 87;
    case 'W':
        return 84;
    default:
        return 88;
    }
}

QString optionDetails(const QString& date, double days, const QString& optType)
{
    // Splits a yyyymmdd date: the first four characters are the year, the two from the fifth the
    // month, the last two the day.
    const int year = platform::Left(date, 4).toInt();
    const int month = platform::Mid(date, 5, 2).toInt();
    const int day = platform::Right(date, 2).toInt();
    const double expiry = platform::DateAdd(QStringLiteral("d"), days,
                                            platform::DateSerial(year, month, day));
    return QStringLiteral("0") + platform::Trim(optType) + shortDmy(expiry);
}

NameRecord newNameRecord(const QString& code, const MarketInfo& market, int dataService,
                         const QString& date, double days, const QString& optType)
{
    NameRecord r;
    r.Mark = 0;
    r.Code = platform::Trim(code);
    // Type 4 is the only type that CheckNoTrades gives no-trade records to.
    r.RecordType = dataService == 3 ? market.newNameType : 4;
    r.Name = QString();
    r.OtherDetails = market.options ? optionDetails(date, days, optType) : QString();
    r.ChartBase = 0;
    r.ChartTop = 0;
    r.PFIncrement = 0;
    r.Reserved = 0.05f;
    r.Category = newNameCategory(code, market, dataService);
    // The market letter, in upper case, is used only for service 3 and only when a letter is set.
    r.Id = dataService == 3 && !market.letter.isNull() ? QString(market.letter.toUpper())
                                                       : QString();
    r.IndustryClass = QString();
    r.GicsCode = QStringLiteral("0000");
    r.Spare = QString();
    return r;
}

void CheckNoTrades(NameIndex& names, const QString& fileDate, const MarketInfo& market,
                   RunState& run, const WrittenDates& written, UpdateView& view)
{
    view.setLine(0, QString());
    view.setLine(1, QStringLiteral(" Checking stocks not traded"));
    view.setTask(QStringLiteral("Checking no-trades"));

    std::vector<NameRecord> records = data::readAllRecords<NameRecord>(names.path());
    // The range is at least 1 to 1, so an empty name file still gives a valid range.
    view.setProgressRange(1, std::max<int>(1, int(records.size())));
    const double date = dateValue(fileDate);
    bool namesChanged = false;
    MessagePump pump(run.refreshFreq, view);

    for (std::size_t i = 0; i < records.size(); ++i) {
        NameRecord& name = records[i];
        view.setProgressValue(std::max(1, int(i + 1)));
        // Categories above 89 are passed over before the pump ticks, so they do not count towards
        // message points.
        if (name.Category > 89) {
            continue;
        }
        pump.tick();
        // An option with a mark, expired or incomplete, gets its name changed only when it
        // differs, and never gets a no-trade record.
        if (market.options) {
            if (const std::optional<QString> mark = expiredName(name.OtherDetails,
                                                                run.updateDate)) {
                if (platform::Trim(name.Name) != *mark) {
                    name.Name = *mark;
                    namesChanged = true;
                }
                continue;
            }
        }
        if (name.RecordType != 4) {
            continue;
        }
        const QString code = platform::Trim(name.Code);
        // Securities the update did not take today are not given a day without trading.
        if (!run.filter.passes(code)) {
            continue;
        }
        const auto writtenDate = written.constFind(code);
        // A security the file just wrote up to this date or later already has its record.
        if (writtenDate != written.constEnd() && *writtenDate >= date) {
            continue;
        }
        const std::optional<QString> path = data::priceFileName(names.folder(), code);
        // A name without a price file has nothing to extend.
        if (!path || !platform::fileExists(*path)) {
            continue;
        }
        platform::RecordFile file =
            platform::RecordFile::open(*path, PriceRecord::Size, platform::RecordFile::Existing);
        const qint64 count = file.count();
        if (count == 0) {
            continue;
        }
        const PriceRecord last = PriceRecord::decode(file.get(count).constData());
        // The price file already reaches the date, for instance from an earlier run.
        if (date <= dateValue(last.TradeDate)) {
            continue;
        }
        // A full file gets nothing; its code is reported through fullFiles.
        if (count >= data::MaxRecords) {
            run.fullFiles.append(code);
            continue;
        }
        view.setLine(0, QStringLiteral(" Checking ") + code);
        // The no-trade day is the last record made flat: open, high and low at the last close, no
        // volume, no adjustment.
        PriceRecord noTrade = last;
        noTrade.TradeDate = fileDate;
        noTrade.Open = noTrade.High = noTrade.Low = last.Close;
        noTrade.Volume = 0;
        noTrade.AdjFactor = 0;
        noTrade.AdjDesc = QString();
        noTrade.Spare = QString();
        // One put at record count + 1, after the last record.
        file.put(count + 1, noTrade.encode());
    }
    // The names are written back only after every price file is done, from the records read at the
    // start.
    if (namesChanged) {
        // The marks are written again whole, keeping every record's number.
        data::rewriteRecords(names.path(), records);
    }
}

} // namespace download
