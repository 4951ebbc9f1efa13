// Chart notes typed on the price pane and the note list window that removes them.
#include "chartwin/chtsfixture.h"
#include "chartwin/txtdata.h"
#include "platform/ui/menus.h"
#include "support/testutil.h"

using namespace chtstest;
using chartwin::TxtData;

namespace {

// Shows the chart at position 1 (ACM) before each test. The helpers read ACM's note file as CRLF
// lines and feed text to the price pane one key at a time.
class ChartNotes : public ChartWindow
{
protected:
    Chts& w = Chts::instance();

    void SetUp() override
    {
        ChartWindow::SetUp();
        showAt(1);
    }
    QString noteFile() const { return tmp.path() + "/prog/chtmisc/ACM.Txt"; }
    QStringList notes() const
    {
        if (!QFile::exists(noteFile())) {
            return {};
        }
        QStringList lines = QString::fromLatin1(testutil::readBytes(noteFile())).split("\r\n");
        // Blank lines are dropped so a trailing CRLF adds no entry.
        lines.removeAll(QString());
        return lines;
    }
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            int k = c.unicode();
            w.Picture1_KeyPress(k);
        }
    }
    QAction* item(const char* name) const { return w.menu(QLatin1String(name)); }
};

TEST_F(ChartNotes, ATypedNoteIsStoredAtItsBarAndPriceOnEnter)
{
    const painter::PainterState& s = painter::painterState();
    // x falls on bar 12 counted from the pane's left edge, and y is mid-pane.
    const double x = s.PaneLeft + 12 * painter::chartSelection().BarSpacing;
    item("cmText")->trigger();
    w.Picture1_MouseDown(1, 0, x, (s.PaneTop + s.PaneBottom) / 2.0);
    EXPECT_EQ(w.caption(), "Text - Enter text required - Press ENTER to Save");
    const int beeps = platform::beepCount();
    // A note is stored as one comma-separated line, so a typed comma is refused with a beep.
    type("Tx,");
    EXPECT_EQ(platform::beepCount(), beeps + 1); // the comma is refused
    // Backspace removes the x, and "op" then gives "Top".
    type("\bop");
    EXPECT_EQ(w.Tool.NoteText, "Top");
    EXPECT_TRUE(notes().isEmpty()); // nothing stored before Enter
    // Enter stores the bar's date and price, the text and the value 1027, leaves note mode and
    // restores the caption.
    type("\r");
    const QStringList stored = notes();
    ASSERT_EQ(stored.size(), 1);
    const QStringList fields = stored[0].split(',');
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0], "T");
    EXPECT_EQ(fields[1], "8.25");
    EXPECT_EQ(fields[2], QString(s.Bars[12].BarDate));
    EXPECT_GT(fields[3].toDouble(), 0);
    EXPECT_EQ(fields[4], "Top");
    EXPECT_EQ(fields[5], "1027");
    EXPECT_FALSE(w.Tool.NoteMode);
    EXPECT_TRUE(w.caption().startsWith("MERU Charting 8   -  CHARTS  "));
}

TEST_F(ChartNotes, BackspaceOnAnEmptyNoteAndKeysWithoutANoteDoNothing)
{
    // Keys typed while no note is armed are ignored, and backspace on an empty note leaves it
    // empty.
    type("ab"); // no note armed
    EXPECT_TRUE(w.Tool.NoteText.isEmpty());
    item("cmText")->trigger();
    type("\b");
    EXPECT_TRUE(w.Tool.NoteText.isEmpty());
}

TEST_F(ChartNotes, TheListWindowSavesTheNotesLeftInTheirOrder)
{
    // Five notes plus a blank line. Removing index 1 moves the second "two" up to index 2, and
    // Command1 saves what is left in order and redraws the chart.
    testutil::writeBytes(noteFile(), "T,8.25,20231002,1.00,one,7\r\nT,8.25,20231003,1.10,two,7\r\n"
                                     "\r\nT,8.25,20231004,1.20,three,7\r\nT,8.25,20231005,1.30,"
                                     "two,7\r\nT,8.25,20231006,1.40,five,7\r\n");
    script().window<TxtData>([](TxtData& t) {
        ASSERT_EQ(t.List1->listCount(), 5);
        t.List1->setListIndex(1); // the first "two"
        t.List1->onDblClick();
        t.List1->setListIndex(2); // "two" again, now third
        t.List1->onDblClick();
        t.Command1->press();
    });
    item("cmRText")->trigger();
    EXPECT_EQ(notes(), (QStringList{"T,8.25,20231002,1.00,one,7", "T,8.25,20231004,1.20,three,7",
                                    "T,8.25,20231006,1.40,five,7"}));
    EXPECT_EQ(shownCode(), "ACM"); // the chart drawn again
}

TEST_F(ChartNotes, CloseDiscardsRemovalsAndRemoveAllEmptiesTheFile)
{
    const QByteArray content = "T,8.25,20231002,1.00,one,7\r\nT,8.25,20231003,1.10,two,7\r\n";
    testutil::writeBytes(noteFile(), content);
    // Command2 closes and discards the removal, so the file keeps its bytes. Command3 removes
    // every note and leaves the file empty.
    script().window<TxtData>([](TxtData& t) {
        t.List1->setListIndex(0);
        t.List1->onDblClick();
        t.Command2->press();
    });
    item("cmRText")->trigger();
    EXPECT_EQ(testutil::readBytes(noteFile()), content);

    script().window<TxtData>([](TxtData& t) { t.Command3->press(); });
    item("cmRText")->trigger();
    EXPECT_TRUE(testutil::readBytes(noteFile()).isEmpty());
}

TEST_F(ChartNotes, AnEmptyNoteFileSaysThereIsNoText)
{
    // A file holding only a blank line lists the no-text line and disables Command1 and Command3.
    testutil::writeBytes(noteFile(), "\r\n");
    script().window<TxtData>([](TxtData& t) {
        EXPECT_EQ(t.List1->list(0), "THERE IS NO TEXT FOR ACM");
        EXPECT_FALSE(t.Command1->isEnabled());
        EXPECT_FALSE(t.Command3->isEnabled());
        t.Command2->press();
    });
    item("cmRText")->trigger();
}

TEST(ListedNotes, SplitAtTheFirstFiveCommas)
{
    // The whitespace line is dropped. The head runs to the fourth comma, and a line with no colour
    // field still yields its text "x".
    const auto notes = chartwin::listedNotes(
        {"T,8.25,20231002,1.00,hi there,65535", "  ", "T,8.25,20231002,1.00,x"});
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].head, "T,8.25,20231002,1.00,");
    EXPECT_EQ(notes[0].text, "hi there");
    EXPECT_EQ(notes[0].colour, "65535");
    EXPECT_EQ(chartwin::listedNoteLine(notes[0]), "T,8.25,20231002,1.00,hi there,65535");
    EXPECT_EQ(notes[1].text, "x");
}

} // namespace
