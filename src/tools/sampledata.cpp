#include "tools/sampledata.h"

#include "data/records.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace data {

namespace {

// How one sample series is made. Prices are walked in whole units (cents for the types in
// currency units, points for the index types) so that the output is exact integer arithmetic
// and never depends on the compiler's floating-point choices.
struct SampleSecurity
{
    const char* code;
    const char* name;
    qint16 recordType;
    const char* id;
    qint64 startUnits; // first price in cents or points; issues traded for advance/decline
    int volatilityBp;  // largest daily move, in hundredths of a percent
    int driftBp;       // steady daily lean, in hundredths of a percent
    qint32 volumeBase; // a typical day's volume; 0 for a series without volume
};

// In name-file order. Shares and the fund (Id "S") go to the share list, the rest to the
// market list.
const SampleSecurity kSpecs[] = {
    {"ACM", "ACME MINING LTD", 4, "S", 450, 220, 2, 850000},
    {"BRX", "BRIXTON HOLDINGS", 4, "S", 1230, 150, 1, 420000},
    {"CWL", "COPPERWELL RESOURCES", 4, "S", 85, 300, 0, 2400000},
    {"DNV", "DUNAVALE ENERGY", 4, "S", 210, 250, 1, 1300000},
    {"FTH", "FERNTHORPE BANKING GROUP", 4, "S", 2840, 110, 2, 610000},
    {"GLX", "GALAXA TELECOM", 4, "S", 375, 160, 0, 3100000},
    {"HBR", "HARBOURLEA PROPERTY TRUST", 4, "S", 160, 90, 1, 900000},
    {"KPW", "KESTREL PAPER WORKS", 4, "S", 42, 350, 0, 5200000},
    {"NVF", "NORVALE INCOME FUND", 1, "S", 118, 60, 0, 150000},
    {"XSM", "SAMPLE ALL ORDINARIES", 5, "X", 5200, 80, 2, 1200000},
    {"XSR", "SAMPLE RESOURCES INDEX", 5, "X", 3100, 120, 1, 450000},
    {"XOV", "SAMPLE OVERSEAS COMPOSITE", 2, "V", 183425, 90, 1, 0},
    {"XAD", "SAMPLE ADVANCE DECLINE", 3, "X", 1500, 0, 0, 380000},
};

constexpr std::uint64_t kSeed = 0x4C756D6F53616D70ull;

// splitmix64: tiny, fully specified, and the same on every platform (the standard library's
// distributions are not).
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included (lo <= hi).
    qint64 range(qint64 lo, qint64 hi) { return lo + qint64(next() % std::uint64_t(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

// Each series has a generator of its own, so choosing fewer securities leaves the others' data
// as it was. FNV-1a over the code: qHash is seeded per process.
std::uint64_t seedFor(const char* code)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char* p = code; *p; ++p) {
        h = (h ^ std::uint8_t(*p)) * 0x100000001B3ull;
    }
    return h ^ kSeed;
}

// units × bp / 10000, halves away from zero.
qint64 scaled(qint64 units, qint64 bp)
{
    const qint64 product = units * bp;
    return product >= 0 ? (product + 5000) / 10000 : -((-product + 5000) / 10000);
}

struct Bar
{
    qint64 open, high, low, close;
    qint32 volume;
};

// A random walk with a pull back towards the starting price, so that no series wanders off to
// a cent or to the sky over many years. Every bar has 1 <= low <= open, close <= high.
std::vector<Bar> walk(const SampleSecurity& security, int days)
{
    Random random(seedFor(security.code));
    std::vector<Bar> bars;
    bars.reserve(std::size_t(days));
    const qint64 start = security.startUnits;
    const qint64 vol = security.volatilityBp;
    qint64 previous = start;
    for (int i = 0; i < days; ++i) {
        const qint64 pull = std::clamp<qint64>((start - previous) * 20 / start, -40, 40);
        const qint64 open =
            std::max<qint64>(1, previous + scaled(previous, random.range(-vol / 4, vol / 4)));
        const qint64 moveBp = random.range(-vol, vol) + security.driftBp + pull;
        const qint64 close = std::max<qint64>(1, open + scaled(open, moveBp));
        const qint64 top = std::max(open, close);
        const qint64 bottom = std::min(open, close);
        const qint64 high = top + scaled(top, random.range(0, vol / 2));
        const qint64 low = std::max<qint64>(1, bottom - scaled(bottom, random.range(0, vol / 2)));
        // Busier on the days that move most.
        const qint64 busy =
            60 + random.range(0, 80) + 40 * std::abs(moveBp) / std::max<qint64>(1, vol);
        const qint32 volume = qint32(std::max<qint64>(1, qint64(security.volumeBase) * busy / 100));
        bars.push_back({open, high, low, close, volume});
        previous = close;
    }
    return bars;
}

QString dateText(double date)
{
    return QString::asprintf("%04d%02d%02d", platform::Year(date), platform::Month(date),
                             platform::Day(date));
}

// The weekdays after the day `years` years before `end`, up to `end`.
std::vector<double> weekdays(double end, int years)
{
    const double last = std::floor(end);
    const double first = platform::DateAdd(QStringLiteral("m"), -12.0 * years, last) + 1;
    std::vector<double> days;
    for (double d = first; d <= last; ++d) {
        const int w = platform::Weekday(d);
        if (w != 1 && w != 7) {
            days.push_back(d);
        }
    }
    return days;
}

float inCents(qint64 units)
{
    return float(double(units) / 100.0);
}

std::vector<PriceRecord> priceRecords(const SampleSecurity& security,
                                      const std::vector<double>& days)
{
    std::vector<PriceRecord> records;
    records.reserve(days.size());
    auto record = [&](std::size_t i) {
        PriceRecord r;
        r.TradeDate = dateText(days[i]);
        return r;
    };

    if (security.recordType == 3) {
        // Rises in High, falls in Low, the running total in Close; no open.
        Random random(seedFor(security.code));
        qint64 total = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const qint64 changed =
                random.range(security.startUnits * 60 / 100, security.startUnits * 90 / 100);
            const qint64 rises = random.range(changed * 30 / 100, changed * 70 / 100);
            const qint64 falls = changed - rises;
            total += rises - falls;
            PriceRecord r = record(i);
            r.High = float(rises);
            r.Low = float(falls);
            r.Close = float(total);
            r.Volume = qint32(security.volumeBase * random.range(60, 140) / 100);
            records.push_back(r);
        }
        return records;
    }

    const std::vector<Bar> bars = walk(security, int(days.size()));
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Bar& b = bars[i];
        PriceRecord r = record(i);
        if (security.recordType == 5) {
            r.Open = float(b.open);
            r.High = float(b.high);
            r.Low = float(b.low);
            r.Close = float(b.close);
        } else if (security.recordType == 2) {
            // A close-only source gives nothing else; the other prices repeat the close so that
            // anything scaling on the high and low still sees the series.
            r.Open = r.High = r.Low = r.Close = inCents(b.close);
        } else {
            r.Open = inCents(b.open);
            r.High = inCents(b.high);
            r.Low = inCents(b.low);
            r.Close = inCents(b.close);
        }
        r.Volume = security.recordType == 2 ? 0 : b.volume;
        records.push_back(r);
    }
    return records;
}

NameRecord nameRecord(const SampleSecurity& security)
{
    NameRecord r;
    r.Mark = 0;
    r.Code = QString::fromLatin1(security.code);
    r.RecordType = security.recordType;
    r.Name = QString::fromLatin1(security.name);
    r.Reserved = 0.05f;
    r.Category = 1;
    r.Id = QString::fromLatin1(security.id);
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

const SampleSecurity* findSpec(const QString& code)
{
    const QString wanted = code.trimmed().toUpper();
    for (const SampleSecurity& security : kSpecs) {
        if (wanted == QLatin1String(security.code)) {
            return &security;
        }
    }
    return nullptr;
}

} // namespace

double SampleOptions::defaultSampleEndDate()
{
    return platform::DateSerial(2024, 6, 28);
}

QStringList sampleSecurityCodes()
{
    QStringList codes;
    for (const SampleSecurity& security : kSpecs) {
        codes << QString::fromLatin1(security.code);
    }
    return codes;
}

void writeSampleData(const QString& folder, const SampleOptions& options)
{
    if (options.years < 1 || options.years > 100) {
        platform::raiseError(5, QStringLiteral("Years of sample data must be 1 to 100"));
    }
    std::vector<const SampleSecurity*> chosen;
    for (const QString& code : options.codes) {
        if (!findSpec(code)) {
            platform::raiseError(5, QStringLiteral("Not a sample security: ") + code);
        }
    }
    for (const SampleSecurity& security : kSpecs) {
        const bool wanted = options.codes.isEmpty() ||
                            std::any_of(options.codes.begin(), options.codes.end(),
                                        [&](const QString& c) { return findSpec(c) == &security; });
        if (wanted) {
            chosen.push_back(&security);
        }
    }

    const std::vector<double> days = weekdays(options.endDate, options.years);
    std::vector<NameRecord> names;
    std::vector<ChartListRecord> shareList;
    std::vector<ChartListRecord> marketList;
    for (const SampleSecurity* security : chosen) {
        names.push_back(nameRecord(*security));
        ChartListRecord entry;
        entry.NameRecNo = qint16(names.size());
        entry.Code = QString::fromLatin1(security->code);
        (qstrcmp(security->id, "S") == 0 ? shareList : marketList).push_back(entry);
    }

    // The name file goes last: a run cut short leaves no name file to pass for a whole sample.
    for (const SampleSecurity* security : chosen) {
        const QString path = *priceFileName(folder, QString::fromLatin1(security->code));
        rewriteRecords(path, priceRecords(*security, days));
    }
    rewriteRecords(platform::joinPath(folder, chartListFileName(QChar(SampleShareListLetter))),
                   shareList);
    rewriteRecords(platform::joinPath(folder, chartListFileName(QChar(SampleMarketListLetter))),
                   marketList);
    rewriteRecords(platform::joinPath(folder, NamesFileName), names);
}

} // namespace data
