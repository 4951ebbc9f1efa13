/*
 * Drives the update window: it lists the dates waiting in the download folder and runs the daily
 * update for one date or for each in turn. LoadDownloadedFileList fills the list, first renaming
 * the other-internet-data service's files; a click copies the entry into the "Update" box and into
 * the shared hand-off's SelectedDLFile. runSelectedDate fills the hand-off and an UpdateRequest
 * and passes a WindowView, through which UpdateFromDownloadedData writes its progress into this
 * window's controls. Close gives the main menus back, runs the price-target hook and, when
 * adjustment items were added, offers the adjustment list.
 */
#include "download/dllist.h"

#include "download/dailyupdate.h"
#include "download/datelist.h"
#include "download/handoff.h"
#include "download/updatehooks.h"
#include "frame/colours.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/busyinput/jobinput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFileInfo>

namespace download {

namespace {

// Boxed labels start in restColour; runSelectedDate turns Label2 to runningColour while a date
// runs.
const int restColour = frame::StandardColours[15];
const int runningColour = frame::StandardColours[12];

// The update window's controls as the daily update writes into them.
class WindowView : public UpdateView
{
public:
    // Holds the window by reference, so it must not outlive the call that builds it; each control
    // is a QPointer and is checked, since one that is gone reads as null.
    explicit WindowView(DLList& window) : w_(window) {}

    void setTask(const QString& text) override { setLabel(w_.Label2, text); }
    // colour & 15 keeps the index within 0 to 15: 28 gives 12.
    void setTaskColour(int colour) override
    {
        if (w_.Label2) {
            w_.Label2->setBackColor(frame::StandardColours[std::size_t(colour & 15)]);
            w_.Label2->refresh();
        }
    }
    void setFolder(const QString& folder) override { setLabel(w_.Label5, folder); }
    void setLine(int line, const QString& text) override
    {
        if (platform::Label* label = w_.Label8.at(line)) {
            setLabel(label, text);
        }
    }
    void setProgressRange(int min, int max) override
    {
        if (w_.ProgressBar1) {
            w_.ProgressBar1->setRange(min, max);
        }
    }
    void setProgressValue(int value) override
    {
        // A value outside the bar's current range is dropped rather than passed to the bar.
        if (w_.ProgressBar1 && value >= w_.ProgressBar1->min() && value <= w_.ProgressBar1->max()) {
            w_.ProgressBar1->setValue(value);
        }
    }
    void setProgressVisible(bool visible) override
    {
        if (w_.ProgressBar1) {
            w_.ProgressBar1->setVisible(visible);
        }
    }
    void removeSelectedEntry() override
    {
        // With no selection (index -1) nothing is removed.
        if (w_.List1 && w_.List1->listIndex() >= 0) {
            w_.List1->removeItem(w_.List1->listIndex());
        }
    }
    void clearSelectedEntry() override { setLabel(w_.Label3, QString()); }
    void setButtonsEnabled(bool enabled) override
    {
        // All four buttons and the list go on or off together, so no second run can start and the
        // selection cannot change mid-run.
        for (platform::CommandButton* button : {w_.Command1.data(), w_.Command2.data(),
                                                w_.Command3.data(), w_.Command4.data()}) {
            if (button) {
                button->setEnabled(enabled);
            }
        }
        if (w_.List1) {
            w_.List1->setEnabled(enabled);
        }
    }
    void letMessagesThrough() override { platform::doEvents(); }

private:
    static void setLabel(platform::Label* label, const QString& text)
    {
        if (label) {
            label->setText(text);
            label->refresh();
        }
    }

    DLList& w_;
};

} // namespace

DLList::DLList() : Form(QStringLiteral("DLList"), Kind::MdiChild) {}

DLList& DLList::instance()
{
    return platform::formInstance<DLList>();
}

// Lays out the controls, creates the two progress lines of Label8 and wires each click to its
// handler; the update reaches Label2, Label5, Label8, ProgressBar1 and the buttons only through
// WindowView.
void DLList::build()
{
    setCaption(QStringLiteral("Update with Downloaded Data "));
    move(0, 0, 7200, 5160);
    // Every label is 285 high; a boxed one gets a border and restColour.
    const auto label = [this](QPointer<platform::Label>& member, const char* name, double left,
                              double top, double width, const QString& text, bool boxed) {
        member = new platform::Label(widget(), QLatin1String(name));
        member->place(left, top, width, 285);
        member->setText(text);
        if (boxed) {
            member->setBorderStyle(1);
            member->setBackColor(restColour);
        }
    };
    label(Label6, "Label6", 120, 120, 3000, QStringLiteral("Downloaded Files"), false);
    label(Label4, "Label4", 120, 405, 6840, QString(), true);
    label(Label7, "Label7", 120, 780, 3000, QStringLiteral("MERU Data Files"), false);
    label(Label5, "Label5", 120, 1065, 6840, QString(), true);

    List1 = new platform::ListBox(widget(), QStringLiteral("List1"));
    List1->place(120, 1500, 1935, 3120);

    label(Label1, "Label1", 2280, 1545, 900, QStringLiteral("Update"), false);
    label(Label3, "Label3", 3180, 1500, 1800, QString(), true);

    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->place(2280, 1980, 2235, 420);
    Command1->setText(QStringLiteral("Update 1 Day"));
    Command3 = new platform::CommandButton(widget(), QStringLiteral("Command3"));
    Command3->place(4725, 1980, 2235, 420);
    Command3->setText(QStringLiteral("Update All"));
    Command4 = new platform::CommandButton(widget(), QStringLiteral("Command4"));
    Command4->place(2280, 2520, 2235, 420);
    Command4->setText(QStringLiteral("Remove Date"));
    Command4->setToolTip(QStringLiteral("Deletes an unwanted date from list"));
    Command2 = new platform::CommandButton(widget(), QStringLiteral("Command2"));
    Command2->place(4725, 2520, 2235, 420);
    Command2->setText(QStringLiteral("Close"));

    label(Label2, "Label2", 2280, 3120, 4680, QStringLiteral("Updating"), true);
    Label2->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new platform::ProgressBar(widget(), QStringLiteral("ProgressBar1"));
    ProgressBar1->place(2280, 3525, 4680, 255);
    ProgressBar1->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        platform::Label* line = Label8.add(i, new platform::Label(widget()));
        line->place(2280, 3900 + i * 360, 4680, 285);
    }

    List1->onClick = [this] { List1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
}

// AdjItemsAdded is cleared here, so Close offers the adjustment list only for items added since
// the window loaded.
void DLList::Form_Load()
{
    move(0, 0);
    updateHandOff().AdjItemsAdded = false;
    const frame::Folders& f = frame::folders();
    Label5->setText(platform::Trim(f.ChtDataPath));
    Label4->setText(platform::Trim(f.DLPath));
    const frame::DownloadSettings& d = frame::downloadSettings();
    // Services 2 to 5 without the UpdateAll setting get a caption saying the update goes as
    // selected.
    if (d.DataService >= 2 && d.DataService <= 5 && !d.UpdateAll) {
        setCaption(QStringLiteral("Update AS SELECTED with Downloaded Data"));
    }
    LoadDownloadedFileList();
    if (Label4) {
        Label4->setText(platform::Trim(f.DLPath));
        Label4->refresh();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

// A window already loaded refreshes its data folder and its list before it is shown again.
void DLList::Open()
{
    if (isLoaded()) {
        Label5->setText(platform::Trim(frame::folders().ChtDataPath));
        LoadDownloadedFileList();
    }
    show();
}

void DLList::LoadDownloadedFileList()
{
    // Main menus stay disabled from here until Close or the end of Update All gives them back.
    frame::DisableMainMenus();
    List1->clear();
    Label3->setText(QString());
    const frame::DownloadSettings& d = frame::downloadSettings();
    const QString folder = platform::Trim(frame::folders().DLPath);
    try {
        // For service 4 an unknown name format stops the listing; DDMMMYY.D passes but gives no
        // format, so its files are listed as they are.
        if (d.DataService == 4) {
            if (!isKnownNameFormat(d.InternetDLfmt)) {
                platform::msgBox(
                    QStringLiteral("The internet data FILE NAMES are not in the correct format. "
                                   "Select Modify Download Details and select the correct file "
                                   "name format"),
                    platform::MsgButtons::OK, QStringLiteral("Downloaded Data"));
                return;
            }
            if (const std::optional<NameFormat> format = nameFormat(d.InternetDLfmt)) {
                renameDailyFiles(folder, *format);
            }
        }
        const QStringList entries = waitingDates(folder);
        if (entries.isEmpty()) {
            platform::msgBox(QStringLiteral(" There are no downloaded files to update. "),
                             platform::MsgButtons::OK, QStringLiteral("Downloaded Data "));
            // Pressing Close hides the window and gives the menus back.
            Command2->press();
            return;
        }
        for (const QString& entry : entries) {
            List1->addItem(entry);
        }
        // The earliest date is selected and shown in the Update box.
        List1->setListIndex(0);
        Label3->setText(List1->list(0));
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(frame::FileJobErrorMessage(e.number(), e.description()),
                         platform::MsgButtons::OK, QStringLiteral("Error"));
        platform::setScreenMousePointer(platform::PointerDefault);
    }
}

void DLList::List1_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        return;
    }
    const QString entry = List1->list(index);
    Label3->setText(entry);
    // Folder and entry are joined with no separator, so DLPath is expected to end in one;
    // Command4_Click builds the path the same way.
    updateHandOff().SelectedDLFile =
        platform::Trim(frame::folders().DLPath) + platform::Trim(entry);
}

bool DLList::runSelectedDate(bool moreDatesFollow)
{
    UpdateHandOff& handOff = updateHandOff();
    // The date comes from the Update box; an entry that names no day falls back to today's date in
    // the same "d/m/yy" form.
    handOff.UpdateDate = entryUpdateDate(Label3->text()).value_or(shortDmy(platform::Date()));
    handOff.MoreDatesFollow = moreDatesFollow;
    Label2->setBackColor(runningColour);
    Label2->refresh();
    ProgressBar1->setVisible(true);
    setButtonsEnabled(false);

    // The run of a date is a job, though it lets the user's doing through as it goes: what the
    // user did just before one of its boxes came on the screen is not taken as the box's answer,
    // and a window's close asked for meanwhile waits for the date's end
    // (platform/ui/busyinput/jobinput.h).
    const platform::JobUnderWay job;
    UpdateRequest request;
    request.selectedFile = handOff.SelectedDLFile;
    request.updateDate = handOff.UpdateDate;
    request.moreDatesFollow = moreDatesFollow;
    WindowView view(*this);
    // Only Failed counts as a stop: EndedEarly still lets Update All go on to the next date.
    return UpdateFromDownloadedData(request, view) != UpdateEnd::Failed;
}

void DLList::setButtonsEnabled(bool enabled)
{
    // A temporary view reuses the one place that knows which controls are enabled together.
    WindowView(*this).setButtonsEnabled(enabled);
}

void DLList::Command1_Click()
{
    // Without a chosen date there is nothing to update.
    if (List1->listIndex() < 0 || platform::Trim(Label3->text()).isEmpty()) {
        return;
    }
    // false: a single date, so no dates follow.
    runSelectedDate(false);
}

void DLList::Command3_Click()
{
    // count is taken once; each pass rechecks that the window is still loaded and that the list
    // still has index i, so a shrinking list or a window closed mid-run ends the loop.
    const int count = List1->listCount();
    if (count == 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (!isLoaded() || i >= List1->listCount()) {
            break;
        }
        List1->setListIndex(i);
        // Every date but the last is told more follow: with 3 entries, passes 0 and 1 give true,
        // pass 2 gives false.
        const bool ran = runSelectedDate(i < count - 1);
        platform::doEvents();
        if (!ran || !isLoaded()) {
            // A file that could not be written stops the whole run; the message said why.
            return;
        }
    }
    // Only a run through every pass gets here; Close then hides the window.
    frame::EnableMainMenus();
    Command2->setEnabled(true);
    Command2->press();
}

void DLList::Command4_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        return;
    }
    const QString entry = List1->list(index);
    if (platform::msgBox(QStringLiteral("Remove ") + entry, platform::MsgButtons::YesNo,
                         QStringLiteral("Remove Date")) != platform::MsgAnswer::Yes) {
        return;
    }
    const QString file = platform::Trim(frame::folders().DLPath) + platform::Trim(entry);
    try {
        if (frame::FileExists(file)) {
            platform::kill(file);
        }
    } catch (const platform::RuntimeError&) {
        // The file stays; the list still loses the date.
    }
    List1->removeItem(index);
    Label3->setText(QString());
    // The first remaining entry is selected again, while the Update box stays empty until a click
    // fills it.
    if (List1->listCount() > 0) {
        List1->setListIndex(0);
    }
}

void DLList::Command2_Click()
{
    frame::EnableMainMenus();
    frame::ChangeToProgramFolder();
    hide();
    platform::doEvents();
    // The window is hidden and pending messages are let through before the price-target hook runs.
    checkPriceTargetsHook()();

    if (!updateHandOff().AdjItemsAdded) {
        return;
    }
    frame::Folders& f = frame::folders();
    const int service = frame::downloadSettings().DataService;
    QString folder;
    // Service 1 looks in the chart data folder, service 3 in the stocks folder; any other service
    // leaves folder empty, so the plain name Adjust.Lst is checked.
    if (service == 1) {
        folder = f.ChtDataPath;
    } else if (service == 3) {
        frame::readChtPaths();
        // A stocks folder that is not set (or gone) holds no list to offer.
        const QString stocks = platform::Trim(f.AsxStkPath());
        if (stocks.isEmpty() || !QFileInfo::exists(platform::resolveCase(stocks))) {
            return;
        }
        folder = stocks;
    }
    if (frame::FileExists(folder + QStringLiteral("Adjust.Lst"))) {
        platform::msgBox(QStringLiteral("There have been maintenance items added to the "
                                        "Adjustment List"),
                         platform::MsgButtons::OK, QStringLiteral("Adjustment List"));
        showAdjListHook()();
    }
}

void DLList::Form_Unload(int& cancel)
{
    // cancel is never set, so unloading always goes ahead.
    Q_UNUSED(cancel);
    frame::ChangeToProgramFolder();
}

} // namespace download
