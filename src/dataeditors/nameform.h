// The name file window "NameForm": the name file of the data folder as a grid, one row per
// security, edited in place and saved whole, with the maintenance commands of its Edit menu,
// printing and the display scale.
//
// The grid is the working copy: Names.dat changes only when the window saves (taking the byte
// copy names.bak first and re-linking the chart lists after), when the warrant removal saves by
// itself, and when showing the file resets the drop marks of its records. The sorts and the
// duplicate check go through the scratch file Temp.Wk2 and then show it. Each row carries the
// record it came from, so the fields without a column keep their values.
#pragma once

#include "data/namerows.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace platform {
class RepaintPacer;
}

namespace data {

class NameForm : public platform::Form
{
public:
    NameForm();
    static NameForm& instance();

    QPointer<platform::Label> Label1;             // status line along the top
    QPointer<platform::ProgressBar> ProgressBar1; // top right while reading or saving
    QPointer<platform::SheetGrid> SS1;            // the rows
    QPointer<platform::ComboBox> Combo1;          // the industry class list

    // Fills the grid from the file at NameFilePath, resetting every drop mark in the file.
    void ShowNames();
    // Checks the rows and writes every row with a code to Names.dat. Returns whether the file
    // was written; a refused row or a failed write leaves the grid and the file as they were.
    bool SaveNames();
    void ShowIClass();
    void ShowIc(long& row, long& col);
    void PrintSpec();
    void Dupnames();
    void DeleteWarrants();
    void UpdateGICS();
    void UpdateIC_from_Stock();

    // The grid's rows: their number, the cells of one (1 to the count), and a row's cells put
    // back (the record it carries stays).
    int rowCount() const;
    NameCells rowCells(int row) const;
    void setRowCells(int row, const NameCells& cells);
    // Repaints the grid after its cells were changed from outside.
    void refreshGrid();

    // Window state.
    bool NameFileChanged = false;
    QString NameFileName;
    QString NameFilePath;
    qint16 NameSortKey = 0;
    qint16 WarrantsRemoved = 0;
    qint32 NameCurRow = 0;
    qint32 NameCurCol = 0;
    qint32 PrintFirstRow = 0;
    qint32 PrintLastRow = 0;

    // Sizes the window to the frame's inner area and lays the grid and the class list out.
    void FitToFrame();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    // File menu.
    void nmSave_Click();
    void nfPage_Click();
    void nmPrint_Click();
    void nmQuit_Click();
    void mnDisp_Click();
    // Edit menu.
    void nmAdd_Click();
    void nmDelete_Click();
    void mnSrtCde_Click();
    void mnSrtCat_Click();
    void mnSrtClass_Click();
    void mnSrtGics_Click();
    void nmMList_Click();
    void nmDupE_Click();
    void nmIndUp_Click();
    void mnGICS_Click();
    void nmCngCase_Click();
    void nmClean_Click();
    void nmRemExOpt_Click();
    void mnRmvWar_Click();
    void mngd_Click();
    void mnuCngCat_Click();
    void mnuCngRT_Click();
    // Grid and class list events.
    void SS1_Click(int row, int col);
    void SS1_EndEdit(QString& text, bool& cancel);
    void SS1_KeyPress(int& keyAscii);
    void SS1_KeyDown(int& keyCode, int shift);
    void SS1_SelChange();
    void Combo1_DblClick();

    void layOut();
    void runMenu(const QString& item);
    // Fills rows 1 to `count`, row r with what rowAt(r) gives: its cells and the record it
    // carries.
    void fillRows(int count, const std::function<NameRow(int row)>& rowAt);
    // Gives rows first to last the fonts, fills, borders, alignment and class format of a row.
    void formatRows(int first, int last);
    // A row (from 1) with the record it carries, and every row so.
    NameRow gridRow(int row) const;
    std::vector<NameRow> gridRows() const;
    void WriteNameGridToTemp();
    void RenumberNameRows();
    void SortNameFile();
    void sortBy(qint16 key);
    // Writes the rows, checked unless `checkRows` is false; the save the warrant removal runs
    // skips the checks.
    bool saveRows(bool checkRows);
    void changeColumnOfSelection(int col, const QString& title, const QString& prompt,
                                 bool (*accepts)(const QString&));
    void showClassListFor(int row, int col);
    void restoreWidths();
    void saveWidths();
    void showProgress(int max);
    void hideProgress();

    // What each row carries of its record, row r at r - 1.
    std::vector<CarriedFields> carried_;
    // The paints of a sort while it runs; null otherwise.
    platform::RepaintPacer* pacer_ = nullptr;
};

} // namespace data
