/*
 * Builds and runs the modal print dialog. build() lays out the two range options, the copies box
 * and the Print and Close buttons, and connects their clicks. Form_Load clears frame::TaskCancel()
 * and sets the options from pageLayout().PrintRange; clicking an option writes PrintRange back.
 * Close sets TaskCancel and then unloads. Form_Unload stores PrintCopies only while TaskCancel is
 * still false, so Print or the title bar's close box keeps the typed count.
 */
#include "print/printmeru.h"

#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/taskcancel.h"
#include "print/printsettings.h"

namespace print {

using namespace platform;

void PrintMeru::build()
{
    setCaption(QStringLiteral("Print"));
    move(0, 0, 3960, 2520);
    window()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);

    Option1.add(0, new OptionButton(widget()))->setText(QStringLiteral("Print All"));
    Option1[0]->place(360, 240, 3000, 300);
    Option1.add(1, new OptionButton(widget()))->setText(QStringLiteral("Print Selected Only"));
    Option1[1]->place(360, 600, 3000, 300);
    Option1[0]->setChecked(true);

    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Copies"));
    Label1->place(360, 1080, 900, 285);
    Text1 = new TextBox(widget(), QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("1"));
    Text1->place(1320, 1040, 720, 315);

    Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Print"));
    Command1->place(360, 1680, 1440, 420);
    Command1->setDefault(true);
    Command2 = new CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(2040, 1680, 1440, 420);
    setFixedBorder(true);

    Option1.on(&OptionButton::onClick, [this](int index) { Option1_Click(index); });
    Text1->onGotFocus = [this] { Text1_GotFocus(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void PrintMeru::Form_Load()
{
    // Only a Close in this showing cancels: an earlier one must not stop this print.
    frame::TaskCancel() = false;
    frame::CentreForm(*this);
    // PrintRange 1 means selected rows, so that option stays enabled and checked; any other value
    // checks Print All and greys out Print Selected Only.
    if (frame::pageLayout().PrintRange == 1) {
        Option1[1]->setEnabled(true);
        Option1[1]->setValue(true);
    } else {
        Option1[0]->setValue(true);
        Option1[1]->setEnabled(false);
    }
}

void PrintMeru::Form_Activate()
{
    // Text1 is a QPointer and is null once its widget is gone, so focus moves to the copies box
    // only when it exists and is enabled.
    if (Text1 && Text1->isEnabled()) {
        Text1->setFocus();
    }
}

void PrintMeru::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Close sets the flag before unloading, so the count is kept only on the other ways out; text
    // that is not a number, or is not above 0, becomes 1 through copiesFromEntry.
    if (!frame::TaskCancel()) {
        frame::pageLayout().PrintCopies = copiesFromEntry(Text1->text());
    }
}

void PrintMeru::Option1_Click(int index)
{
    // The control index is the stored value: 0 for Print All, 1 for Print Selected Only.
    frame::pageLayout().PrintRange = qint16(index);
}

void PrintMeru::Text1_GotFocus()
{
    // Typing replaces the count rather than adding to it.
    Text1->selectAll();
}

void PrintMeru::Command1_Click()
{
    // Unloading without setting TaskCancel is what makes this Print, because Form_Unload then
    // stores the copies.
    unload();
}

void PrintMeru::Command2_Click()
{
    // This must come before unload(), because Form_Unload reads the flag to skip storing the
    // copies.
    frame::TaskCancel() = true;
    unload();
}

} // namespace print
