#include "painter/details.h"

#include "data/current.h"
#include "frame/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "refdata/securitydetails.h"

#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace painter;
using platform::Currency;
using platform::dialogLog;
using platform::script;

namespace {

// A downloaded details text of `count` fields after the code, field j (2 and up) holding
// "f" + j unless `given` names it.
QString detailsText(const std::map<int, QString>& given, int count = 35)
{
    QStringList parts;
    for (int j = 2; j <= count + 1; ++j) {
        const auto it = given.find(j);
        parts.append(it != given.end() ? it->second : QStringLiteral("f%1").arg(j));
    }
    return parts.join(QLatin1Char(','));
}

QByteArray recordBytes(const QString& code, const QString& details)
{
    return refdata::SecurityDetailsRecord{code, details}.encode();
}

// The download program's folder and the program folder of the test's own; the program-wide
// groups the panels read are put back afterwards.
class Details : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolders_ = frame::folders();
        frame::folders().DLSystemPath = dir_.path() + QStringLiteral("/dl/");
        frame::folders().SystemPath = dir_.path() + QStringLiteral("/sys/");
        data::current() = {};
        data::current().NameRec.Code = QStringLiteral("BQM   ");
        refdata::detailsState() = {};
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        frame::folders() = savedFolders_;
        data::current() = {};
        refdata::detailsState() = {};
        platform::setScreenMousePointer(platform::PointerDefault);
        EXPECT_TRUE(script().empty());
    }

    QString dl(const char* name) const { return frame::folders().DLSystemPath + name; }
    QString sys(const char* name) const { return frame::folders().SystemPath + name; }

    // A details file of AQW, BQM (with `bqmDetails`) and CQB, and its letter index.
    void writeFiles(const QString& bqmDetails)
    {
        testutil::writeBytes(dl("SecurityDetails.Mru"), recordBytes("AQW", detailsText({})) +
                                                            recordBytes("BQM", bqmDetails) +
                                                            recordBytes("CQB", detailsText({})));
        testutil::writeBytes(dl("Sdix1.inx"), "A,1\r\nB,2\r\nC,3\r\n");
    }

    // Panels 1 to 7, all visible with a text, as another display might leave them.
    static StatusPanels usedPanels()
    {
        StatusPanels panels(7);
        for (int p = 1; p <= 7; ++p) {
            panels[p] = {true, QStringLiteral("old %1").arg(p)};
        }
        return panels;
    }

    // Panels 3, 4 and 5 after a run at `price`.
    QStringList run(Currency price = Currency(2.5), bool upsideDown = false)
    {
        panels = usedPanels();
        ShowSecurityDetails(price, upsideDown, panels);
        return {panels[3].Text, panels[4].Text, panels[5].Text};
    }

    StatusPanels panels;
    QTemporaryDir dir_;
    frame::Folders savedFolders_;
};

const QStringList kEmpty = {"", "", ""};

} // namespace

TEST_F(Details, FoundCodeShowsIssuedCapitalPriceEarningsRatioAndYield)
{
    struct Case
    {
        const char* issued; // fields 10, 14 and 33
        const char* earnings;
        const char* dividend;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"12345", "0.25", "1250", {"Issued  12,345", "PE Ratio  10.0", "Yield  5.0%"}},
        // A yield below 1 % has no zero before the point; 0 shares give the label alone.
        {"0", "0.25", "125", {"Issued  ", "PE Ratio  10.0", "Yield  .5%"}},
        {" 1234567 ", "0.3", "100", {"Issued  1,234,567", "PE Ratio  8.3", "Yield  .4%"}},
        // Earnings not above 0 and a dividend that is no number show "n/a".
        {"12345", "0", "x", {"Issued  12,345", "PE Ratio  n/a", "Yield  n/a"}},
        {"12345", "-0.1", "1250", {"Issued  12,345", "PE Ratio  n/a", "Yield  5.0%"}},
        {"12345", "", "0", {"Issued  12,345", "PE Ratio  n/a", "Yield  n/a"}},
        // One numeric field of the three is enough to fill both ratios.
        {"x", "", "1250", {"", "PE Ratio  n/a", "Yield  5.0%"}},
        {"x", "0.25", "", {"", "PE Ratio  10.0", "Yield  n/a"}},
        {"x", "y", "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        writeFiles(detailsText({{10, c.issued}, {14, c.earnings}, {33, c.dividend}}));
        EXPECT_EQ(run(), c.expected) << c.issued << " " << c.earnings << " " << c.dividend;
    }
    EXPECT_EQ(refdata::detailsState().DetailFieldCount, 35);
}

TEST_F(Details, PanelsOtherThanTheDetailsAreHiddenAndTheSixthShowsTheUpsideDownNotice)
{
    writeFiles(detailsText({{10, "12345"}, {14, "0.25"}, {33, "1250"}}));
    for (const bool upsideDown : {false, true}) {
        run(Currency(2.5), upsideDown);
        for (const int p : {1, 2, 7}) {
            EXPECT_FALSE(panels[p].Visible) << p;
        }
        for (const int p : {3, 4, 5}) {
            EXPECT_TRUE(panels[p].Visible) << p;
        }
        EXPECT_EQ(panels[6].Visible, upsideDown);
        EXPECT_EQ(panels[6].Text, upsideDown ? "UPSIDE-DOWN CHART" : "");
        EXPECT_EQ(panels[3].Text, "Issued  12,345");
    }

    // Panels the caller did not make are left out.
    StatusPanels four(4);
    ShowSecurityDetails(Currency(2.5), true, four);
    EXPECT_EQ(four[3].Text, "Issued  12,345");
    EXPECT_EQ(four[4].Text, "PE Ratio  10.0");
}

TEST_F(Details, NothingToShowLeavesTheDetailsPanelsVisibleAndEmpty)
{
    writeFiles(detailsText({{10, "12345"}, {14, "0.25"}, {33, "1250"}}));
    ASSERT_NE(run(), kEmpty);

    // A price not above 0, or a blank code.
    EXPECT_EQ(run(Currency(0)), kEmpty);
    data::current().NameRec.Code = QStringLiteral("      ");
    EXPECT_EQ(run(), kEmpty);
    // A code missing from the details file, or whose letter the index lacks although its
    // record is there.
    data::current().NameRec.Code = QStringLiteral("BXQ");
    EXPECT_EQ(run(), kEmpty);
    data::current().NameRec.Code = QStringLiteral("bqm");
    ASSERT_NE(run(), kEmpty);
    testutil::writeBytes(dl("Sdix1.inx"), "A,1\r\nC,3\r\n");
    EXPECT_EQ(run(), kEmpty);
    // An index record number of 0.
    testutil::writeBytes(dl("Sdix1.inx"), "A,1\r\nB,0\r\nC,3\r\n");
    EXPECT_EQ(run(), kEmpty);
    // No download folder.
    testutil::writeBytes(dl("Sdix1.inx"), "A,1\r\nB,2\r\nC,3\r\n");
    ASSERT_NE(run(), kEmpty);
    frame::folders().DLSystemPath = QStringLiteral("  ");
    EXPECT_EQ(run(), kEmpty);
    EXPECT_EQ(panels[3].Visible, true);
}

TEST_F(Details, MissingFilesShowNothingAndAreNotCreated)
{
    writeFiles(detailsText({{10, "12345"}}));
    QFile::remove(dl("SecurityDetails.Mru"));
    EXPECT_EQ(run(), kEmpty);
    EXPECT_FALSE(QFile::exists(dl("SecurityDetails.Mru")));

    writeFiles(detailsText({{10, "12345"}}));
    QFile::remove(dl("Sdix1.inx"));
    EXPECT_EQ(run(), kEmpty);
    EXPECT_FALSE(QFile::exists(dl("Sdix1.inx")));
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Details, ALineWithMoreFieldsThanTheArrayStillShowsItsDetails)
{
    // 60 fields after the code, the last ones past the 38 that are kept.
    writeFiles(detailsText({{10, "12345"}, {14, "0.25"}, {33, "1250"}}, 60));
    EXPECT_EQ(run(), QStringList({"Issued  12,345", "PE Ratio  10.0", "Yield  5.0%"}));
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Details, AnIndexWithEntriesItCannotUseShowsNoMessage)
{
    // Indexes that once raised a message box after every chart: a number that is none, one
    // beyond 32 bits, an odd number of fields, a blank last line.
    writeFiles(detailsText({{10, "12345"}}));
    const QByteArray indexes[] = {
        "A,1\r\nB,two\r\n",
        "A,1\r\nB,99999999999\r\n",
        "A,1\r\nB",
        "A,1\r\n\r\n",
    };
    for (const QByteArray& index : indexes) {
        testutil::writeBytes(dl("Sdix1.inx"), index);
        EXPECT_EQ(run(), kEmpty) << index.data();
    }
    EXPECT_TRUE(dialogLog().empty());

    // An unusable entry is passed over for a later one of the same letter.
    testutil::writeBytes(dl("Sdix1.inx"), "A,1\r\nB,99999999999\r\nB,2\r\n\r\n");
    EXPECT_EQ(run()[0], "Issued  12,345");
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(Details, AnErrorIsReportedAndThePointerSetBack)
{
    // Earnings far beyond a currency value.
    writeFiles(detailsText({{10, "12345"}, {14, "1E+300"}}));
    platform::setScreenMousePointer(platform::PointerHourglass);
    script().answer(platform::MsgAnswer::OK);
    EXPECT_EQ(run(Currency(2.5), true),
              QStringList({"Issued  12,345", "PE Ratio  n/a", "Yield  n/a"}));
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "There is an unexpected error - Overflow");
    EXPECT_EQ(dialogLog()[0].title, "Error");
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    EXPECT_EQ(panels[6].Text, "UPSIDE-DOWN CHART"); // what was written before stays
}

TEST_F(Details, IndustryClassNames)
{
    testutil::writeBytes(sys("IndClass.dat"), "005,Gold\r\n010, Banks \r\n020,\r\n");
    struct Case
    {
        const char* classId;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"005", "Gold"},    {" 010", "Banks"}, {"020", "unknown"}, // a blank name
        {"030", "unknown"}, {"5", "unknown"},                      // looked up as "005" only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetIndClassName(c.classId), c.name) << c.classId;
    }
    QFile::remove(sys("IndClass.dat"));
    EXPECT_EQ(GetIndClassName("005"), "unknown");
}

TEST_F(Details, GicsNamesJoinSectorAndSubSector)
{
    testutil::writeBytes(sys("Gics.dat"), "1010,Energy,Energy Equipment\r\n"
                                          "1510, Materials ,  Chemicals \r\n"
                                          "2010,,\r\n");
    struct Case
    {
        const char* gicsCode;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"1010", "Energy_Energy Equipment"},
        {"1510 ", "Materials_Chemicals"},
        {"2010", "_"},
        {"4510", "unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetGicsName(c.gicsCode), c.name) << c.gicsCode;
    }
    QFile::remove(sys("Gics.dat"));
    EXPECT_EQ(GetGicsName("1010"), "unknown");
}
