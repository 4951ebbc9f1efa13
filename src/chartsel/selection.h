// The current chart selection: what the chart selection window has chosen and the chart window
// draws by; the lists a chart can be chosen from; the name file and the chart list that the
// selection window keeps open while it is shown; and the walks through them that find a
// security by position, by code or by class.
//
// The walks only read: they answer with the entry they found and change no program-wide
// variable, so a look-up that finds nothing leaves the security on show and the current record
// together. makeCurrent() is the one place that moves the current security (ListPos, NameRec,
// ListRec, RecNo, CurDataFile) to an entry.
//
// What the painter draws by (chart type, period, spacing, bands, oscillator, average periods,
// finish date) is painter::chartSelection(); AutoRedrawMode and ActionCode are the chart
// window's painter::chartModes(). Other variables of the selection live with the groups that
// already held them: frame::runState() (CurList, FinDateOn, UpsideDown: volumes shown),
// data::current() (ListPos and the record buffers) and frame::oscParams() (AvOne, AvTwo).
#pragma once

#include "data/records.h"

#include <QLatin1String>
#include <QString>

#include <functional>
#include <optional>

namespace chartsel {

// The part of the current chart selection that the painter does not draw by: how the
// selection window opens, the list in force, the oscillator kept between charts and the class
// stepping. Every member starts as the empty text, 0 or false; tests reset the group with
// `selectionState() = {}`.
struct SelectionState
{
    QString CurListName;      // the name of the list in force as the list dialog showed it
    bool ListChanged = false; // a list was chosen in the list dialog and is not taken up yet
    qint16 ChtSelFlag = 0;    // 0: the next opening takes the chart settings from the file
    bool ChtSelShown = false; // the selection window is up and its choice not yet shown
    QString SavedOscCode;     // the oscillator code kept when a chart was last shown
    bool FinDateSet = false;  // cleared whenever the finish date goes back to the latest
    bool ICStepOn = false;    // stepping through one industry class (or class group)
    QString ICStepCode;
    bool GICSStepOn = false; // stepping through one GICS code
    QString GICSStepCode;
};

SelectionState& selectionState();

// ---------------------------------------------------------------------------------------------
// What the selection window asks of windows that are not its own. Each does nothing until the
// window concerned installs it.

// Shows the chart at ListPos + 1 (the chart window's step to the next chart).
std::function<void()>& showChartHook();
// Closes the chart window.
std::function<void()>& closeChartWindowHook();
// Shows the chart defaults dialog modal (ActionCode already says who asks).
std::function<void()>& chartDefaultsHook();
// Shows the percentage bands dialog of the current security modal.
std::function<void()>& bandsDialogHook();
// Shows the finish date dialog modal; it writes the date into the finish date box.
std::function<void()>& finishDateHook();
// Show the industry class and the GICS class pickers modal; a picked row writes its class
// into the selection window's Text8 (Text9).
std::function<void()>& industryClassPickerHook();
std::function<void()>& gicsClassPickerHook();
// Shows the data folders window modal in its "current data folder" mode; true when the user
// changed the current data folder there.
std::function<bool()>& dataPathsHook();

// What the oscillator parameters dialog asks of the chart window.
//
// Draws oscillator `oscCode` (its periods just stored) into the chart window's oscillator
// pane: when the pane is hidden it lays the panes out with it, lets pending events run once,
// sets WorkCount to 0 and draws the price chart; then sets WorkCount to 0 and calls the
// oscillator's painter on pane 0. "MACD" has the price chart drawn again before its painter
// unless the layout has just drawn it; "R/F" draws the rate of change and then the FX over it
// (CallerCode -1 during the FX, 0 afterwards).
std::function<void(const QString& oscCode)>& drawOscillatorHook();
// Sets or clears the check mark of the chart window's automatic point-and-figure box value
// item (cmPFAuto).
std::function<void(bool checked)>& pfAutoCheckHook();

// ---------------------------------------------------------------------------------------------
// The lists a chart is chosen from: 1 the whole name file, 2 to 11 the chart lists A to K
// (there is no list I), 12 the list of scan results.

inline constexpr qint16 FullList = 1;
inline constexpr qint16 FirstChartList = 2;
inline constexpr qint16 ScanResultsList = 12;

// The label of the whole name file.
inline constexpr QLatin1String FullListLabel(" FULL LIST   (Names.Dat)");

// The file of list `list` in the data folder ("SubListA.Dat" ... "SubListK.Dat",
// "SubListZ.Dat"); empty for the whole name file and for a number outside 1 to 12.
QString listFileName(qint16 list);
// The fixed name of list `list`: FullListLabel, "Chart List A" ... "Chart List K", "Chart Scan
// Results"; empty outside 1 to 12.
QString listFixedName(qint16 list);

// ---------------------------------------------------------------------------------------------
// The files the selection window keeps open: the data folder's name file and, while a chart
// list is in force, that list. Searches of other windows read through them too.

class SelectionFiles
{
public:
    // Opens the name file of the current data folder and sets NameRecCount. A missing name
    // file counts as an open file without records (nothing is created). Raises 76 for a
    // missing folder, TooManyRecords for an oversized file, and the platform's errors.
    void openNames();
    // Opens the file of chart list `list` (2 to 12) and sets ListRecCount; a missing file
    // counts as an open list without entries. Raises as openNames().
    void openList(qint16 list);
    void closeNames();
    void closeList();
    void closeAll();

    bool namesOpen() const { return namesOpen_; }
    bool listOpen() const { return listOpen_; }

    // Name record n; a number past the end reads as a blank record. Raises 52 while the
    // name file is closed, 63 for n below 1.
    data::NameRecord nameRecord(qint32 n) const;
    // Entry n of the open list, likewise.
    data::ChartListRecord listRecord(qint32 n) const;

private:
    std::optional<data::NameFile> names_;
    std::optional<data::ChartListFile> list_;
    bool namesOpen_ = false;
    bool listOpen_ = false;
};

SelectionFiles& selectionFiles();

// ---------------------------------------------------------------------------------------------
// Walks through the current list (CurList) and its entries.

// One entry of the current list and the name record it stands for.
struct ListEntry
{
    qint32 position = 0;           // in the current list
    data::ChartListRecord listRec; // the list's entry (chart lists only)
    qint32 recNo = 0;              // number of the name record; 0: the entry names none
    data::NameRecord nameRec;      // that record; blank when recNo is 0
};

// The number of entries of the current list: NameRecCount for the whole name file, else
// ListRecCount.
qint32 entryCount();

// Entry `position` of the current list. A position outside the list, or a chart list entry
// whose record number lies outside the name file, gives an entry that names no record.
// Raises the file errors of SelectionFiles.
ListEntry readEntry(qint32 position);

// The key a typed code is compared by: trimmed, upper case, padded with blanks to six
// characters; an empty code gives an empty key (which no record matches).
QString codeKey(const QString& typed);

// The first entry of the current list whose stored code equals `key` character for
// character. A code that cannot name a price file counts as not found.
std::optional<ListEntry> findExactCode(const QString& key);

// The first entry in list order whose trimmed code, cut to three characters, equals or sorts
// after the trimmed key cut to three characters (by character code).
std::optional<ListEntry> findNearestCode(const QString& key);

enum class StepKind { IndustryClass, Gics };

// Whether a name record belongs to the stepped class. An industry class ending in "0" names
// its group: every three-character class with its first two characters. A GICS code and any
// other class match only themselves. An empty step code matches nothing.
bool matchesStep(StepKind kind, const data::NameRecord& record, const QString& stepCode);

// The first name record from number `from` to NameRecCount that matches the step, walking the
// name file whatever the current list (its position is the record number).
std::optional<ListEntry> findNextInClass(StepKind kind, const QString& stepCode, qint32 from);

// The price file name of a record in the data folder, without the folder; empty for a code
// that could name a file outside it.
QString dataFileOf(const data::NameRecord& record);

// Makes `entry` the current security: ListPos, NameRec, ListRec, RecNo and CurDataFile.
void makeCurrent(const ListEntry& entry);

} // namespace chartsel
