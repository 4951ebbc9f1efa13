// Chart Scan 1, "Prices / Oscillators": the criteria (list choice, category, industry class,
// warrants, closing-price range, rise or fall, oscillator signals), "Proceed" with its checks
// and the run, the result grid with its sorts and row deletion, chart list Z stored from the
// grid when the window closes, and the printed results.
//
// While a run is under way the whole window is disabled and neither it nor the frame can be
// closed: a sort, a deletion or a close in the middle of a run would pull the rows or the
// window from under it. The run lets the screen repaint after each match, nothing more.
#pragma once

#include "scans/pricescanengine.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

#include <vector>

namespace scans {

class chtScan1 : public platform::Form
{
public:
    chtScan1();
    static chtScan1& instance();

    QPointer<platform::Label> Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
        Label9, Label10, Label11, Label12;
    QPointer<platform::ComboBox> Combo1;
    QPointer<platform::CheckBox> Check1, Check2, Check3, Check5, Check6, Check7, Check8, Check9,
        Check10, Check11, Check12, Check13, Check14, Check15, Check16;
    QPointer<platform::TextBox> Text1, Text2, Text3, Text4, Text5, Text6;
    QPointer<platform::CommandButton> Command1, Command2, Command3;
    QPointer<platform::SheetGrid> SS1;

    // The criteria "Proceed" stored for the last run, and the list choice.
    Scan1Criteria criteria;
    bool NoResults = true;
    bool Running = false;

    // Public methods of the grid.
    void FmtRow(int row);
    void SortByPercentage();
    // Stores the grid's codes as chart list Z; false (after its message) when it could not.
    bool SaveScan();
    void FillCombos();
    // Sizes the window to the frame's inner height and stretches the grid.
    void FitToFrame();

    void Command1_Click();
    void Command3_Click();
    void SS1_RClick(int row, int col);

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Combo1_Click();
    void Check1_Click();
    void Check7_Click();
    void Check8_Click();
    void Check14_Click();
    void Check15_Click();
    void Command2_Click();
    void Text5_DblClick();
    void RunScan1();
    // Result rows written since the window last painted: the first of them (0 for none) and
    // the falls among them.
    struct UnshownRows
    {
        int first = 0;
        std::vector<int> falls;
    };
    void setRowTexts(int row, const Scan1Row& cells);
    // Formats the unshown rows (as FmtRow does, and a fall's percentage in dark red) and makes
    // the last row's code the active cell, in view.
    void showRows(UnshownRows& rows);
    // FmtRow over rows first..last.
    void formatRows(int first, int last);
    void stretchGrid();
    void restoreCriteria(const QString& stored);
    QString storedCriteria() const;
    bool checkCriteria();
};

} // namespace scans
