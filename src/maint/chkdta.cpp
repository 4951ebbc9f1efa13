/*
 * A top-level dialog that fills the shared DataCheckOptions before a data check. The options
 * decide which securities to check: CheckStocks and CheckWarrants are -1 for yes and 0 for no. The
 * days box sets CheckDays. Form_Load resets both flags to -1 to match the first option, which it
 * selects again, so every opening starts from "STOCKS and WARRANTS". Check Now stores a validated
 * CheckDays of 1 to 200. Cancel stores 0.
 */
#include "maint/chkdta.h"

#include "frame/helpers.h"
#include "maint/datacheck.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace maint {

using namespace platform;

ChkDta::ChkDta() : Form(QStringLiteral("ChkDta"), Kind::TopLevel) {}

ChkDta& ChkDta::instance()
{
    return formInstance<ChkDta>();
}

void ChkDta::build()
{
    setCaption(QStringLiteral("Check Data"));
    move(0, 0, 5400, 4200);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("This procedure checks for price data errors and also lists "
                                   "stocks that have had no volume or price movement for a set "
                                   "number of days."));
    Label1->setWordWrap(true);
    Label1->place(240, 120, 4920, 720);
    Frame1 = new platform::Frame(w, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Check"));
    Frame1->place(240, 960, 4920, 1440);
    // The options and buttons are control arrays, so one handler for each array receives the index
    // of the control clicked.
    const char* const captions[] = {"STOCKS and  WARRANTS", "STOCKS only", "WARRANTS only"};
    for (int i = 0; i < 3; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(Frame1));
        option->setText(QString::fromLatin1(captions[i]));
        option->place(360, 300 + i * 360, 4200, 300);
    }
    Option1[0]->setValue(true);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("List stocks that have had zero volume for the last"));
    Label2->setWordWrap(true);
    Label2->place(240, 2580, 3000, 540);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("60"));
    Text1->place(3360, 2640, 720, 315);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("days"));
    Label3->place(4200, 2670, 840, 285);
    const char* const buttons[] = {"Check Now", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        CommandButton* button = Command1.add(i, new CommandButton(w));
        button->setText(QString::fromLatin1(buttons[i]));
        button->place(720 + i * 2160, 3300, 1800, 420);
    }

    Option1.on(&OptionButton::onClick, [this](int i) { Option1_Click(i); });
    Command1.on(&CommandButton::onClick, [this](int i) { Command1_Click(i); });
}

void ChkDta::Form_Load()
{
    frame::CentreForm(*this);
    DataCheckOptions& options = dataCheckOptions();
    options.CheckStocks = -1;
    options.CheckWarrants = -1;
    Option1[0]->setValue(true);
}

// The focus goes to the days box each time the window is activated, not only on its first showing.
void ChkDta::Form_Activate()
{
    Text1->setFocus();
}

void ChkDta::Option1_Click(int index)
{
    DataCheckOptions& options = dataCheckOptions();
    // Index 0 checks both kinds, 1 ("STOCKS only") turns warrants off, and 2 ("WARRANTS only")
    // turns stocks off.
    options.CheckStocks = index == 2 ? 0 : -1;
    options.CheckWarrants = index == 1 ? 0 : -1;
}

void ChkDta::Command1_Click(int index)
{
    DataCheckOptions& options = dataCheckOptions();
    if (index == 1) {
        // A CheckDays of 0 lies below the 1 to 200 range that a confirmed check stores.
        options.CheckDays = 0;
        unload();
        return;
    }
    const QString text = Text1->text();
    // Val is called only on numeric text, and non-numeric text fails the test below anyway.
    const double days = IsNumeric(text) ? Val(text) : 0;
    // The range is tested on the unconverted value, so "0.6" is refused although it would convert
    // to 1, while "200.4" passes.
    if (!IsNumeric(text) || days < 1 || days > 200) {
        msgBox(QStringLiteral(" Number of days invalid - must be a number between 1 and 200"),
               MsgButtons::OK, QStringLiteral("Check Data"));
        Text1->setFocus();
        return;
    }
    options.CheckDays = CInt(days).value();
    unload();
}

} // namespace maint
