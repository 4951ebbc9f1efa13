/*
 * Builds and drives the download set-up window: eight rows, each a package check box, a folder
 * text box and a drawn folder picker, above one save button. Form_Load ticks the boxes from the
 * stored package setting and fills each text box from the folder of that row's data type. Ticking
 * some boxes ticks or clears others. Saving stores the ticks at once, then requires a folder in
 * every row before it offers to create missing folders and writes the folder list, putting the
 * in-memory folders back if that write throws. Picking a folder goes through chooseFolderHook,
 * with CurrentForm set to "DLWiz" while it runs.
 */
#include "download/dlwizard.h"

#include "download/updatehooks.h"
#include "download/wizardsettings.h"
#include "frame/colours.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFileInfo>

namespace download {

namespace {

constexpr int Yellow = 255 + 256 * 220 + 65536 * 80;
constexpr int Brown = 128 + 256 * 96;

// True when the folder, with its final character (the trailing separator) dropped and passed
// through resolveCase, is not an existing directory; "C:\Data\" is tested as "C:\Data".
bool folderMissing(const QString& folder)
{
    return !QFileInfo(platform::resolveCase(folder.left(folder.size() - 1))).isDir();
}

} // namespace

DLWizard::DLWizard() : Form(QStringLiteral("DLWizard"), Kind::TopLevel) {}

DLWizard& DLWizard::instance()
{
    return platform::formInstance<DLWizard>();
}

void DLWizard::build()
{
    setCaption(QStringLiteral("Download Data Settings"));
    move(0, 0, 8400, 4800);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(240, 120, 7800, 360);
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(240, 600, 3000, 285);
    Label2->setText(QStringLiteral("Select items you are receiving"));
    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->place(3360, 600, 4000, 285);
    Label3->setText(QStringLiteral("Folder/s to maintain data "));

    // Rows are 390 units apart from 960, so row 7 starts at 3690 and ends at 4005, above the save
    // button at 4200. Index k also selects PackageRows[k], whose type ties the row to one data
    // type.
    for (int k = 0; k < 8; ++k) {
        const double top = 960 + k * 390;
        platform::CheckBox* box = Check1.add(k, new platform::CheckBox(widget()));
        box->place(240, top, 3000, 315);
        box->setText(QLatin1String(PackageRows[std::size_t(k)].caption));
        platform::TextBox* folder = Text1.add(k, new platform::TextBox(widget()));
        folder->place(3360, top, 4080, 315);
        platform::PictureBox* picker = Picture1.add(k, new platform::PictureBox(widget()));
        picker->place(7560, top, 390, 315);
        picker->setAutoRedraw(true);
        picker->setToolTip(QStringLiteral("Choose the folder"));
        picker->setCursor(Qt::PointingHandCursor);
    }
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->place(3360, 4200, 2400, 420);
    Command1->setText(QStringLiteral("Save Settings"));

    // Handlers are attached only once every control exists; each array handler receives the index
    // of the control that was clicked.
    Check1.on(&platform::CheckBox::onClick, [this](int k) { Check1_Click(k); });
    Picture1.on(&platform::PictureBox::onClick, [this](int k) { Picture1_Click(k); });
    Command1->onClick = [this] { Command1_Click(); };
}

void DLWizard::Form_Load()
{
    frame::CentreForm(*this);
    setCaption(QStringLiteral("Sets up MERU for package downloads "));
    Label1->setText(QStringLiteral("Download packages"));

    // A folder icon on each picker.
    for (const int k : Picture1.indexes()) {
        platform::PictureBox* picker = Picture1[k];
        picker->setBackColor(frame::StandardColours[15]);
        const double w = picker->scaleWidth();
        const double h = picker->scaleHeight();
        // The icon is two filled boxes and an outline sized in proportions of the picker's scale
        // size, so it follows the picker's dimensions.
        picker->line(w * 0.15, h * 0.25, w * 0.45, h * 0.4, Yellow,
                     platform::Surface::Shape::BoxFilled);
        picker->line(w * 0.15, h * 0.35, w * 0.85, h * 0.8, Yellow,
                     platform::Surface::Shape::BoxFilled);
        picker->line(w * 0.15, h * 0.35, w * 0.85, h * 0.8, Brown, platform::Surface::Shape::Box);
    }

    // The stored package text becomes eight ticks; with no setting stored, NoPackages is read
    // instead.
    const std::array<bool, 8> ticks = packagesOf(frame::GetSetting(
        QLatin1String(PackagesValueName), QLatin1String(NoPackages)));
    for (int k = 0; k < 8; ++k) {
        Check1[k]->setValue(ticks[std::size_t(k)] ? 1 : 0);
    }
    const frame::Folders& f = frame::folders();
    for (int k = 0; k < 8; ++k) {
        Text1[k]->setText(platform::Trim(f.dataTypePaths[PackageRows[std::size_t(k)].type]));
    }
}

// Acts only when a box has just become ticked, so unticking changes nothing else. Ticking row 0
// also ticks row 2 and clears row 1; ticking row 1 ticks rows 2, 3 and 4 and clears rows 0 and 5.
// A click on row 0 or row 1 therefore clears the other.
void DLWizard::Check1_Click(int index)
{
    if (Check1[index]->value() != 1) {
        return;
    }
    if (index == 0) {
        Check1[2]->setValue(1);
        Check1[1]->setValue(0);
    } else if (index == 1) {
        Check1[2]->setValue(1);
        Check1[3]->setValue(1);
        Check1[4]->setValue(1);
        Check1[0]->setValue(0);
        Check1[5]->setValue(0);
    }
}

void DLWizard::Picture1_Click(int index)
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    frame::frameState().CurrentForm = QStringLiteral("DLWiz");
    const std::optional<QString> chosen = chooseFolderHook()(index);
    // The text box is set only when the hook returns a folder and the window is still loaded after
    // the chooser closes.
    if (chosen && isLoaded()) {
        Text1[index]->setText(platform::Trim(*chosen));
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    frame::frameState().CurrentForm.clear();
}

void DLWizard::Command1_Click()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::array<bool, 8> ticks{};
    for (int k = 0; k < 8; ++k) {
        ticks[std::size_t(k)] = Check1[k]->value() == 1;
    }
    // The ticks are saved before the folders are checked, so they stay saved even when an empty
    // row stops the save below.
    frame::SaveSetting(QLatin1String(PackagesValueName), packagesText(ticks));

    // Every folder is checked before any is taken.
    std::array<QString, frame::DataTypeCount> chosen;
    for (int k = 0; k < 8; ++k) {
        // A row that packageFolderOf refuses stops everything: no folder is created and the list
        // file is not written.
        const std::optional<QString> folder = packageFolderOf(Text1[k]->text());
        if (!folder) {
            platform::msgBox(QStringLiteral("Paths must be entered for all sections"),
                             platform::MsgButtons::OK, QStringLiteral("Download Package Paths"));
            platform::setScreenMousePointer(platform::PointerDefault);
            return;
        }
        chosen[PackageRows[std::size_t(k)].type] = *folder;
    }

    // The ASX stocks, indices, futures, options and overseas folders (the first five data
    // types) are made on request; the London folders are not looked at.
    bool created = false;
    for (int type = frame::AsxStk; type <= frame::WcmOvs; ++type) {
        const QString& folder = chosen[std::size_t(type)];
        if (!folderMissing(folder)) {
            continue;
        }
        // Until one folder has been created, each missing folder asks first and "No" passes it
        // over. Once one has been made, later missing folders are created without asking. A failed
        // mkDir leaves created false, so the next missing folder asks again.
        if (!created && platform::msgBox(QStringLiteral("Directory ") + folder +
                                             QStringLiteral(" does not exist. Create folder?"),
                                         platform::MsgButtons::YesNo,
                                         QStringLiteral("Create Directory")) !=
                            platform::MsgAnswer::Yes) {
            continue;
        }
        try {
            platform::mkDir(folder);
            created = true;
        } catch (const platform::RuntimeError&) {
            // A folder that cannot be made is passed over; the save goes on.
        }
    }

    frame::Folders& f = frame::folders();
    // The old paths are kept so that a failed write leaves the in-memory folders as they were.
    // Folders created above stay on disk.
    const std::array<QString, frame::DataTypeCount> before = f.dataTypePaths;
    f.dataTypePaths = chosen;
    try {
        frame::writeChtPaths(QString());
    } catch (const platform::RuntimeError& e) {
        f.dataTypePaths = before;
        platform::setScreenMousePointer(platform::PointerDefault);
        platform::msgBox(QStringLiteral("The folder list ChtPaths.lst could not be written; "
                                        "nothing was changed.\n") +
                             e.description(),
                         platform::MsgButtons::OK, QStringLiteral("Download Package Paths"));
        return;
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    // The window closes only after a successful write; every earlier return keeps it open with the
    // entries as typed.
    unload();
}

} // namespace download
