#include "painter/bars.h"

#include "frame/globals.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <QDate>

#include <algorithm>
#include <array>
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
qint64 mondayOf(const data::StoredDate& ymd)
{
    // Blanks around the date are trimmed, so eight digits are the only date there is.
    const qint32 n = ymd.ymd();
    if (n >= 0) {
        const int year = n / 10000;
        const QDate d(year, n / 100 % 100, n % 100);
        if (d.isValid() && year >= 100) {
            return d.toJulianDay() - (d.dayOfWeek() - 1);
        }
    }
    platform::raiseError(13);
}

// The month of a date, its first six characters, compared as text.
struct Month
{
    std::array<char16_t, 6> text{};
    int size = 0;

    explicit Month(const data::StoredDate& date) : size(std::min(date.size(), 6))
    {
        for (int i = 0; i < size; ++i) {
            text[i] = platform::fromCp1252Byte(static_cast<unsigned char>(date.data()[i]))
                          .unicode();
        }
    }
    Month() = default;

    bool isBlank() const
    {
        return std::all_of(text.begin(), text.begin() + size, [](char16_t c) { return c == u' '; });
    }
    friend bool operator>(const Month& a, const Month& b)
    {
        return std::lexicographical_compare(b.text.begin(), b.text.begin() + b.size,
                                            a.text.begin(), a.text.begin() + a.size);
    }
};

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
    data::StoredDate lastDate;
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

    // Daily bars from records `first` to `last`, each a copy of its record. The running values
    // are kept in locals while the loop runs: it is the whole of a chart's loading.
    void storeDays(const data::PriceDays& records, qint32 first, qint32 last)
    {
        ChartBar* const bars = s_.Bars.data();
        const bool flatWithoutHigh = request_.RecordType > 3;
        const bool closeOnly = request_.RecordType == 3;
        const bool volumesOn = request_.VolumesOn;
        float priceHigh = s_.PriceHigh;
        float priceLow = s_.PriceLow;
        VolumeStats volumes = volumes_;
        qint32 i = i_;
        for (qint32 r = first; r <= last; ++r) {
            const data::PriceDay rec = records.day(r);
            ++i;
            ChartBar& b = bars[i];
            b.AdjRecNo = rec.AdjFactor != 0 ? r : 0;
            b.BarDate = rec.TradeDate;
            float open = rec.Open;
            float high = rec.High;
            float low = rec.Low;
            float close = rec.Close;
            qint32 volume = rec.Volume;
            if (rec.Close == 0 && i > 0) {
                // A day without a close continues the day before, so the chart shows no false
                // drop.
                open = high = low = close = bars[i - 1].Close;
                volume = 0;
            }
            if (rec.High == 0 && flatWithoutHigh) {
                open = high = low = close;
            }
            b.Open = open;
            b.High = high;
            b.Low = low;
            b.Close = close;
            b.Volume = volume;
            const float highest = (rec.High == 0 || closeOnly) ? rec.Close : rec.High;
            if (highest > priceHigh) {
                priceHigh = highest;
            }
            const float lowest = (rec.Low == 0 || closeOnly) ? rec.Close : rec.Low;
            if (lowest != 0 && lowest < priceLow) {
                priceLow = lowest;
            }
            if (volumesOn && volume != 0) {
                volumes.add(volume);
            }
        }
        i_ = i;
        s_.PriceHigh = priceHigh;
        s_.PriceLow = priceLow;
        volumes_ = volumes;
        if (first <= last) {
            s_.LoadRecNo = last;
        }
    }

    void addDay(const data::PriceDay& rec, qint32 r)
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
    void closeBar(const data::PriceDay& current)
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
        const data::StoredDate lastDate = p.lastDate;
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
    // Opening resolves the letter case only when the name as built is not there.
    const std::optional<QString> name =
        platform::codeFileBaseName(code, data::PriceFileExtension);
    if (!name) {
        return std::nullopt;
    }
    try {
        return data::PriceFile::open(platform::withTrailingSlash(folder) + *name,
                                     platform::RecordFile::ReadOnly);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 53) {
            return std::nullopt;
        }
        throw;
    }
}

void ChooseFirstRecord(const data::PriceFile& file, const BarRequest& request, PainterState& s)
{
    // The file is read only under a date limit.
    if (request.FinDateOn && platform::UCase(request.ChartType) != u"P") {
        ChooseFirstRecord(data::PriceDays(file), request, s);
    } else {
        ChooseFirstRecord(data::PriceDays(), request, s);
    }
}

void ChooseFirstRecord(const data::PriceDays& records, const BarRequest& request, PainterState& s)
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
        const double limit = platform::Val(request.LimitDateYmd);
        for (qint32 r = 1; r <= s.PriceRecCount; ++r) {
            if (records.day(r).TradeDate.value() >= limit) {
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
    MakeWeeklyMonthly(data::PriceDays(file), request, s);
}

void MakeWeeklyMonthly(const data::PriceDays& records, const BarRequest& request, PainterState& s)
{
    s.PriceRecTotal = platform::CLng(double(records.byteCount()) / data::PriceRecord::Size);
    const PeriodKind kind = periodKind(request.Period);

    s.BarVolAvg = 0;
    s.BarVolMax = 0;
    s.BarVolMin = 0;
    s.PriceHigh = -Infinity;
    s.PriceLow = Infinity;
    s.LastIdx = s.PriceRecCount - s.FirstRec;
    const std::size_t size = s.LastIdx >= 0 ? std::size_t(s.LastIdx) + 1 : 0;
    if (kind == PeriodKind::Daily) {
        s.Bars.resize(size); // every field of every bar is written below
    } else {
        s.Bars.assign(size, ChartBar());
    }
    if (kind == PeriodKind::Other) {
        settleExtremes(s);
        return;
    }

    SeriesBuilder builder(request, kind, s);
    if (kind == PeriodKind::Daily) {
        builder.storeDays(records, s.FirstRec, s.PriceRecCount);
    } else {
        qint64 barWeek = 0;
        Month previousMonth;
        for (qint32 r = s.FirstRec; r <= s.PriceRecCount; ++r) {
            s.LoadRecNo = r;
            const data::PriceDay rec = records.day(r);
            if (kind == PeriodKind::Weekly) {
                // One bar per calendar week, however many days of it traded.
                const qint64 monday = mondayOf(rec.TradeDate);
                if (builder.pending() && monday != barWeek) {
                    builder.closeBar(rec);
                }
                barWeek = monday;
            } else {
                const Month month(rec.TradeDate);
                if (!previousMonth.isBlank() && month > previousMonth) {
                    builder.closeBar(rec);
                }
                previousMonth = month;
            }
            builder.addDay(rec, r);
        }
        // The last period ends with the last record read.
        if (builder.pending()) {
            builder.closeBar(records.day(s.PriceRecCount));
        }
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
    const data::PriceDays records(*file);
    file->close();
    s.FirstRec = 0;
    s.PriceRecCount = records.count();
    if (s.PriceRecCount < 1) {
        return LoadOutcome::NoData;
    }
    ChooseFirstRecord(records, request, s);
    s.LoadRecNo = 0;
    MakeWeeklyMonthly(records, request, s);
    return LoadOutcome::Loaded;
}

} // namespace painter
