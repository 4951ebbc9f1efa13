/*
 * Tests the display list, the text file that a chart's elements are written to and later read back
 * from. The writers turn each element into one comma-separated line whose numbers come from
 * displayNumber. parseDisplayLine turns a line back into a DisplayElement, and readDisplayList
 * does the same for a whole file. DisplayList::open either rewrites or appends, as
 * displayListModeFor decides for each chart. The last tests check the written bytes against
 * plainNumberText, a local reference formatter, over thousands of random floats, and check what
 * reaches the file when drawing fails part way.
 */
#include "painter/displaylist.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace painter;

using testutil::readBytes;
using testutil::writeBytes;

namespace {

} // namespace

// A number loses its leading zero, negative zero prints as 0, and E form is used below 0.0001 or
// from 1E+07 up, with as many digits as the float needs to read back.
TEST(DisplayNumber, ShortestTextThatReadsBack)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {120, "120"},
        {-5, "-5"},
        {0.1f, ".1"},
        {-0.5f, "-.5"},
        {8.25f, "8.25"},
        {9.75f, "9.75"},
        {123456.7f, "123456.7"},
        {0.0001f, ".0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {9999999, "9999999"},
        {1e7f, "1E+07"},
        {16777216, "1.6777216E+07"}, // needs eight digits to read back
        {3e38f, "3E+38"},
        {16711680, "1.671168E+07"},
        {0.3f, ".3"},
        {1.0f / 3, ".33333334"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayNumber(c.value), c.text) << c.text;
    }
    // Infinity has no text, so displayNumber raises a runtime error.
    EXPECT_THROW(displayNumber(std::numeric_limits<float>::infinity()), platform::RuntimeError);
}

TEST(DisplayNumber, EveryFloatReadsBackTheSame)
{
    // A fixed seed keeps the 100000 sampled bit patterns the same on every run.
    std::mt19937 random(7);
    for (int k = 0; k < 100000; ++k) {
        quint32 bits = random();
        float f;
        // Copying random bits into a float reaches negatives, subnormals and very large exponents
        // as well as ordinary values.
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are skipped, and every other pattern must round trip.
        if (!std::isfinite(f)) {
            continue;
        }
        const QString text = displayNumber(f);
        // Reading the text back with platform::Val and narrowing it to float must give exactly the
        // original value.
        ASSERT_EQ(float(platform::Val(text)), f) << text.toStdString();
    }
}

TEST(DisplayListLines, EachWriterLine)
{
    EXPECT_EQ(textLine(TextCode::T, 8.25f, 20, 2, "BQM    BQM LIMITED", 65535),
              "T,8.25,20,2,BQM    BQM LIMITED,65535");
    EXPECT_EQ(textLine(TextCode::S, 6, 400.5f, 310, "12.50", 12632256),
              "S,6,400.5,310,12.50,12632256");
    EXPECT_EQ(textLine(TextCode::Z, 7, 5, 300, "MERU", 255), "Z,7,5,300,MERU,255");
    EXPECT_EQ(boxLine(BoxCode::B, 5, 10, 700, 400, 8421376), "B,5,10,700,400,8421376");
    EXPECT_EQ(boxLine(BoxCode::C, 1, 2, 3, 4, 0), "C,1,2,3,4,0");
    EXPECT_EQ(boxLine(BoxCode::F, 1, 2, 3, 4, 0), "F,1,2,3,4,0");
    EXPECT_EQ(boxLine(BoxCode::X, 1, 2, 3, 4, 0), "X,1,2,3,4,0");
    // All six line codes share one layout and differ only in the leading letter.
    for (auto [code, letter] : {std::pair{LineCode::L, 'L'},
                                {LineCode::M, 'M'},
                                {LineCode::H, 'H'},
                                {LineCode::D, 'D'},
                                {LineCode::E, 'E'},
                                {LineCode::V, 'V'}}) {
        EXPECT_EQ(lineLine(code, 10, -3, 20.5f, 40, 16777215),
                  QString(letter) + ",10,-3,20.5,40,16777215");
    }
    EXPECT_EQ(pointLine(PointCode::P, 120, 340, 255), "P,120,340,255");
    EXPECT_EQ(pointLine(PointCode::K, 0.5f, 1, 0), "K,.5,1,0");
    // The drawing tools' form: a blank before every number that is not negative.
    EXPECT_EQ(lineLine(LineCode::H, 10, -3, 20, 40, 255, NumberStyle::LeadingBlank),
              "H, 10,-3, 20, 40, 255");
}

TEST(DisplayListLines, FreeTextNeverAddsAFieldOrALine)
{
    const QString text = "SMITH, JONES \"AND\" CO\r\nLTD\x1a";
    const QString line = textLine(TextCode::T, 8.25f, 20, 14, text, 65535);
    // The comma becomes a semicolon and CR, LF and 0x1A each become a blank, so the text stays one
    // field on one line: CO\r\nLTD turns into CO  LTD with two blanks.
    EXPECT_EQ(line, "T,8.25,20,14,SMITH; JONES \"AND\" CO  LTD ,65535");
    const std::optional<DisplayElement> e = parseDisplayLine(line);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->text, "SMITH; JONES \"AND\" CO  LTD ");
    EXPECT_EQ(e->colour, 65535);
}

TEST(DisplayListRead, FieldsAsTheReadersTakeThem)
{
    struct Case
    {
        const char* line;
        char code;
        float size, x1, y1, x2, y2;
        const char* text;
        qint32 colour;
    };
    // S lines lose every blank in their text while T lines keep theirs, blanks before numbers are
    // accepted, and fields a code does not use read as 0 or as an empty text.
    const Case cases[] = {
        {"T,8.25,20,2,  BQM    BQM ,65535", 'T', 8.25f, 20, 2, 0, 0, "  BQM    BQM ", 65535},
        {"S,6,20,2,  BQM    BQM ,65535", 'S', 6, 20, 2, 0, 0, "BQMBQM", 65535},
        {"t,6,20,2, a b ,1", 'T', 6, 20, 2, 0, 0, "ab", 1}, // lower case: blanks go
        {"Z, 7, 5, 300,MERU, 255", 'Z', 7, 5, 300, 0, 0, "MERU", 255},
        {"H, 10, 20, 30, 40, 255", 'H', 0, 10, 20, 30, 40, "", 255},
        {"l,1,2,3,4,5", 'L', 0, 1, 2, 3, 4, "", 5},
        {"P,120,340,255", 'P', 0, 120, 340, 0, 0, "", 255},
        {"K,1.5E+02,abc,7", 'K', 0, 150, 0, 0, 0, "", 7}, // no number reads as 0
        // Written before texts were cleaned: the text ran on over further fields.
        {"T,8.25,20,2,SMITH, JONES, CO,65535", 'T', 8.25f, 20, 2, 0, 0, "SMITH, JONES, CO", 65535},
        {"S,6,1,2,A,B,C,D,9", 'S', 6, 1, 2, 0, 0, "A,B,C,D", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<DisplayElement> e = parseDisplayLine(c.line);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code, c.code);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->x1, c.x1);
        EXPECT_EQ(e->y1, c.y1);
        EXPECT_EQ(e->x2, c.x2);
        EXPECT_EQ(e->y2, c.y2);
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(e->colour, c.colour);
    }
    // An unknown code, an empty line or a two-letter code gives no element rather than an error.
    EXPECT_FALSE(parseDisplayLine("Q,1,2,3,4,5").has_value());
    EXPECT_FALSE(parseDisplayLine("").has_value());
    EXPECT_FALSE(parseDisplayLine("TT,1,2,3,4,5").has_value());
}

TEST(DisplayListRead, BadLines)
{
    struct Case
    {
        const char* line;
        int error;
    };
    // A value out of range, such as a colour of 9999999999 or a size of 1E+39, which is beyond
    // float, raises error 6, the number the Overflow error also uses further down this file.
    const Case cases[] = {
        {"L,1,2,3,4,5,6", 9},        // a seventh field
        {"T,8.25,20,2,BQM,red", 13}, // the colour of a text line must be a number
        {"T,8.25,20,2,BQM,", 13},    {"L,1,2,3,4,9999999999", 6}, {"B,1E+39,2,3,4,5", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parseDisplayLine(c.line);
            // This is reached only when parsing did not throw.
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
}

TEST(DisplayListFile, RoundTripThroughTheFile)
{
    QTemporaryDir tmp;
    // The list file is TCht.Tmp in the given folder.
    const QString path = displayListPath(tmp.path() + "/");
    EXPECT_TRUE(path.endsWith("/TCht.Tmp"));
    {
        // Rewrite starts the file empty.
        DisplayList list = DisplayList::open(path, DisplayListMode::Rewrite);
        list.text(TextCode::T, 9.75f, 20, 2, "BQM,    BQM LIMITED", 65535);
        list.box(BoxCode::B, 5, 10, 700.25f, 400, 8421376);
        list.line(LineCode::V, 5, 100, 700, 100, 8421504);
        list.point(PointCode::P, 120, 340, 255);
        list.close();
    }
    EXPECT_EQ(readBytes(path), "T,9.75,20,2,BQM;    BQM LIMITED,65535\r\n"
                               "B,5,10,700.25,400,8421376\r\n"
                               "V,5,100,700,100,8421504\r\n"
                               "P,120,340,255\r\n");
    {
        // A superimposed chart adds to the list.
        DisplayList list = DisplayList::open(path, DisplayListMode::Append);
        // These values need E form or fractions, so the appended line tests the reader on both.
        list.line(LineCode::H, 0.1f, 1e-5f, 123456.7f, -2, 0);
        list.close();
    }
    const DisplayListContents read = readDisplayList(path);
    EXPECT_FALSE(read.formatInvalid);
    ASSERT_EQ(read.elements.size(), 5u);
    EXPECT_EQ(read.elements[0].text, "BQM;    BQM LIMITED");
    EXPECT_EQ(read.elements[0].size, 9.75f);
    EXPECT_EQ(read.elements[1].x2, 700.25f);
    EXPECT_EQ(read.elements[3].code, 'P');
    const DisplayElement& h = read.elements[4];
    EXPECT_EQ(h.code, 'H');
    EXPECT_EQ(h.x1, 0.1f);
    EXPECT_EQ(h.y1, 1e-5f);
    EXPECT_EQ(h.x2, 123456.7f);
    EXPECT_EQ(h.y2, -2);

    // A fresh chart starts the list again.
    DisplayList list = DisplayList::open(path, DisplayListMode::Rewrite);
    list.point(PointCode::K, 1, 2, 3);
    list.close();
    // Rewrite dropped all five earlier lines.
    EXPECT_EQ(readBytes(path), "K,1,2,3\r\n");
}

TEST(DisplayListFile, ClosedListWritesNothing)
{
    DisplayList list;
    EXPECT_FALSE(list.isOpen());
    // Writing to a list that was never opened does nothing and raises no error, and close does not
    // throw either.
    list.text(TextCode::T, 8.25f, 1, 2, "x", 0);
    list.line(LineCode::L, 1, 2, 3, 4, 0);
    list.close();
}

TEST(DisplayListFile, OpenModeForEachChart)
{
    struct Case
    {
        bool noPlotFile;
        int splitPart;
        int callerCode;
        std::optional<DisplayListMode> mode;
    };
    // No plot file means no list at all; split part 2 and caller codes 2 and 3 append to the
    // existing list, while part 0 or 1 and caller codes -1 to 1 start it afresh.
    const Case cases[] = {
        {true, 0, 0, std::nullopt},
        {false, 0, 0, DisplayListMode::Rewrite},
        {false, 1, 0, DisplayListMode::Rewrite},
        {false, 0, 1, DisplayListMode::Rewrite},
        {false, 0, -1, DisplayListMode::Rewrite},
        {false, 0, 2, DisplayListMode::Append},
        {false, 0, 3, DisplayListMode::Append},
        {false, 2, 0, DisplayListMode::Append},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayListModeFor(c.noPlotFile, c.splitPart, c.callerCode), c.mode)
            << c.noPlotFile << c.splitPart << c.callerCode;
    }
}

TEST(DisplayListFile, InvalidSavedCharts)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/Saved.cht";
    struct Case
    {
        const char* content;
        std::size_t elements;
        bool invalid;
    };
    // As these cases show, a file is invalid when no element is read or when a line raises an
    // error, and reading stops at that line; a line with an unknown code on its own is passed
    // over.
    const Case cases[] = {
        {"", 0, true},
        {"Q,1,2,3,4,5\r\nW,1\r\n", 0, true},
        {"L,1,2,3,4,5\r\nT,8.25,1,2,x,red\r\nL,1,2,3,4,5\r\n", 1, true}, // stops at the bad line
        {"L,1,2,3,4,5\nL,1,2,3,4,5,6,7\n", 1, true},
        {"Q,1\r\nL,1,2,3,4,5\r\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeBytes(path, c.content);
        const DisplayListContents read = readDisplayList(path);
        EXPECT_EQ(read.elements.size(), c.elements);
        EXPECT_EQ(read.formatInvalid, c.invalid);
    }
    EXPECT_EQ(QString(SavedChartInvalidMessage),
              "There is problem displaying this chart - format invalid.");
    // A missing file raises an error rather than coming back marked invalid.
    EXPECT_THROW(readDisplayList(tmp.path() + "/Missing.cht"), platform::RuntimeError);
}

namespace {

// The number text as the lists have always been written: the shortest scientific digits of
// the float, laid out plainly from 0.0001 up to seven whole digits, in exponent form beyond.
std::string plainNumberText(float value)
{
    // Zero and negative zero both give 0, the same as displayNumber.
    if (value == 0) {
        return "0";
    }
    char buf[32];
    // This gives the shortest scientific text that reads back, e.g. 123.25f gives 1.2325e+02.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const std::size_t e = sci.find('e');
    std::string digits;
    // Only the mantissa digits are kept: 1.2325 becomes 12325, and a minus sign is dropped here
    // because it is added again below.
    for (const char c : sci.substr(0, e)) {
        if (c != '-' && c != '.') {
            digits += c;
        }
    }
    // The exponent follows the e, which gives 2 in the example.
    const int exponent = std::stoi(sci.substr(e + 1));
    // Trailing zeros are dropped, but at least one digit is always kept.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out = value < 0 ? "-" : "";
    const int n = int(digits.size());
    // E form is used below 0.0001 and from eight whole digits up; e.g. 16777216 has the digits
    // 16777216 and exponent 7, giving 1.6777216E+07.
    if (exponent >= 7 || exponent < -4) {
        out += digits.substr(0, 1);
        if (n > 1) {
            out += "." + digits.substr(1);
        }
        const int size = std::abs(exponent);
        // The exponent is padded to two digits, as in 1E-05 and 3E+38.
        out += std::string(exponent < 0 ? "E-" : "E+") + (size < 10 ? "0" : "") +
               std::to_string(size);
    } else if (exponent >= 0) {
        // This writes exponent + 1 whole digits and pads with zeros: the digits 12 with exponent 3
        // give 1200.
        for (int i = 0; i <= exponent; ++i) {
            out += i < n ? digits[std::size_t(i)] : '0';
        }
        // The remaining digits go after the point: 12325 with exponent 2 gives 123.25.
        if (n > exponent + 1) {
            out += "." + digits.substr(std::size_t(exponent) + 1);
        }
    } else {
        // Small values get -exponent - 1 zeros after the point and no leading zero: the digit 1
        // with exponent -4 gives .0001.
        out += "." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return out;
}

} // namespace

TEST(DisplayListFile, LinesAreTheBytesTheyHaveAlwaysBeen)
{
    // Whole drawing units, halves, awkward fractions, the limits of the plain form, and any
    // float at all.
    std::mt19937 random(11);
    // The fixed values sit on both sides of each switch point (9999999 and 1E+07, 0.0001 and
    // 9.9E-05), along with large values such as 1e38 and 16777216 and the tiny 2e-45.
    std::vector<float> values = {0,     -0.0f,   1,     -1,        9999999,  -9999999, 1e7f,
                                 1e-4f, 9.9e-5f, 0.5f,  -32768.5f, 16777216, 8388609,  1e38f,
                                 2e-45f, 123.25f, 0.1f, 65535};
    for (int k = 0; k < 3000; ++k) {
        const quint32 bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) {
            values.push_back(f);
        }
        // The integer part lies in -100000 to 99999; for two steps in three it is divided by 4,
        // which gives quarters and halves.
        values.push_back(float(int(random() % 200000) - 100000) / (k % 3 == 0 ? 1 : 4));
    }
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/TCht.Tmp";
    DisplayList list = DisplayList::open(path, DisplayListMode::Rewrite);
    std::string expected;
    // Each step reads v[0] to v[4], so k + 4 must stay in range; stepping by 3 shares values
    // between neighbouring steps.
    for (std::size_t k = 0; k + 4 < values.size(); k += 3) {
        const float* v = &values[k];
        // Unsigned arithmetic wraps; negative colours come from the wrap.
        const qint32 colour = qint32(quint32(random()) - (k % 2 == 0 ? 0u : 0x40000000u));
        // Colours are written as plain decimal integers, including the minus sign of negative
        // ones.
        const std::string c = std::to_string(colour);
        list.line(LineCode::H, v[0], v[1], v[2], v[3], colour);
        list.box(BoxCode::C, v[1], v[2], v[3], v[4], colour);
        list.point(PointCode::P, v[0], v[4], colour);
        list.text(TextCode::T, v[2], v[3], v[4], QStringLiteral("Z\u00e9nith, \u20ac 5"), colour);
        expected += "H," + plainNumberText(v[0]) + "," + plainNumberText(v[1]) + "," +
                    plainNumberText(v[2]) + "," + plainNumberText(v[3]) + "," + c + "\r\n";
        expected += "C," + plainNumberText(v[1]) + "," + plainNumberText(v[2]) + "," +
                    plainNumberText(v[3]) + "," + plainNumberText(v[4]) + "," + c + "\r\n";
        expected += "P," + plainNumberText(v[0]) + "," + plainNumberText(v[4]) + "," + c + "\r\n";
        // The text is expected with its comma as a semicolon and with é and € as the single bytes
        // 0xE9 and 0x80.
        expected += "T," + plainNumberText(v[2]) + "," + plainNumberText(v[3]) + "," +
                    plainNumberText(v[4]) + ",Z\xe9nith; \x80 5," + c + "\r\n";
        // This also checks displayNumber directly against the reference, one value per step.
        ASSERT_EQ(displayNumber(v[0]).toStdString(), plainNumberText(v[0]));
    }
    // write takes a finished line as it is, adding CR LF and writing é as the single byte 0xE9.
    list.write("S,6,1,2,A\u00e9,0");
    expected += "S,6,1,2,A\xe9,0\r\n";
    list.close();
    const QByteArray written = readBytes(path);
    // Comparing sizes first reports a length mismatch on its own, before the full byte comparison.
    EXPECT_EQ(written.size(), qsizetype(expected.size()));
    EXPECT_TRUE(written == QByteArray::fromStdString(expected));
}

TEST(DisplayListFile, LinesDrawnBeforeAFailureReachTheList)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/TCht.Tmp";
    writeBytes(path, "L,1,2,3,4,5\r\n");
    try {
        DisplayList list = DisplayList::open(path, DisplayListMode::Append);
        list.point(PointCode::P, 120, 340, 255);
        // The throw happens while the appended list is still open, yet the point written before it
        // must still reach the file.
        throw platform::RuntimeError(6, "Overflow");
    } catch (const platform::RuntimeError&) {
    }
    EXPECT_EQ(readBytes(path), "L,1,2,3,4,5\r\nP,120,340,255\r\n");

    // A fresh chart that fails before its list is closed leaves the old list.
    try {
        DisplayList list = DisplayList::open(path, DisplayListMode::Rewrite);
        list.point(PointCode::K, 1, 2, 3);
        throw platform::RuntimeError(6, "Overflow");
    } catch (const platform::RuntimeError&) {
    }
    // A rewritten list that is never closed leaves the old file unchanged, and its K line never
    // appears.
    EXPECT_EQ(readBytes(path), "L,1,2,3,4,5\r\nP,120,340,255\r\n");

    // Moving a list on writes nothing twice.
    DisplayList first = DisplayList::open(path, DisplayListMode::Append);
    first.point(PointCode::K, 1, 2, 3);
    // Moving hands the pending line to second, and closing both lists must write it only once.
    DisplayList second = std::move(first);
    second.close();
    // Closing the moved-from list writes nothing.
    first.close();
    EXPECT_EQ(readBytes(path), "L,1,2,3,4,5\r\nP,120,340,255\r\nK,1,2,3\r\n");
}
