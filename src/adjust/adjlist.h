// The adjustment list window "MERU Data Mainenance", a child window of the frame: shows the
// items of Adjust.Lst one a row, lets the user check, mark ("Y" process, "N" keep, "D" delete),
// edit, delete, sort, save and print them and set the list options, and carries out the items
// marked "Y" with "&MAKE ADJUSTMENTS".
//
// The grid is the list while the window is open; the file changes only when the list is saved,
// when the rows marked "D" are removed, and during a run, which saves the list after every row
// it marks so that no item is ever carried out twice. The row "There is no bulletin data" of a
// missing list is shown only: it is never written to the file and never processed. While a run
// works, the window's menus and grid are disabled and the window (and with it the program)
// cannot be closed.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>

#include <vector>

class QAction;

namespace adjust {

struct AdjustItem;

class AdjList : public platform::Form
{
public:
    AdjList();
    static AdjList& instance();

    QPointer<platform::Label> Label1;    // the status line
    QPointer<platform::SheetGrid> SS1;   // the items

    // Every row with an action code gets `indicator` in its ADJ cell.
    void ChangeADJ(const QString& indicator);
    // Every option item ("ASX.OPT", "OPT" in the File cell) is marked "D".
    void ChangeADJOPT(const QString& indicator);
    // Every warrant item ("ASX.WNT", "WNT" in the File cell, or a 6-character code) is marked "D".
    void ChangeADJWNT(const QString& indicator);
    // Writes the whole list to Adjust.Lst; false (after a message) when it cannot.
    bool SaveAdjustments();
    // Writes the list without its "D" rows and shows it again.
    void DeleteAdjustedItems();
    // Carries out the items marked "Y" (see listrun.h).
    void MakeAdjustments();
    // Puts the list in its order (see listsort.h).
    void SortAdjust();
    // Prints rows PrintFromRow to PrintToRow as one document.
    void AdjustPrint();

    // The list file of the data folder in force.
    QString listPath() const;
    // The items of the grid, the placeholder row left out.
    std::vector<AdjustItem> gridItems() const;

    bool ListChanged = false;
    bool AdjustmentsMade = false;
    bool ListEmpty = true;
    QString SavedDataPath;
    qint32 PrintFromRow = 0;
    qint32 PrintToRow = 0;
    // A run of MakeAdjustments is going on.
    bool Running = false;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    friend class GridRunRows;

    void runMenu(const QString& name);
    void alPrint_Click();
    void alDelRow_Click();
    void alDisplay_Click();
    void SS1_EndEdit(QString& text, bool& cancel);
    void SS1_KeyPress(int& keyAscii);
    void SS1_Click(int row, int col);
    void SS1_RClick(int row, int col);

    // Fills the grid from Adjust.Lst (the placeholder row when it is missing); false when the
    // file cannot be read.
    bool loadList();
    // The chart font, centred and top-aligned, column widths fitted, over every row.
    void formatRows();
    // Writes `items` as the whole list; false (after a message, or a status text during a run)
    // when the file cannot be replaced.
    bool writeList(const std::vector<AdjustItem>& items);
    // The placeholder row of a missing list is on show.
    bool showsPlaceholder() const;
    void showPlaceholder();
    // The row's look after the run processed it.
    void markProcessed(int row, bool selectAdjOnly);
    void setMenusEnabled(bool enabled);
    void setMainCaption() const;
    // Asks for the list print font when none is set, and keeps the choice.
    void chooseListFont();

    bool placeholder_ = false;
    bool noList_ = false;        // opening stopped before a list could be shown
    bool switchedFolder_ = false; // opening made the ASX stocks folder the data folder
};

// The text of the placeholder row of a missing list.
inline constexpr const char* NoBulletinData = "There is no bulletin data";

} // namespace adjust
