/*
 * Runs the "Adjustments for Issues" window. build lays out its controls and wires their events,
 * and Form_Load disables the main menus and shows the first adjustable security. The code box and
 * the up-down control then move among name records, each lookup reading the name file of
 * ChtDataPath afresh. Position holds the 1-based record on show and is shared by commitCode and
 * step. Showing a security also makes it the current record in data::current(), which the
 * adjustment windows opened by Option_Click work on. Closing re-enables the menus and closes those
 * windows.
 */
#include "adjust/manualadjust.h"

#include "adjust/adjustdialogs.h"
#include "adjust/adjustr.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace adjust {

using data::NameRecord;

namespace {

const QString AdjustTitle = QStringLiteral("Adjust Data");

QString namesPath()
{
    // The name file is always names.DAT in whatever ChtDataPath holds at the time of the call.
    return platform::joinPath(frame::folders().ChtDataPath, QStringLiteral("names.DAT"));
}

} // namespace

bool adjustableType(const NameRecord& name)
{
    // Any record type above 3 counts as adjustable.
    return name.RecordType > 3;
}

Adjust::Adjust() : Form(QStringLiteral("Adjust"), Kind::TopLevel) {}

Adjust& Adjust::instance()
{
    return platform::formInstance<Adjust>();
}

void Adjust::build()
{
    setCaption(QStringLiteral("Adjustments for Issues"));
    setFixedBorder(true);
    // Positions and sizes are in the form's own units, and the border keeps the size fixed.
    move(0, 0, 5400, 4260);
    Label4 = new platform::Label(widget(), QStringLiteral("Label4"));
    Label4->place(240, 180, 3000, 285);
    Label4->setText(QStringLiteral("Stock to be Adjusted"));
    Text7 = new platform::TextBox(widget(), QStringLiteral("Text7"));
    Text7->place(240, 480, 1020, 315);
    Text8 = new platform::TextBox(widget(), QStringLiteral("Text8"));
    Text8->place(1320, 480, 3360, 315);
    UpDown1 = new platform::UpDown(widget(), QStringLiteral("UpDown1"));
    UpDown1->place(4740, 420, 300, 435);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(240, 1020, 3000, 285);
    Label1->setText(QStringLiteral("Adjustment Type"));
    const char* captions[] = {"Bonus Issue", "Cash Issue", "Share Split",
                              "Call on Contributing Shares", "Dividends", "Remove Adjustment"};
    QPointer<platform::OptionButton>* options[] = {&Option1, &Option2, &Option3,
                                                   &Option4, &Option5, &Option6};
    // The six options are stacked 330 units apart from 1350 down, in the same order as their
    // captions and the windows Option_Click opens.
    for (int i = 0; i < 6; ++i) {
        *options[i] =
            new platform::OptionButton(widget(), QStringLiteral("Option%1").arg(i + 1));
        (*options[i])->place(480, 1350 + i * 330, 3600, 300);
        (*options[i])->setText(QLatin1String(captions[i]));
    }
    Command2 = new platform::CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3600, 3360, 1440, 420);

    Text7->onKeyPress = [this](int& key) { Text7_KeyPress(key); };
    Text7->onClick = [this] { Text7_Click(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    // Each option passes its number from 1, which Option_Click uses to pick its window.
    for (int i = 0; i < 6; ++i) {
        (*options[i])->onClick = [this, i] { Option_Click(i + 1); };
    }
    Command2->onClick = [this] { Command2_Click(); };
}

void Adjust::Form_Load()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    frame::DisableMainMenus();
    frame::CentreForm(*this);
    Position = 0;
    // When the name file cannot be read, its message is shown and the boxes stay empty.
    if (const auto names = readNames()) {
        showFirstSecurity(*names);
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void Adjust::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::EnableMainMenus();
    closeAdjustmentWindows();
}

std::optional<std::vector<NameRecord>> Adjust::readNames() const
{
    try {
        return data::readAllRecords<NameRecord>(namesPath());
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The name file cannot be read:\n") + e.description(),
                         platform::MsgButtons::OK, AdjustTitle);
        return std::nullopt;
    }
}

void Adjust::showSecurity(const std::vector<NameRecord>& names, qint32 n)
{
    // n counts from 1, so record n is names[n - 1].
    const NameRecord& name = names[std::size_t(n - 1)];
    Text7->setText(name.Code);
    Text8->setText(name.Name);
    data::CurrentRecords& cur = data::current();
    cur.CurCode = name.Code;
    // A code that could name a file outside the data folder has no price file to adjust.
    cur.CurDataFile = data::priceFileName(frame::folders().ChtDataPath, name.Code).value_or(QString());
    cur.NameRec = name;
    Position = n;
}

void Adjust::showFirstSecurity(const std::vector<NameRecord>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (adjustableType(names[i])) {
            showSecurity(names, qint32(i + 1));
            return;
        }
    }
}

void Adjust::commitCode()
{
    // The typed code is trimmed, upper-cased and padded with spaces to six characters because the
    // match against Code is exact: "abc" becomes "ABC   ".
    const QString code = platform::Trim(Text7->text()).toUpper().leftJustified(6, QLatin1Char(' '));
    const auto names = readNames();
    if (!names) {
        return;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        if ((*names)[i].Code != code) {
            continue;
        }
        // A known code of a type that cannot be adjusted is refused with a message, and the first
        // adjustable security is shown in its place.
        if (adjustableType((*names)[i])) {
            showSecurity(*names, qint32(i + 1));
        } else {
            platform::msgBox(QStringLiteral(" Only Record Types 4 and 5 can be adjusted"),
                             platform::MsgButtons::OK, AdjustTitle);
            showFirstSecurity(*names);
        }
        return;
    }
    // Not in the name file: the next step down starts from the first record, up from the last.
    Position = qint32(names->size()) + 1;
}

void Adjust::Text7_KeyPress(int& keyAscii)
{
    // Only Enter, key 13, commits the code; other keys are passed on unchanged.
    if (keyAscii == 13) {
        commitCode();
    }
}

void Adjust::Text7_Click()
{
    Text7->selectAll();
}

void Adjust::step(int direction)
{
    const auto names = readNames();
    if (!names) {
        return;
    }
    const qint32 count = qint32(names->size());
    qint32 n = Position;
    // One full round at most: a name file without any security to adjust is left as it is.
    for (qint32 tried = 0; tried < count; ++tried) {
        // From a Position past the end, such as 11 in a file of 10, a step down gives 12 and wraps
        // to 1, and a step up gives 10. From 0, a step up wraps to the last record.
        n += direction;
        if (n > count) {
            n = 1;
        } else if (n < 1) {
            n = count;
        }
        if (adjustableType((*names)[std::size_t(n - 1)])) {
            showSecurity(*names, n);
            // After a step, the focus moves to the name box.
            Text8->setFocus();
            return;
        }
    }
}

void Adjust::UpDown1_UpClick()
{
    // Up steps to earlier records and down to later ones.
    step(-1);
}

void Adjust::UpDown1_DownClick()
{
    step(1);
}

void Adjust::Option_Click(int option)
{
    const std::initializer_list<platform::Form*> windows = {
        &AdjustB::instance(),  &AdjustC::instance(), &AdjustSS::instance(),
        &AdjustCC::instance(), &AdjustD::instance(), &AdjustR::instance()};
    // option counts from 1 in the buttons' order, so option 6 opens AdjustR.
    platform::Form* chosen = *(windows.begin() + (option - 1));
    for (platform::Form* other : windows) {
        // Any other adjustment window still loaded is unloaded, so only one adjustment dialog is
        // open at a time.
        if (other != chosen && other->isLoaded()) {
            other->unload();
        }
    }
    chosen->show();
    placeBeside(*chosen, *this);
}

void placeBeside(platform::Form& window, const platform::Form& anchor)
{
    constexpr int Gap = 120;
    // For example, with the anchor at left 0 and width 5400 the window goes at 5520. When its
    // right edge would pass the screen width, it goes to the anchor's left instead, no further
    // left than 0.
    int left = anchor.left() + anchor.width() + Gap;
    if (left + window.width() > platform::screenWidth()) {
        left = std::max(0, anchor.left() - window.width() - Gap);
    }
    // The window's top is aligned with the anchor's.
    window.move(left, anchor.top());
}

void Adjust::Command2_Click()
{
    unload();
}

} // namespace adjust
