#include "painter/bars.h"

#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/recordfile.h"
#include "platform/values.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>

namespace painter {

PainterState& painterState()
{
    static PainterState state;
    return state;
}

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// A bar's volume is 32-bit on file and in every reader; a larger sum is held at the limit
// rather than refused, since the data behind it is valid.
qint32 saturate(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max()) {
        return std::numeric_limits<qint32>::max();
    }
    if (v < std::numeric_limits<qint32>::min()) {
        return std::numeric_limits<qint32>::min();
    }
    return static_cast<qint32>(v);
}

// The Monday on or before a "yyyymmdd" date, as a Julian day number. Raises 13 for a text
// that is not a calendar date of the years 100 to 9999.
qint64 mondayOf(const QString& ymd)
{
    const QString t = platform::Trim(ymd);
    bool digits = t.size() == 8;
    for (qsizetype k = 0; digits && k < 8; ++k) {
        digits = t[k] >= u'0' && t[k] <= u'9';
    }
    if (digits) {
        const int year = QStringView(t).left(4).toInt();
        const QDate d(year, QStringView(t).mid(4, 2).toInt(), QStringView(t).mid(6, 2).toInt());
        if (d.isValid() && year >= 100) {
            return d.toJulianDay() - (d.dayOfWeek() - 1);
        }
    }
    platform::raiseError(13);
}

enum class PeriodKind { Daily, Weekly, Monthly, Other };

PeriodKind periodKind(const QString& period)
{
    const QString p = platform::Trim(period);
    if (p == u"A") {
        return PeriodKind::Daily;
    }
    if (p == u"W") {
        return PeriodKind::Weekly;
    }
    if (p == u"M") {
        return PeriodKind::Monthly;
    }
    return PeriodKind::Other;
}

// The volume statistics as they are gathered: non-zero volumes only.
struct VolumeStats
{
    qint64 count = 0;
    qint64 total = 0;
    qint64 min = 0;
    qint64 max = 0;

    void add(qint64 v)
    {
        if (count == 0 || v < min) {
            min = v;
        }
        if (count == 0 || v > max) {
            max = v;
        }
        ++count;
        total += v;
    }
};

// The week or month being built.
struct Period
{
    float firstOpen = 0;
    float highest = -Infinity;
    float lowest = Infinity;
    qint64 volumeSum = 0;
    float lastClose = 0;
    float lastNonZeroClose = 0;
    QString lastDate;
    qint32 adjustedRec = 0;
    qint32 records = 0;
    bool pending = false;
};

class SeriesBuilder
{
public:
    SeriesBuilder(const BarRequest& request, PeriodKind kind, PainterState& state)
        : request_(request), kind_(kind), s_(state)
    {
    }

    void storeDay(const data::PriceRecord& rec, qint32 r)
    {
        ++i_;
        ChartBar& b = s_.Bars[i_];
        if (rec.AdjFactor != 0) {
            b.AdjRecNo = r;
        }
        b.BarDate = rec.TradeDate;
        b.Open = rec.Open;
        b.High = rec.High;
        b.Low = rec.Low;
        b.Close = rec.Close;
        b.Volume = rec.Volume;
        if (rec.Close == 0 && i_ > 0) {
            // A day without a close continues the day before, so the chart shows no false drop.
            const float previous = s_.Bars[i_ - 1].Close;
            b.Open = b.High = b.Low = b.Close = previous;
            b.Volume = 0;
        }
        if (rec.High == 0 && request_.RecordType > 3) {
            b.Open = b.High = b.Low = b.Close;
        }
        const bool closeOnly = request_.RecordType == 3;
        const float high = (rec.High == 0 || closeOnly) ? rec.Close : rec.High;
        if (high > s_.PriceHigh) {
            s_.PriceHigh = high;
        }
        const float low = (rec.Low == 0 || closeOnly) ? rec.Close : rec.Low;
        if (low != 0 && low < s_.PriceLow) {
            s_.PriceLow = low;
        }
        if (request_.VolumesOn && b.Volume != 0) {
            volumes_.add(b.Volume);
        }
    }

    void addDay(const data::PriceRecord& rec, qint32 r)
    {
        Period& p = period_;
        if (p.firstOpen == 0) {
            p.firstOpen = rec.Open;
        }
        p.lastDate = rec.TradeDate;
        const float high = request_.RecordType > 3 ? rec.High : rec.Close;
        const float low = request_.RecordType > 3 ? rec.Low : rec.Close;
        if (high > p.highest) {
            p.highest = high;
        }
        if (low != 0 && low < p.lowest) {
            p.lowest = low;
        }
        p.lastClose = rec.Close;
        if (rec.Close != 0) {
            p.lastNonZeroClose = rec.Close;
        }
        p.volumeSum += kind_ == PeriodKind::Weekly ? qint64(rec.Volume) : qint64(rec.Volume) / 100;
        p.adjustedRec = rec.AdjFactor != 0 ? r : 0;
        p.pending = true;
        ++p.records;
    }

    bool pending() const { return period_.pending; }

    // Writes the finished period into the next bar. `current` is the record just read: the
    // first of the next period, or the file's last at the very end.
    void closeBar(const data::PriceRecord& current)
    {
        Period& p = period_;
        const qint64 volume = p.records > 0 ? p.volumeSum : 0;
        ++i_;
        ChartBar& b = s_.Bars[i_];
        // An extreme that no record gave (every low 0) counts as no price.
        const float highest = p.highest == -Infinity ? 0 : p.highest;
        const float lowest = p.lowest == Infinity ? 0 : p.lowest;
        if (p.lastClose != 0) {
            if (request_.RecordType == 3) {
                b.BarDate = current.TradeDate;
                b.Open = b.High = b.Low = b.Close = p.lastClose;
            } else {
                b.BarDate = p.lastDate;
                b.Open = p.firstOpen;
                b.High = highest;
                b.Low = lowest;
                b.Close = p.lastClose;
            }
        } else {
            const float fill = p.lastNonZeroClose;
            b.BarDate = current.TradeDate;
            b.Open = p.firstOpen != 0 ? p.firstOpen : fill;
            b.High = highest != 0 ? highest : fill;
            b.Low = lowest != 0 ? lowest : fill;
            b.Close = fill;
        }
        b.Volume = saturate(volume);
        b.AdjRecNo = p.adjustedRec;
        if (b.High > s_.PriceHigh) {
            s_.PriceHigh = b.High;
        }
        if (b.Low != 0 && b.Low < s_.PriceLow) {
            s_.PriceLow = b.Low;
        }
        if (request_.VolumesOn && b.Volume != 0) {
            volumes_.add(b.Volume);
        }
        // The last closes carry over: a period ending without a close takes the last one seen.
        const float lastClose = p.lastClose;
        const float lastNonZeroClose = p.lastNonZeroClose;
        const QString lastDate = p.lastDate;
        p = Period();
        p.lastClose = lastClose;
        p.lastNonZeroClose = lastNonZeroClose;
        p.lastDate = lastDate;
    }

    void finish()
    {
        if (!request_.VolumesOn) {
            s_.BarVolMax = 0;
            s_.BarVolMin = 0;
            s_.HasVolume = false;
        } else if (volumes_.count == 0 || (volumes_.max == 0 && volumes_.min == 0)) {
            s_.BarVolMax = 0;
            s_.BarVolMin = 0;
            s_.HasVolume = false;
        } else if (volumes_.max == volumes_.min) {
            // One volume only: a range around it, so the zone has a floor and a ceiling.
            s_.BarVolMin = 1;
            s_.BarVolMax = saturate(3 * volumes_.max);
            s_.BarVolAvg = s_.BarVolMax;
            s_.HasVolume = true;
        } else {
            s_.BarVolMin = saturate(volumes_.min);
            s_.BarVolMax = saturate(volumes_.max);
            s_.BarVolAvg = platform::CLng(double(volumes_.total) / double(volumes_.count));
            s_.HasVolume = true;
        }
        if (kind_ != PeriodKind::Daily) {
            s_.LastIdx = i_;
        }
    }

private:
    const BarRequest& request_;
    PeriodKind kind_;
    PainterState& s_;
    qint32 i_ = -1;
    Period period_;
    VolumeStats volumes_;
};

// A price file's records read in one go: the painter walks long runs of them, and one read of
// the file costs less than a read per record.
class PriceRecords
{
public:
    explicit PriceRecords(const data::PriceFile& file)
        : bytes_(platform::RecordFile::open(file.path(), data::PriceRecord::Size,
                                            platform::RecordFile::ReadOnly)
                     .readAll())
    {
    }

    qint64 fileLength() const { return bytes_.size(); }

    // Record n; a record past the end reads as zero bytes, as from the file. n < 1 raises 63.
    data::PriceRecord get(qint32 n) const
    {
        if (n < 1) {
            platform::raiseError(63);
        }
        const qsizetype at = qsizetype(n - 1) * data::PriceRecord::Size;
        if (at + data::PriceRecord::Size <= bytes_.size()) {
            return data::PriceRecord::decode(bytes_.constData() + at);
        }
        QByteArray record(data::PriceRecord::Size, '\0');
        if (at < bytes_.size()) {
            std::copy(bytes_.constData() + at, bytes_.constData() + bytes_.size(), record.data());
        }
        return data::PriceRecord::decode(record.constData());
    }

private:
    QByteArray bytes_;
};

// Prices no record gave are 0, the value the scale takes as "no price".
void settleExtremes(PainterState& s)
{
    if (!std::isfinite(s.PriceHigh)) {
        s.PriceHigh = 0;
    }
    if (!std::isfinite(s.PriceLow)) {
        s.PriceLow = 0;
    }
}

} // namespace

std::optional<data::PriceFile> openPriceFile(const QString& folder, const QString& code)
{
    const std::optional<QString> path = data::priceFileName(folder, code);
    if (!path) {
        return std::nullopt;
    }
    try {
        return data::PriceFile::open(*path, platform::RecordFile::ReadOnly);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 53) {
            return std::nullopt;
        }
        throw;
    }
}

void ChooseFirstRecord(const data::PriceFile& file, const BarRequest& request, PainterState& s)
{
    if (platform::UCase(request.ChartType) == u"P") {
        s.FirstRec = s.PriceRecCount > 25000 ? s.PriceRecCount - 25000 : 1;
        return;
    }
    const QString period = platform::UCase(request.Period);
    float factor = 1;
    if (period == u"W") {
        const float weekFactor = frame::chartDefaults().WeekFactor;
        factor = (weekFactor >= 4 && weekFactor <= 5.25f) ? weekFactor : 4.75f;
    } else if (period == u"M") {
        factor = 20;
    }
    const double perSpacing =
        platform::Int16(request.BarRoom) / platform::Int16(request.BarSpacing);
    const platform::Int32 barsWanted = platform::CLng(double(factor) * perSpacing);

    if (request.FinDateOn) {
        const PriceRecords records(file);
        const double limit = platform::Val(request.LimitDateYmd);
        for (qint32 r = 1; r <= s.PriceRecCount; ++r) {
            if (platform::Val(records.get(r).TradeDate) >= limit) {
                s.PriceRecCount = r;
                break;
            }
        }
    }
    const qint64 first = qint64(s.PriceRecCount) - barsWanted.value();
    s.FirstRec = first < 1 ? 1 : static_cast<qint32>(first);
}

void MakeWeeklyMonthly(const data::PriceFile& file, const BarRequest& request, PainterState& s)
{
    const PriceRecords records(file);
    s.PriceRecTotal = platform::CLng(double(records.fileLength()) / data::PriceRecord::Size);
    const PeriodKind kind = periodKind(request.Period);

    s.BarVolAvg = 0;
    s.BarVolMax = 0;
    s.BarVolMin = 0;
    s.PriceHigh = -Infinity;
    s.PriceLow = Infinity;
    s.LastIdx = s.PriceRecCount - s.FirstRec;
    s.Bars.assign(s.LastIdx >= 0 ? std::size_t(s.LastIdx) + 1 : 0, ChartBar());
    if (kind == PeriodKind::Other) {
        settleExtremes(s);
        return;
    }

    SeriesBuilder builder(request, kind, s);
    data::PriceRecord rec;
    qint64 barWeek = 0;
    QString previousMonth;
    for (qint32 r = s.FirstRec; r <= s.PriceRecCount; ++r) {
        s.LoadRecNo = r;
        rec = records.get(r);
        switch (kind) {
        case PeriodKind::Daily:
            builder.storeDay(rec, r);
            break;
        case PeriodKind::Weekly: {
            // One bar per calendar week, however many days of it traded.
            const qint64 monday = mondayOf(rec.TradeDate);
            if (builder.pending() && monday != barWeek) {
                builder.closeBar(rec);
            }
            builder.addDay(rec, r);
            barWeek = monday;
            break;
        }
        case PeriodKind::Monthly: {
            const QString month = platform::Left(rec.TradeDate, 6);
            if (!platform::Trim(previousMonth).isEmpty() && month > previousMonth) {
                previousMonth = month;
                builder.closeBar(rec);
            } else {
                previousMonth = month;
            }
            builder.addDay(rec, r);
            break;
        }
        case PeriodKind::Other:
            break;
        }
    }
    if (kind != PeriodKind::Daily && builder.pending()) {
        builder.closeBar(rec);
    }
    builder.finish();
    settleExtremes(s);
}

LoadOutcome LoadBars(const QString& folder, const QString& code, const BarRequest& request,
                     PainterState& s)
{
    std::optional<data::PriceFile> file = openPriceFile(folder, code);
    if (!file) {
        return LoadOutcome::NoData;
    }
    s.FirstRec = 0;
    s.PriceRecCount = file->count();
    if (s.PriceRecCount < 1) {
        return LoadOutcome::NoData;
    }
    ChooseFirstRecord(*file, request, s);
    s.LoadRecNo = 0;
    MakeWeeklyMonthly(*file, request, s);
    file->close();
    return LoadOutcome::Loaded;
}

} // namespace painter
