/*
 * Edits the data download service details: the service, the download folder, and for the combo's
 * second entry the filename format and volume divisor. Form_Load disables the main menus and
 * copies the stored settings into ChosenDLPath, ChosenFormat and ChosenDivisor. The combo, text
 * and button handlers change those working values and which controls show. Nothing reaches the
 * saved settings until Command3 checks the folder and divisor, saves, applies the settings to the
 * menus and unloads the form; Form_Unload then enables the menus again.
 */
#include "download/moddetails.h"

#include "download/downloadsettings.h"
#include "download/inuplist.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/startupsettings.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace download {

namespace {

const QString divisorMessage =
    QStringLiteral("Volume divisor can only be either 1, 10,  100,  1000  or 10000");

// The program's drive, where the default download folders hang from.
QString programDrive()
{
    return platform::driveOf(frame::folders().SystemPath);
}

} // namespace

ModDetails::ModDetails() : Form(QStringLiteral("ModDetails"), Kind::MdiChild) {}

ModDetails& ModDetails::instance()
{
    return platform::formInstance<ModDetails>();
}

void ModDetails::build()
{
    setCaption(QStringLiteral("Data Download Service Details"));
    move(0, 0, 6900, 4500);
    const auto label = [this](QPointer<platform::Label>& member, const char* name, double top,
                              const QString& text) {
        member = new platform::Label(widget(), QLatin1String(name));
        member->place(240, top, 2400, 285);
        member->setText(text);
    };
    label(Label1, "Label1", 240, QStringLiteral("Data Service"));
    Combo1 = new platform::ComboBox(widget(), QStringLiteral("Combo1"),
                                    platform::ComboBox::DropDownList);
    Combo1->place(240, 525, 6300, 315);
    label(Label3, "Label3", 1020, QStringLiteral("Downloaded Data"));
    Text1 = new platform::TextBox(widget(), QStringLiteral("Text1"));
    Text1->place(240, 1305, 6300, 315);
    label(Label4, "Label4", 1800, QStringLiteral("Charting Data"));
    Label5 = new platform::Label(widget(), QStringLiteral("Label5"));
    Label5->place(240, 2085, 6300, 315);
    Label5->setBorderStyle(1);
    label(Label6, "Label6", 2580, QStringLiteral("Filename Format"));
    Combo2 = new platform::ComboBox(widget(), QStringLiteral("Combo2"),
                                    platform::ComboBox::DropDownList);
    Combo2->place(240, 2865, 3600, 315);
    Label7 = new platform::Label(widget(), QStringLiteral("Label7"));
    Label7->place(4080, 2580, 2400, 285);
    Label7->setText(QStringLiteral("Divide volumes by"));
    Text2 = new platform::TextBox(widget(), QStringLiteral("Text2"));
    Text2->place(4080, 2865, 1200, 315);
    Text2->setText(QStringLiteral("100"));
    Text2->setToolTip(QStringLiteral("The volumes downloaded are divided by this figure before "
                                     "being updated into the charts (eg 10 or 100 or 1000)"));
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->place(240, 3540, 2400, 420);
    Command1->setText(QStringLiteral("Edit Update List"));
    Command3 = new platform::CommandButton(widget(), QStringLiteral("Command3"));
    Command3->place(4140, 3540, 2400, 420);
    Command3->setText(QStringLiteral("SAVE"));
    // The format, divisor and update-list controls start hidden; Form_Load and Combo1_Click show
    // them only for the service choices that use them.
    for (QWidget* hidden : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Combo2),
                            static_cast<QWidget*>(Label7), static_cast<QWidget*>(Text2),
                            static_cast<QWidget*>(Command1)}) {
        hidden->setVisible(false);
    }

    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Text2->onLostFocus = [this] { Text2_LostFocus(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ModDetails::Form_Load()
{
    // The form is placed at the origin on every load. The menus disabled here are enabled again in
    // Form_Unload.
    move(0, 0);
    frame::DisableMainMenus();
    frame::LoadIniSettings();
    const frame::Folders& f = frame::folders();
    const frame::DownloadSettings& d = frame::downloadSettings();
    // The Chosen values are working copies: handlers change them, and only Command3 passes them to
    // saveDownloadSettings.
    ChosenDLPath = f.DLPath;
    ChosenFormat = d.InternetDLfmt;
    ChosenDivisor = d.VolumeDivisor;
    Text1->setText(f.DLPath);
    Label5->setText(f.ChtDataPath);
    for (const ServiceEntry& entry : ServiceEntries) {
        Combo1->addItem(QLatin1String(entry.text));
    }
    for (const FormatEntry& entry : FormatEntries) {
        Combo2->addItem(QLatin1String(entry.text));
    }
    // Service 3 selects the first entry and shows only the update-list button. Services 1 and 2
    // leave the combo unselected with every extra control hidden. Any other service selects the
    // second entry and shows all five.
    if (d.DataService == 3) {
        Combo1->setListIndex(0);
        showInternetControls(false);
        Command1->setVisible(true);
    } else if (d.DataService != 1 && d.DataService != 2) {
        Combo1->setListIndex(1);
        Label6->setVisible(true);
        Combo2->setVisible(true);
        const int entry = formatEntryOf(ChosenFormat);
        // An unknown stored format leaves the format combo unselected while ChosenFormat keeps the
        // stored text.
        if (entry >= 0) {
            Combo2->setListIndex(entry);
        }
        Label7->setVisible(true);
        Text2->setVisible(true);
        // A stored divisor of 0 is shown as 1, the same value Command3 stores in place of 0.
        Text2->setText(ChosenDivisor == 0 ? QStringLiteral("1") : QString::number(ChosenDivisor));
        Command1->setVisible(true);
    }
}

void ModDetails::showInternetControls(bool shown)
{
    Label6->setVisible(shown);
    Combo2->setVisible(shown);
    Label7->setVisible(shown);
    Text2->setVisible(shown);
    Command1->setVisible(shown);
}

void ModDetails::Combo1_Click()
{
    const QString drive = programDrive();
    switch (Combo1->listIndex()) {
    // Case 0 fills in a default folder only when the box is blank and clears the format, since
    // this choice has none. showInternetControls(false) also hides the update-list button.
    case 0:
        if (platform::Trim(Text1->text()).isEmpty()) {
            Text1->setText(drive + QStringLiteral("revizid/download/Out/"));
            Text1->setFocus();
        }
        ChosenDLPath = platform::Trim(Text1->text());
        showInternetControls(false);
        ChosenFormat.clear();
        break;
    case 1:
        // Case 1 restores the remembered ChosenDLPath rather than the box's text, replacing a
        // folder typed for another choice. If nothing is remembered, the NetData default is used.
        if (platform::Trim(ChosenDLPath).isEmpty()) {
            Text1->setText(drive + QStringLiteral("NetData/"));
            Text1->setFocus();
        } else {
            Text1->setText(ChosenDLPath);
        }
        ChosenDLPath = platform::Trim(Text1->text());
        if (!platform::Trim(ChosenFormat).isEmpty()) {
            const QString format = ChosenFormat;
            // std::max turns an unknown format (-1) into the first entry, while ChosenFormat keeps
            // the unknown text until Combo2 is clicked.
            Combo2->setListIndex(std::max(0, formatEntryOf(format)));
        } else {
            // With no format remembered, the combo shows its first entry and ChosenFormat is set
            // to "ddMMMyy.d" directly.
            Combo2->setListIndex(0);
            ChosenFormat = QStringLiteral("ddMMMyy.d");
        }
        showInternetControls(true);
        break;
    // Any other index, including -1, empties the folder box for the user to type one.
    default:
        Text1->setText(QString());
        Text1->setFocus();
        break;
    }
}

void ModDetails::Combo2_Click()
{
    const int index = Combo2->listIndex();
    // A click with nothing chosen (-1) leaves ChosenFormat unchanged.
    if (index >= 0 && index < int(FormatEntries.size())) {
        ChosenFormat = QLatin1String(FormatEntries[std::size_t(index)].value);
    }
}

void ModDetails::Text2_LostFocus()
{
    // An accepted entry updates only the working copy. A rejected one keeps the previous
    // ChosenDivisor and returns focus to the box.
    if (const std::optional<qint32> divisor = volumeDivisorOf(Text2->text())) {
        ChosenDivisor = *divisor;
        return;
    }
    platform::msgBox(divisorMessage, platform::MsgButtons::OK, QStringLiteral("Volume Divisor"));
    Text2->setFocus();
}

void ModDetails::Command1_Click()
{
    INUpList::instance().show();
}

void ModDetails::Command3_Click()
{
    const int choice = Combo1->listIndex();
    // With no entry chosen, UnchosenDataService is saved.
    const qint16 service =
        choice >= 0 ? ServiceEntries[std::size_t(choice)].dataService : UnchosenDataService;
    // When downloadFolderOf gives no value, the save stops before anything is stored.
    const std::optional<QString> folder = downloadFolderOf(Text1->text());
    if (!folder) {
        platform::msgBox(QStringLiteral("Path must end with a backslash \\ "));
        return;
    }
    // Every value is checked before any is stored.
    qint32 divisor = ChosenDivisor;
    // The divisor box is re-read only while it is shown. When it is hidden, ChosenDivisor, either
    // loaded or accepted earlier on lost focus, is saved as it is.
    if (Text2->isVisible()) {
        const std::optional<qint32> typed = volumeDivisorOf(Text2->text());
        if (!typed) {
            platform::msgBox(divisorMessage, platform::MsgButtons::OK,
                             QStringLiteral("Volume Divisor"));
            Text2->setFocus();
            return;
        }
        divisor = *typed;
    }
    // A divisor of 0 is saved as 1, so the stored divisor is never 0.
    saveDownloadSettings(service, *folder, ChosenFormat, divisor == 0 ? 1 : divisor);
    // The menus are updated to the new settings before the form unloads.
    frame::ApplyDownloadSettingsToMenus();
    unload();
}

void ModDetails::Form_Unload(int& cancel)
{
    // cancel is never set, so closing is never refused; the only work here is enabling the menus
    // disabled in Form_Load.
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
}

} // namespace download
