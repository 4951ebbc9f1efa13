// The statistics window: its sheet and stored column widths, Update Statistics with the stock
// groups and Top N, rescanning only when needed, zoom and printing.
#include "markets/statistics.h"

#include "frame/settings.h"
#include "platform/ui/printer.h"
#include "print/f1size.h"

#include "marketsfixture.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>

using namespace markets;
using namespace marketstest;

namespace {

class StatisticsWindow : public MarketsTest
{
protected:
    Statistics& open()
    {
        Statistics& window = Statistics::instance();
        window.show();
        return window;
    }
    void update(Statistics& window, const QString& top)
    {
        window.Text1->setText(top);
        choose(window, "mnUpStats");
    }
    // Rises of 10 % and 5 %, a fall of 20 %, and a warrant that fell 50 %.
    void market()
    {
        writeNames(dataDir(), {"RIS", "RSE", "FAL", "WARRNT"});
        writePrices(dataDir(), "RIS.WDT", {{1.00f}, {1.10f}});
        writePrices(dataDir(), "RSE.WDT", {{2.00f}, {2.10f}});
        writePrices(dataDir(), "FAL.WDT", {{0.50f}, {0.40f}});
        writePrices(dataDir(), "WARRNT.WDT", {{0.10f}, {0.05f}});
    }
};

TEST_F(StatisticsWindow, OpensWithItsHeadingsAndKeepsTheWidthsWhenItCloses)
{
    Statistics& window = open();
    EXPECT_EQ(window.caption(), "Top Movers by Percentage");
    EXPECT_EQ(frame::frameState().CurrentForm, "Statistics");
    EXPECT_TRUE(window.Option1[1]->value());
    EXPECT_EQ(window.StockGroup, "3");
    EXPECT_EQ(window.Text1->text(), "20");
    EXPECT_FALSE(window.Label1->isVisible());
    EXPECT_FALSE(window.ProgressBar1->isVisible());
    platform::SheetGrid* grid = window.SS1;
    EXPECT_EQ(grid->maxCol(), 12);
    EXPECT_EQ(grid->maxRow(), 20);
    EXPECT_EQ(grid->headingText(3), "RISES\r\nPrevious");
    EXPECT_EQ(grid->headingText(5), "+%\r\nClass");
    EXPECT_EQ(grid->headingText(6).trimmed(), "");
    EXPECT_EQ(grid->headingText(12), "-%");
    EXPECT_EQ(grid->headingHeight(), 2 * grid->rowHeight(1));
    EXPECT_EQ(grid->cellFormat(0, 1).textColor, 128 * 65536);
    // The sheet lies below the options and ends inside the window, its scroll bars with it.
    EXPECT_NEAR(grid->unitsTop(), 405 + 240 + 100, 15); // a pixel either way
    EXPECT_LE(grid->unitsTop() + grid->unitsHeight(), window.scaleHeight() + 1);
    EXPECT_GE(grid->unitsTop() + grid->unitsHeight(), window.scaleHeight() - 30);
    // Without stored widths the columns fit their headings.
    EXPECT_NE(grid->colWidth(3), 650);

    grid->setColWidth(1, 1234);
    choose(window, "nmQuit");
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(frame::frameState().CurrentForm, "");
    const QStringList widths = frame::GetSetting("Statistics", QString()).split(',');
    ASSERT_EQ(widths.size(), 12);
    EXPECT_EQ(widths[0], "1234");

    // The close box saves them as well.
    open().SS1->setColWidth(2, 777);
    Statistics::instance().unload();
    EXPECT_TRUE(frame::GetSetting("Statistics", QString()).startsWith("1234,777,"));
}

TEST_F(StatisticsWindow, StoredWidthsAreTakenWhereTheyHoldANumberAboveZero)
{
    frame::SaveSetting("Statistics", "900.5,,0,word");
    platform::SheetGrid* grid = open().SS1;
    EXPECT_EQ(grid->colWidth(1), 900);
    for (int col = 2; col <= 12; ++col) {
        EXPECT_EQ(grid->colWidth(col), 650) << col;
    }
}

TEST_F(StatisticsWindow, UpdateListsTheTopMoversWithTheCounts)
{
    market();
    Statistics& window = open();
    update(window, "");
    platform::SheetGrid* grid = window.SS1;
    EXPECT_DOUBLE_EQ(window.TopN, 3); // 20, lowered to the entries held
    // Two rises on the left and one fall on the right: no side runs on into the other's movers.
    ASSERT_EQ(grid->maxRow(), 8);
    EXPECT_EQ(grid->text(1, 1), "RIS");
    EXPECT_EQ(grid->text(1, 2), "RIS Holdings");
    EXPECT_EQ(grid->text(1, 3), "1.00");
    EXPECT_EQ(grid->text(1, 4), "1.10");
    EXPECT_EQ(grid->text(1, 5), "10.00 %");
    EXPECT_EQ(grid->text(1, 8), "FAL");
    EXPECT_EQ(grid->text(1, 9), "FAL Holdings");
    EXPECT_EQ(grid->text(1, 12), "-20.00 %");
    EXPECT_EQ(grid->text(2, 5), "5.00 %");
    EXPECT_EQ(grid->text(2, 8), "");
    EXPECT_EQ(grid->text(2, 12), "");
    EXPECT_EQ(grid->text(3, 5), "");
    EXPECT_EQ(grid->text(4, 3), "Rises");
    EXPECT_EQ(grid->text(4, 4), "2");
    EXPECT_EQ(grid->text(7, 4), "3");
    EXPECT_EQ(grid->text(8, 4), "0");
    EXPECT_EQ(grid->text(9, 1), "");
    EXPECT_EQ(window.Label1->text(), "COMPLETED");
    EXPECT_TRUE(window.Label1->isVisible());
    EXPECT_FALSE(window.ProgressBar1->isVisible());
    EXPECT_TRUE(window.StatsComputed);
    // Centred, names to the left, changes to the right, the falls' changes in dark red.
    EXPECT_EQ(grid->cellFormat(1, 1).horizontal, 3);
    EXPECT_EQ(grid->cellFormat(1, 2).horizontal, 2);
    EXPECT_EQ(grid->cellFormat(2, 9).horizontal, 2);
    EXPECT_EQ(grid->cellFormat(1, 5).horizontal, 4);
    EXPECT_EQ(grid->cellFormat(7, 12).horizontal, 4);
    EXPECT_EQ(grid->cellFormat(1, 12).textColor, 192);
    EXPECT_EQ(grid->cellFormat(1, 11).textColor, 0);
    EXPECT_EQ(grid->cellFormat(1, 1).vertical, 1);
    EXPECT_EQ(grid->selStartRow(), 1);
    EXPECT_EQ(grid->selStartCol(), 2);

    update(window, "1");
    EXPECT_EQ(grid->maxRow(), 7);
    update(window, "2 rows");
    EXPECT_EQ(grid->maxRow(), 8);
    update(window, "none");
    EXPECT_EQ(grid->maxRow(), 6);
    EXPECT_EQ(grid->text(2, 3), "Rises");
}

TEST_F(StatisticsWindow, OnlyAnotherStockGroupScansAgain)
{
    market();
    Statistics& window = open();
    update(window, "20");
    // New prices are not read while the results stand; the names are looked up afresh.
    writePrices(dataDir(), "RIS.WDT", {{1.00f}, {0.90f}});
    writeNames(dataDir(), {"RIS", "RSE", "FAL", "WARRNT", "RENAMED"});
    update(window, "20");
    EXPECT_EQ(window.SS1->text(1, 1), "RIS");

    window.Option1[3]->setValue(true);
    EXPECT_FALSE(window.StatsComputed);
    EXPECT_EQ(window.StockGroup, "WO");
    update(window, "20");
    EXPECT_EQ(window.SS1->maxRow(), 7);
    // A fall alone: the rises side stays empty.
    EXPECT_EQ(window.SS1->text(1, 1), "");
    EXPECT_EQ(window.SS1->text(1, 8), "WARRNT");
    EXPECT_EQ(window.SS1->text(1, 12), "-50.00 %");

    window.Option1[1]->setValue(true);
    update(window, "20");
    EXPECT_EQ(window.SS1->text(1, 8), "FAL"); // the rise that became a fall
    EXPECT_EQ(window.SS1->text(2, 8), "RIS");
}

TEST_F(StatisticsWindow, NoNameFileIsSaidAndTheCountsAreZero)
{
    Statistics& window = open();
    script().answer(MsgAnswer::OK, "There is no Name File ");
    update(window, "20");
    EXPECT_EQ(dialogLog().back().title, "Statistics");
    EXPECT_EQ(dialogLog().back().text, "There is no Name File ");
    ASSERT_EQ(window.SS1->maxRow(), 6);
    EXPECT_EQ(window.SS1->text(1, 3), "");
    EXPECT_EQ(window.SS1->text(6, 3), "Untraded");
    EXPECT_EQ(window.SS1->text(6, 4), "0");
    EXPECT_TRUE(window.StatsComputed);
}

TEST_F(StatisticsWindow, ZoomAppliesWhenItsDialogClosesAndPrintNeedsNoDialog)
{
    market();
    Statistics& window = open();
    script().window<print::F1Size>([](print::F1Size& d) {
        d.Option1[6]->setValue(true);
        d.Command1->press();
    });
    choose(window, "mnDisp");
    EXPECT_EQ(window.SS1->zoom(), 150);

    update(window, "20");
    script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    choose(window, "nmPrint");
    EXPECT_EQ(window.SS1->printOptions().header, "&C&B&UTop Movers by Percentage");
    const QByteArray log = testutil::readBytes(root_.path() + "/out/print.log");
    EXPECT_TRUE(log.contains("Top Movers by Percentage"));
    EXPECT_TRUE(log.contains("-20.00 %"));
    EXPECT_FALSE(QDir(root_.path() + "/out").entryList({"*.pdf"}).isEmpty());
}

TEST_F(StatisticsWindow, ThePrintKeepsTheSheetOnOnePageWidth)
{
    // Names of a full 35 characters on both sides make the sheet wider than a page.
    QByteArray names;
    for (const char* code : {"QWR", "QWF"}) {
        data::NameRecord r;
        r.Code = QString::fromLatin1(code);
        r.Name = QStringLiteral("QUILLWORTH CONSOLIDATED HOLDINGS LT");
        names += r.encode();
    }
    testutil::writeBytes(dataDir() + "Names.dat", names);
    writePrices(dataDir(), "QWR.WDT", {{1.00f}, {1.10f}});
    writePrices(dataDir(), "QWF.WDT", {{0.50f}, {0.40f}});
    Statistics& window = open();
    update(window, "20");
    script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    choose(window, "nmPrint");
    const QList<QByteArray> log = testutil::readBytes(root_.path() + "/out/print.log").split('\n');
    const auto pages = std::count_if(
        log.begin(), log.end(), [](const QByteArray& line) { return line.startsWith("page "); });
    EXPECT_EQ(pages, 1);
    const auto printed = [&log](const char* text) {
        return std::any_of(log.begin(), log.end(),
                           [text](const QByteArray& line) { return line.contains(text); });
    };
    EXPECT_TRUE(printed("QWF"));
    EXPECT_TRUE(printed("-20.00 %"));
    // Shrunk to the page's width, the names still print whole.
    EXPECT_TRUE(printed("\"QUILLWORTH CONSOLIDATED HOLDINGS LT\""));
}

TEST_F(StatisticsWindow, EachPrintedTextStandsBelowTheLineOverItsCell)
{
    market();
    Statistics& window = open();
    update(window, "20");
    script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    choose(window, "nmPrint");
    // The lines across the sheet from its left edge (the heading band's top, then every row's;
    // the page header's underline starts further right) and the texts.
    static const QRegularExpression across(R"re(^line (\S+) (\S+) (\S+) (\S+) \d+$)re");
    static const QRegularExpression text(R"re(^text \S+ (\S+) \d+ "(.*)"$)re");
    std::map<double, std::vector<double>> linesByLeft;
    std::vector<std::pair<double, QString>> texts;
    for (const QString& line :
         QString::fromUtf8(testutil::readBytes(root_.path() + "/out/print.log")).split('\n')) {
        if (const QRegularExpressionMatch m = across.match(line);
            m.hasMatch() && m.captured(2) == m.captured(4) && m.captured(1) != m.captured(3)) {
            linesByLeft[m.captured(1).toDouble()].push_back(m.captured(2).toDouble());
        } else if (const QRegularExpressionMatch t = text.match(line); t.hasMatch()) {
            texts.emplace_back(t.captured(1).toDouble(), t.captured(2));
        }
    }
    ASSERT_FALSE(linesByLeft.empty());
    std::vector<double> lines = linesByLeft.begin()->second;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    ASSERT_EQ(lines.size(), std::size_t(window.SS1->maxRow() + 2));
    // A line of the sheet's default font at the bottom of its row, as the other list prints
    // set their texts, leaves this much room over it at the scale the sheet printed at.
    const double rowHeight = lines[2] - lines[1];
    const double k = rowHeight / window.SS1->rowHeight(1);
    // Measured on the printer, which is left as it was.
    platform::Printer& p = platform::printer();
    const int mode = p.scaleMode();
    const QString font = p.fontName();
    const double size = p.fontSize();
    p.setScaleMode(platform::Surface::TwipsScale);
    p.setFontName(window.SS1->defaultFontName());
    p.setFontSize(window.SS1->defaultFontSize() * k);
    const double room = rowHeight - p.textHeight(QStringLiteral("R"));
    // The cells' own font, the chart font.
    p.setFontName(frame::chartDefaults().CFont);
    p.setFontSize(frame::chartDefaults().CFontSize.toDouble() * k);
    const double cellText = p.textHeight(QStringLiteral("R"));
    p.setScaleMode(mode);
    p.setFontName(font);
    if (size > 0) {
        p.setFontSize(size);
    }
    ASSERT_GT(room, 0);
    int cells = 0;
    for (const auto& [y, shown] : texts) {
        if (y < lines[1]) {
            continue; // the page header and the column headings
        }
        SCOPED_TRACE(shown.toStdString());
        ++cells;
        const double cellTop = *(std::upper_bound(lines.begin(), lines.end(), y) - 1);
        EXPECT_GE(y - cellTop, room - 0.5);
        EXPECT_LE(y + cellText, cellTop + rowHeight + 0.5);
    }
    EXPECT_GT(cells, 10); // the movers on both sides, and the five counts with their labels
}

TEST_F(StatisticsWindow, AHeadingClickMovesTheCursorDownAndBack)
{
    Statistics& window = open();
    window.SS1->onClick(0, 4);
    EXPECT_EQ(platform::sendKeysLog().back(), "{DOWN}{UP}");
    window.SS1->onClick(3, 4);
    EXPECT_EQ(platform::sendKeysLog().size(), 1u);
}

} // namespace
