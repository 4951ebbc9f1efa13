// The company details window "Fundamentals": every security of the ASX details file as one
// grid row, one column per downloaded column under the labels of STKHeader.txt, with the column
// widths and hidden columns kept per user, display sizes, sorts by the computed columns'
// headings, and the Options actions that add prices, ratios, yields, GICS codes and industry
// classes, make the highlighted rows the scan results list and copy one column into the name
// file's Other Details.
//
// The grid has a font of its own (Arial 8); the program's chart font stays as the user set it.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

namespace refdata {

class Fundmnt : public platform::Form
{
public:
    Fundmnt();
    static Fundmnt& instance();

    QPointer<platform::SheetGrid> SS1;

    qint32 SelFirstCol = 0;
    qint32 SelLastCol = 0;
    qint32 SortToggle = 0;

    // The Options actions.
    void mnYCP_Click();
    void mnInGrp_Click();
    void mnScanList_Click();
    void mnUpName_Click();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void mnClse_Click();
    void mnCngDisp_Click();
    void mnSeeAll_Click();
    void mnHdCol_Click();
    void SS1_Click(int row, int col);
    void SS1_RClick(int row, int col);
    void SS1_SelChange();

    void loadGrid();
    void fillRows(int records);
    // Adds `headings` as new columns at the end, their cells in the grid's font, centred.
    int appendColumns(const QStringList& headings, int formattedFrom);
    void sortBy(int key1, int key2);
};

} // namespace refdata
