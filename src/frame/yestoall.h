// The four-answer question of a job that works through many items: "Yes", "Yes to All", "No"
// and "Cancel". The caller loads the window, puts the question in Label1 and a short heading
// in Label2, shows it modal and, when the show returns, reads YesToAllAnswer.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace frame {

// The answers, by the index of their button.
enum YesToAllButton : qint16 { AnswerYes = 0, AnswerYesToAll = 1, AnswerNo = 2, AnswerCancel = 3 };

// The answer to the last question asked with YesToAll: the index of the button pressed, or 3
// "Cancel" when the window was closed without one (its close box), so a caller never acts on
// the answer to an earlier question. 0 before the first question.
qint16& YesToAllAnswer();

class YesToAll : public platform::Form
{
public:
    YesToAll();
    static YesToAll& instance();

    QPointer<platform::Label> Label1; // the question
    QPointer<platform::Label> Label2; // its heading
    platform::ControlArray<platform::CommandButton> Command1{QStringLiteral("Command1")};

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Command1_Click(int index);

    bool answered_ = false; // a button was pressed since the window was loaded
};

} // namespace frame
