// The date functions on any text and any number: a date is parsed or refused, and every
// function either answers or raises one of the runtime's errors, never anything undefined.
// A parsed date lies on the calendar, so its parts can always be taken and it can be
// written with any pattern.
//
// Input: a date text, a Format pattern, an interval, then bytes taken as raw numbers.
#include "fuzzinput.h"

#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace {

using namespace platform;
using fuzzinput::mayRaise;
using fuzzinput::rawNumber;

void dateValue(double d, double n, const QString& interval, const QString& pattern)
{
    mayRaise([&] { (void)Year(d); });
    mayRaise([&] { (void)Month(d); });
    mayRaise([&] { (void)Day(d); });
    mayRaise([&] { (void)Weekday(d); });
    mayRaise([&] { (void)Hour(d), (void)Minute(d), (void)Second(d); });
    mayRaise([&] { (void)DateAdd(interval, n, d); });
    mayRaise([&] { (void)DateDiff(interval, d, n); });
    mayRaise([&] { (void)CDate(d); });
    mayRaise([&] { (void)formatDate(d, pattern); });
    mayRaise([&] { (void)Format(d, pattern); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 4);
    const QString text = fuzzinput::text(parts[0]);
    const QString pattern = fuzzinput::text(parts[1]);
    const QString interval = fuzzinput::text(parts[2]);
    const QByteArray& raw = parts[3];

    if (const std::optional<double> d = ParseDate(text)) {
        fuzzinput::require(IsDate(text) && CDate(text) == *d, "a parsed date converts");
        try {
            (void)Year(*d), (void)Month(*d), (void)Day(*d), (void)Weekday(*d);
            (void)formatDate(*d, pattern);
            (void)formatDate(*d, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        } catch (const RuntimeError&) {
            fuzzinput::require(false, "a parsed date lies on the calendar");
        }
    }
    mayRaise([&] { (void)Format(text, pattern); });

    const double raw1 = rawNumber<double>(raw, 0);
    const double raw2 = rawNumber<double>(raw, 8);
    dateValue(raw1, raw2, interval, pattern);
    dateValue(Val(text), raw1, interval, pattern);
    mayRaise([&] {
        (void)DateSerial(rawNumber<int>(raw, 16), rawNumber<int>(raw, 20), rawNumber<int>(raw, 24));
    });
    return 0;
}
