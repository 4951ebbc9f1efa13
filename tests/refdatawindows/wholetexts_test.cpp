// The company details and security information windows on the sample's details, names and
// prices, on a 1024 by 768 and a 1600 by 1000 screen: every heading, cell, label and value shows
// whole in the Linux font.
#include "refdatawindows/fundmnt.h"
#include "refdatawindows/stockinf.h"

#include "frame/settings.h"

#include "tools/sampledata.h"
#include "tools/samplenamefile.h"
#include "tools/samplerefdata.h"

#include "refdatafixture.h"
#include "support/textfit.h"

#include <QScrollBar>
#include <QTreeWidget>

using namespace refdata;
using namespace refdatatest;

namespace {

class WholeTexts : public RefDataTest
{
protected:
    WholeTexts()
    {
        const QString in = root_.path() + "/in/";
        tools::writeSampleSecurityDetails(in);
        tools::importSampleSecurityDetails(in, sysDir());
        data::SampleOptions sample;
        sample.years = 1;
        data::writeSampleData(dataDir(), sample);
        tools::appendSampleNameEntries(dataDir());
        tools::writeSampleProgramFiles(programDir());
    }

    // The frame as a maximised window fills the screen.
    struct Screen
    {
        QSize size;
        const char* text;
    };
    static constexpr Screen screens[] = {{{1024, 768}, "1024x768"}, {{1600, 1000}, "1600x1000"}};

    static void fillScreen(const Screen& screen)
    {
        platform::formInstance<TestFrame>().window()->resize(screen.size - QSize(8, 60));
        platform::doEvents();
    }
};

} // namespace

TEST_F(WholeTexts, CompanyDetailsShowsEveryHeadingAndCell)
{
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.text);
        testutil::EnvOverride size("LUMO_SCREEN", screen.text);
        fillScreen(screen);
        Fundmnt& window = Fundmnt::instance();
        window.show();
        platform::doEvents();
        ASSERT_EQ(window.SS1->maxRow(), 9);
        EXPECT_EQ(window.SS1->headingText(1), "SECURITYCODE");
        EXPECT_EQ(testsupport::cutTexts(window.widget()), QStringList());
        // With the computed columns as well.
        window.mnYCP_Click();
        EXPECT_EQ(window.SS1->headingText(window.SS1->maxCol()), "GICS");
        EXPECT_EQ(testsupport::cutTexts(window.widget()), QStringList());
        // The widths kept for the next opening are the columns' own, not what their texts
        // widened them to on screen.
        window.unload();
        EXPECT_TRUE(frame::GetSetting(QStringLiteral("ASX Details"), QString())
                        .startsWith(QStringLiteral("960,960,")));
        frame::SaveSetting(QStringLiteral("ASX Details"), QString());
    }
}

TEST_F(WholeTexts, SecurityInformationShowsEveryLabelAndValueWithoutScrollingSideways)
{
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.text);
        testutil::EnvOverride size("LUMO_SCREEN", screen.text);
        fillScreen(screen);
        for (const char* code : {"ACM", "FTH", "HBR"}) {
            SCOPED_TRACE(code);
            data::current().NameRec.Code = QString::fromLatin1(code);
            frame::frameState().CallerCode = StockInfFromChartCode;
            StockInf& info = StockInf::instance();
            info.show();
            platform::doEvents();
            ASSERT_GT(info.ListView1->itemCount(), 30);
            EXPECT_EQ(info.ListView1->itemText(14), "EARNINGSPERSHARE");
            EXPECT_EQ(testsupport::cutTexts(info.widget()), QStringList());
            EXPECT_FALSE(info.ListView1->horizontalScrollBar()->isVisible());
            EXPECT_LE(info.width(), screen.size.width() * platform::twipsPerPixelX());
            info.unload();
        }
    }
}
