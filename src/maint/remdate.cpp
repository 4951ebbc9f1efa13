/*
 * Builds the remove-date window and runs the removal when Remove Date is clicked. Command1_Click
 * checks its inputs in order: a folder was typed, a date was typed, the date yields a key, and the
 * folder holds a name file. Only after all four pass does it make the folder current and walk
 * every security's price file with forEachPriceFile. During the walk it shows progress in Label1
 * and calls removeDate on each path. The option buttons choose between removing the latest record
 * of that date or every one.
 */
#include "maint/remdate.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "maint/filejobs.h"
#include "maint/removedate.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace maint {

using namespace platform;

namespace {

const QString Title = QStringLiteral("Remove Selected Data");

} // namespace

RemDate::RemDate() : Form(QStringLiteral("RemDate"), Kind::MdiChild) {}

RemDate& RemDate::instance()
{
    return formInstance<RemDate>();
}

void RemDate::build()
{
    setCaption(QStringLiteral("Remove Specific Date"));
    move(0, 0, 6960, 5040);
    setFixedBorder(true);
    QWidget* w = widget();

    platform::Label* about = Label2.add(1, new platform::Label(w));
    about->setText(QStringLiteral("Removes data for a date, as specified, from all the charting "
                                  "data files in the directory indicated"));
    about->setWordWrap(true);
    about->place(240, 120, 6360, 540);
    platform::Label* pathLabel = Label2.add(0, new platform::Label(w));
    pathLabel->setText(QStringLiteral("Charting Data File Path  eg.  c:\\revizid\\data\\  "));
    pathLabel->place(240, 780, 6360, 285);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(240, 1080, 6360, 315);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Date to remove (d/m/yy)  eg. 1/12/97"));
    Label3->place(240, 1560, 6360, 285);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(240, 1860, 1800, 315);
    const char* const options[] = {"Remove only the LATEST instance of that date",
                                   "Remove ALL instances of that date"};
    // Option index 0 removes only the latest record and index 1 removes all. Index 0 starts
    // chosen, so the narrower removal is the default.
    for (int i = 0; i < 2; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(options[i]));
        option->place(480, 2400 + i * 360, 6000, 300);
    }
    Option1[0]->setValue(true);
    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->place(240, 3240, 6360, 285);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Remove Date"));
    Command1->place(1320, 3840, 1800, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3720, 3840, 1800, 420);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void RemDate::Form_Load()
{
    frame::DisableMainMenus();
    move(0, 0);
    // The folder box starts with the current data folder, trimmed.
    Text1->setText(Trim(frame::folders().ChtDataPath));
}

void RemDate::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

void RemDate::Command1_Click()
{
    // The hourglass is set first, so every early return below resets it.
    setScreenMousePointer(PointerHourglass);
    const QString typed = Trim(Text1->text());
    // An empty folder returns silently, with focus on the folder box and no message.
    if (typed.isEmpty()) {
        Text1->setFocus();
        setScreenMousePointer(PointerDefault);
        return;
    }
    if (Trim(Text2->text()).isEmpty()) {
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("Date to remove must be entered."), MsgButtons::OK, Title);
        Text2->setFocus();
        return;
    }
    // Nothing changes, the current data folder included, until the date and the folder are
    // known to be good.
    const std::optional<QString> key = removalDateKey(Text2->text());
    if (!key) {
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("The date to remove is not a valid date (day/month/year)."),
               MsgButtons::OK, Title);
        Text2->setFocus();
        return;
    }
    // This gives no value when the folder holds no name file. The message then quotes the text
    // exactly as typed.
    const std::optional<QString> folder = existingDataFolder(typed);
    if (!folder) {
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("There is no name file in ") + typed, MsgButtons::OK, Title);
        Text1->setFocus();
        return;
    }
    // From here on the typed folder is the program's current data folder, even if the removal
    // later fails.
    frame::folders().ChtDataPath = *folder;
    // A tick on Option1[1] removes every record of the date; otherwise only the latest record in
    // each file is removed.
    const bool all = Option1[1]->value();
    data::CurrentRecords& cur = data::current();
    try {
        forEachPriceFile(
            *folder,
            [&](qint32, qint32 count, const data::NameRecord& record) {
                // The shared current records are updated for each security, so data::current holds
                // the one being processed.
                cur.NameRecCount = count;
                cur.NameRec = record;
                Label1->setText(QStringLiteral("Removing ") + *key + QStringLiteral(" from ") +
                                record.Code);
                Label1->refresh();
            },
            [&](const data::NameRecord&, const QString& path) { removeDate(path, *key, all); });
    } catch (const FileJobError& e) {
        setScreenMousePointer(PointerDefault);
        msgBox(fileFailureText(e), MsgButtons::OK, Title);
        return;
    }
    Label1->setText(*folder + QStringLiteral(" COMPLETED "));
    Label1->refresh();
    setScreenMousePointer(PointerDefault);
    // Focus moves to Close once the run has finished.
    Command2->setFocus();
}

void RemDate::Command2_Click()
{
    unload();
}

} // namespace maint
