/*
 * Implements NameData's check. Command4 runs CheckNamesAgainstDataFiles, which walks the name file
 * record by record and then walks the names of the price files in the folder. Progress is shown in
 * the shared TaskBox and painted through one RepaintPacer, because the check keeps events from
 * running. Each question goes through the YesToAll dialog. Phase 1 only writes a mark into each
 * entry to be removed and keeps its previous mark; if the run stops before the sorted rewrite,
 * those previous marks are written back. Every ending, normal, cancelled or failed, re-enables the
 * main menus and unloads the window.
 */
#include "dataeditors/namecheckwindow.h"

#include "data/current.h"
#include "data/namecheck.h"
#include "data/records.h"
#include "data/sublists.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/taskbox.h"
#include "frame/yestoall.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFrame>
#include <QSet>

#include <optional>
#include <utility>
#include <vector>

namespace data {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Name File - Data Files Check");
const QString CrLf = QStringLiteral("\r\n");
const QString Checking = QStringLiteral("Checking");
// This is the Mark value written into a name entry that the user chose to remove.
constexpr qint16 RemoveMark = 1;

// Builds a plain sunken frame used for the box and the separator lines. The frame is a child of
// parent, which owns it.
QFrame* decoration(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Shows the progress window with `text` as its task, and `caption` when given, and paints it
// once it is on the screen: the check holds the program's events back until it has ended, so
// the window would stay an empty frame.
void showTask(RepaintPacer& pacer, const QString& text, const QString& caption = QString())
{
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    // No bar is shown during the check; progress is told by the code placed in Label3.
    box.ProgressBar1->setVisible(false);
    box.show();
    box.Label1->setText(text);
    if (!caption.isEmpty()) {
        box.setCaption(caption);
    }
    box.Label2->setVisible(true);
    box.Label3->setVisible(true);
    pacer.paintShown(box.window());
}

// Shows the code the check has come to, painted at the screen's pace.
void showTaskCode(RepaintPacer& pacer, const QString& code)
{
    frame::TaskBox& box = frame::TaskBox::instance();
    // The box can be closed between phases, so its label is touched only while it is loaded. The
    // pacer still steps, so painting goes on.
    if (box.isLoaded()) {
        box.Label3->setText(code);
    }
    pacer.step();
}

void closeTask()
{
    frame::TaskBox& box = frame::TaskBox::instance();
    if (box.isLoaded()) {
        box.unload();
    }
}

// Asks with the four-answer question and gives the button pressed.
qint16 ask(const QString& question, const QString& heading)
{
    frame::YesToAll& dialog = frame::YesToAll::instance();
    dialog.load();
    dialog.Label1->setText(question);
    dialog.Label2->setText(heading);
    dialog.showModal();
    // Pending events are run after the modal dialog returns, before its answer is read from
    // frame::YesToAllAnswer.
    doEvents();
    return frame::YesToAllAnswer();
}

// Why the check stopped before its end.
enum class Stop { Cancelled, Failed };

} // namespace

NameData::NameData() : Form(QStringLiteral("NameData"), Kind::MdiChild) {}

NameData& NameData::instance()
{
    return formInstance<NameData>();
}

void NameData::build()
{
    setCaption(WindowTitle);
    // Form sizes are in form units. The raw QFrames below have no place(), so their geometry is
    // converted with pixelsX and pixelsY.
    move(0, 0, 6480, 3720);
    setFixedBorder(true);
    QWidget* w = widget();

    Shape1 = decoration(w, "Shape1", QFrame::Box);
    Shape1->setGeometry(pixelsX(240), pixelsY(240), pixelsX(5880), pixelsY(1920));
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Name File entry exists but NO Data file"));
    // Both headings start greyed. Each is enabled only while an item of its phase is being asked
    // about.
    Label2->setEnabled(false);
    Label2->place(480, 420, 5400, 285);
    Line1 = decoration(w, "Line1", QFrame::HLine);
    Line1->setGeometry(pixelsX(480), pixelsY(780), pixelsX(5400), pixelsY(60));
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Data file exists but NO Name File entry : "));
    Label1->setEnabled(false);
    Label1->place(480, 960, 5400, 285);
    Line2 = decoration(w, "Line2", QFrame::HLine);
    Line2->setGeometry(pixelsX(480), pixelsY(1320), pixelsX(5400), pixelsY(60));
    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->place(480, 1560, 5400, 315);

    Command4 = new CommandButton(w, QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Check Entries"));
    Command4->place(1080, 2520, 1815, 420);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Close"));
    Command1->place(3585, 2520, 1815, 420);

    Command4->onClick = [this] { Command4_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void NameData::Form_Load()
{
    // Loading keeps the size set in build and only puts the window at the frame's top-left.
    move(0, 0);
}

void NameData::Command4_Click()
{
    CheckNamesAgainstDataFiles();
}

void NameData::Command1_Click()
{
    // The frame's menus are turned back on whenever this window closes through Close, which the
    // check also presses at its end.
    unload();
    frame::EnableMainMenus();
}

void NameData::CheckNamesAgainstDataFiles()
{
    CurrentRecords& cur = current();
    const QString folder = frame::folders().ChtDataPath;
    const QString namesPath = joinPath(folder, NamesFileName);

    setScreenMousePointer(PointerHourglass);
    // The button and the main menus stay greyed for the whole run, because the questions let
    // events through and a click could otherwise start a second check inside the first.
    Command4->setEnabled(false);
    frame::DisableMainMenus();
    // The progress window and this window's labels are painted as the check goes, at the
    // screen's pace.
    RepaintPacer pacer;
    showTask(pacer, QStringLiteral("Checking Files - WAIT"));

    // removeAll and addAll remember a "Yes to All" answer for the rest of their own phase only.
    // nameFileChanged tells whether phase 1 marked anything, and so whether the rewrite is needed.
    bool removeAll = false;
    bool addAll = false;
    bool nameFileChanged = false;
    // The entries marked for removal in this run, with the mark each had before.
    std::vector<std::pair<qint32, qint16>> marked;
    QStringList unusable;

    // Puts back the marks this run wrote, so an abandoned check removes nothing later.
    auto unmark = [&] {
        // Nothing was marked, so the name file is not opened at all.
        if (marked.empty()) {
            return;
        }
        // A failure here is reported but not rethrown. unmark runs on the way out of a stop, which
        // has already shown its own message.
        try {
            NameFile names = NameFile::open(namesPath, RecordFile::Existing);
            for (const auto& [recordNo, mark] : marked) {
                NameRecord record = names.get(recordNo);
                record.Mark = mark;
                names.put(recordNo, record);
            }
        } catch (const RuntimeError& e) {
            msgBox(QStringLiteral("The entries marked for removal could not be restored in %1.\n%2")
                       .arg(resolveCase(namesPath), e.description()),
                   MsgButtons::OK, WindowTitle);
        }
        // marked is cleared so that a second call writes nothing.
        marked.clear();
    };

    std::optional<Stop> stop;
    try {
        // Phase 1: name entries without a price file.
        {
            // The handle is scoped to phase 1, so its lifetime ends before the rewrite below.
            NameFile names = NameFile::open(namesPath, RecordFile::CreateIfMissing);
            cur.NameRecCount = names.count();
            // Records are numbered from 1. The loop ends early once stop is set.
            for (qint32 i = 1; i <= cur.NameRecCount && !stop; ++i) {
                // Each record is loaded into current().NameRec, and the marked copy is written
                // back from there.
                cur.NameRec = names.get(i);
                showTaskCode(pacer, cur.NameRec.Code);
                const QString code = Trim(cur.NameRec.Code);
                cur.CurDataFile = priceFileBaseName(code);
                // An empty optional means no price file name could be formed from the code. Such
                // an entry is treated like one whose file is missing and is offered for removal.
                const std::optional<QString> priceFile = priceFileName(folder, code);
                if (priceFile && frame::FileExists(*priceFile)) {
                    continue;
                }
                Label2->setEnabled(true);
                Label3->setText(code);
                pacer.step();
                // The answer starts as Yes to All, so once removeAll is set every later entry is
                // marked without a question.
                qint16 answer = frame::AnswerYesToAll;
                if (!removeAll) {
                    answer = ask(QStringLiteral("Name File Entry exists for ") + code +
                                     QStringLiteral(" but NO Data file.") + CrLf + CrLf +
                                     QStringLiteral("Remove entry ?"),
                                 QStringLiteral("No Data File"));
                    if (answer == frame::AnswerCancel) {
                        stop = Stop::Cancelled;
                        break;
                    }
                    // Only Yes to All sets this flag; a plain Yes leaves the later entries to be
                    // asked about.
                    removeAll = answer == frame::AnswerYesToAll;
                }
                if (answer != frame::AnswerNo) {
                    nameFileChanged = true;
                    // The previous mark is kept before it is overwritten, so unmark can put it
                    // back. For example, record 7 with Mark 0 stores (7, 0).
                    marked.emplace_back(i, cur.NameRec.Mark);
                    cur.NameRec.Mark = RemoveMark;
                    names.put(i, cur.NameRec);
                }
                Label2->setEnabled(false);
                Label3->setText(Checking);
                pacer.step();
            }
        }
        // A cancel or failure in phase 1 skips the rewrite, and the marks are then undone at the
        // end.
        if (!stop && nameFileChanged) {
            closeTask();
            showTask(pacer, QStringLiteral("NOW SORTING NAME FILE  -  WAIT"),
                     QStringLiteral("NAME FILE SORT"));
            rewriteNameFileSorted(folder);
            // After the rewrite the stored record numbers no longer point at the marked entries.
            // Clearing marked keeps a later stop from writing old marks into other records.
            marked.clear(); // the marked entries are gone
            closeTask();
            // The record numbers the chart lists carry have changed with the sort.
            CheckSubLists();
        }

        // Phase 2: price files without a name entry.
        if (!stop) {
            showTask(pacer, QStringLiteral("Checking Data Files - WAIT"));
            // The file is opened again after the possible rewrite, so the count and the records
            // are those of the current file.
            NameFile names = NameFile::open(namesPath, RecordFile::CreateIfMissing);
            cur.NameRecCount = names.count();
            QSet<QString> codes;
            // Codes are compared trimmed and upper-cased, so an entry "abc " matches a file whose
            // stem trims and upper-cases to "ABC".
            for (const NameRecord& record : names.readAll()) {
                codes.insert(UCase(Trim(record.Code)));
            }
            const QStringList files = priceFileNames(folder);
            // With no price files at all, completion is reported here and the loop below does
            // nothing.
            if (files.isEmpty()) {
                msgBox(QStringLiteral(" Checking complete "), MsgButtons::OK,
                       QStringLiteral("MERU "));
            }
            for (qsizetype n = 0; n < files.size() && !stop; ++n) {
                cur.CurCode = files[n];
                // The stem is the file name less as many characters as PriceFileExtension has. For
                // example, an 8-character name with a 4-character extension leaves its first 4
                // characters.
                const QString stem = files[n].left(files[n].size() - PriceFileExtension.size());
                const QString code = Trim(stem);
                if (n > 0) {
                    showTaskCode(pacer, code);
                }
                if (codes.contains(UCase(code))) {
                    continue;
                }
                // A name that cannot be a code would never match the entry added for it.
                if (!isAddableCode(stem)) {
                    unusable.append(files[n]);
                    continue;
                }
                Label1->setEnabled(true);
                Label3->setText(code);
                pacer.step();
                qint16 answer = frame::AnswerYesToAll;
                if (!addAll) {
                    answer = ask(QStringLiteral("Data file exists for ") + code +
                                     QStringLiteral(" but NO Name file entry.") + CrLf + CrLf +
                                     QStringLiteral("Add entry ?"),
                                 QStringLiteral("No Name File Entry"));
                    if (answer == frame::AnswerCancel) {
                        stop = Stop::Cancelled;
                        break;
                    }
                    addAll = answer == frame::AnswerYesToAll;
                }
                if (answer != frame::AnswerNo) {
                    // The count is read again before each append, because every addition grows the
                    // file. The new entry goes one past the last record; for example, after 120
                    // records it is written as record 121.
                    cur.NameRecCount = names.count();
                    cur.NameRec = newNameEntry(code);
                    names.put(cur.NameRecCount + 1, cur.NameRec);
                    cur.NameRecCount = names.count();
                    // Adding the new code to the set means a later file whose stem gives the same
                    // code is skipped.
                    codes.insert(UCase(Trim(cur.NameRec.Code)));
                }
                Label1->setEnabled(false);
                Label2->setEnabled(false);
                Label3->setText(Checking);
                pacer.step();
            }
            if (!stop) {
                // CurCode is cleared only when the phase finished; after a cancel it still holds
                // the file that was asked about.
                cur.CurCode.clear();
            }
        }
    } catch (const RuntimeError& e) {
        // A RuntimeError from either phase, the rewrite or CheckSubLists counts as a stop, just
        // like Cancel. Its message is shown here, and the ending below undoes any marks still
        // pending.
        stop = Stop::Failed;
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
    }
    // What the user did up to here is judged against the menus and the button still greyed.
    pacer.paintNow();

    // A stopped check undoes pending marks, puts the frame back and closes the window, without
    // showing the list of unusable files.
    if (stop) {
        unmark();
        frame::EnableMainMenus();
        setScreenMousePointer(PointerDefault);
        closeTask();
        unload();
        return;
    }
    setScreenMousePointer(PointerDefault);
    if (!unusable.isEmpty()) {
        msgBox(QStringLiteral("These data files are not named by a code of up to 6 letters or "
                              "digits and were not added to the Name File:") +
                   CrLf + CrLf + unusable.join(CrLf),
               MsgButtons::OK, WindowTitle);
    }
    frame::EnableMainMenus();
    closeTask();
    // Pressing Close runs Command1_Click, which unloads the window and enables the menus once
    // more.
    Command1->press();
}

} // namespace data
