// The snapshot window "Current Equity Snapshot": three short lists of stocks and indices (the
// sheets LIST 1 to LIST 3 of its grid, kept in Snapshot.Dat, Snap2.Dat and Snap3.Dat in the
// program folder), edited, sorted and saved here, with the latest prices of the list on show
// fetched through the download service's comms program, and printed as the snapshot sheet.
//
// What it promises: a list changed in any way is saved when the window closes, without asking,
// and a save replaces a list file whole or leaves it as it was; a fetch fills only the rows of
// the list on show and puts the program's current folder back, whatever happens.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "snapshots/snaplists.h"
#include "snapshots/snapsheet.h"

#include <QPointer>
#include <QTabBar>

#include <array>

namespace snapshots {

class ChtSnap : public platform::Form
{
public:
    ChtSnap() : Form(QStringLiteral("ChtSnap"), Kind::MdiChild) {}
    static ChtSnap& instance() { return platform::formInstance<ChtSnap>(); }

    // Writes every changed list to its file; the "Saved" notice shows either way.
    void SaveList();
    // Fills the list on show from the comms program's answer file.
    void UpdateGrid();
    // The whole fetch: request, the comms program, answer, count of the day.
    void OrvComms();

    // The rows of the list on show as list entries (code and tag).
    std::vector<SnapEntry> shownEntries() const;

    QPointer<platform::SheetGrid> SS1;
    // The sheet tabs "LIST 1" to "LIST 3" under the grid.
    QPointer<QTabBar> SheetTabs;

    std::array<bool, SnapListCount> ListChanged{};
    QString SnapListFile;
    // The two heading lines the sheet prints (a third stays blank).
    std::array<std::array<QString, SnapColumns>, 3> HeadText;
    QString CaptionHead;
    QString SnapTime;
    QString AccessCount;

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void runMenu(const QString& name);
    void smSave_Click();
    void csPage_Click();
    void csPnt_Click();
    void csExit_Click();
    void csAdd_Click();
    void cdDel_Click();
    void csDisp_Click();
    void csOrvSnap_Click();
    void SS1_Click(int row, int col);
    void SS1_EndEdit(QString& text, bool& cancel);
    void SS1_KeyPress(int& keyAscii);
    void PrintGrid();

    void showSheet(int sheet);
    void markChanged();
    void formatRows(int firstRow, int lastRow, int tradeAlignment);
    void setRowFont(int row, int colour);
    QString countCaption() const;
};

} // namespace snapshots
