// The window "Data Entry - Keyboard": daily price records typed in by hand, one security of
// the name file at a time. It shows the security's last record as the "Previous" column and a
// "Current" column of boxes laid out for its record type; Save appends the typed day to the
// security's price file. "Advance after Save" moves on to the next security after each save
// (one date for many securities), "Auto Date Advance" stays and proposes the next weekday (many
// dates for one security).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace maint {

class DataEntry : public platform::Form
{
public:
    DataEntry();
    static DataEntry& instance();

    QPointer<platform::Label> Label2;      // "Code"
    QPointer<platform::TextBox> Text7;     // the code; Enter looks it up
    QPointer<platform::UpDown> UpDown1;    // next / previous security of the name file
    QPointer<platform::Label> Label3;      // "Name"
    QPointer<platform::TextBox> Text8;     // the name
    QPointer<platform::Label> Label18;     // the data folder
    QPointer<platform::Label> Label17;     // "Rec.Tp " and the record type
    QPointer<platform::Label> Label14;     // "Current"
    QPointer<platform::Label> Label15;     // "Previous"
    QPointer<platform::Label> Label1;      // "Date  d/m/yy"
    QPointer<platform::Label> Label4;      // "Open"
    QPointer<platform::Label> Label5;      // "High" or "Rises"
    QPointer<platform::Label> Label6;      // "Low" or "Falls"
    QPointer<platform::Label> Label7;      // "Close" or "Cum.Total"
    QPointer<platform::Label> Label16;     // "Volume"
    QPointer<platform::TextBox> Text1;     // the date
    QPointer<platform::TextBox> Text2;     // open
    QPointer<platform::TextBox> Text3;     // high, or rises
    QPointer<platform::TextBox> Text4;     // low, or falls
    QPointer<platform::TextBox> Text5;     // close, or cumulative total
    QPointer<platform::TextBox> Text6;     // volume
    QPointer<platform::Label> Label8;      // the last record: date,
    QPointer<platform::Label> Label9;      //   open,
    QPointer<platform::Label> Label10;     //   high,
    QPointer<platform::Label> Label11;     //   low,
    QPointer<platform::Label> Label12;     //   close
    QPointer<platform::Label> Label13;     //   and volume
    QPointer<platform::CheckBox> Check1;   // "Advance after Save"
    QPointer<platform::CheckBox> Check2;   // "Auto Date Advance"
    QPointer<platform::CommandButton> Command1; // "Save"
    QPointer<platform::CommandButton> Command2; // "Reset"
    QPointer<platform::CommandButton> Command3; // "Close"
    QPointer<platform::CommandButton> Command4; // "Change Folder"

    // The name file, the name record number of the security on show, and the last cumulative
    // total of an advance/decline series.
    QString EntryNamesFile;
    qint32 EntryRecNo = 0;
    qint32 PrevCumTotal = 0;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void ShowEntrySecurity();
    // Leaves no security on show: nothing of the last one (its name, its Previous column and
    // record type) stays to be taken for the code now in the box, and Save refuses.
    void ShowNoSecurity();
    // Refuses a security whose price file cannot be read at all (too many records for the
    // program's counts), naming the file, and waits in the code box for the next code.
    void RefuseSecurity(const platform::RuntimeError& error);
    // ShowEntrySecurity's steps 3 and 4: the Previous column and what follows from it.
    void ShowLastRecord();
    void SetEntryFields();
    void FocusFirstEntryBox();
    void EmptyValueBoxes();
    // Reads name record `recordNo` into NameRec; false when the name file cannot be read.
    bool readNameRecord(qint32 recordNo);

    void Text7_KeyPress(int& keyAscii);
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text4_KeyPress(int& keyAscii);
    void Text5_KeyPress(int& keyAscii);
    void Text6_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Check1_Click();
    void Check2_Click();

    // Steps through the name file by `step` (1 down, -1 up), wrapping at its ends.
    void stepSecurity(int step);
    // Puts the weekday after the last record's date into the date box.
    void proposeNextDate();
    QString typedTotal() const;
    qint16 recordType() const;
    // Appends the typed record; false when something stopped the save (already told).
    bool saveRecord();

    // The price file of the security on show; no value when none is open (a code not found,
    // or one that names no file inside the data folder).
    std::optional<QString> priceFile_;
    // Whether a security of the name file is on show (found, and its price file not refused).
    bool securityShown_ = false;
};

} // namespace maint
