/*
 * Builds the four-answer question window and records in one process-wide value which button
 * answered it. Loading clears the answered mark, a click stores its button's index and unloads the
 * window, and an unload with no click stores Cancel.
 */
#include "frame/yestoall.h"

#include "frame/helpers.h"

namespace frame {

qint16& YesToAllAnswer()
{
    static qint16 answer = AnswerYes;
    return answer;
}

YesToAll::YesToAll() : Form(QStringLiteral("YesToAll"), Kind::TopLevel) {}

YesToAll& YesToAll::instance()
{
    return platform::formInstance<YesToAll>();
}

void YesToAll::build()
{
    move(0, 0, 5985, 2490);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(240, 600, 5400, 855);
    Label1->setWordWrap(true);
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(240, 120, 5400, 375);

    const char* captions[] = {"Yes", "Yes to All", "No", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        platform::CommandButton* button = Command1.add(i, new platform::CommandButton(widget()));
        // The buttons sit 1380 units apart: Yes at 240, Yes to All at 1620, No at 3000 and Cancel
        // at 4380.
        button->place(240 + i * 1380, 1620, 1215, 375);
        button->setText(QString::fromLatin1(captions[i]));
    }

    Command1.on(&platform::CommandButton::onClick, [this](int i) { Command1_Click(i); });
}

void YesToAll::Form_Load()
{
    answered_ = false;
    CentreForm(*this);
}

void YesToAll::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Reached when the window closes without a button press; a click sets answered_ before its own
    // unload, so its answer is kept.
    if (!answered_) {
        YesToAllAnswer() = AnswerCancel;
    }
}

void YesToAll::Command1_Click(int index)
{
    answered_ = true;
    YesToAllAnswer() = qint16(index);
    unload();
}

} // namespace frame
