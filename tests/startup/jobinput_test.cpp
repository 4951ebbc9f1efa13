// The long jobs, each opened from the frame's menus, with clicks and keys put through a real X
// server while they run: what the user aims at a button, a menu or a command the job greys does
// nothing, during the job or after it (no second copy, scan, check or run, no menu opening once
// the menus are back); the Cancel a job offers still stops it; a click on a row of a list the
// job moves acts on that row or on nothing; a click on a control the job leaves as it is acts
// once the job's closing box has been answered; and input made in the job's last moment, after
// its last paint and before its closing box is on the screen, acts as input made earlier does.
#include "adjust/adjlist.h"
#include "data/sublists.h"
#include "dataeditors/chartlistutilities.h"
#include "dataeditors/namecheckwindow.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "maint/chartbak.h"
#include "onscreenfixture.h"
#include "scans/parabolicscanwindow.h"
#include "scans/pricescanwindow.h"
#include "scans/volumescanwindow.h"
#include "support/eventwatch.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>

#include <limits>
#include <optional>
#include <vector>

#include <X11/keysym.h>

using namespace lumotest;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

using testutil::OnceAt;

// The moments of a job's end at which the user acts.
struct AtJobsEnd
{
    // The job has painted for the last time, and its progress window goes.
    static bool progressWindowGoes(QObject* receiver, QEvent* e)
    {
        return e->type() == QEvent::Hide && receiver == frame::TaskBox::instance().window();
    }
    // The job's closing box is on the screen, but not painted yet.
    static bool closingBoxComes(QObject* receiver, QEvent* e)
    {
        auto* window = qobject_cast<QWindow*>(receiver);
        return e->type() == QEvent::Expose && window && window->isExposed() && closingBox() &&
               closingBox()->windowHandle() == window;
    }
    static QWidget* closingBox()
    {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }
};

struct JobsEnd
{
    const char* name;
    OnceAt::Moment moment;
};

const JobsEnd EndsOfAScan[] = {
    {"as the progress window goes", &AtJobsEnd::progressWindowGoes},
    {"as the closing box comes, not painted yet", &AtJobsEnd::closingBoxComes},
};

class JobsOnScreen : public LumoOnScreen
{
protected:
    void SetUp() override
    {
        LumoOnScreen::SetUp();
        if (IsSkipped()) {
            return;
        }
        backup = root + "backup/";
        QDir().mkpath(backup);
        startActive("ChtBackUp=" + backup.toUtf8() + "\r\n");
        writeSample({QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL"),
                     QStringLiteral("DNV"), QStringLiteral("FTH"), QStringLiteral("GLX")});
    }
    void TearDown() override
    {
        script().setActive(true);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        LumoOnScreen::TearDown();
    }

    // Runs the scan that `run` starts with the user clicking `at` in `control` meanwhile; the
    // scan's closing box is a real one, which the user answers with a click on its OK.
    void scanWithRealClosingBox(platform::CommandButton& run, QWidget& control, QPoint at)
    {
        meanwhile([&] {
            const QRect progress = frame::TaskBox::instance().window()->frameGeometry();
            EXPECT_FALSE(progress.contains(control.mapToGlobal(at))) << "covered by the progress";
            input->click(&control, at);
        });
        script().setActive(false);
        {
            testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
            run.press();
            EXPECT_TRUE(ok.answered());
        }
        script().setActive(true);
        afterTheJob();
    }

    // Chart Scan 2 opened through the frame's menu, set to scan by increases in volume and in
    // price; false when it did not open.
    bool openChartScan2()
    {
        item("mnuChartScan2")->trigger();
        scans::ChtScan2& w = scans::ChtScan2::instance();
        if (!w.isLoaded()) {
            return false;
        }
        testsupport::waitUntilOnScreen(w.window());
        w.Check2->setValue(1);
        w.Check3->setValue(1);
        return true;
    }

    // Runs the job that `run` starts, the user doing `act` at the moment `end` of its end; its
    // closing box is a real one, which the user answers with a click on its OK once it is on the
    // screen, as the closing boxes of `jobs` jobs in all (a second job that the input starts).
    // Then the event loop hands on what was kept.
    void runWithInputAtItsEnd(platform::CommandButton& run, const JobsEnd& end,
                              const std::function<void()>& act, int jobs = 1)
    {
        dialogLog().clear();
        script().setActive(false);
        OnceAt at(end.moment, [&] {
            act();
            input->taken();
        });
        {
            testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
            run.press();
            EXPECT_TRUE(ok.answered());
        }
        EXPECT_TRUE(at.happened()) << "the job never came to that moment";
        for (int job = 1; job < jobs; ++job) {
            testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
            handOn();
            EXPECT_TRUE(ok.answered()) << "no job " << job + 1;
        }
        script().setActive(true);
        handOn();
        EXPECT_EQ(shown(QString()), jobs) << "one closing box a job";
    }
    void handOn()
    {
        input->handled();
        EXPECT_EQ(platform::keptInputCount(), 0);
    }
    // Clicks `at` in `control` (its middle when not given), which neither the progress window nor
    // a box the job shows covers.
    void clickUncovered(QWidget& control, std::optional<QPoint> at = std::nullopt)
    {
        const QPoint global = control.mapToGlobal(at.value_or(control.rect().center()));
        if (const QWidget* progress = frame::TaskBox::instance().window()) {
            EXPECT_FALSE(progress->frameGeometry().contains(global))
                << "covered by the progress window";
        }
        if (QWidget* box = AtJobsEnd::closingBox()) {
            EXPECT_FALSE(box->frameGeometry().contains(global)) << "covered by the closing box";
        }
        input->click(&control, at);
    }

    QMenuBar* bar() { return static_cast<QMainWindow*>(main().window())->menuBar(); }
    // Clicks the menu title of the frame's bar that reads `caption`.
    void clickTitle(const QString& caption)
    {
        for (QAction* title : bar()->actions()) {
            if (title->isVisible() && title->text() == caption) {
                input->click(bar(), bar()->actionGeometry(title).center());
                return;
            }
        }
        ADD_FAILURE() << "no menu title " << caption.toStdString();
    }
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static int shown(const QString& text)
    {
        return int(
            std::count_if(dialogLog().begin(), dialogLog().end(),
                          [&](const platform::DialogRecord& r) { return r.text.contains(text); }));
    }

    QString backup;
};

} // namespace

TEST(JobInput, WhatTheUserAimsAtWhatAJobGreysDoesNothingThenOrLater)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("JobsOnScreen.*"));
}

// The windows stand larger on a larger screen, and their lists show more rows.
TEST(JobInput, AClickOnARowOfAListThatMovesOnALargerScreen)
{
    EXPECT_TRUE(testsupport::passesOnRealScreen("JobsOnScreen.AClickOnARow*", QSize(1600, 1000)));
}

// Backup all files and Restore all files: the greyed Close and the greyed button of the job
// itself, and the greyed File menu by its access key.
TEST_F(JobsOnScreen, BackupAndRestoreOfAllFiles)
{
    for (const char* command : {"mnuBackupData", "mnuRestoreData"}) {
        SCOPED_TRACE(command);
        dialogLog().clear();
        item(command)->trigger();
        maint::ChartBak& w = maint::ChartBak::instance();
        ASSERT_TRUE(w.isLoaded());
        testsupport::waitUntilOnScreen(w.window());
        script().answer(MsgAnswer::OK, "From: \n");
        meanwhile([&] {
            input->click(w.Command1);
            input->click(w.Command3);
            input->key(XK_f, true);
        });
        w.Command3->press();
        afterTheJob();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(shown("From: \n"), 1);
        EXPECT_EQ(openMenu(), nullptr);
        EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(),
                  QDir(data).entryList(QDir::Files).size());
        EXPECT_TRUE(w.Command1->isEnabled() && w.Command3->isEnabled());
        w.Command1->press();
        EXPECT_FALSE(w.isLoaded());
    }
}

// Chart Scan 1 greys its whole window and the menus.
TEST_F(JobsOnScreen, ChartScan1)
{
    item("mnuChartScan")->trigger();
    scans::chtScan1& w = scans::chtScan1::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    w.Check15->setValue(1);
    script().answer(MsgAnswer::OK);
    // The progress window covers the buttons; the criteria's boxes stand beside it.
    QList<platform::CheckBox*> boxes;
    meanwhile([&] {
        const QRect progress = frame::TaskBox::instance().window()->frameGeometry();
        for (platform::CheckBox* box : w.widget()->findChildren<platform::CheckBox*>()) {
            const QPoint tick(8, box->height() / 2);
            if (!progress.contains(box->mapToGlobal(tick)) && boxes.size() < 3) {
                boxes << box;
                input->click(box, tick);
            }
        }
        clickTitle(QStringLiteral("&Chart Scans"));
        input->key(XK_c, true);
    });
    QMap<QString, int> ticks;
    for (platform::CheckBox* box : w.widget()->findChildren<platform::CheckBox*>()) {
        ticks.insert(box->objectName(), box->value());
    }
    w.Command1->press();
    afterTheJob();
    EXPECT_EQ(boxes.size(), 3);
    for (platform::CheckBox* box : boxes) {
        EXPECT_EQ(box->value(), ticks.value(box->objectName())) << box->objectName().toStdString();
    }
    EXPECT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(openMenu(), nullptr);
    w.unload();
}

// Chart Scan 2 greys the frame's menus.
TEST_F(JobsOnScreen, ChartScan2)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    script().answer(MsgAnswer::OK);
    meanwhile([&] {
        clickTitle(QStringLiteral("&File"));
        input->key(XK_t, true);
    });
    w.Command1->press();
    afterTheJob();
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(dialogLog().size(), 1u);
    w.unload();
}

// The name file and data file check greys its Check Entries and the menus.
TEST_F(JobsOnScreen, NameFileAndDataFileCheck)
{
    script().answer(MsgAnswer::OK, "This procedure checks");
    item("mnuChkNameData")->trigger();
    data::NameData& w = data::NameData::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    meanwhile([&] {
        input->click(w.Command4);
        clickTitle(QStringLiteral("&Tools"));
        input->key(XK_e, true);
    });
    w.Command4->press();
    afterTheJob();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(dialogLog().size(), 1u);
}

// The adjustment list's run greys its menus and its own MAKE ADJUSTMENTS: a click on that
// during a run never runs the list again.
TEST_F(JobsOnScreen, AdjustmentListRun)
{
    QStringList items;
    for (int i = 0; i < 40; ++i) {
        items << QStringLiteral("EN,QN%1,,,N,,,").arg(i, 3, 10, QLatin1Char('0'));
    }
    writeBytes(data + "Adjust.Lst", (items.join("\r\n") + "\r\n").toLatin1());
    item("mnuAdjExBtn")->trigger();
    adjust::AdjList& w = adjust::AdjList::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    int runs = 0;
    QAction* make = platform::findMenu(w, QStringLiteral("muAdj"));
    ASSERT_NE(make, nullptr);
    QObject::connect(make, &QAction::triggered, [&runs] { ++runs; });
    meanwhile([&] {
        clickTitle(make->text());
        input->key(XK_m, true);
    });
    make->trigger();
    afterTheJob();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(openMenu(), nullptr);
    w.ListChanged = false;
    w.AdjustmentsMade = true;
    w.unload();
}

// The chart lists' check shows its Cancel: a click on it during a list stops the check before
// the next list it comes to after letting the user's doing through.
TEST_F(JobsOnScreen, ChartListCheckStopsAtItsCancel)
{
    const QString folder = frame::folders().ChtDataPath;
    const QByteArray stale = staleListEntry();
    ASSERT_FALSE(stale.isEmpty());
    const QString lists = QStringLiteral("ABCDEFGHJK");
    for (QChar letter : lists) {
        writeBytes(folder + QStringLiteral("SubList%1.Dat").arg(letter), stale);
    }
    meanwhile([&] { input->click(frame::TaskBox::instance().Command1); });
    data::CheckSubLists();
    afterTheJob();
    EXPECT_TRUE(frame::TaskCancel());
    // A and B were checked (the first look at the user's doing comes after B), the rest not.
    for (QChar letter : lists) {
        SCOPED_TRACE(QString(letter).toStdString());
        EXPECT_EQ(readBytes(folder + QStringLiteral("SubList%1.Dat").arg(letter))[0] == 1,
                  letter == 'A' || letter == 'B');
    }
}

// A click on a row of the file list during Backup all files selects that row once the job has
// ended, its paths shown, where the row is still under the pointer; where the job scrolled the
// list to the last file copied, the click does nothing and the last file stays selected.
TEST_F(JobsOnScreen, BackupAllFilesRowClickedDuringTheJob)
{
    struct Case
    {
        const char* name;
        int moreFiles;
        bool scrolls;
    };
    for (const Case& c : {Case{"the list stays put", 0, false},
                          Case{"the list scrolls to its last file", 60, true}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.moreFiles; ++i) {
            writeBytes(data + QStringLiteral("QX%1.WDT").arg(i, 2, 10, QLatin1Char('0')), "x");
        }
        item("mnuBackupData")->trigger();
        maint::ChartBak& w = maint::ChartBak::instance();
        ASSERT_TRUE(w.isLoaded());
        testsupport::waitUntilOnScreen(w.window());
        platform::FileList& list = *w.File1;
        constexpr int Clicked = 3;
        ASSERT_GT(list.listCount(), Clicked);
        const QPoint at = list.visualItemRect(list.item(Clicked)).center();
        script().answer(MsgAnswer::OK, "From: \n");
        meanwhile([&] { input->click(list.viewport(), at); });
        w.Command3->press();
        afterTheJob();
        const int selected = c.scrolls ? list.listCount() - 1 : Clicked;
        EXPECT_EQ(list.listIndex(), selected);
        const QString name = list.list(selected);
        EXPECT_EQ(w.Label1->text(), frame::folders().CopyFromPath + name);
        EXPECT_EQ(w.Label2->text(), frame::folders().CopyToPath + name);
        w.Command1->press();
        EXPECT_FALSE(w.isLoaded());
    }
}

// A tick of "By closing price range" made during Chart Scan 2 is there once the scan's closing
// box has been answered.
TEST_F(JobsOnScreen, ChartScan2TickMadeDuringTheScanActsAfterItsClosingBox)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    ASSERT_EQ(w.Check1->text(), "By closing price range");
    ASSERT_EQ(w.Check1->value(), 0);
    scanWithRealClosingBox(*w.Command1, *w.Check1, QPoint(8, w.Check1->height() / 2));
    EXPECT_EQ(w.Check1->value(), 1);
    w.unload();
}

// A click into Chart Scan 3's Category box during the scan puts the typing there once the
// scan's closing box has been answered.
TEST_F(JobsOnScreen, ChartScan3ClickIntoTheCategoryBoxActsAfterItsClosingBox)
{
    item("mnuChtScan3")->trigger();
    scans::ChtScan3& w = scans::ChtScan3::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    w.Check3->setValue(1);
    w.Check5->setValue(1);
    ASSERT_NE(w.Text3->window()->focusWidget(), w.Text3);
    scanWithRealClosingBox(*w.Command1, *w.Text3, w.Text3->rect().center());
    EXPECT_EQ(w.Text3->window()->focusWidget(), w.Text3);
    w.unload();
}

// A click into one of Chart Scan 2's boxes during the scan, then a key: once the scan's closing
// box has been answered, the box has the key, once.
TEST_F(JobsOnScreen, ChartScan2KeyTypedAfterAClickIntoABoxLandsInThatBox)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    for (platform::TextBox* box : {w.Text3.data(), w.Text4.data()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        ASSERT_FALSE(before.contains('7'));
        w.Command1->setFocus();
        meanwhile([&] {
            const QRect progress = frame::TaskBox::instance().window()->frameGeometry();
            EXPECT_FALSE(progress.contains(box->mapToGlobal(box->rect().center())));
            input->click(box);
            input->key(XK_7);
        });
        script().setActive(false);
        {
            testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
            w.Command1->press();
            EXPECT_TRUE(ok.answered());
        }
        script().setActive(true);
        afterTheJob();
        EXPECT_EQ(box->window()->focusWidget(), box);
        EXPECT_EQ(box->text().count('7'), 1) << box->text().toStdString();
        box->setText(before);
    }
    w.unload();
}

// A second click on Scan Charts during Chart Scan 2, then a tick of "By closing price range":
// a second scan runs once the first one's closing box has been answered, and once its own
// closing box has been answered the box is ticked.
TEST_F(JobsOnScreen, ChartScan2InputBehindAClickThatStartsASecondScanActsAfterIt)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    ASSERT_EQ(w.Check1->value(), 0);
    const QPoint tick(8, w.Check1->height() / 2);
    meanwhile([&] {
        const QRect progress = frame::TaskBox::instance().window()->frameGeometry();
        EXPECT_FALSE(progress.contains(w.Command1->mapToGlobal(w.Command1->rect().center())));
        EXPECT_FALSE(progress.contains(w.Check1->mapToGlobal(tick)));
        input->click(w.Command1);
        input->click(w.Check1, tick);
    });
    dialogLog().clear();
    script().setActive(false);
    {
        testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
        w.Command1->press();
        EXPECT_TRUE(ok.answered());
    }
    EXPECT_EQ(w.Check1->value(), 0);
    {
        testsupport::AnswerNextBox ok(*input, QMessageBox::Ok);
        afterTheJob();
        EXPECT_TRUE(ok.answered()) << "no second scan";
    }
    script().setActive(true);
    EXPECT_EQ(dialogLog().size(), 2u) << "one closing box a scan";
    EXPECT_EQ(w.Check1->value(), 1);
    w.unload();
}

// Chart Scan 2 with the user's input made in the scan's last moment, as its progress window goes
// or as its closing box comes before it is painted: once the box has been answered, a key typed
// after a click into the "% +/-" box is in that box, once; a click on Scan Charts scans again; a
// click on Close, or on the window's close box, closes the window.
TEST_F(JobsOnScreen, ChartScan2InputMadeAsTheScanEndsActsOnceItsClosingBoxIsAnswered)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    for (const JobsEnd& end : EndsOfAScan) {
        SCOPED_TRACE(end.name);
        {
            SCOPED_TRACE("a key after a click into a box");
            ASSERT_TRUE(openChartScan2());
            ASSERT_EQ(w.Label7->text(), "% +/-");
            w.Text4->setText(QStringLiteral("10"));
            w.Command1->setFocus();
            runWithInputAtItsEnd(*w.Command1, end, [&] {
                clickUncovered(*w.Text4);
                input->key(XK_5);
            });
            EXPECT_EQ(w.Text4->window()->focusWidget(), w.Text4);
            EXPECT_EQ(w.Text4->text(), "105");
        }
        {
            SCOPED_TRACE("a click on Scan Charts");
            runWithInputAtItsEnd(
                *w.Command1, end, [&] { clickUncovered(*w.Command1); }, 2);
            EXPECT_TRUE(w.isLoaded());
        }
        {
            SCOPED_TRACE("a click on Close");
            runWithInputAtItsEnd(*w.Command1, end, [&] { clickUncovered(*w.Command2); });
            EXPECT_FALSE(w.isLoaded());
        }
        {
            SCOPED_TRACE("a click on the window's close box");
            ASSERT_TRUE(openChartScan2());
            auto* sub = qobject_cast<QMdiSubWindow*>(w.window());
            ASSERT_NE(sub, nullptr);
            runWithInputAtItsEnd(*w.Command1, end, [&] { clickUncovered(*sub, closeBox(sub)); });
            EXPECT_FALSE(w.isLoaded());
        }
    }
}

// Chart Scan 3: a key typed after a click into the Category box in the scan's last moment is in
// that box once the closing box has been answered.
TEST_F(JobsOnScreen, ChartScan3KeyTypedAsTheScanEndsLandsInTheCategoryBox)
{
    item("mnuChtScan3")->trigger();
    scans::ChtScan3& w = scans::ChtScan3::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    w.Check3->setValue(1);
    w.Check5->setValue(1);
    for (const JobsEnd& end : EndsOfAScan) {
        SCOPED_TRACE(end.name);
        w.Text3->setText(QString());
        w.Command1->setFocus();
        runWithInputAtItsEnd(*w.Command1, end, [&] {
            clickUncovered(*w.Text3);
            input->key(XK_5);
        });
        EXPECT_EQ(w.Text3->window()->focusWidget(), w.Text3);
        EXPECT_EQ(w.Text3->text(), "5");
    }
    w.unload();
}

// Chart Scan 1 greys its whole window while it scans: a click on one of its tick boxes made in
// the scan's last moment does nothing, though the window is enabled again by the time the click
// is read.
TEST_F(JobsOnScreen, ChartScan1ClickOnAGreyedBoxAsTheScanEndsDoesNothing)
{
    item("mnuChartScan")->trigger();
    scans::chtScan1& w = scans::chtScan1::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    w.Check15->setValue(1);
    for (const JobsEnd& end : EndsOfAScan) {
        SCOPED_TRACE(end.name);
        platform::CheckBox* box = nullptr;
        for (platform::CheckBox* b : w.widget()->findChildren<platform::CheckBox*>()) {
            if (!box && b != w.Check15 && b->value() == 0) {
                box = b;
            }
        }
        ASSERT_NE(box, nullptr);
        runWithInputAtItsEnd(*w.Command1, end,
                             [&] { clickUncovered(*box, QPoint(8, box->height() / 2)); });
        EXPECT_EQ(box->value(), 0) << box->objectName().toStdString();
    }
    w.unload();
}

// Backup all files shows no box at its end: a click on its greyed Close made as the job gives its
// buttons back, before the window shows them back, does nothing.
TEST_F(JobsOnScreen, BackupAllFilesClickOnTheGreyedCloseAsTheJobEndsDoesNothing)
{
    item("mnuBackupData")->trigger();
    maint::ChartBak& w = maint::ChartBak::instance();
    ASSERT_TRUE(w.isLoaded());
    testsupport::waitUntilOnScreen(w.window());
    QWidget* window = w.window();
    const OnceAt::Moment captionBack = [window](QObject* receiver, QEvent* e) {
        return e->type() == QEvent::WindowTitleChange && receiver == window &&
               window->windowTitle().contains(QStringLiteral("BACKUP"));
    };
    script().answer(MsgAnswer::OK, "From: \n");
    OnceAt at(captionBack, [&] {
        EXPECT_TRUE(w.Command1->isEnabled()) << "given back before the caption";
        input->click(w.Command1);
        input->taken();
    });
    w.Command3->press();
    EXPECT_TRUE(at.happened());
    handOn();
    ASSERT_TRUE(w.isLoaded()) << "closed by the click on its greyed Close";
    w.Command1->press();
    EXPECT_FALSE(w.isLoaded());
}

// The frame's close (Alt+F4, the window manager's close box) asked for in Chart Scan 2's last
// moment waits through the scan's closing box, and the program ends once it has been answered:
// asked for as the progress window goes, the request comes before the box; as the box comes, it
// comes once the box has been painted, and the time the window manager stamped on it tells.
TEST_F(JobsOnScreen, FramesCloseAskedForAsTheProgressWindowGoesEndsTheProgramAfterTheClosingBox)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    runWithInputAtItsEnd(*w.Command1, EndsOfAScan[0], [&] { input->askToClose(main().window()); });
    EXPECT_FALSE(main().isLoaded());
    EXPECT_EQ(exits, 1);
}

TEST_F(JobsOnScreen, FramesCloseAskedForAsTheClosingBoxComesEndsTheProgramAfterIt)
{
    scans::ChtScan2& w = scans::ChtScan2::instance();
    ASSERT_TRUE(openChartScan2());
    runWithInputAtItsEnd(*w.Command1, EndsOfAScan[1], [&] { input->askToClose(main().window()); });
    EXPECT_FALSE(main().isLoaded());
    EXPECT_EQ(exits, 1);
}

namespace {

// Sixty shares, QL00 to QL59, that Chart Scans 2 and 3 both list: sixty days of a steady climb,
// then a fall of more than half; and chart list A holding them all.
void writeSixtyListedShares()
{
    const QString folder = frame::folders().ChtDataPath;
    std::vector<data::NameRecord> names;
    QByteArray listA;
    for (int i = 0; i < 60; ++i) {
        data::NameRecord name;
        name.Code = QStringLiteral("QL%1").arg(i, 2, 10, QLatin1Char('0'));
        name.Name = QStringLiteral("INVENTED HOLDINGS");
        name.RecordType = 4;
        name.Category = 1;
        name.IndustryClass = QStringLiteral("101");
        names.push_back(name);
        listA += data::ChartListRecord{qint16(i + 1), name.Code}.encode();
        std::vector<data::PriceRecord> prices;
        const QDate first(2024, 4, 1);
        for (int day = 0; day <= 60; ++day) {
            data::PriceRecord r;
            r.TradeDate = first.addDays(day).toString(QStringLiteral("yyyyMMdd"));
            r.Close = r.Open = day < 60 ? float(1.0 + 0.02 * day) : 0.90f;
            r.High = r.Close + 0.02f;
            r.Low = r.Close - 0.02f;
            r.Volume = 1000;
            prices.push_back(r);
        }
        data::rewriteRecords(folder + name.Code + QStringLiteral(".WDT"), prices);
    }
    data::rewriteRecords(folder + data::NamesFileName, names);
    testutil::writeBytes(folder + QStringLiteral("SubListA.Dat"), listA);
}

// Where in the viewport of `list` a click on a row near its text's start is not covered by the
// progress window, which stands over most of the scans' lists: the third such row shown, from
// the first; none where there is none.
std::optional<QPoint> uncoveredShownRow(platform::ListBox& list)
{
    const QWidget* progress = frame::TaskBox::instance().window();
    int found = 0;
    for (int row = list.topIndex(); row < list.listCount(); ++row) {
        const QRect rect = list.visualItemRect(list.item(row));
        if (rect.top() > list.viewport()->rect().bottom()) {
            break;
        }
        if (!list.viewport()->rect().contains(rect)) {
            continue;
        }
        const QPoint at(rect.left() + 12, rect.center().y());
        const QPoint global = list.viewport()->mapToGlobal(at);
        if ((!progress || !progress->isVisible() || !progress->frameGeometry().contains(global)) &&
            ++found == 3) {
            return at;
        }
    }
    return std::nullopt;
}

// The window of a list scan opened from the frame's menu `menu`, with its criterion `criterion`
// alone ticked; its list of matches.
template <typename Window>
platform::ListBox* openListScan(QAction* menu, QPointer<platform::CheckBox> Window::*criterion)
{
    menu->trigger();
    Window& w = Window::instance();
    testsupport::waitUntilOnScreen(w.window());
    for (platform::CheckBox* box : w.widget()->template findChildren<platform::CheckBox*>()) {
        box->setValue(box == w.*criterion ? 1 : 0);
    }
    return w.List1.data();
}

// Scans, its closing box answered.
template <typename Window> void runListScan()
{
    script().answer(MsgAnswer::OK);
    Window::instance().Command1->press();
}

} // namespace

// A click on a row of the list a job moves on as it goes (the matches of Chart Scans 2 and 3
// scrolled to the newest, the file list of Backup all files following the file being copied):
// made at one of the job's paints, or after its last paint once the job has moved the list on,
// it is aimed at the row the screen showed under the pointer, which the job has moved away by its
// end; once the job has ended it chooses no row, and the list keeps what the job left chosen.
TEST_F(JobsOnScreen, AClickOnARowOfAListTheJobMovesChoosesNoRowTheJobPutThere)
{
    writeSixtyListedShares();
    struct Job
    {
        const char* name;
        // Opens the job's window from its menu; its list.
        std::function<platform::ListBox*()> open;
        // Starts the job and answers its boxes.
        std::function<void()> run;
        // The row the job leaves chosen.
        std::function<int(const platform::ListBox&)> chosenByTheJob;
        std::function<void()> close;
        // The reading of the paint clock at which the user acts at one of the job's paints, its
        // list well filled; after the job's last paint, as many readings later again, the job
        // having gone on through several units of work since.
        int paintedReads;
        int unpaintedReads;
    };
    const auto none = [](const platform::ListBox&) { return -1; };
    const Job jobs[] = {
        {"Chart Scan 2",
         [this] { return openListScan(item("mnuChartScan2"), &scans::ChtScan2::Check3); },
         &runListScan<scans::ChtScan2>, none, [] { scans::ChtScan2::instance().unload(); }, 80, 24},
        {"Chart Scan 3",
         [this] { return openListScan(item("mnuChtScan3"), &scans::ChtScan3::Check5); },
         &runListScan<scans::ChtScan3>, none, [] { scans::ChtScan3::instance().unload(); }, 80, 24},
        {"Backup all files",
         [this] {
             item("mnuBackupData")->trigger();
             testsupport::waitUntilOnScreen(maint::ChartBak::instance().window());
             return static_cast<platform::ListBox*>(maint::ChartBak::instance().File1.data());
         },
         [] {
             script().answer(MsgAnswer::OK, "From: \n");
             maint::ChartBak::instance().Command3->press();
         },
         [](const platform::ListBox& list) { return list.listCount() - 1; },
         [] { maint::ChartBak::instance().Command1->press(); }, 40, 12},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        for (const bool afterItsLastPaint : {false, true}) {
            SCOPED_TRACE(afterItsLastPaint ? "after the job's last paint, the list moved since"
                                           : "at one of the job's paints");
            platform::ListBox* list = job.open();
            ASSERT_NE(list, nullptr);
            QPoint at;
            QString shown;
            const auto clickARow = [&] {
                const std::optional<QPoint> uncovered = uncoveredShownRow(*list);
                ASSERT_TRUE(uncovered) << "no row shown uncovered";
                at = *uncovered;
                shown = list->list(list->indexAt(at).row());
                input->click(list->viewport(), at);
            };
            if (afterItsLastPaint) {
                atPaintClockReading(job.paintedReads + job.unpaintedReads, job.paintedReads, false,
                                    clickARow);
            } else {
                atPaintClockReading(job.paintedReads, std::numeric_limits<int>::max(), true,
                                    clickARow);
            }
            job.run();
            afterTheJob();
            const QModelIndex now = list->indexAt(at);
            ASSERT_TRUE(now.isValid());
            ASSERT_NE(list->list(now.row()), shown) << "the job did not move the list";
            EXPECT_EQ(list->listIndex(), job.chosenByTheJob(*list))
                << "chose " << list->text().toStdString() << ", shown was " << shown.toStdString();
            EXPECT_FALSE(list->selected(now.row())) << list->list(now.row()).toStdString();
            job.close();
        }
    }
}

// A click on a row of a list that a Move of Chart List Utilities changes, made while the move
// goes on (the list on the screen as it was before the move): once the move is done it chooses
// the row the screen showed under the pointer where that row stands there still, and none where
// the move put another row there.
TEST_F(JobsOnScreen, AClickOnARowDuringAMoveOfChartListUtilitiesChoosesTheRowShownOrNone)
{
    struct Case
    {
        const char* name;
        // The rows moved out of list A, the row clicked, and what is chosen after.
        int firstMoved;
        int clicked;
        QString chosen;
    };
    const Case cases[] = {
        {"a row above the rows moved", 20, 2, QStringLiteral("QL02")},
        {"a row below the rows moved", 0, 12, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSixtyListedShares();
        item("mnuListsUte")->trigger();
        data::SubList2& w = data::SubList2::instance();
        ASSERT_TRUE(w.isLoaded());
        w.Combo1[1]->setListIndex(1);
        testsupport::waitUntilOnScreen(w.window());
        platform::ListBox& listA = *w.List1[0];
        ASSERT_EQ(listA.listCount(), 60);
        listA.setTopIndex(0);
        for (int row = c.firstMoved; row < c.firstMoved + 10; ++row) {
            listA.setSelected(row, true);
        }
        platform::doEvents();
        const QPoint at = listA.visualItemRect(listA.item(c.clicked)).center();
        bool clicked = false;
        const QMetaObject::Connection during =
            QObject::connect(listA.model(), &QAbstractItemModel::rowsInserted, [&] {
                if (!clicked) {
                    clicked = true;
                    input->click(listA.viewport(), at);
                    input->taken();
                }
            });
        w.Command1[0]->press();
        QObject::disconnect(during);
        ASSERT_TRUE(clicked) << "the move changed nothing";
        input->handled();
        EXPECT_EQ(listA.listCount(), 50);
        EXPECT_EQ(listA.listIndex() < 0 ? QString() : listA.text(), c.chosen);
        EXPECT_EQ(listA.selCount(), c.chosen.isEmpty() ? 0 : 1);
        script().answer(MsgAnswer::No);
        script().answer(MsgAnswer::No);
        w.unload();
    }
}
