/*
 * Builds the duplicate-removal window. Form_Load fills the combo with the data-type folders that
 * frame::readChtPaths loads and selects the row for the stored selector. Proceed checks the chosen
 * or typed folder for a name file, makes it current, and walks every security's price file with
 * forEachPriceFile. For each file it advances the progress bar and calls removeDuplicateDates on
 * the path. Between files it yields to the event loop, and it ends quietly if the window has been
 * closed.
 */
#include "maint/remdupst.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "maint/duplicatedates.h"
#include "maint/filejobs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace maint {

using namespace platform;

namespace {

const QString Title = QStringLiteral("Remove Duplicate Dates");

// The window was closed while the run let events through: the run ends there.
struct WindowClosed
{
};

} // namespace

RemDupST::RemDupST() : Form(QStringLiteral("RemDupST"), Kind::MdiChild) {}

RemDupST& RemDupST::instance()
{
    return formInstance<RemDupST>();
}

void RemDupST::build()
{
    setCaption(QStringLiteral("MERU Charting 8 Maintenance"));
    move(0, 0, 6600, 3960);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("This function removes duplicate data "));
    Label1->place(240, 120, 6000, 285);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Select the path to check for duplicate data"));
    Label2->place(240, 600, 6000, 285);
    Combo1 = new ComboBox(w, QStringLiteral("Combo1"), ComboBox::DropDownCombo);
    Combo1->place(240, 900, 6000, 315);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->place(240, 1500, 6000, 285);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(240, 1920, 6000, 255);
    // The bar is hidden until a run starts and is hidden again when the run ends or fails.
    ProgressBar1->setVisible(false);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Proceed"));
    Command1->place(1320, 2700, 1560, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3480, 2700, 1560, 420);

    // Picking a row clears the status text left by the last run.
    Combo1->onClick = [this] { Combo1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void RemDupST::Form_Load()
{
    move(0, 0);
    const std::optional<QString> selector = frame::readChtPaths();
    const frame::Folders& f = frame::folders();
    // Without a selector, or with a blank first data-type folder, the combo stays empty and a
    // folder must be typed.
    if (selector && !Trim(f.dataTypePaths[0]).isEmpty()) {
        for (const QString& folder : f.dataTypePaths) {
            // Rows follow the order of dataTypePaths, blank entries included, so a row index from
            // selectorRow can be set directly.
            Combo1->addItem(Trim(folder));
        }
        // A blank selector picks the first row. A selector with no matching row leaves the
        // selection as it is.
        if (Trim(*selector).isEmpty()) {
            Combo1->setListIndex(0);
        } else if (const std::optional<int> row = frame::selectorRow(*selector)) {
            Combo1->setListIndex(*row);
        }
    }
    frame::DisableMainMenus();
}

void RemDupST::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The menus come back as soon as a close is asked for; this handler never sets cancel.
    frame::EnableMainMenus();
}

void RemDupST::Combo1_Click()
{
    Label3->setText(QString());
    Label3->refresh();
}

void RemDupST::Command1_Click()
{
    // The guard is static, so it is shared by every call. A second click arriving through doEvents
    // during a run returns at once.
    static ReentryGuard running;
    ReentryGuard::Scope scope(running);
    if (!scope) {
        return;
    }
    const QString typed = Trim(Combo1->text());
    // An empty folder returns with no message.
    if (typed.isEmpty()) {
        setScreenMousePointer(PointerDefault);
        return;
    }
    // Only a folder holding a name file becomes the current data folder.
    const std::optional<QString> folder = existingDataFolder(typed);
    if (!folder) {
        msgBox(QStringLiteral("There is no name file in ") + typed, MsgButtons::OK, Title);
        return;
    }
    frame::folders().ChtDataPath = *folder;
    // The hourglass and the progress bar appear only after the folder has passed the check.
    setScreenMousePointer(PointerHourglass);
    ProgressBar1->setVisible(true);
    data::CurrentRecords& cur = data::current();
    try {
        forEachPriceFile(
            *folder,
            [&](qint32 recordNo, qint32 count, const data::NameRecord& record) {
                cur.NameRecCount = count;
                cur.NameRec = record;
                // The range is set at the first record, once the count is known. The maximum is at
                // least 2, so the range never collapses to a single value.
                if (recordNo == 1) {
                    ProgressBar1->setMin(1);
                    ProgressBar1->setMax(count <= 2 ? 2 : count);
                }
                Label3->setText(record.Code);
                Label3->refresh();
                // The bar's value is the record number, counting from 1.
                ProgressBar1->setValue(recordNo);
                cur.CurDataFile = *folder + Trim(record.Code) + QStringLiteral(".wdt");
            },
            [&](const data::NameRecord& record, const QString& path) {
                Label3->setText(Trim(record.Code) + QStringLiteral("      Removing Duplicates "));
                Label3->refresh();
                removeDuplicateDates(path);
                // Yielding lets the window repaint and lets Close work during the run. If Close
                // unloaded the window, throwing WindowClosed leaves forEachPriceFile at once.
                doEvents();
                if (!isLoaded()) {
                    throw WindowClosed();
                }
            });
    } catch (const WindowClosed&) {
        // After a close nothing more is shown, and the unloaded window's controls are not touched.
        setScreenMousePointer(PointerDefault);
        return;
    } catch (const FileJobError& e) {
        // On a failure the remaining files are left as they are; files already done keep their
        // changes.
        ProgressBar1->setVisible(false);
        setScreenMousePointer(PointerDefault);
        msgBox(fileFailureText(e), MsgButtons::OK, Title);
        return;
    }
    Label3->setText(QStringLiteral("COMPLETED "));
    Label3->refresh();
    ProgressBar1->setVisible(false);
    setScreenMousePointer(PointerDefault);
    Command2->setFocus();
}

void RemDupST::Command2_Click()
{
    unload();
}

} // namespace maint
