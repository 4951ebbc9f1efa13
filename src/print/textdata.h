// The window "Create Text File of Closing Prices" (TextData), a child window of the frame
// opened from Tools: one text file of every security's code, date and close, on the latest
// date held or on a particular date, in chtmisc. It stays open so that several files can be
// made in one visit.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace print {

class TextData : public platform::Form
{
public:
    TextData();
    static TextData& instance();

    QPointer<platform::Label> Label1; // the explanation
    // 0 "Latest Date", 1 "Particular date".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::TextBox> Text1; // the particular date
    QPointer<platform::Label> Label2;  // "Formats Available"
    // 0 "Code,Date,Close", 1 the tab-separated layout.
    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
    QPointer<platform::Label> Label3; // "Text File"
    QPointer<platform::Label> Label4; // the path of the file being written
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::CommandButton> Command1; // "Create Text File"
    QPointer<platform::CommandButton> Command2; // "Close"

    bool UseLatestDate = true;
    bool CommaLayout = true;
    QString ChosenDateDmy;
    QString ChosenDateYmd;

protected:
    void build() override;
    void Form_Load() override;

private:
    void Option1_Click(int index);
    void Check1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void WriteClosingPricesFile();
};

} // namespace print
