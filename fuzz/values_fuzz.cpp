// The number and text functions on any text and any number: conversions either give a value or
// raise one of the runtime's errors, never anything undefined.
//
// Input: a text, a Format pattern, then bytes taken as raw numbers and positions.
#include "fuzzinput.h"

#include "platform/errors.h"
#include "platform/values.h"

namespace {

using namespace platform;
using fuzzinput::mayRaise;
using fuzzinput::rawNumber;

// Runs the runtime's conversions and arithmetic on one double, one float and one integer. Each
// group of calls is its own lambda, so a raise ends only the rest of that group.
void numbers(double d, float f, long long n, const QString& pattern)
{
    mayRaise([&] { Str(d), Str(f), NumText(d), NumText(f), CStr(d), CStr(f), Str(n); });
    mayRaise([&] { Format(d, pattern), Format(f, pattern), Format(n, pattern); });
    mayRaise([&] { CInt(d); });
    mayRaise([&] { CLng(d); });
    mayRaise([&] { CSng(d); });
    mayRaise([&] { CCur(d); });
    mayRaise([&] { CBool(d); });
    // n % 20 keeps the digit count within -19..19, and a negative n gives a negative count: n =
    // -25 gives -5.
    mayRaise([&] { Round(d, int(n % 20)), Round(f, int(n % 20)); });
    mayRaise([&] { IntDiv(d, double(f)), Mod(d, double(f)); });
    mayRaise([&] { Int(d), Fix(d), Int(f), Fix(f); });
    // CLng and CInt let through values up to their types' limits, so the Int32 and Int16 sums,
    // products and negation here reach their overflow handling.
    mayRaise([&] {
        const Int32 a = CLng(d);
        const Int32 b = CLng(double(f));
        (void)(a + b), (void)(a - b), (void)(a * b), (void)(-a);
        const Int16 c = CInt(double(f));
        (void)(c + c), (void)(c * c);
    });
    // The same for Currency, followed by its own text conversions.
    mayRaise([&] {
        const Currency a = CCur(d);
        const Currency b = CCur(double(f));
        (void)(a + b), (void)(a - b), (void)(a * b), (void)(-a);
        Str(a), Format(a, pattern);
    });
}

void texts(const QString& text, const QString& other, long long n)
{
    Val(text);
    // Only a text that IsNumeric accepts must convert. The one error it may raise is number 6,
    // which the requirement's message names as overflow.
    if (IsNumeric(text)) {
        try {
            CDbl(text);
        } catch (const RuntimeError& e) {
            fuzzinput::require(e.number() == 6, "a numeric text converts or overflows");
        }
    }
    mayRaise([&] { CInt(text); });
    mayRaise([&] { CLng(text); });
    mayRaise([&] { CSng(text); });
    mayRaise([&] { CCur(text); });
    mayRaise([&] { CBool(text); });
    // The try forms are called outside mayRaise, so any exception they throw escapes the fuzz
    // target.
    tryCInt(text), tryCLng(text), tryCSng(text), tryCDbl(text), tryCCur(text), tryCBool(text);
    mayRaise([&] { Format(text, other); });

    // For n ≥ 0, k lies in -500..499; for negative n, in -1499..-500. For example, n = 1234 gives
    // 234 - 500 = -266. This makes negative positions and lengths reach the text functions.
    const qsizetype k = qsizetype(n % 1000) - 500;
    mayRaise([&] { Left(text, k), Right(text, k), Mid(text, k), Mid(text, k, k / 3); });
    mayRaise([&] { InStr(k, text, other, n % 2 == 0), InStrRev(text, other, k, n % 2 == 0); });
    mayRaise([&] { InStr(text, other); });
    mayRaise([&] { Space(k), StringOf(k, other), StringOf(k, int(n % 300)); });
    mayRaise([&] { Chr(int(n % 300)), Asc(text); });
    Trim(text), LTrim(text), RTrim(text), UCase(text), LCase(text);
    mayRaise([&] { Split(text, other); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 3);
    const QString text = fuzzinput::text(parts[0]);
    const QString pattern = fuzzinput::text(parts[1]);
    const QByteArray& raw = parts[2];

    // Offsets 0, 8 and 12 lay out the double, the float and this integer one after another in the
    // raw part.
    const long long n = rawNumber<long long>(raw, 12);
    texts(text, pattern, n);
    // Values parsed from the two texts give ordinary numbers. The raw bytes below give whatever
    // bit patterns the input holds.
    numbers(Val(text), float(Val(pattern)), n, pattern);
    numbers(rawNumber<double>(raw, 0), rawNumber<float>(raw, 8), n, pattern);
    return 0;
}
