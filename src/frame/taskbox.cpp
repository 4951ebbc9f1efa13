#include "frame/taskbox.h"

namespace frame {

TaskBox::TaskBox() : Form(QStringLiteral("TaskBox"), Kind::TopLevel)
{
    // The job holds the program's events back while it runs, so nothing of ours could bring
    // the window up again once a click on the frame had buried it.
    setOwnedByFrame(true);
}

TaskBox& TaskBox::instance()
{
    return platform::formInstance<TaskBox>();
}

void TaskBox::build()
{
    setCaption(QStringLiteral("Task Box"));
    move(2400, 2400, 5550, 2400);

    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(120, 120, 5160, 285);
    Label1->setText(QStringLiteral("Label1"));
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(120, 480, 5160, 285);
    Label2->setText(QStringLiteral("Checking:"));
    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->place(120, 840, 5160, 285);

    ProgressBar1 = new platform::ProgressBar(widget(), QStringLiteral("ProgressBar1"));
    ProgressBar1->place(120, 1200, 5160, 255);

    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->place(2040, 1560, 1215, 375);
    Command1->setText(QStringLiteral("Cancel"));
    Command1->setVisible(false);

    Command1->onClick = [this] { Command1_Click(); };
}

void TaskBox::Command1_Click()
{
    // The job sees the request when it next tests the flag, after its current unit of work.
    TaskCancel() = true;
}

} // namespace frame
