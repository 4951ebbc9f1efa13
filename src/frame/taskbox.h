// The progress window of a long job, and the program-wide flag with which the user asks a job
// to stop.
//
// The job owns the window while it runs: it sets the caption, the three labels, the progress
// bar, the position and height, shows the Cancel button when it lets the user stop, lets
// events through after each unit of work and unloads the window at its end. The window itself
// does nothing but set TaskCancel when Cancel is pressed; it neither places itself nor has a
// load procedure.
#pragma once

#include "frame/taskcancel.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace frame {

class TaskBox : public platform::Form
{
public:
    TaskBox();
    static TaskBox& instance();

    QPointer<platform::Label> Label1;             // what the job is doing
    QPointer<platform::Label> Label2;             // a second line for the job
    QPointer<platform::Label> Label3;             // a third line for the job
    QPointer<platform::ProgressBar> ProgressBar1; // the job sets its range, value, visibility
    QPointer<platform::CommandButton> Command1;   // "Cancel", hidden unless the job shows it

protected:
    void build() override;

private:
    void Command1_Click();
};

} // namespace frame
