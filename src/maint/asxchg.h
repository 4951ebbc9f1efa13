// The window "Code Changed - Combine Files": after the exchange changes a security's code, its
// price file in the data folder takes the new code (renamed, or, when the new code already has
// a file, combined with it: the old code's records first) and so does its name file entry.
#pragma once

#include "maint/codechange.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace maint {

class ASXChg : public platform::Form
{
public:
    ASXChg();
    static ASXChg& instance();

    QPointer<platform::Label> Label2;   // "Old ASX Code"
    QPointer<platform::TextBox> Text1;  // the old code
    QPointer<platform::Label> Label3;   // "New ASX Code"
    QPointer<platform::TextBox> Text2;  // the new code
    QPointer<platform::CommandButton> Command2; // "CHANGE/COMBINE"
    QPointer<platform::CommandButton> Command1; // "Close"
    QPointer<platform::Label> Label4;   // what is being done
    QPointer<platform::Label> Label1;   // what the window does

    // The typed codes in upper case, and their price files in the data folder.
    QString OldCode;
    QString NewCode;
    QString OldFile;
    QString NewFile;

    void RenameCodeFiles();
    void CombineCodeFiles();

protected:
    void build() override;
    void Form_Load() override;

private:
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void showStep(const QString& text);
    // Changes the code in the price files and the name file, the progress line showing
    // `filesStep` while the price files change. Whether the name file entry was found; no
    // value, the failure shown, when a step failed.
    std::optional<bool> changeFiles(CodeChangeWay way, const QString& filesStep);
};

} // namespace maint
