// The classification list windows: "Industry Classifications" (IndClass, IndClass.dat in the
// program folder) and "Global Industry Classifications" (GicsClass, Gics.dat), one grid row an
// entry, edited in place, sorted by id, shown larger or smaller and saved when the window
// closes after a change.
//
// Opened with a who-called code (frame::frameState().CallerCode) of 66, 67 or 69 the same window
// is a picker: one click on a data row hands that row's id to the box the opener registered
// for the code (setPickTarget) and closes the list. The industry list picks for all three codes,
// the GICS list only for 67; any other code leaves the list an editor.
#pragma once

#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace refdata {

// The caller codes of the pickers.
inline constexpr qint16 ScanPickerCode = 66;      // Chart Scans 2, 3 and 6
inline constexpr qint16 SelectionPickerCode = 67; // the chart selection window (modal)
inline constexpr qint16 Scan1PickerCode = 69;     // Chart Scan 1

class ClassListWindow : public platform::Form
{
public:
    QPointer<platform::SheetGrid> SS1;

    // Whether the list differs from its file.
    bool ListChanged = false;

    // Where a pick for `callerCode` goes: the opener's box (and its check box). The last
    // registration for a code wins, so of the scan windows sharing one code the one that opened
    // the list last gets the pick.
    void setPickTarget(qint16 callerCode, std::function<void(const QString& id)> target);
    // Called besides the target when a double-click picks for the chart selection window.
    std::function<void()> onSelectionRepaint;

protected:
    struct Design
    {
        QString caption;
        QString formName; // CurrentForm while loaded
        QString fileName;
        QStringList headings;
        std::vector<int> widths; // twips
        double widthFactor;      // of the frame's inner width
        QString idFormat;        // "000" or "0000"
        QString messageTitle;
        bool colourTens; // rows whose id ends in 0 in dark red
        bool picksForScans;
    };
    ClassListWindow(const QString& name, Design design);

    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    // Fills the grid from the list file.
    void showList();
    // Sorts the rows by id.
    void sortList();
    void printList();

    const Design design_;

private:
    void icAddRow_Click();
    void icDelRw_Click();
    void icDisp_Click();
    void SS1_EndEdit(QString& text, bool& cancel);
    void SS1_KeyPress(int& keyAscii);
    void SS1_Click(int row, int col);
    void SS1_DblClick(int row, int col);

    int columns() const { return int(design_.headings.size()); }
    void formatRows(int lastRow);
    void colourRow(int row);
    void saveList();
    void pick(int row, bool doubleClick);

    std::map<qint16, std::function<void(const QString&)>> pickTargets_;
};

class IndClass : public ClassListWindow
{
public:
    IndClass();
    static IndClass& instance();

    void ShowIndClass() { showList(); }
    void SortIC() { sortList(); }

protected:
    void build() override;
};

class GicsClass : public ClassListWindow
{
public:
    GicsClass();
    static GicsClass& instance();

    void ShowGicsClass() { showList(); }
    void SortGICS() { sortList(); }
};

// Shows `list` modal as the chart selection window's picker (caller code 67), its pick going to
// `target`. A list already open as an editor or a scan window's picker is closed first (its
// changes saved), since the list can be open only once.
void showSelectionPicker(ClassListWindow& list, std::function<void(const QString& id)> target);

} // namespace refdata
