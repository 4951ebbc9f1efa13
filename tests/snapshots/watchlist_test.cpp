#include "snapshots/watchlist.h"

#include "frame/settings.h"
#include "platform/ui/runtime.h"
#include "platform/usersettings.h"
#include "platform/values.h"
#include "tools/samplesnapshots.h"

#include "snapshots/snapshottest.h"
#include "support/textfit.h"

#include <QHeaderView>
#include <QScrollBar>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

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

// The notice runs over the empty cells beside it, as a spreadsheet's text does: it widens no
// column, so the prices of the next fetch all show without scrolling sideways, and the widths
// kept for the next opening are the ones the window was opened with.
TEST_F(WatchlistTest, TheNoticeRunsOverTheEmptyCellsAndLeavesTheWidthsAlone)
{
    const QString widths = QStringLiteral("1000,900,900,900,900,1100");
    frame::SaveSetting("WatchCols", widths);
    Watchlist& w = open();
    platform::SheetGrid& grid = *w.SS1;
    QHeaderView* header = grid.horizontalHeader();
    std::vector<int> shown;
    for (int c = 0; c < 6; ++c) {
        shown.push_back(header->sectionSize(c));
    }

    // Twice: once on the design's plain cells, once on row 1 as a fetch of prices aligned it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        standInQuotelet("");
        w.Command1[0]->press();
        ASSERT_EQ(grid.text(1, 1), " Watchlist data not available");
        platform::doEvents();
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(header->sectionSize(c), shown[size_t(c)]) << "column " << c + 1;
        }

        standInQuotelet("ASX\\r\\n10-Dec-07\\r\\nQZA,S,41.5,42.1,41.2,41.95,4521,0\\r\\n");
        w.Command1[0]->press();
        ASSERT_EQ(grid.text(4, 6), "452100");
        platform::doEvents();
        EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        EXPECT_LE(header->length(), grid.viewport()->width());
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    }
    w.unload();
    EXPECT_EQ(frame::GetSetting("WatchCols", ""), widths);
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

namespace {

// Waits until `fd` has something to read (or its other end is gone); false after `ms`.
bool readable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    while ((n = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

// Ends the programs this test process started and still waits for.
void endChildren()
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (name) state ppid ...
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == qint64(::getpid())) {
            ::kill(pid_t(pid.toLongLong()), SIGKILL);
        }
    }
}

// The rest of a line from `fd`.
QByteArray readLine(int fd)
{
    QByteArray line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

} // namespace

// The whole road with the real Quotelet: started by Connect from the sample's hand-off folder
// with the launch token, its window closed the way a window manager closes it, the program
// gone, and the grid showing what DistrPrices.Lst holds.
TEST_F(WatchlistTest, TheRealQuoteletEndsWhenItsWindowIsClosedAndThePricesShow)
{
    Watchlist::useProgramFolder(QStringLiteral(LUMO_PROGRAM_DIR));
    tools::writeSampleSnapshots(program(), handOff());
    // No site to open: the browser stays blank.
    platform::saveSetting(QStringLiteral("Quotelet"), QStringLiteral("Brokers"),
                          QStringLiteral("HomePage1"), QString());
    testutil::EnvOverride sandbox("QTWEBENGINE_DISABLE_SANDBOX", QStringLiteral("1"));
    testutil::EnvOverride flags("QTWEBENGINE_CHROMIUM_FLAGS",
                                QStringLiteral("--disable-gpu --disable-logging --log-level=3"));
    // Quotelet's window manager is played over this socket; `back` says Connect has returned.
    int manager[2];
    int back[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, manager), 0);
    ASSERT_EQ(::pipe2(back, O_CLOEXEC), 0);
    ::fcntl(manager[1], F_SETFD, FD_CLOEXEC); // Quotelet gets its own end only
    testutil::EnvOverride link("LUMO_WINDOW_MANAGER", QString::number(manager[0]));
    const QByteArray prices = "ASX\r\n13-Dec-26\r\nACM,S,4.51,4.6,4.48,4.56,12345,0\r\n";

    // A generous bound, reached only when Quotelet never comes up or never ends.
    constexpr int bound = 120000;
    QByteArray ready;
    bool ended = false;
    std::thread windowManager([&] {
        pollfd wait[2] = {{manager[1], POLLIN, 0}, {back[0], POLLIN, 0}};
        while (::poll(wait, 2, bound) < 0 && errno == EINTR) {
        }
        if (wait[1].revents & POLLIN) {
            return; // Quotelet ended without ever showing its window
        }
        if (wait[0].revents & POLLIN) {
            ready = readLine(manager[1]);
            // What an update leaves, then the window manager's close.
            write(handOff() + "DistrPrices.Lst", prices);
            EXPECT_EQ(::write(manager[1], "close\n", 6), 6);
            ended = readable(back[0], bound);
        }
        if (!ended) {
            endChildren(); // Connect waits for ever otherwise
        }
    });

    Watchlist& w = open();
    w.Command1[0]->press();
    EXPECT_EQ(::write(back[1], "x", 1), 1);
    windowManager.join();
    for (int fd : {manager[0], manager[1], back[0], back[1]}) {
        ::close(fd);
    }

    ASSERT_TRUE(ready.startsWith("ready ")) << "Quotelet's window never came up";
    EXPECT_TRUE(ended) << "Quotelet kept running after its window was closed";
    EXPECT_FALSE(QFile::exists(handOff() + "Dm.stt")); // the launch token was taken
    EXPECT_EQ(w.SS1->maxRow(), 4);
    EXPECT_EQ(w.SS1->text(2, 1), "ASX");
    const QStringList row = {"ACM", "4.51", "4.60", "4.48", "4.56", "1234500"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(w.SS1->text(4, c), row[c - 1]);
    }
    EXPECT_EQ(menusEnabled, 1);
}
