// The windows of Chart Scans 2, 3 and 5 driven headless: their checks, their runs into the
// list, chart list Z and the text files, a file that cannot be replaced, and their prints.
#include "scans/averagecrossscanwindow.h"
#include "scans/parabolicscanwindow.h"
#include "scans/scanwindowframe.h"
#include "scans/volumescanwindow.h"

#include "frame/settings.h"
#include "frame/taskbox.h"
#include "platform/atomicfile.h"
#include "print/printmeru.h"
#include "refdatawindows/classlists.h"

#include "scanstest.h"
#include "support/eventwatch.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"

#include <QDir>
#include <QScrollBar>

#include <algorithm>

using platform::MsgAnswer;
using platform::script;

namespace {

class ListWindows : public scanstest::ScansTest
{
protected:
    // The windows come from instance() and outlive a single test, so each is unloaded here, even
    // when a failed assertion ended the test before its own unload call.
    ~ListWindows() override
    {
        scans::ChtScan2::instance().unload();
        scans::ChtScan3::instance().unload();
        scans::ChtScan6::instance().unload();
    }
    // Two shares that jumped 20 % on heavy volume, one that stood still.
    void writeMarket()
    {
        writeNames({security("QJA", 4, "150", 1, "QUILLJUMP ASSETS"), security("QJB"),
                    security("QQS", 4, "150", 1, "QUIET SHARES")});
        // Forty days of volume 1000 until the last day, which trades twenty times that.
        std::vector<qint32> volumes(40, 1000);
        volumes.back() = 20000;
        std::vector<double> closes(40, 0.50);
        // A close of 0.50 that becomes 0.60 on the last day: (0.60 - 0.50) / 0.50 = 20 %, the rise
        // the volume scan's row shows.
        closes.back() = 0.60;
        // QJB gets exactly QJA's prices and volumes, so if only one of them is listed, the list
        // the run walks is the cause, not the data.
        writePrices("QJA", closes, 0, volumes);
        writePrices("QJB", closes, 0, volumes);
        // QQS keeps the default volumes and a flat close, so it never rises.
        writePrices("QQS", std::vector<double>(40, 0.50));
    }
    // Makes the folder the PDF is expected in and queues a press of the print dialog's Command1
    // for when that dialog opens.
    void printTo(const QString& folder)
    {
        QDir().mkpath(folder);
        script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command1->press(); });
    }
};

} // namespace

TEST_F(ListWindows, VolumeScanListsStoresAndWritesItsTextFile)
{
    writeMarket();
    // List B holds QJA as record 1 and QQS as record 3; QJB is left out of it.
    writeList('B', {{1, "QJA"}, {3, "QQS"}});
    scans::ChtScan2& w = scans::ChtScan2::instance();
    w.show();
    EXPECT_EQ(w.caption(), "Chart Scan 2 (Increases in Volume)");
    w.Check2->setValue(1);
    w.Check3->setValue(1);
    // QJB moved exactly as QJA did yet is not listed, so with Combo1 at index 2 the run walks only
    // list B's codes.
    w.Combo1->setListIndex(2);
    // The scripted OK answers the message box whose text holds this phrase.
    script().answer(MsgAnswer::OK, "The codes have been stored in Chart Scan Results list");
    w.Command1->press();
    EXPECT_EQ(platform::dialogLog().back().title, " Chart Scan 2");
    ASSERT_EQ(w.List1->listCount(), 1);
    // A tab-separated row: the code padded to six, the close with no zero before the point, a
    // volume figure and the 20 % price rise.
    EXPECT_EQ(w.List1->list(0), "QJA   \t.60\t 12720\t 20%");
    // A list Z record is eight bytes: a little-endian 16-bit record number, here 1, then the code
    // padded with spaces to six.
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x01\x00QJA   ", 8));
    // Fixed-width columns of code, class, close and name, with each line ending in CR LF.
    EXPECT_EQ(fileBytes("ChtScan2.txt"),
              "QJA           150           .60           QUILLJUMP ASSETS\r\n");
    // Nothing found: both files are emptied.
    w.Combo1->setListIndex(0);
    // With every security walked and a 50 % threshold, the 20 % rises of QJA and QJB no longer
    // count.
    w.Text4->setText("50");
    script().answer(MsgAnswer::OK, "No records for the criteria selected were found");
    w.Command1->press();
    // Emptied rather than left with the previous run's match, so neither file shows results that
    // the last run did not find.
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray());
    EXPECT_EQ(fileBytes("ChtScan2.txt"), QByteArray());
    // The criteria are kept, with no comma inside a field.
    w.Text1->setText("0,5");
    // Unloading writes the criteria to Scan2_Other; the line is compared whole, so one field more
    // or less fails the check.
    w.unload();
    EXPECT_EQ(frame::GetSetting("Scan2_Other", ""), " 0,0,1, 1,600,25, 1,50, 0,, 0,50");
}

TEST_F(ListWindows, AListOfManyMatchesEndsWithTheNewestInView)
{
    // A list that holds its rows is not scrolled; a longer one shows its newest row at its foot.
    for (const int matches : {5, 30}) {
        // Tags any failure with the count being tried.
        SCOPED_TRACE(matches);
        std::vector<data::NameRecord> names;
        for (int i = 0; i < matches; ++i) {
            const QByteArray code = "QV" + QByteArray::number(i);
            names.push_back(security(code.constData()));
            // Two closes, 0.50 then 0.60: a 20 % rise that every share passes with only Check3
            // ticked.
            writePrices(code.constData(), {0.50, 0.60});
        }
        writeNames(names);
        scans::ChtScan2& w = scans::ChtScan2::instance();
        w.show();
        w.Check3->setValue(1);
        script().answer(MsgAnswer::OK, "The codes have been stored in Chart Scan Results list");
        w.Command1->press();
        ASSERT_EQ(w.List1->listCount(), matches);
        // The newest row is the last code written, QV4 or QV29.
        EXPECT_TRUE(w.List1->list(matches - 1).startsWith(QStringLiteral("QV%1").arg(matches - 1)));
        const QRect newest = w.List1->visualItemRect(w.List1->item(matches - 1));
        // The row's whole rectangle must lie inside the viewport, not just its top edge.
        EXPECT_TRUE(w.List1->viewport()->rect().contains(newest));
        const QScrollBar* bar = w.List1->verticalScrollBar();
        if (matches == 5) {
            // Five rows fit, so the list stays at its top.
            EXPECT_EQ(w.List1->topIndex(), 0);
        } else {
            EXPECT_GT(w.List1->topIndex(), 0);
            // Thirty rows do not fit; a scrollbar at its maximum puts the foot of the list in
            // view.
            EXPECT_EQ(bar->value(), bar->maximum());
        }
        // Unloaded so that the next pass starts with a fresh window rather than with this pass's
        // rows.
        w.unload();
    }
}

TEST_F(ListWindows, EachMatchIsListedAsItIsFoundTheNewestInViewAtTheScreensPace)
{
    // Sixty shares that each of the three scans lists: sixty days of a steady climb, then a fall
    // of more than half, which is a change of price, a break of the parabolic stop down and,
    // over 30 and 29 days, two averages within 0.5 % of each other.
    constexpr int Shares = 60;
    std::vector<double> closes = scanstest::rising(60, 1.0, 0.02);
    closes.push_back(0.90);
    std::vector<data::NameRecord> names;
    for (int i = 0; i < Shares; ++i) {
        const QByteArray code = "QL" + QByteArray::number(i);
        names.push_back(security(code.constData()));
        writePrices(code.constData(), closes, 0.02);
    }
    writeNames(names);
    // Chart Scan 5 needs both averages set; 30 and 29 days are the spans the comment above relies
    // on.
    frame::chartDefaults().Av1D = 30;
    frame::chartDefaults().Av2D = 29;

    // The three window classes share no type here, so each case hands back its form, list and scan
    // button for the one loop to drive.
    struct Window
    {
        platform::Form* form;
        platform::ListBox* list;
        platform::CommandButton* scan;
    };
    struct Case
    {
        const char* name;
        std::function<Window()> open;
        // A phrase of the message that closes a successful run.
        const char* stored;
    };
    const Case cases[] = {
        {"Chart Scan 2",
         [] {
             scans::ChtScan2& w = scans::ChtScan2::instance();
             w.show();
             w.Check3->setValue(1);
             return Window{&w, w.List1, w.Command1};
         },
         "The codes have been stored in Chart Scan Results list"},
        {"Chart Scan 3",
         [] {
             scans::ChtScan3& w = scans::ChtScan3::instance();
             w.show();
             w.Check5->setValue(1);
             return Window{&w, w.List1, w.Command1};
         },
         "The codes have been stored in Chart Scan list Z"},
        {"Chart Scan 5",
         [] {
             scans::ChtScan6& w = scans::ChtScan6::instance();
             w.show();
             // No box is ticked: the averages set above are all this scan needs.
             return Window{&w, w.List1, w.Command1};
         },
         "The codes have been stored in Chart Scan Results list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The paint clock moves 1 ms each time it is read, so a frame's time passes every few
        // securities whatever the machine's speed.
        qint64 now = 0;
        // The clock captures now by reference, so it must be removed before this pass's locals go
        // away.
        platform::setPaintClock([&now] { return ++now; });
        const Window w = c.open();
        // Lets the window's first paints finish before the watch is set up.
        platform::doEvents();

        // What each paint of the list showed while the run went on.
        struct Paint
        {
            int rows;
            bool newestInView;
            QString progressCaption;
        };
        std::vector<Paint> paints;
        const frame::TaskBox& task = frame::TaskBox::instance();
        // Runs the lambda on each paint of the list's viewport for as long as watch lives.
        testutil::EventWatch watch(w.list->viewport(), QEvent::Paint, [&] {
            // Paints while the progress box is not loaded fall outside the run and are not
            // counted.
            if (!task.isLoaded()) {
                return;
            }
            const int rows = w.list->listCount();
            // An empty list has no newest row, so it counts as in view.
            const bool inView = rows == 0 || w.list->viewport()->rect().contains(
                                                 w.list->visualItemRect(w.list->item(rows - 1)));
            paints.push_back({rows, inView, task.caption()});
        });
        script().answer(MsgAnswer::OK, c.stored);
        w.scan->press();
        // Puts the default clock back before the assertions and the next pass.
        platform::setPaintClock({});

        ASSERT_EQ(w.list->listCount(), Shares);
        ASSERT_GE(paints.size(), 3u); // at the start, along the way and after the last match
        // Under a quarter of sixty means under 15 paints, so the list was not repainted once per
        // match: the paint clock sets the pace, not the matches.
        EXPECT_LT(paints.size(), std::size_t(Shares / 4));
        // Rows showed while the run went on, more at each paint, the newest always in view;
        // the progress window has no caption.
        EXPECT_TRUE(std::any_of(paints.begin(), paints.end(),
                                [](const Paint& p) { return p.rows > 0 && p.rows < Shares; }));
        for (std::size_t i = 0; i < paints.size(); ++i) {
            EXPECT_TRUE(paints[i].newestInView) << paints[i].rows;
            EXPECT_EQ(paints[i].progressCaption, "");
            if (i > 0) {
                EXPECT_GE(paints[i].rows, paints[i - 1].rows);
            }
        }
        EXPECT_EQ(paints.back().rows, Shares);
        // The end is as a run's end: every match in order, list Z whole.
        EXPECT_TRUE(w.list->list(0).startsWith("QL0"));
        EXPECT_TRUE(w.list->list(Shares - 1).startsWith("QL59"));
        // List Z holds all sixty matches and ends with the last one.
        ASSERT_EQ(listZ().size(), std::size_t(Shares));
        EXPECT_EQ(listZ().back().Code.trimmed(), "QL59");
        w.form->unload();
    }
}

TEST_F(ListWindows, VolumeScanChecks)
{
    struct Case
    {
        std::function<void(scans::ChtScan2&)> set;
        const char* message;
        const char* title;
    };
    // Each case ticks one test and leaves its value unusable; the first case ticks nothing at all.
    const Case cases[] = {
        {[](scans::ChtScan2&) {}, "No selection made", "Selection criteria"},
        {[](scans::ChtScan2& w) { w.Check1->setValue(1), w.Text2->setText("0"); },
         "Price values invalid", "Closing Price Range"},
        {[](scans::ChtScan2& w) { w.Check2->setValue(1), w.Text3->setText("-5"); },
         "Volume percentage increases invalid", "Volume Percentage Increases"},
        // With no day count the scan would compare with no average at all.
        {[](scans::ChtScan2& w) { w.Check2->setValue(1), w.Text5->setText("0"); },
         "Day count invalid", "Volume Percentage Increases"},
        {[](scans::ChtScan2& w) { w.Check3->setValue(1), w.Text4->setText(""); },
         "Price percentage invalid", "Price Percentage Increases/decreases"},
    };
    for (const Case& c : cases) {
        // Unloading stores the criteria, so without clearing them a case would reopen with the
        // previous case's ticked box and bad value.
        frame::SaveSetting("Scan2_Other", "");
        scans::ChtScan2& w = scans::ChtScan2::instance();
        w.show();
        c.set(w);
        script().answer(MsgAnswer::OK, QString::fromLatin1(c.message));
        w.Command1->press();
        EXPECT_EQ(platform::dialogLog().back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(platform::dialogLog().back().title, QString::fromLatin1(c.title));
        w.unload();
    }
    // No case got past its check, so list Z was never written.
    EXPECT_FALSE(QFile::exists(dataDir() + "SubListZ.Dat"));
}

TEST_F(ListWindows, AFileThatCannotBeReplacedKeepsBothOldResultFiles)
{
    writeMarket();
    // A folder in the place of either file: the new one cannot be renamed over it, and the
    // other file keeps its old content as well.
    for (const char* folder : {"SubListZ.Dat", "ChtScan2.txt"}) {
        SCOPED_TRACE(folder);
        // Both names are cleared, whether the last pass left a file or a folder there.
        for (const char* name : {"SubListZ.Dat", "ChtScan2.txt"}) {
            QFile::remove(dataDir() + name);
            QDir(dataDir() + name).removeRecursively();
        }
        // An old list Z with one record: number 2, QQS.
        const QByteArray oldList("\x02\x00QQS   ", 8);
        if (QLatin1String(folder) == QLatin1String("SubListZ.Dat")) {
            // Only the other file is seeded, the one that can still be written.
            testutil::writeBytes(dataDir() + "ChtScan2.txt", "old\r\n");
        } else {
            testutil::writeBytes(dataDir() + "SubListZ.Dat", oldList);
        }
        // A folder now sits under the file's name, and the new file cannot be renamed over it.
        QDir().mkpath(dataDir() + QString::fromLatin1(folder));
        scans::ChtScan2& w = scans::ChtScan2::instance();
        w.show();
        w.Check3->setValue(1);
        // A phrase of the failure message.
        script().answer(MsgAnswer::OK, "could not be completed; the previous results are kept");
        w.Command1->press();
        EXPECT_EQ(platform::dialogLog().back().title, " Chart Scan 2");
        EXPECT_TRUE(platform::dialogLog().back().text.contains(QString::fromLatin1(folder) +
                                                               " could not be replaced"));
        if (QLatin1String(folder) == QLatin1String("SubListZ.Dat")) {
            EXPECT_EQ(fileBytes("ChtScan2.txt"), "old\r\n");
        } else {
            EXPECT_EQ(fileBytes("SubListZ.Dat"), oldList);
        }
        // The replace leaves none of its ".lumo-new-*" temporary files behind, hidden ones
        // included.
        EXPECT_EQ(QDir(dataDir()).entryList({".lumo-new-*"}, QDir::Files | QDir::Hidden),
                  QStringList());
        // The failed run lists nothing, and the scan button can be pressed again.
        EXPECT_EQ(w.List1->listCount(), 0);
        EXPECT_TRUE(w.Command1->isEnabled());
        w.unload();
    }
}

TEST(ListScanMessages, AFailedSaveSaysWhatEachResultFileHolds)
{
    struct Case
    {
        // Paths of the files that already hold the new results when the failure came.
        QStringList keptNew;
        const char* says;
    };
    const Case cases[] = {
        {{},
         "The scan could not be completed; the previous results are kept.\n"
         "ChtScan2.txt could not be replaced: Path/File access error"},
        // Putting the list back failed as well: the message does not claim it was kept.
        {{"/data/SubListZ.Dat"},
         "The scan could not be completed: SubListZ.Dat now holds the new results, ChtScan2.txt "
         "still the previous ones.\nChtScan2.txt could not be replaced: Path/File access error"},
    };
    for (const Case& c : cases) {
        // Error 75 on /data/ChtScan2.txt: only the file name ChtScan2.txt reaches the message,
        // followed by the error's text.
        EXPECT_EQ(scans::scanFileErrorMessage(
                      platform::ReplaceFailed(75, "/data/ChtScan2.txt", c.keptNew)),
                  QString::fromLatin1(c.says));
    }
    // An error that is not a failed replace keeps the first sentence and adds only the error's
    // text.
    EXPECT_EQ(scans::scanFileErrorMessage(platform::RuntimeError(53)),
              "The scan could not be completed; the previous results are kept.\nFile not found");
}

TEST_F(ListWindows, ParabolicScanChecksAndRuns)
{
    writeNames({security("QPD", 4, "101", 7)});
    std::vector<double> climb = scanstest::rising(60, 1.0, 0.02);
    climb.push_back(0.9);
    // Sixty rising closes, then a drop to 0.9.
    writePrices("QPD", climb, 0.02);
    scans::ChtScan3& w = scans::ChtScan3::instance();
    w.show();
    // With no direction box ticked, the run stops at this message.
    script().answer(MsgAnswer::OK,
                    "Either Look for break UP  or Look for break DOWN need to be selected");
    w.Command1->press();
    EXPECT_EQ(platform::dialogLog().back().title, "Break Parabolic");
    w.Check2->setValue(1);
    // A category that is not a number, one that is negative and 100 are each refused with the same
    // message.
    for (const char* category : {"abc", "-1", "100"}) {
        w.Text3->setText(QString::fromLatin1(category));
        script().answer(MsgAnswer::OK, "Invalid Category");
        w.Command1->press();
    }
    // 7 is the category QPD's name record was written with.
    w.Text3->setText("7");
    w.Check5->setValue(1);
    script().answer(MsgAnswer::OK, "The codes have been stored in Chart Scan list Z");
    w.Command1->press();
    EXPECT_EQ(platform::dialogLog().back().title, " Chart Scan 3");
    ASSERT_EQ(w.List1->listCount(), 1);
    // DOWN: the fall to .90 broke the parabolic stop downward.
    EXPECT_EQ(w.List1->list(0), "QPD   \t.90\tDOWN");
    // List Z record 1: QPD is the only name record.
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x01\x00QPD   ", 8));
    w.Check4->setValue(1);
    w.Text6->setText("150");
    w.unload();
    EXPECT_EQ(frame::GetSetting("Scan3_Other", ""), " 0,0.005,1, 1,7, 1,150, 0, 1, 0");
    scans::ChtScan3& again = scans::ChtScan3::instance();
    again.show();
    // Check4 was stored ticked, so Text6 reopens enabled and holds the class typed before
    // unloading.
    EXPECT_TRUE(again.Text6->isEnabled());
    EXPECT_EQ(again.Text6->text(), "150");
    EXPECT_EQ(again.Text1->text(), "0.005");
}

TEST_F(ListWindows, AverageCrossScanNeedsTheAveragesAndWritesItsTextFile)
{
    writeMarket();
    scans::ChtScan6& w = scans::ChtScan6::instance();
    w.show();
    // Text7 shows "All" when the window first opens.
    EXPECT_EQ(w.Text7->text(), "All");
    // With the chart defaults' averages unset, the run stops here before any file is written.
    script().answer(MsgAnswer::OK, "Averages not set - Set averages in Chart Defaults  and re-try");
    w.Command1->press();
    EXPECT_EQ(platform::dialogLog().back().title, "Average Crossover Scan");
    EXPECT_FALSE(QFile::exists(dataDir() + "ChtScan6.txt"));
    frame::chartDefaults().Av1D = 10;
    frame::chartDefaults().Av2D = 5;
    script().answer(MsgAnswer::OK, "The codes have been stored in Chart Scan Results list");
    w.Command1->press();
    ASSERT_EQ(w.List1->listCount(), 1);
    // Only QQS is listed: its flat closes put both averages at .50, while QJA's and QJB's last
    // close of .60 gives a 10-day average of .51 and a 5-day average of .52.
    EXPECT_EQ(w.List1->list(0), "QQS\t0.0\t \t");
    EXPECT_EQ(fileBytes("ChtScan6.txt"), "QQS           150           0.0           QUIET SHARES\r\n");
    // List Z record 3: QQS is the third name record written.
    EXPECT_EQ(fileBytes("SubListZ.Dat"), QByteArray("\x03\x00QQS   ", 8));
}

TEST_F(ListWindows, ListsPrintToPdf)
{
    // The environment picks the PDF printer and its output folder for this test only.
    testutil::EnvOverride printer{"LUMO_PRINTER", QStringLiteral("pdf")};
    const QString folder = root_.path() + QStringLiteral("/print");
    testutil::EnvOverride printDir{"LUMO_PRINT_DIR", folder};
    // A named font for the printed list.
    frame::chartDefaults().CFont = QStringLiteral("DejaVu Sans");
    frame::chartDefaults().CFontSize = QStringLiteral("9");
    writeMarket();
    scans::ChtScan2& w = scans::ChtScan2::instance();
    w.show();
    w.Check3->setValue(1);
    // Answers whatever message the scan ends with.
    script().answer(MsgAnswer::OK);
    w.Command1->press();
    printTo(folder);
    // Answers the printed-to-file message that follows the print.
    platform::script().answer(platform::MsgAnswer::OK, platform::PrintedToFileText);
    // Command3 opens the print dialog, whose Command1 press printTo has queued.
    w.Command3->press();
    // The dialog's Close prints nothing.
    script().window<print::PrintMeru>([](print::PrintMeru& d) { d.Command2->press(); });
    // This time the dialog is closed, so only the first press leaves a PDF.
    w.Command3->press();
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}).size(), 1);
}

TEST_F(ListWindows, TheClassPickerAnswersTheWindowThatOpenedIt)
{
    // SystemPath points at a folder whose IndClass.dat lists two classes, 010 and 150.
    frame::folders().SystemPath = root_.path() + QStringLiteral("/program/");
    testutil::writeBytes(frame::folders().SystemPath + "IndClass.dat",
                         "010,Quarry Alpha\r\n150,Quay Services\r\n");
    scans::ChtScan2& two = scans::ChtScan2::instance();
    two.show();
    scans::ChtScan3& three = scans::ChtScan3::instance();
    three.show();
    // The double-click opens the picker from ChtScan3 while ChtScan2 is also open.
    three.Text6->onDblClick();
    refdata::IndClass& list = refdata::IndClass::instance();
    ASSERT_TRUE(list.isLoaded());
    // Row 2 is "150,Quay Services"; clicking it passes that class back and closes the picker.
    list.SS1->onClick(2, 1);
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(three.Text6->text(), "150");
    EXPECT_EQ(three.Check4->value(), 1);
    EXPECT_TRUE(three.Text6->isEnabled());
    // The other open window is left untouched.
    EXPECT_EQ(two.Text6->text(), "");
    EXPECT_EQ(two.Check4->value(), 0);
}
