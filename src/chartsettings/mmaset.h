// The multiple moving average settings: the twelve periods (a short and a long group of six)
// that the painter draws while MMA is on, kept in [OscDef] MMASet.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QStringList>

#include <array>

namespace chartsettings {

// The default periods, short group then long group.
inline constexpr std::array<qint16, 12> DefaultMMAPeriods = {3, 5, 8, 10, 12, 15,
                                                             30, 35, 40, 45, 50, 60};

// Whether a box text is a period the dialog keeps: a number from 0 to 600. A text holding a
// comma is never one, as the stored value is a comma-separated list.
bool isMMAPeriodText(const QString& text);

class MMASet : public platform::Form
{
public:
    MMASet() : Form(QStringLiteral("MMASet"), Kind::TopLevel) {}
    static MMASet& instance() { return platform::formInstance<MMASet>(); }

    platform::ControlArray<platform::TextBox> Text1{"Text1"}; // 0-5 short, 6-11 long
    QPointer<platform::CommandButton> Command1; // "Save"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Default"

    // Copies every box that holds a number into the period table and writes [OscDef] MMASet.
    void SaveMMA();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void build() override;
    void Form_Load() override;
};

} // namespace chartsettings
