/*
 * Checks the platform layer's value conversions and string helpers against fixed tables of inputs
 * and expected results. It covers number-to-text output (Str, NumText, CStr, Format),
 * text-to-number parsing (Val, IsNumeric and the C* conversions), half-to-even rounding,
 * range-checked Int16, Int32 and Currency arithmetic, and the Left, Mid and InStr family. errorOf
 * turns a raised RuntimeError into its number, so a failing case reads as a plain equality. Table
 * rows stream their input into the assertion message, so a failing row names itself. One test also
 * checks the library's own half-to-even rounder against std::nearbyint over thousands of generated
 * values.
 */
#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The error number a call raises, 0 when it raises none.
template <class F> int errorOf(F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Numbers to text

TEST(Str, FloatsKeepSevenSignificantDigits)
{
    struct Case
    {
        float x;
        const char* text;
    };
    // A positive result keeps a leading blank where the sign would go and drops the zero before
    // the point. Floats keep seven significant digits, so 16777215 (eight digits) turns into
    // 1.677722E+07 while 9999999 stays plain. .0001 is still plain but .00001 switches to exponent
    // form. Negative zero prints as " 0" with no minus.
    const Case cases[] = {
        {0.005f, " .005"},
        {15000000.0f, " 1.5E+07"},
        {0.00001f, " 1E-05"},
        {0.0001f, " .0001"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {12.5f, " 12.5"},
        {3.0f, " 3"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {0.1f, " .1"},
        {1.0f / 3.0f, " .3333333"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {16777215.0f, " 1.677722E+07"},
        {17.32f, " 17.32"},
        {-1.5e-10f, "-1.5E-10"},
        {3.0e38f, " 3E+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.x), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(Str, DoublesKeepFifteenSignificantDigits)
{
    struct Case
    {
        double x;
        const char* text;
    };
    // 0.1 + 0.2 is not exactly .3 in binary, but cut to fifteen digits it prints " .3". 1e15 needs
    // sixteen digits, so it switches to exponent form, while the fifteen-digit 123456789012345
    // stays plain. 15000000 stays plain here, unlike the float case, which gave 1.5E+07.
    const Case cases[] = {
        {0.1, " .1"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3.0, " .333333333333333"},
        {-2.5, "-2.5"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {1e100, " 1E+100"},
        {0.00009, " 9E-05"},
        {1234567.4, " 1234567.4"},
        {15000000.0, " 15000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.x), QString::fromLatin1(c.text)) << c.text;
    }
}

// Whole numbers print every digit. Currency shows at most four decimals, so 1234.56789 comes out
// as 1234.5679. fromTenThousandths(9000000000000000000) is 900000000000000 whole units.
TEST(Str, WholeNumbersAndCurrencyArePlain)
{
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(Int16(32767)), " 32767");
    EXPECT_EQ(Str(Int32(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Str(qint64(123456789012345678)), " 123456789012345678");
    EXPECT_EQ(Str(CCur(0.5)), " .5");
    EXPECT_EQ(Str(CCur(1234.56789)), " 1234.5679");
    EXPECT_EQ(Str(CCur(-0.0001)), "-.0001");
    EXPECT_EQ(Str(Currency(3)), " 3");
    EXPECT_EQ(Str(Currency::fromTenThousandths(9000000000000000000)), " 900000000000000");
}

// NumText is Str without the sign blank. CStr also puts the zero back before the point (" .5"
// becomes "0.5"), but exponent forms such as -1E-05 stay as they are.
TEST(Str, NumTextDropsTheBlankAndCStrAddsTheLeadingZero)
{
    EXPECT_EQ(NumText(0.9f), ".9");
    EXPECT_EQ(NumText(-0.25), "-.25");
    EXPECT_EQ(NumText(4.75f), "4.75");
    EXPECT_EQ(NumText(100), "100");
    EXPECT_EQ(NumText(0.0), "0");
    EXPECT_EQ(NumText(15000000.0f), "1.5E+07");
    EXPECT_EQ(NumText(CCur(0.15)), ".15");

    EXPECT_EQ(CStr(0.5f), "0.5");
    EXPECT_EQ(CStr(-0.25), "-0.25");
    EXPECT_EQ(CStr(-0.00001f), "-1E-05");
    EXPECT_EQ(CStr(123.25f), "123.25");
    EXPECT_EQ(CStr(CCur(0.5)), "0.5");
    EXPECT_EQ(CStr(CCur(1.25)), "1.25");
    EXPECT_EQ(CStr(Currency(2)), "2");
}

TEST(Format, NumberPatterns)
{
    struct Case
    {
        double value;
        const char* pattern;
        const char* text;
    };
    // A "#" prints nothing where the digit would be a leading or trailing zero, so 0.4 with
    // "#,###" gives empty text. A "0" always prints a digit. "0.00#" shows the third decimal only
    // when it is not zero: 12.125 keeps it, 0.0004 does not. "%" multiplies by 100 (0.05 gives
    // 5.00 %). A negative value that rounds to zero keeps its minus, as in -0.004 giving "-0.00".
    const Case cases[] = {
        {0.5, "###.00", ".50"},
        {0, "#.00#", ".00"},
        {12.125, "0.00#", "12.125"},
        {0.5, "0.00#", "0.50"},
        {12.5, "#####.00#", "12.50"},
        {1234567.4, "#,###", "1,234,567"},
        {1234, "#,##0.00", "1,234.00"},
        {999, "#,###", "999"},
        {0.4, "#,###", ""},
        {0, "#", ""},
        {-0.4, "#", ""},
        {8, "0.0# ", "8.0 "},
        {0.05, "#.00# %", "5.00 %"},
        {0.125, "#.0%", "12.5%"},
        {5, "000", "005"},
        {123456, "##", "123456"},
        {12.5, ".00", "12.50"},
        {0.001, "0.00#", "0.001"},
        {0.0004, "0.00#", "0.00"},
        {0.0006, "0.000", "0.001"},
        {5, "####0000", "0005"},
        {1.5e20, "0", "150000000000000000000"},
        // Half away from zero at the last place written, from the 15 digits Str takes.
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.2345, "#####.00#", "1.235"},
        {999.995, "0.00", "1000.00"},
        {9.96, "0.0", "10.0"},
        {-12.5, "#####.00#", "-12.50"},
        {-0.004, "0.00", "-0.00"},
        // Literals, escaped and quoted texts.
        {7, "\"No. \"0", "No. 7"},
        {7, "0\\#", "7#"},
        {1234.5, "$#,##0.00", "$1,234.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
    }
}

TEST(Format, FloatsRoundFromTheirSevenDigits)
{
    // 1.005f is 1.00499999523...: seven digits give 1.005000, which rounds up.
    EXPECT_EQ(Format(1.005f, "0.00"), "1.01");
    // Widened to double first, 1.005f keeps its binary error within fifteen digits,
    // 1.00499999523163, so it rounds down to 1.00.
    EXPECT_EQ(Format(static_cast<double>(1.005f), "0.00"), "1.00");
    // From its seven digits, 0.1f pads with zeros. Through its double value it would show
    // 0.1000000015.
    EXPECT_EQ(Format(0.1f, "0.0000000000"), "0.1000000000");
    EXPECT_EQ(Format(17.32f, "###.00#"), "17.32");
}

TEST(Format, WholeNumbersCurrencyAndText)
{
    // The sign stays outside the zero padding (-42 becomes "-042"). CCur(0.125) formats to 0.13,
    // rounding half away from zero, even though the CCur conversion itself rounds halves to even.
    EXPECT_EQ(Format(42, "000"), "042");
    EXPECT_EQ(Format(Int16(-42), "000"), "-042");
    EXPECT_EQ(Format(Int32(1234567), "#,###"), "1,234,567");
    EXPECT_EQ(Format(CCur(1.23456), "0.0000"), "1.2346");
    EXPECT_EQ(Format(CCur(0.125), "0.00"), "0.13");

    struct Case
    {
        const char* text;
        const char* pattern;
        const char* out;
    };
    // Text that is wholly a number, blanks and exponent included, is formatted as that number. Any
    // other text, such as "12x", "abc" or "1,234", comes back unchanged. An empty pattern returns
    // the text as it is.
    const Case cases[] = {
        {"12", "000", "012"},
        {" 12.5", "#####.00#", "12.50"},
        {" 1.5E+07", "0", "15000000"},
        {"abc", "000", "abc"},
        {"", "000", ""},
        {"1,234", "0", "1,234"},
        {"12x", "0.00", "12x"},
        {"-.5", "0.00", "-0.50"},
        {"7", "", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.out))
            << c.text << " " << c.pattern;
    }
}

// ---------------------------------------------------------------------------------------------
// Text to numbers

TEST(Val, TakesTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Val reads from the start. It skips blanks, tabs and line feeds even inside the number ("1
    // 2.5" is 12.5, "- 5" is -5), but a carriage return stops it ("1\r2" gives 1), as does any
    // other character. D works as an exponent letter like E, and an exponent with no digits is
    // dropped. Four-digit &H values read as 16-bit signed (&HFFFF is -1), five digits stay
    // positive (&H10000 is 65536), and eight F digits give -1. "1e-400" underflows to 0.
    const Case cases[] = {
        {"1 2.5", 12.5},
        {"12abc", 12},
        {"1,234", 1},
        {"unknown", 0},
        {"", 0},
        {"  -3.5", -3.5},
        {"+7", 7},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"1E3", 1000},
        {"2D2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"1.5e-2x", 0.015},
        {"1.5 E 2", 150},
        {"&H1F", 31},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&hFFFFFFFF", -1},
        {"&Hxyz", 0},
        {"\t\n 42", 42},
        {"- 5", -5},
        {"--5", 0},
        {"12 34abc", 1234},
        {"-0", 0},
        {".", 0},
        {"1e-400", 0},
        {"0.1", 0.1},
        {"3.14159265358979", 3.14159265358979},
        {"00012.50", 12.5},
        {"1\r2", 1},
    };
    for (const Case& c : cases) {
        // Exact: the result must be the correctly rounded double of the digits.
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    // Even "-0" gives positive zero.
    EXPECT_FALSE(std::signbit(Val("-0")));
    // Too large an exponent gives infinity rather than raising an error, unlike CDbl below.
    EXPECT_EQ(Val("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("-1e400"), -std::numeric_limits<double>::infinity());
    // 200 ones followed by e-190 leaves ten digits before the point, 1111111111.11..., so a long
    // digit run must still round correctly to 1.1111111111111111e9.
    EXPECT_EQ(Val(QString(200, QLatin1Char('1')) + "e-190"), 1.1111111111111111e9);
}

TEST(IsNumeric, WholeTextMustBeANumber)
{
    // IsNumeric is stricter than Val. Spaces around the number are allowed but a tab is not. A
    // trailing point ("5.") passes but a lone "." does not. Inner blanks, hex and thousands commas
    // fail.
    for (const char* yes : {"12", " 12.5 ", "-3", "+.5", "5.", "1e5", "1.5E-03", "2D3", "007"}) {
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(yes))) << yes;
    }
    for (const char* no :
         {"", " ", "1,234", "$5", "12x", "1e", ".", "-", "1 2", "&H1F", "- 5", "1e5.5", "\t5"}) {
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(no))) << no;
    }
}

TEST(CInt, RoundsHalfToEvenAndChecksTheRange)
{
    struct Case
    {
        double x;
        int value; // when error is 0
        int error;
    };
    // Rounding comes before the range check. 32767.4 gives 32767, 32767.5 rounds to 32768 and
    // raises 6, and -32768.5 rounds even to -32768 and fits. NaN also raises 6.
    const Case cases[] = {
        {2.5, 2, 0},          {3.5, 4, 0},           {-2.5, -2, 0},    {-3.5, -4, 0},
        {0.5, 0, 0},          {1.5, 2, 0},           {2.4999, 2, 0},   {32767.4, 32767, 0},
        {32767.5, 0, 6},      {-32768.5, -32768, 0}, {-32768.6, 0, 6}, {1e10, 0, 6},
        {std::nan(""), 0, 6},
    };
    for (const Case& c : cases) {
        if (c.error == 0) {
            EXPECT_EQ(CInt(c.x), c.value) << c.x;
        } else {
            EXPECT_EQ(errorOf([&] { CInt(c.x); }), c.error) << c.x;
        }
    }
    // Text must be wholly numeric, like IsNumeric; otherwise, empty text included, 13 is raised. A
    // number out of range still raises 6.
    EXPECT_EQ(CInt(" 12.5 "), 12);
    EXPECT_EQ(CInt("-7"), -7);
    EXPECT_EQ(errorOf([] { CInt("12x"); }), 13);
    EXPECT_EQ(errorOf([] { CInt(""); }), 13);
    EXPECT_EQ(errorOf([] { CInt("40000"); }), 6);
    static_assert(std::is_same_v<decltype(CInt(1.0)), Int16>);
}

TEST(CLng, RoundsHalfToEvenAndChecksTheRange)
{
    // The same rules hold over 32 bits. -2147483648.5 rounds even to the minimum and fits, while
    // 2147483647.5 rounds up to 2147483648 and raises 6.
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(100000.5), 100000);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(errorOf([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(CLng("1e9"), 1000000000);
    EXPECT_EQ(errorOf([] { CLng("unknown"); }), 13);
}

TEST(Conversions, RealsCurrencyAndTruth)
{
    EXPECT_EQ(CSng("0.1"), 0.1f);
    EXPECT_EQ(CSng(" 17.32"), 17.32f);
    // The largest float passes exactly, while 1e39 raises 6 whether it comes as a double or as
    // text.
    EXPECT_EQ(CSng(3.4028235e38), std::numeric_limits<float>::max());
    EXPECT_EQ(errorOf([] { CSng(1e39); }), 6);
    EXPECT_EQ(errorOf([] { CSng("1e39"); }), 6);
    EXPECT_EQ(errorOf([] { CSng("12x"); }), 13);
    EXPECT_EQ(CDbl("1.5E+07"), 15000000.0);
    EXPECT_EQ(errorOf([] { CDbl("1e400"); }), 6);
    EXPECT_EQ(errorOf([] { CDbl("abc"); }), 13);

    // Ten-thousandths, halves to even: 12.5 and 13.5 of them.
    EXPECT_EQ(CCur(0.00125).tenThousandths(), 12);
    EXPECT_EQ(CCur(0.00135).tenThousandths(), 14);
    EXPECT_EQ(CCur("1.23456").tenThousandths(), 12346);
    EXPECT_EQ(errorOf([] { CCur(1e15); }), 6);
    EXPECT_EQ(errorOf([] { CCur("x"); }), 13);

    // CBool reads True and False in any case. Numeric text counts as true when non-zero (0.5 is
    // true) and may have spaces around it, but the words may not: " True" raises 13.
    for (const char* yes : {"True", "true", "TRUE", "-1", " 2 ", "0.5"}) {
        EXPECT_TRUE(CBool(QString::fromLatin1(yes))) << yes;
    }
    for (const char* no : {"False", "false", "0", " 0.0"}) {
        EXPECT_FALSE(CBool(QString::fromLatin1(no))) << no;
    }
    EXPECT_EQ(errorOf([] { CBool("yes"); }), 13);
    EXPECT_EQ(errorOf([] { CBool(""); }), 13);
    EXPECT_EQ(errorOf([] { CBool(" True"); }), 13);
}

TEST(Conversions, TryVariantsGiveNoValueInsteadOfRaising)
{
    // Each try form applies the same checks as its raising form and returns std::nullopt where
    // that form would raise. tryCLng("2147483648") fails because the value is one above the 32-bit
    // maximum.
    EXPECT_EQ(tryCInt(Val("12.5")), Int16(12));
    EXPECT_EQ(tryCInt(40000.0), std::nullopt);
    EXPECT_EQ(tryCInt(" 7 "), Int16(7));
    EXPECT_EQ(tryCInt("x"), std::nullopt);
    EXPECT_EQ(tryCLng(Val("unknown")), Int32(0));
    EXPECT_EQ(tryCLng(3e9), std::nullopt);
    EXPECT_EQ(tryCLng("2147483648"), std::nullopt);
    EXPECT_EQ(tryCSng(1e39), std::nullopt);
    EXPECT_EQ(tryCSng("4.75"), 4.75f);
    EXPECT_EQ(tryCDbl("1e400"), std::nullopt);
    EXPECT_EQ(tryCDbl("-2.5"), -2.5);
    EXPECT_EQ(tryCCur(1e20), std::nullopt);
    EXPECT_EQ(tryCCur("0.5"), CCur(0.5));
    EXPECT_EQ(tryCBool("maybe"), std::nullopt);
    EXPECT_EQ(tryCBool("false"), false);
    EXPECT_EQ(tryCBool("3"), true);
}

TEST(Rounding, IntFixRound)
{
    // Int rounds down and Fix rounds toward zero, so they differ only on negatives such as -2.5.
    // Both keep the float or double type of their argument.
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Fix(2.7f), 2.0f);
    static_assert(std::is_same_v<decltype(Int(1.5f)), float>);

    // Round sends halves to even, also at a given number of decimals: 0.125 gives 0.12 and 0.375
    // gives 0.38. A negative count of decimals raises 5.
    EXPECT_EQ(Round(2.5), 2.0);
    EXPECT_EQ(Round(3.5), 4.0);
    EXPECT_EQ(Round(-2.5), -2.0);
    EXPECT_EQ(Round(0.125, 2), 0.12);
    EXPECT_EQ(Round(0.375, 2), 0.38);
    EXPECT_EQ(Round(12.34567, 4), 12.3457);
    EXPECT_EQ(Round(2.5f), 2.0f);
    EXPECT_EQ(errorOf([] { Round(1.0, -1); }), 5);
}

TEST(Rounding, WholeNumberDivisionAndMod)
{
    struct Case
    {
        double a;
        double b;
        int quotient;
        int remainder;
    };
    const Case cases[] = {
        {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -3, -2, 1}, {-7, -3, 2, -1},
        {7.5, 2, 4, 0}, {6.5, 2, 3, 0},  {5.5, 3, 2, 0}, {10, 2.5, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(Mod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
    }
    EXPECT_EQ(errorOf([] { IntDiv(5, 0.4); }), 11);
    EXPECT_EQ(errorOf([] { Mod(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { IntDiv(3e9, 1); }), 6);
    EXPECT_EQ(errorOf([] { IntDiv(-2147483648.0, -1); }), 6);
}

// ---------------------------------------------------------------------------------------------
// Checked whole numbers and currency

TEST(CheckedInt, AssignmentRoundsHalfToEvenAndChecksTheRange)
{
    // Assigning a real number rounds it half to even, for float and double alike. Assigning from a
    // wider type is range-checked, whether the source is an integer literal or an Int32.
    Int16 a = 2.5;
    Int16 b = 3.5f;
    Int32 c = -2.5;
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(errorOf([] {
                  Int16 x = 32767.5;
                  (void)x;
              }),
              6);
    EXPECT_EQ(errorOf([] {
                  Int16 x = 40000;
                  (void)x;
              }),
              6);
    EXPECT_EQ(errorOf([] {
                  Int16 x = Int32(32768);
                  (void)x;
              }),
              6);
    EXPECT_EQ(errorOf([] {
                  Int32 x = 2147483648.0;
                  (void)x;
              }),
              6);
    // Widening Int16 into Int32 always fits, so it never raises.
    Int32 wide = Int16(-32768);
    EXPECT_EQ(wide, -32768);
}

TEST(CheckedInt, EveryArithmeticResultIsChecked)
{
    // The result of an operation keeps the type of its widest whole-number operand. Int16 with int
    // stays Int16, so 30000 + 3000 raises 6, while adding an Int32 gives an Int32 and 33000. A
    // real operand gives a real result type, which has no range check.
    const Int16 big = 30000;
    EXPECT_EQ(errorOf([&] { (void)(big + Int16(3000)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(big * 2); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(-big - 3000); }), 6);
    // Negating -32768 gives 32768, one past the Int16 maximum.
    EXPECT_EQ(errorOf([] { (void)(-Int16(-32768)); }), 6);
    EXPECT_EQ(errorOf([] {
                  Int16 x = 32767;
                  ++x;
              }),
              6);
    EXPECT_EQ(errorOf([] {
                  Int32 x = 2147483647;
                  x += 1;
              }),
              6);
    // In 32 bits when an operand is 32-bit.
    EXPECT_EQ(big + Int32(3000), 33000);
    static_assert(std::is_same_v<decltype(Int16() + 1), Int16>);
    static_assert(std::is_same_v<decltype(Int16() + Int32()), Int32>);
    static_assert(std::is_same_v<decltype(Int16() * 1.5f), float>);
    static_assert(std::is_same_v<decltype(Int32() - 1.5), double>);
}

TEST(CheckedInt, RealOperandsAndDivision)
{
    const Int16 seven = 7;
    // "/" always gives a real result, so 7 / 2 is 3.5. A compound assignment rounds only when
    // storing: 1 + 1.5 = 2.5 is stored as 2, then 2 / 4 = 0.5 is stored as 0. Dividing by an
    // integer zero raises 11. Dividing zero by a real zero raises 6 instead.
    EXPECT_EQ(seven / Int16(2), 3.5);
    EXPECT_EQ(seven * 0.5f, 3.5f);
    Int16 x = 1;
    x += 1.5; // 2.5 stored: halves to even
    EXPECT_EQ(x, 2);
    x /= 4; // 0.5
    EXPECT_EQ(x, 0);
    EXPECT_EQ(errorOf([&] { (void)(seven / 0); }), 11);
    EXPECT_EQ(errorOf([] { (void)(Int16(0) / 0.0); }), 6);
    EXPECT_TRUE(seven > 6 && seven < Int32(8) && seven == 7.0);
}

TEST(Currency, ArithmeticRoundsAtTheFourthDecimal)
{
    // A product is rounded half to even at ten-thousandths. 0.0001 × 0.5 is half a unit and gives
    // 0; 0.0003 × 0.5 is 1.5 units and gives 2, and -2 when negative. Dividing one Currency by
    // another gives a plain double (0.75).
    const Currency half = CCur(0.5);
    EXPECT_EQ((CCur(0.0001) * half).tenThousandths(), 0);
    EXPECT_EQ((CCur(0.0003) * half).tenThousandths(), 2);
    EXPECT_EQ((CCur(-0.0003) * half).tenThousandths(), -2);
    EXPECT_EQ(CCur(1.25) + CCur(2.5), CCur(3.75));
    EXPECT_EQ(CCur(1.25) - CCur(2.5), CCur(-1.25));
    EXPECT_EQ(CCur(3) / CCur(4), 0.75);
    EXPECT_EQ(CCur(0.1).toDouble(), 0.1);
    EXPECT_LT(CCur(0.1), CCur(0.2));
    const Currency max = Currency::fromTenThousandths(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(errorOf([&] { (void)(max + CCur(0.0001)); }), 6);
    EXPECT_EQ(errorOf([] { (void)(CCur(1) / CCur(0)); }), 11);
}

TEST(Currency, ProductsRoundAlikeWhetherTheyFitSixtyFourBitsOrNot)
{
    struct Case
    {
        std::int64_t a, b, product;
    };
    const Case cases[] = {
        // 3037000499 squared fits 64 bits: 922337203092624.9001 rounds up.
        {3037000499, 3037000499, 922337203092625},
        {-3037000499, 3037000499, -922337203092625},
        // 3037000500 squared does not.
        {3037000500, 3037000500, 922337203700025},
        {-3037000500, 3037000500, -922337203700025},
        // Halves to even on both sides of the limit.
        {5, 10000, 5},
        {15000, 1, 2},
        {25000, 1, 2},
        {-25000, 1, -2},
    };
    for (const Case& c : cases) {
        // Both operands are raw ten-thousandths, so the product is a × b / 10000 before rounding.
        // 3037000500² = 9223372037000250000 exceeds the int64 maximum, yet it must still give
        // exactly 922337203700025. 15000 × 1 and 25000 × 1 are 1.5 and 2.5 units, and both round
        // to 2.
        const Currency p = Currency::fromTenThousandths(c.a) * Currency::fromTenThousandths(c.b);
        EXPECT_EQ(p.tenThousandths(), c.product) << c.a << " x " << c.b;
    }
    const Currency big = Currency::fromTenThousandths(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(errorOf([&] { (void)(big * CCur(2)); }), 6);
}

TEST(Rounding, WholeNumbersMatchTheLibrarysTiesToEven)
{
    // Hand-picked edge cases: the largest double below one half, 2^52 − 0.5 (the largest value
    // with a half fraction), a literal above 2^53 that is not representable, huge values,
    // infinities, signed zeros and the smallest denormal.
    std::vector<double> values = {0.5,
                                  1.5,
                                  2.5,
                                  -0.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  4503599627370495.5,
                                  4503599627370496.0,
                                  -4503599627370497.0,
                                  9007199254740993.0,
                                  1e300,
                                  -0.0,
                                  0.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::denorm_min()};
    // The fixed seed gives the same values on every run. Each step is a 64-bit linear congruential
    // update. The top 53 bits divided by 2^53 give a value in [0, 1), which is then centred on
    // zero.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = double(state >> 11) / 9007199254740992.0;
        // Scaling by 10^(i % 18) spreads the magnitudes up to about 1e17, so both the fractional
        // and the large whole-number paths are exercised.
        values.push_back((unit - 0.5) * std::pow(10.0, double(i % 18)));
        values.push_back(std::round(values.back() * 2) / 2); // an exact half or a whole number
    }
    // -2^63 fits int64 but 2^63 does not. The four values after them sit just inside and just
    // outside the 32-bit range after rounding.
    values.push_back(-9223372036854775808.0);
    values.push_back(9223372036854775808.0);
    values.push_back(2147483647.5);
    values.push_back(-2147483648.5);
    values.push_back(-2147483649.0);
    for (const double x : values) {
        const double ours = detail::roundHalfEven(x);
        const double library = std::nearbyint(x);
        EXPECT_EQ(ours, library) << x;
        // The sign of zero must match as well, so -0.5 has to round to -0.0, not 0.0.
        EXPECT_EQ(std::signbit(ours), std::signbit(library)) << x;
        // The whole-number conversions round alike and refuse what does not fit.
        std::int64_t whole = 0;
        // The bounds follow int64: -2^63 itself is allowed, 2^63 is refused.
        const bool fits = library >= -9223372036854775808.0 && library < 9223372036854775808.0;
        EXPECT_EQ(detail::roundToInt64(x, whole), fits) << x;
        if (fits) {
            EXPECT_EQ(whole, std::int64_t(library)) << x;
        }
        const bool fits32 = library >= -2147483648.0 && library <= 2147483647.0;
        EXPECT_EQ(errorOf([&] { CLng(x); }), fits32 ? 0 : 6) << x;
        if (fits32) {
            EXPECT_EQ(CLng(x), std::int32_t(library)) << x;
        }
    }
    // NaN passes through the rounder unchanged, and the int64 conversion refuses it.
    EXPECT_TRUE(std::isnan(detail::roundHalfEven(std::nan(""))));
    std::int64_t whole = 0;
    EXPECT_FALSE(detail::roundToInt64(std::nan(""), whole));
}

// ---------------------------------------------------------------------------------------------
// Strings

TEST(Strings, LeftRightMid)
{
    // Left and Right clip a length past the end. Mid counts from 1, so Mid("20080315", 5, 2) is
    // "03". A start past the end gives empty text. A start of 0 or any negative length raises 5.
    EXPECT_EQ(Left("abcdef", 2), "ab");
    EXPECT_EQ(Left("abc", 10), "abc");
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Right("abc", 10), "abc");
    EXPECT_EQ(Mid("20080315", 5, 2), "03");
    EXPECT_EQ(Mid("20080315", 7), "15");
    EXPECT_EQ(Mid("abc", 2, 10), "bc");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Mid("abc", 4, 1), "");
    EXPECT_EQ(errorOf([] { Mid("abc", 0); }), 5);
    EXPECT_EQ(errorOf([] { Mid("abc", 1, -1); }), 5);
    EXPECT_EQ(errorOf([] { Left("abc", -1); }), 5);
    EXPECT_EQ(errorOf([] { Right("abc", -1); }), 5);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len(""), 0);
}

TEST(Strings, InStrAndInStrRev)
{
    // InStr returns a position counted from 1, or 0 when nothing is found. The optional first
    // argument is where the search starts. Matching is case-sensitive unless the last argument is
    // true, which also folds accented letters such as À and à. An empty search text returns the
    // start position.
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
    EXPECT_EQ(InStr(7, "abcabc", "c"), 0);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("ABC", "b"), 0);
    EXPECT_EQ(InStr(1, "ABC", "b", true), 2);
    EXPECT_EQ(InStr(1, "ÀB", "à", true), 1);
    EXPECT_EQ(InStr("", "a"), 0);
    EXPECT_EQ(InStr(2, "abc", ""), 2);
    EXPECT_EQ(errorOf([] { InStr(0, "abc", "a"); }), 5);

    // InStrRev takes only matches that lie wholly within the first start characters. With start 5,
    // the "bc" at 5–6 runs past the limit, so the one at 2 is returned. A start of -1 means the
    // whole text, and 0 raises 5.
    EXPECT_EQ(InStrRev("abcabc", "c"), 6);
    EXPECT_EQ(InStrRev("abcabc", "c", 5), 3);
    EXPECT_EQ(InStrRev("abcabc", "bc", 5), 2);
    EXPECT_EQ(InStrRev("C:\\a\\b.dat", "\\"), 5);
    EXPECT_EQ(InStrRev("ABC", "b", -1, true), 2);
    EXPECT_EQ(InStrRev("abc", "x"), 0);
    EXPECT_EQ(InStrRev("", "x"), 0);
    EXPECT_EQ(errorOf([] { InStrRev("abc", "a", 0); }), 5);
}

TEST(Strings, TrimCaseAndRepeats)
{
    // Trim removes spaces only. A tab or a NUL character stays, and a space beyond the tab is
    // still removed.
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim(QString::fromLatin1("\0a", 2)), QString::fromLatin1("\0a", 2));
    EXPECT_EQ(Trim("   "), "");

    // Case changes cover the shown Latin letters, including ÿ/Ÿ, œ/Œ, š/Š and ž/Ž. ß, µ, ÷, × and
    // the Greek letters stay as they are.
    EXPECT_EQ(UCase(QStringLiteral("bqm straße àéÿœšž ÷µα")),
              QStringLiteral("BQM STRAßE ÀÉŸŒŠŽ ÷µα"));
    EXPECT_EQ(LCase(QStringLiteral("BQM ÀÉŸŒŠŽ ×Α")), QStringLiteral("bqm àéÿœšž ×Α"));

    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    // StringOf repeats the first character of the text, or the character with the given code.
    // Empty text or a negative count raises 5.
    EXPECT_EQ(StringOf(3, "xy"), "xxx");
    EXPECT_EQ(StringOf(2, 65), "AA");
    EXPECT_EQ(StringOf(2, QChar('-')), "--");
    EXPECT_EQ(errorOf([] { Space(-1); }), 5);
    EXPECT_EQ(errorOf([] { StringOf(2, ""); }), 5);
    EXPECT_EQ(errorOf([] { StringOf(-1, "x"); }), 5);
}

TEST(Strings, ChrAndAscUseWindows1252)
{
    // Codes 128 and up map through Windows-1252, so 128 is €. A code with no character there, such
    // as 0x81, passes through as the same Unicode value. A character outside the code page gives
    // 63 in Asc. Codes outside 0–255 and empty text raise 5.
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(128), QStringLiteral("€"));
    EXPECT_EQ(Chr(0x81), QString(QChar(0x81)));
    EXPECT_EQ(Chr(233), QStringLiteral("é"));
    EXPECT_EQ(Asc(QStringLiteral("€uro")), 128);
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(QString(QChar(0x3B1))), 63);
    EXPECT_EQ(errorOf([] { Chr(256); }), 5);
    EXPECT_EQ(errorOf([] { Chr(-1); }), 5);
    EXPECT_EQ(errorOf([] { Asc(""); }), 5);
}

TEST(Strings, ReplaceAndSplit)
{
    // Replacement works left to right without overlapping, so "aaa" with "aa" gives "ba". The
    // optional last argument ignores case. An empty search text leaves the text unchanged.
    EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("aXbxc", "x", "-"), "aXb-c");
    EXPECT_EQ(Replace("aXbxc", "x", "-", true), "a-b-c");
    EXPECT_EQ(Replace("abc", "", "-"), "abc");

    // Every delimiter starts a new item, so doubled or trailing delimiters give empty items. Empty
    // text gives an empty list. The delimiter defaults to a space, and an empty delimiter returns
    // the whole text as one item.
    EXPECT_EQ(Split("a,,b", ","), QStringList({"a", "", "b"}));
    EXPECT_EQ(Split("a,b,", ","), QStringList({"a", "b", ""}));
    EXPECT_EQ(Split("", ","), QStringList());
    EXPECT_EQ(Split("a b"), QStringList({"a", "b"}));
    EXPECT_EQ(Split("abc", ""), QStringList({"abc"}));
}
