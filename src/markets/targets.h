// The window "Varnel Alerts" (Targets): the user's price targets in a grid, one row a target
// with the security's code, the target price and U (up) or D (down), loaded from Targets.txt in
// the program folder and saved back to it. The chart window opens it modally; the row of the
// security on show gets the cursor. Closing saves an edited list without asking.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>
#include <QString>

namespace markets {

class Targets : public platform::Form
{
public:
    Targets();
    static Targets& instance();

    QPointer<platform::Label> Label1; // "Max. 2 alerts per stock"
    QPointer<platform::SheetGrid> SS1;

    QString TargetFile;
    bool TargetsChanged = false;
    // Counts the uses of Sort List: the first sorts descending, the next ascending, and so on,
    // carried on from one opening of the window to the next.
    qint32 SortCount = 0;

    // Fills the grid from the list and puts the cursor on the current security's target.
    void ListTargets();
    // Writes the complete rows to the list; a list without rows removes the file. A failure is
    // told in a message and leaves the old list.
    void SaveTargets();
    // Sorts the rows by code, descending and ascending in turn.
    void SortTargets();

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void ttAddRow_Click();
    void ttDel_Click();
    void SS1_Click(int row, int col);
    void SS1_EndEdit(QString& text, bool& cancel);
    void centreAllCells();
};

} // namespace markets
