// The chart layout dialogs of the chart window: volume height (VHeight), grid line spacing
// (GLSpaces), blank space at the end of the chart (BlankSpc), bar spacing (ChtSp) and the line
// width of printed charts (PLW).
//
// They share one pattern: the dialog shows the current value, OK checks it, stores it in its
// variable and in [Charts], closes and has the chart on show drawn again. None has a Cancel
// button; OK always writes (ChtSp only after an arrow was used).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <optional>

namespace chartsettings {

class VHeight : public platform::Form
{
public:
    VHeight() : Form(QStringLiteral("VHeight"), Kind::TopLevel) {}
    static VHeight& instance() { return platform::formInstance<VHeight>(); }

    QPointer<platform::Label> Label1;
    platform::ControlArray<platform::OptionButton> Option1{"Option1"}; // Maximum, Medium, Mimimum
    QPointer<platform::CommandButton> Command1;                        // "OK"

    void Command1_Click();

protected:
    void build() override;
    void Form_Load() override;
};

class GLSpaces : public platform::Form
{
public:
    GLSpaces() : Form(QStringLiteral("GLSpaces"), Kind::TopLevel) {}
    static GLSpaces& instance() { return platform::formInstance<GLSpaces>(); }

    QPointer<platform::TextBox> Text1; // spacing in periods
    QPointer<platform::UpDown> UpDown1;
    QPointer<platform::CheckBox> Check1; // "Show intermediate lines"
    QPointer<platform::Label> Label2;
    QPointer<platform::CommandButton> Command1; // "OK"

    void Command1_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();

protected:
    void build() override;
    void Form_Load() override;
};

class BlankSpc : public platform::Form
{
public:
    BlankSpc() : Form(QStringLiteral("BlankSpc"), Kind::TopLevel) {}
    static BlankSpc& instance() { return platform::formInstance<BlankSpc>(); }

    QPointer<platform::TextBox> Text1; // blank space in screen points
    QPointer<platform::UpDown> UpDown1;
    QPointer<platform::Label> Label2;
    QPointer<platform::HScrollBar> HScroll1; // weekly chart fine tune, 1 to 26
    QPointer<platform::Label> Label4;        // the scroll position
    QPointer<platform::CommandButton> Command1; // "OK"

    void Command1_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();

protected:
    void build() override;
    void Form_Load() override;
};

class ChtSp : public platform::Form
{
public:
    ChtSp() : Form(QStringLiteral("ChtSp"), Kind::TopLevel) {}
    static ChtSp& instance() { return platform::formInstance<ChtSp>(); }

    QPointer<platform::TextBox> Text3; // points per bar
    QPointer<platform::UpDown> UpDown1;
    QPointer<platform::CommandButton> Command1; // "OK"
    bool SpacingChanged = false;

    void Command1_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    void Text3_LostFocus();

protected:
    void build() override;
    void Form_Load() override;
};

class PLW : public platform::Form
{
public:
    PLW() : Form(QStringLiteral("PLW"), Kind::TopLevel) {}
    static PLW& instance() { return platform::formInstance<PLW>(); }

    QPointer<platform::Label> Label1;
    platform::ControlArray<platform::OptionButton> Option1{"Option1"}; // Light, Medium, Heavy
    QPointer<platform::CommandButton> Command1;                        // "OK"

    void Command1_Click();

protected:
    void build() override;
    void Form_Load() override;
};

// WeekFactor from the fine-tune position: 4.0 + 0.05 (p - 1) for 1 to 26, else 4.75.
float weekFactorOf(int position);
// The fine-tune position of a WeekFactor from 4.0 to 5.25; none outside.
std::optional<int> positionOfWeekFactor(float weekFactor);

} // namespace chartsettings
