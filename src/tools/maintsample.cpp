#include "tools/maintsample.h"

#include "data/records.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDate>
#include <QFile>

#include <vector>

namespace tools {

namespace {

data::NameRecord entry(const char* code, const char* name)
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.RecordType = 4;
    r.Name = QString::fromLatin1(name);
    r.Category = 1;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// `days` weekdays of a slowly rising price up to the last weekday before today.
std::vector<data::PriceRecord> weekdays(int days, float start)
{
    std::vector<data::PriceRecord> out;
    QDate day = QDate::currentDate().addDays(-1);
    while (int(out.size()) < days) {
        if (day.dayOfWeek() <= 5) {
            data::PriceRecord r;
            r.TradeDate = day.toString(QStringLiteral("yyyyMMdd"));
            out.insert(out.begin(), r);
        }
        day = day.addDays(-1);
    }
    float price = start;
    for (std::size_t i = 0; i < out.size(); ++i) {
        price += (i % 5 == 2) ? -0.02f : 0.03f;
        out[i].Open = price - 0.01f;
        out[i].High = price + 0.04f;
        out[i].Low = price - 0.05f;
        out[i].Close = price;
        out[i].Volume = 20000 + qint32(i % 7) * 1500;
    }
    return out;
}

} // namespace

void writeMaintenanceSamples(const QString& dataFolder)
{
    const QString folder = platform::withTrailingSlash(dataFolder);

    // Quiet for the last ninety days: the data check lists it as stopped trading. A few zero
    // prices along the way are what it repairs.
    std::vector<data::PriceRecord> quiet = weekdays(260, 0.80f);
    const data::PriceRecord last = quiet[quiet.size() - 91];
    for (std::size_t i = quiet.size() - 90; i < quiet.size(); ++i) {
        const QString date = quiet[i].TradeDate;
        quiet[i] = last;
        quiet[i].TradeDate = date;
        quiet[i].Volume = 0;
    }
    for (std::size_t i : {40u, 41u, 120u}) {
        quiet[i].Open = 0;
        quiet[i].Low = 0;
    }
    data::rewriteRecords(folder + QStringLiteral("QSH.WDT"), quiet);

    // A day loaded twice, the second time without volume: the duplicate-dates tool keeps one.
    std::vector<data::PriceRecord> twice = weekdays(200, 2.10f);
    data::PriceRecord again = twice[150];
    again.Volume = 0;
    twice.insert(twice.begin() + 151, again);
    data::rewriteRecords(folder + QStringLiteral("TWD.WDT"), twice);

    data::NameFile names =
        data::NameFile::open(folder + data::NamesFileName, platform::RecordFile::Existing);
    names.append(entry("QSH", "QUILLSHAW DORMANT HOLDINGS"));
    names.append(entry("TWD", "TWINDALE DAIRIES"));
    names.close();

    // Files set aside earlier; the read-only one stays until its attributes are reset.
    data::rewriteRecords(folder + QStringLiteral("OBX.Old"), weekdays(60, 1.40f));
    const QString readOnly = folder + QStringLiteral("MRQ.OLD");
    data::rewriteRecords(readOnly, weekdays(40, 0.35f));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace tools
