// The chart selection window "Chart Selection Menu": the user picks the security (by code, by
// name, by position in the current list, or by stepping through an industry class or a GICS
// code), the list to chart from, and how the chart is drawn: type, period, bands, oscillator,
// moving averages, spacing, volumes and finish date.
//
// The window keeps no data of its own beyond four flags; its choices go into the current chart
// selection (painter::chartSelection() and selectionState()) and into [Charts]. "SHOW CHART" stores
// them, closes the window and asks the chart window for the chart at the chosen position
// (showChartHook, called with ListPos one before it); "Close" stores the settings keys and closes
// the chart window as well. While it is open the window holds the data folder's name file and the
// chart list in force open (selectionFiles()).
//
// A look-up that finds nothing leaves the security on show current: ListPos, NameRec and
// ListRec always describe what the code and name boxes show. Class stepping is offered only
// while the whole name file is the list in force.
#pragma once

#include "chartsel/selection.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/updown.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace chartsel {

using platform::UpDown;

class ChtSel : public platform::Form
{
public:
    ChtSel() : Form(QStringLiteral("ChtSel"), Kind::TopLevel) {}
    static ChtSel& instance() { return platform::formInstance<ChtSel>(); }

    // The security.
    QPointer<platform::Label> Label1;        // "Code"
    QPointer<platform::TextBox> Text1;       // its code; Enter looks it up
    QPointer<platform::Label> Label2;        // " Chart Name"
    QPointer<platform::TextBox> Text2;       // its name; Enter searches the name file
    QPointer<platform::Label> Label8;        // the name of the list in force
    QPointer<platform::Label> Label3;        // "Total Charts"
    QPointer<platform::TextBox> Text4;       // entries of the list in force
    QPointer<platform::Label> Label6;        // "This Chart"
    QPointer<platform::TextBox> Text5;       // the position in it
    QPointer<platform::VScrollBar> VScroll1; // the position, 1 to the entries
    QPointer<platform::CheckBox> Check1;     // "GICS" stepping
    QPointer<platform::TextBox> Text9;       // the GICS code stepped
    QPointer<platform::CheckBox> Check16;    // "Industry Class" stepping
    QPointer<platform::TextBox> Text8;       // the class stepped
    // The chart.
    QPointer<platform::Label> Label7;    // "Type of Chart"
    QPointer<platform::ComboBox> Combo1; // "Bar", "Candlestick", "Line", "Point & Figure"
    QPointer<platform::Label> Label9;    // "Period"
    QPointer<platform::ComboBox> Combo4; // "Daily", "Weekly", "Monthly"
    QPointer<platform::Label> Label10;   // "Bands"
    QPointer<platform::ComboBox> Combo3; // "(None)", "Percentage Bands", "Bollinger Bands"
    QPointer<platform::Label> Label11;   // "Oscillators"
    QPointer<platform::ComboBox> Combo2; // "(None)" and the twenty oscillators
    QPointer<platform::Label> Label5;    // "Averages"
    QPointer<platform::CheckBox> OAve1;  // moving average 1, captioned with its period
    QPointer<platform::CheckBox> OAve2;  // moving average 2
    QPointer<platform::Label> Label4;    // "Chart Spacing" or "Point Reversal"
    QPointer<platform::TextBox> Text3;   // the spacing, 1 to 20
    QPointer<UpDown> UpDown2;            // its arrows, cycling through 1 to 10
    QPointer<platform::Label> Label13;   // "Volumes"
    QPointer<platform::TextBox> Text7;   // "ON" or "OFF"
    QPointer<platform::Label> Label12;   // "Finish Date"
    QPointer<platform::TextBox> Text6;   // "LATEST" or the finish date
    // The buttons.
    QPointer<platform::CommandButton> Command1; // "Change List"
    QPointer<platform::CommandButton> Command6; // "Change Folder", offered with data service 3
    QPointer<platform::CommandButton> Command7; // "Set Defaults"
    QPointer<platform::CommandButton> OK;       // "SHOW CHART"
    QPointer<platform::CommandButton> Command2; // "Close"

    // The type list's last choice (all three false: bar), kept while the window is closed.
    bool LineChosen = false;
    bool PFChosen = false;
    bool CandleChosen = false;
    // From the start of Load (and of each Activate) to the end of Activate: choices made by
    // code then open no dialog.
    bool Loading = false;

    // Moves to the next security of the industry class in ICStepCode (the current one
    // included); needs the whole name file in force. Finding none says so and turns the
    // stepping off, the security on show staying current.
    void FindNextICRec();
    // The same for the GICS code in GICSStepCode.
    void FindNextGICSRec();
    // Opens the name file and the list in force again when the name file cannot be read
    // (a chart list that has no entries gives way to the whole name file). Raises the file
    // errors of the reopening.
    void CheckNameFileOpen();

    // The oscillator list's items and their codes, in list order.
    static const QStringList& oscillatorItems();
    static QString oscillatorCode(int index);

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    // How a found entry is shown: the paths differ in what else they set.
    enum class ShowKind { Exact, Nearest, Step, Scroll };

    void showEntry(const ListEntry& entry, ShowKind kind);
    void showLoadedEntry(const ListEntry& entry);
    void setTypeFromRecord(qint16 recordType);
    void setPeriodFromSelection();
    void setListRange();
    void setScroll(qint32 position);
    void setClassControls(bool shown);
    void clearClassStepping();
    void restoreClassStepping();
    void resetFinishDate();
    void setAverageCaptions(bool weekly);
    void stepClass(StepKind kind, qint32 from);
    void classBoxDblClick(StepKind kind);
    void classBoxEnter(StepKind kind);
    void reportFileError(const platform::RuntimeError& error);

    void Text1_KeyPress(int& keyAscii);
    void Text1_Change();
    void Text2_KeyPress(int& keyAscii);
    void Text3_LostFocus();
    void Text6_Click();
    void Text6_DblClick();
    void Text7_Click();
    void Text8_DblClick();
    void Text8_KeyPress(int& keyAscii);
    void Text9_DblClick();
    void Text9_KeyPress(int& keyAscii);
    void VScroll1_Change();
    void Check1_Click();
    void Check16_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void OAve1_Click();
    void OAve2_Click();
    void UpDown2_UpClick();
    void UpDown2_DownClick();
    void Command1_Click();
    void Command2_Click();
    void Command6_Click();
    void Command7_Click();
    void OK_Click();
};

} // namespace chartsel
