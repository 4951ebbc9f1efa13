// The second chart dialog: picks the second security of a split screen or a superimposed chart.
// The user types a code or steps through the current list; OK draws the security found through
// the chart window's next-chart button, Close gives the second chart up.
//
// It works on the program-wide current security (ListPos, NameRec, ListRec, CurDataFile). The
// list files are opened for each search or step and closed again, so the chart window beside
// the dialog never finds them held.
#pragma once

#include "data/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartsettings {

class Chart2 : public platform::Form
{
public:
    Chart2() : Form(QStringLiteral("Chart2"), Kind::TopLevel) {}
    static Chart2& instance() { return platform::formInstance<Chart2>(); }

    QPointer<platform::Label> Label1;
    QPointer<platform::TextBox> Text1; // the code
    QPointer<platform::UpDown> UpDown1;
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"
    QPointer<platform::CommandButton> Command3; // "Folder"

    bool CodeFound = false;

    // Searches the current list for the code in the box; the outcome in CodeFound and in the
    // current security.
    void FindThisCode();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();

protected:
    void build() override;
    void Form_Load() override;

private:
    // The security last loaded with success, which Close draws again.
    struct Kept
    {
        qint32 listPos = 0;
        data::NameRecord nameRec;
        data::ChartListRecord listRec;
        QString curDataFile;
    };
    void keep();
    void step(int direction);
    void showCurrentCode();
    Kept kept_;
};

} // namespace chartsettings
