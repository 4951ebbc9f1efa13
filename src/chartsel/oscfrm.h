// The oscillator parameters dialog: a small modal window of up to four number boxes, in one of
// two modes chosen when it opens.
//
// - Oscillator mode (any chart type but "P"): shows the periods of the oscillator OscCode for
//   the chart's period (the daily variables on daily charts, the weekly twins otherwise). A
//   period that was never set (0) takes the oscillator's default as the dialog opens, in the
//   variable itself. OK stores every box at once, out-of-range values included, and draws the
//   oscillator through drawOscillatorHook() unless a box was out of range or the selection
//   window is waiting for its own choice (ChtSelShown). RMX and RMO also ask for the compare
//   index price file (CompFile).
// - Box value mode (chart type "P"): asks for the point-and-figure box value; OK takes a
//   positive number into BoxValue, Auto switches to computed box values (PFAutoBox).
//
// Close stores nothing and turns the oscillator pane choice off. The dialog keeps what it is
// given in the program-wide variables only and writes nothing to meru.ini.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QString>

namespace chartsel {

class OscFrm : public platform::Form
{
public:
    OscFrm() : Form(QStringLiteral("OscFrm"), Kind::TopLevel) {}
    static OscFrm& instance() { return platform::formInstance<OscFrm>(); }

    // The four rows, each a label and a number box. In the compare file rows of RMX and RMO,
    // Label3 stands alone and Text4 is the wide box of the compare file.
    QPointer<platform::Label> Label1;
    QPointer<platform::Label> Label2;
    QPointer<platform::Label> Label3;
    QPointer<platform::Label> Label4;
    QPointer<platform::TextBox> Text1;
    QPointer<platform::TextBox> Text2;
    QPointer<platform::TextBox> Text3;
    QPointer<platform::TextBox> Text4;
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Auto " (box value mode only)

    // True while the dialog is open as the box value question.
    bool boxValueMode() const { return boxValueMode_; }

protected:
    void build() override;
    void Form_Load() override;

private:
    void setUpBoxValue();
    void setUpOscillator();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void okBoxValue();
    void okOscillator();
    void Text2_KeyPress(int& keyAscii);
    void Text4_KeyPress(int& keyAscii);
    void Text4_LostFocus();
    // Enter in a box: moves the focus to the next control in tab order.
    void moveOn();

    bool boxValueMode_ = false;
    QString code_;                   // the oscillator code the dialog opened with
    bool movingOnFromText4_ = false; // Enter in the compare file box checks the file itself
};

// The point-and-figure box value question: shows the dialog modal in its box value mode and
// returns when it has closed, with BoxValue or PFAutoBox as the user left them. Does nothing
// unless the chart type is "P".
void askBoxValue();

} // namespace chartsel
