// The data file window "DataForm": the price file of one security (data::current().CurDataFile,
// with the data folder in front) as a grid of nine columns, one row per trading day, corrected
// in place and saved whole; rows can be deleted, sorted by date, scaled through the data
// modification window and printed.
//
// The price file changes only when the window saves: the byte copy Temp.WRK is taken first,
// then the file is replaced in one step. Each row keeps the record it was loaded from, so values
// the user did not touch are written back exactly (prices are shown with seven digits only).
#pragma once

#include "data/pricerows.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

#include <functional>
#include <vector>

class QAction;

namespace data {

// What the data modification window reads of this window: the first and last highlighted rows
// of the grid (0 when none; a last row of -1 stands for the first) and the column a right click
// chose (3 to 7).
struct DataGridRange
{
    qint16 GridRowFrom = 0;
    qint16 GridRowTo = 0;
    qint16 NoteRec = 0;
};
DataGridRange& dataGridRange();

// Shows the data modification window modal over this window; installed by the program at
// start. While it is not installed, Adjust Data only marks the grid as changed.
std::function<void()>& dataModificationHook();

class DataForm : public platform::Form
{
public:
    DataForm();
    static DataForm& instance();

    QPointer<platform::SheetGrid> SS1;
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::StatusBar> StatusBar1;

    // Loads the price file into the grid.
    void ShowData();
    // Writes every row that holds data to the price file. Returns whether it was written; a
    // failed backup or write leaves the file as it was.
    bool SaveData();

    // Window state.
    bool DataChanged = false;
    qint32 PrintFrom = 0;
    qint32 PrintTo = 0;
    qint32 CurRow = 0;
    qint32 CurCol = 0;

    // Sizes the window to the frame's inner area and the grid to the window.
    void FitToFrame();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void nmSave_Click();
    void nmPage_Click();
    void nmPrint_Click();
    void nmClose_Click();
    void nmDelete_Click();
    void nmSort_Click();
    void nmAdjVol_Click();
    void dmDisp_Click();
    void SS1_Click(int row, int col);
    void SS1_RClick(int row, int col);
    void SS1_KeyPress(int& keyAscii);
    void SS1_EndEdit(QString& text, bool& cancel);

    void runMenu(const QString& item);
    void layOut();
    // Every row with what it was loaded with.
    std::vector<PriceRow> gridRows() const;
    // Fills the grid from `records`, row r from record r.
    void fillRows(const std::vector<PriceRecord>& records);
    void formatRows();
    void WriteGridToTemp();
    void SortDataFile();
    void PrintDataFile();
    void RenumberRows();

    // What each row was loaded with, row r at r - 1.
    struct Loaded
    {
        std::optional<PriceRecord> record;
        PriceCells shown;
    };
    std::vector<Loaded> loaded_;
    bool showCodeSelection_ = false;
};

} // namespace data
