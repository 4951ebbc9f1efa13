// The window that writes every price record of one security into a text file in chtmisc
// (TextFull), a child window of the frame. The security is typed (Enter looks it up in the
// name file) or stepped to with the scroll bar; only its price file is needed.
#pragma once

#include "data/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <optional>

namespace print {

class TextFull : public platform::Form
{
public:
    TextFull();
    static TextFull& instance();

    QPointer<platform::Label> Label1; // the explanation
    QPointer<platform::Label> Label2; // "Code"
    QPointer<platform::TextBox> Text1; // the code
    QPointer<platform::Label> Label3; // "Name"
    QPointer<platform::TextBox> Text2; // the name
    QPointer<platform::VScrollBar> VScroll1;
    QPointer<platform::Label> Label4; // "Formats Available"
    // 0 "Code,Date,O,H,L,C,V", 1 the tab-separated layout.
    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
    QPointer<platform::Label> Label5; // "Text File"
    QPointer<platform::Label> Label6; // the path, then the completion text
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::CommandButton> Command1; // "Create Text File"
    QPointer<platform::CommandButton> Command2; // "Close"

    qint16 ShownRecNo = 0;
    bool CommaLayout = true;
    QString ChosenCode;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void VScroll1_Change();
    void Text1_Click();
    void Text1_KeyPress(int& keyAscii);
    void Check1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void WriteStockDataFile();
    void showName(qint32 recNo);

    // The name file, open while the window is.
    std::optional<data::NameFile> names_;
};

} // namespace print
