// The tips window `frmTip`: one tip at a time from the tips file in the program folder.
//
// It steps through the tips in file order, back to the first after the last, and keeps the
// user's choice of tips at start-up in the per-user value "Show Tips at Startup" ("1" or "0").
// Each opening reads the tips file afresh and starts at its first tip.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

namespace frame {

class frmTip : public platform::Form
{
public:
    frmTip();
    static frmTip& instance();

    QPointer<platform::CheckBox> chkLoadTipsAtStartup;
    QPointer<platform::CommandButton> cmdNextTip;
    QPointer<QFrame> Picture1; // holds Label1
    QPointer<platform::Label> Label1;
    QPointer<platform::Label> lblTipText;
    QPointer<platform::CommandButton> cmdOK;

    // Reads the tips, one a line (empty lines count), from `fileName` and shows the first.
    // False, with nothing read, for an empty name or a file that is not there or cannot be
    // read.
    bool LoadTips(const QString& fileName);
    // Shows the current tip; nothing while there is none.
    void DisplayCurrentTip();

protected:
    void build() override;
    void Form_Load() override;

private:
    void ShowNextTip();
    void chkLoadTipsAtStartup_Click();

    QStringList tips_;
    qint32 currentTip_ = 0; // numbered from 1; 0 before the first is shown
};

} // namespace frame
