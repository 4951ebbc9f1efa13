// The five adjustment dialogs, one per kind of capital event: AdjustB "Bonus Issue", AdjustC
// "Cash Issues", AdjustSS "Share Splits", AdjustCC "Calls on Contributing Shares" and AdjustD
// "Dividends". Each collects the terms of the event and its date; "OK" checks them and lets the
// date confirmation tie the adjustment to a trading day; "Adjust Data" works out the factor and
// the description and applies them to the price history of the security chosen in the manual
// adjustment window. The dialogs are modeless, and at most one is open at a time.
//
// They share one frame, AdjustDialog; each kind adds its boxes and labels under their own names.
// Terms that give no usable factor, and an "Adjust Data" with no trading day chosen, are refused
// with a message and change nothing.
#pragma once

#include "adjust/manualterms.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/values.h"

#include <QPointer>

namespace adjust {

class AdjustDialog : public platform::Form
{
public:
    AdjustKind kind() const { return kind_; }

    // Boxes; a dialog that has no such box leaves it null.
    QPointer<platform::TextBox> Text1;
    QPointer<platform::TextBox> Text2;
    QPointer<platform::TextBox> Text3;
    QPointer<platform::TextBox> Text4;
    QPointer<platform::CommandButton> Command1; // "Adjust Data"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "OK"

    // The box holding the date: Text3 in the cash issue dialog, else Text4.
    platform::TextBox* dateBox() const;
    // The label showing the ratio and the description.
    platform::Label* resultLabel() const { return result_; }

    // The money amount of the dialog, kept when its box is left: the cost per new share, the
    // call or the dividend per share.
    platform::Currency Amount;

protected:
    AdjustDialog(const QString& name, AdjustKind kind);

    void build() override;
    void Form_Load() override;

    // Creates the dialog's own boxes and labels, in focus order, on `widget()`, and sets the
    // result label (and the help label, for the dialogs that have one).
    virtual void buildBoxes() = 0;

    // Helpers for buildBoxes: a caption label beside a box, and a box.
    platform::Label* captionLabel(const QString& name, const QString& text, double left, double top,
                             double width);
    platform::TextBox* box(const QString& name, double left, double top, double width);
    platform::Label* helpLabel(const QString& name, const QString& text, double height);
    // The result label at `top`, under the last row, with the dialog's height set below it.
    platform::Label* resultLine(const QString& name, double top);

    platform::Label* result_ = nullptr;
    double height_ = 3000; // the dialog's height in twips, its buttons at the bottom

private:
    void Command1_Click(); // Adjust Data
    void Command2_Click(); // Close
    void Command3_Click(); // OK
    void box_KeyPress(int& keyAscii);
    void Text1_LostFocus();
    void Text2_LostFocus();
    void amount_LostFocus();
    void date_LostFocus();
    void ratio_Click();

    // "OK"'s check of the boxes: the message when they are incomplete, else empty.
    QString okRefusal() const;
    // "Adjust Data"'s check of the boxes.
    bool adjustIncomplete() const;
    // The box to take the focus after an incomplete date box.
    platform::TextBox* firstIncompleteBox() const;
    // The ratio line after N and H changed (bonus and cash issue dialogs).
    void showRatio();
    // The security of the manual adjustment window, committed; false after a message when
    // there is none.
    bool commitSecurity();

    AdjustKind kind_;
};

class AdjustB : public AdjustDialog
{
public:
    AdjustB();
    static AdjustB& instance();
    QPointer<platform::Label> Label1; // help
    QPointer<platform::Label> Label2; // the ratio, then the description

protected:
    void buildBoxes() override;
};

class AdjustC : public AdjustDialog
{
public:
    AdjustC();
    static AdjustC& instance();
    QPointer<platform::Label> Label3;  // help
    QPointer<platform::Label> Label11; // the ratio, then the description

protected:
    void buildBoxes() override;
};

class AdjustSS : public AdjustDialog
{
public:
    AdjustSS();
    static AdjustSS& instance();
    QPointer<platform::Label> Label3; // help
    QPointer<platform::Label> Label4; // the description

protected:
    void buildBoxes() override;
};

class AdjustCC : public AdjustDialog
{
public:
    AdjustCC();
    static AdjustCC& instance();
    QPointer<platform::Label> Label2; // the description

protected:
    void buildBoxes() override;
};

class AdjustD : public AdjustDialog
{
public:
    AdjustD();
    static AdjustD& instance();
    QPointer<platform::Label> Label2; // the description

protected:
    void buildBoxes() override;
};

// The dialog of a kind code ("B", "C", "SS", "CC", "D"); null for another code.
AdjustDialog* adjustDialogOf(const QString& kindCode);

// Applies the chosen factor and description (the adjustment hand-off) to the price file of the
// current security from the adjustment record back, rescales its chart notes, says so, and
// closes the date window, the five dialogs and the removal window. A price file that cannot be
// rewritten is reported and left as it was; the windows then stay open. The prices and the notes
// change as one (manualapply.h): a program stopped between the two leaves neither changed once
// it starts again.
void ApplyAdjustment();

// Closes the windows of a manual adjustment that are open, the manual adjustment window itself
// excepted: AdjDate, AdjustB, AdjustC, AdjustCC, AdjustD, AdjustSS and AdjustR.
void closeAdjustmentWindows();

} // namespace adjust
