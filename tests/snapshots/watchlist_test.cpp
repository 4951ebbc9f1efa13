#include "snapshots/watchlist.h"

#include "frame/settings.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include "snapshots/snapshottest.h"

using namespace snapshots;
using platform::MsgAnswer;
using platform::script;

namespace {

class WatchlistTest : public snaptest::SnapshotTest
{
protected:
    void SetUp() override
    {
        SnapshotTest::SetUp();
        QDir().mkpath(programs());
        Watchlist::useProgramFolder(programs());
    }
    void TearDown() override
    {
        if (Watchlist::instance().isLoaded()) {
            Watchlist::instance().unload();
        }
        Watchlist::useProgramFolder(QString());
        SnapshotTest::TearDown();
    }

    QString programs() const { return root_.path() + "/programs/"; }
    QString handOff() const { return download(); }

    // Quotelet played by a script: it keeps the token it was given and leaves `prices`.
    void standInQuotelet(const QByteArray& prices)
    {
        writeProgram(programs(), "quotelet",
                     "cp Dm.stt token.seen\nprintf '" + prices + "' > DistrPrices.Lst\n");
    }

    static Watchlist& open()
    {
        Watchlist& w = Watchlist::instance();
        w.show();
        return w;
    }
};

} // namespace

TEST_F(WatchlistTest, LoadsTheBrokerAndLayout)
{
    Watchlist& w = open();
    EXPECT_EQ(w.caption(), "Watchlists");
    EXPECT_TRUE(w.Option1[0]->value());
    EXPECT_EQ(w.BrokerToken, "PD_FP6");
    EXPECT_FALSE(w.Command1[2]->isVisible());
    EXPECT_EQ(w.SS1->maxCol(), 6);
    EXPECT_EQ(w.SS1->headingText(5), "Close");
    EXPECT_TRUE(w.Label1->text().contains("After loggiing in"));
    // Without saved widths every column is a seventh of the grid as it was laid out.
    EXPECT_NEAR(w.SS1->colWidth(1), w.SS1->unitsWidth() / 7, w.SS1->unitsWidth() / 70);
    for (int c = 2; c <= 6; ++c) {
        EXPECT_EQ(w.SS1->colWidth(c), w.SS1->colWidth(1));
    }
    w.Option1[1]->setValue(true);
    EXPECT_EQ(w.BrokerToken, "YX_LO8");

    // Closing keeps the broker, the size and the widths.
    w.SS1->setColWidth(2, 777);
    const int width = w.width();
    w.unload();
    EXPECT_EQ(frame::ReadIni("Download", "Broker"), "1");
    EXPECT_EQ(frame::GetSetting("WatchWth", ""), QString::number(width));
    const QString cols = frame::GetSetting("WatchCols", "");
    EXPECT_EQ(cols.count(','), 5);
    EXPECT_EQ(cols.section(',', 1, 1), "777");

    // And the next opening takes them back.
    Watchlist& again = open();
    EXPECT_TRUE(again.Option1[1]->value());
    EXPECT_EQ(again.BrokerToken, "YX_LO8");
    EXPECT_EQ(again.SS1->colWidth(2), 777);
}

TEST_F(WatchlistTest, StoredSizesBelowOrAboveOne)
{
    frame::SaveSetting("WatchWth", "0.5");
    frame::SaveSetting("WatchHgt", "abc");
    frame::SaveSetting("WatchCols", "1200,,abc,-5,900,1500");
    Watchlist& w = open();
    const int designWidth = w.width();
    EXPECT_EQ(w.SS1->colWidth(1), 1200);
    EXPECT_EQ(w.SS1->colWidth(5), 900);
    EXPECT_EQ(w.SS1->colWidth(6), 1500);
    EXPECT_TRUE(w.ColsSaved);
    w.unload();
    frame::SaveSetting("WatchWth", "9000");
    EXPECT_EQ(open().width(), 9000);
    EXPECT_NE(designWidth, 9000);
}

TEST_F(WatchlistTest, ConnectRunsQuoteletWithTheTokenAndShowsItsPrices)
{
    standInQuotelet("ASX\\r\\n10-Dec-07\\r\\nQZA,S,41.5,42.1,41.2,41.95,4521,0\\r\\n"
                    "QZB,S,0.5,.6,.4,.55,-,0\\r\\n");
    Watchlist& w = open();
    w.Option1[1]->setValue(true);
    w.Command1[0]->press();
    EXPECT_EQ(read(handOff() + "token.seen"), "YX_LO8\r\n");
    EXPECT_EQ(w.SS1->maxRow(), 5);
    EXPECT_EQ(w.SS1->text(1, 1), "");
    EXPECT_EQ(w.SS1->text(2, 1), "ASX");
    EXPECT_EQ(w.SS1->text(3, 1), "10-Dec-07");
    const QStringList row4 = {"QZA", "41.50", "42.10", "41.20", "41.95", "452100"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(w.SS1->text(4, c), row4[c - 1]);
    }
    EXPECT_EQ(w.SS1->text(5, 6), "-");
    EXPECT_EQ(w.SS1->cellFormat(4, 1).horizontal, 3);
    EXPECT_EQ(w.SS1->cellFormat(4, 2).horizontal, 4);
    EXPECT_TRUE(w.Command1[2]->isEnabled());
    EXPECT_EQ(menusDisabled, 1);
    EXPECT_EQ(menusEnabled, 1);
    EXPECT_EQ(QDir::current().absolutePath(), QDir(program()).absolutePath());
}

TEST_F(WatchlistTest, NoPricesOrNoQuoteletShowTheNotice)
{
    // No Quotelet at all: said so, and the prices file stays empty.
    Watchlist& w = open();
    script().answer(MsgAnswer::OK, "Quotelet could not be started");
    w.Command1[0]->press();
    EXPECT_EQ(w.SS1->maxRow(), 2);
    EXPECT_EQ(w.SS1->text(1, 1), " Watchlist data not available");
    EXPECT_EQ(read(handOff() + "Dm.stt"), "PD_FP6\r\n");
    EXPECT_EQ(menusEnabled, 1);

    // Quotelet that leaves nothing: the notice alone.
    standInQuotelet("");
    w.Command1[0]->press();
    EXPECT_EQ(w.SS1->maxRow(), 2);
    EXPECT_EQ(w.SS1->text(1, 1), " Watchlist data not available");
}

TEST_F(WatchlistTest, AHandOffFolderThatIsNotThereIsReportedAndEverythingRestored)
{
    standInQuotelet("QZA,S,1,1,1,1,1,0\\r\\n");
    frame::folders().DLPath = root_.path() + "/missing/Out/";
    Watchlist& w = open();
    script().answer(MsgAnswer::OK, "download folder");
    w.Command1[0]->press();
    EXPECT_EQ(platform::dialogLog().back().title, "Watchlists");
    EXPECT_EQ(menusDisabled, 1);
    EXPECT_EQ(menusEnabled, 1);
    EXPECT_FALSE(QFile::exists(handOff() + "token.seen"));
    EXPECT_EQ(w.SS1->maxRow(), 1);
}

TEST_F(WatchlistTest, CancelClosesAndKeepsTheSettings)
{
    Watchlist& w = open();
    w.Command1[1]->press();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_GE(menusEnabled, 1);
    EXPECT_EQ(frame::ReadIni("Download", "Broker"), "0");
}
