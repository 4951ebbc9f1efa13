/*
 * Keeps the chart selection window's shared state. It holds the one SelectionState and the hooks
 * through which other parts draw, pick and open dialogs, and it maps list numbers to file names
 * and fixed names. SelectionFiles keeps the name file and one chart list file open for reading,
 * and it writes their record counts into data::current(). Everything else reads through those
 * counts. The walk functions map 1-based positions to entries, either directly in the full list or
 * through list records. They also find codes, step through industry or GICS classes, and
 * makeCurrent copies an entry into the current records.
 */
#include "chartsel/selection.h"

#include "data/current.h"
#include "data/listnames.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace chartsel {

// The function-local static is created on first use and is the one state shared by every caller.
SelectionState& selectionState()
{
    static SelectionState state;
    return state;
}

// Each hook stays an empty std::function until other code assigns it, so callers test it before
// calling, as OscFrm does.
std::function<void()>& showChartHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& closeChartWindowHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& chartDefaultsHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& bandsDialogHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& finishDateHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& industryClassPickerHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& gicsClassPickerHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<bool()>& dataPathsHook()
{
    static std::function<bool()> hook;
    return hook;
}

std::function<void(const QString& oscCode)>& drawOscillatorHook()
{
    static std::function<void(const QString& oscCode)> hook;
    return hook;
}

std::function<void(bool checked)>& pfAutoCheckHook()
{
    static std::function<void(bool checked)> hook;
    return hook;
}

// ---- lists ------------------------------------------------------------------------------------

QString listFileName(qint16 list)
{
    // Lists from FirstChartList up to just below ScanResultsList take their letter by offset;
    // FirstChartList + 2 uses ChartListLetters[2]. Any other number gives an empty name, which
    // openList rejects.
    if (list >= FirstChartList && list < ScanResultsList) {
        return data::chartListFileName(data::ChartListLetters[list - FirstChartList]);
    }
    if (list == ScanResultsList) {
        return data::chartListFileName(QLatin1Char(data::ScanResultsListLetter));
    }
    return QString();
}

QString listFixedName(qint16 list)
{
    if (list == FullList) {
        return FullListLabel;
    }
    if (list >= FirstChartList && list < ScanResultsList) {
        return data::defaultSubListName(list - FirstChartList);
    }
    if (list == ScanResultsList) {
        return data::ScanResultsListName;
    }
    return QString();
}

// ---- files ------------------------------------------------------------------------------------

namespace {

QString inDataFolder(const QString& name)
{
    return platform::joinPath(frame::folders().ChtDataPath, name);
}

// Opens `path` for reading only; no file when it is missing from an existing folder.
template <typename Record>
std::optional<data::RecordFileOf<Record>> openExisting(const QString& path)
{
    // TooManyRecords is rethrown before the general catch so it is never examined as a numbered
    // error. Error 53 gives no file, and every other error propagates.
    try {
        return data::RecordFileOf<Record>::open(path, platform::RecordFile::ReadOnly);
    } catch (const data::TooManyRecords&) {
        throw;
    } catch (const platform::RuntimeError& error) {
        if (error.number() == 53) {
            return std::nullopt;
        }
        throw;
    }
}

[[noreturn]] void notOpen()
{
    platform::raiseError(52);
}

} // namespace

void SelectionFiles::openNames()
{
    // The old file is closed first, so a reopen replaces it.
    closeNames();
    names_ = openExisting<data::NameRecord>(inDataFolder(QStringLiteral("names.DAT")));
    // The file counts as open even when it is missing. nameRecord then returns empty records
    // rather than raising, and a count of 0 keeps the walks from reading any.
    namesOpen_ = true;
    data::current().NameRecCount = names_ ? names_->count() : 0;
}

void SelectionFiles::openList(qint16 list)
{
    closeList();
    const QString name = listFileName(list);
    // A list without a file name raises after the old list is closed, leaving no list open.
    if (name.isEmpty()) {
        platform::raiseError(52);
    }
    list_ = openExisting<data::ChartListRecord>(inDataFolder(name));
    listOpen_ = true;
    data::current().ListRecCount = list_ ? list_->count() : 0;
}

void SelectionFiles::closeNames()
{
    names_.reset();
    namesOpen_ = false;
}

void SelectionFiles::closeList()
{
    list_.reset();
    listOpen_ = false;
}

void SelectionFiles::closeAll()
{
    closeNames();
    closeList();
}

data::NameRecord SelectionFiles::nameRecord(qint32 n) const
{
    // Reading before openNames raises; record numbers below 1 raise 63, and a missing file gives a
    // default record.
    if (!namesOpen_) {
        notOpen();
    }
    if (n < 1) {
        platform::raiseError(63);
    }
    return names_ ? names_->get(n) : data::NameRecord();
}

data::ChartListRecord SelectionFiles::listRecord(qint32 n) const
{
    if (!listOpen_) {
        notOpen();
    }
    if (n < 1) {
        platform::raiseError(63);
    }
    return list_ ? list_->get(n) : data::ChartListRecord();
}

SelectionFiles& selectionFiles()
{
    static SelectionFiles files;
    return files;
}

// ---- walks ------------------------------------------------------------------------------------

namespace {

bool fullList()
{
    return frame::runState().CurList == FullList;
}

ListEntry nameEntry(qint32 position, qint32 recNo)
{
    ListEntry entry;
    entry.position = position;
    // Record numbers outside 1..NameRecCount leave the entry's record fields at their defaults,
    // and the walks skip such entries as recNo 0.
    if (recNo >= 1 && recNo <= data::current().NameRecCount) {
        entry.recNo = recNo;
        entry.nameRec = selectionFiles().nameRecord(recNo);
    }
    return entry;
}

QString firstThree(const QString& code)
{
    // " BHPX " gives "BHP".
    return platform::Left(platform::Trim(code), 3);
}

} // namespace

qint32 entryCount()
{
    const data::CurrentRecords& cur = data::current();
    return fullList() ? cur.NameRecCount : cur.ListRecCount;
}

ListEntry readEntry(qint32 position)
{
    // In the full list, position p is name record p. In a sub-list, list record p names the name
    // record through NameRecNo, and a position past ListRecCount gives an entry holding only its
    // position.
    if (fullList()) {
        return nameEntry(position, position);
    }
    if (position < 1 || position > data::current().ListRecCount) {
        ListEntry entry;
        entry.position = position;
        return entry;
    }
    const data::ChartListRecord listRec = selectionFiles().listRecord(position);
    ListEntry entry = nameEntry(position, listRec.NameRecNo);
    entry.listRec = listRec;
    return entry;
}

QString codeKey(const QString& typed)
{
    const QString code = platform::Trim(typed);
    if (code.isEmpty()) {
        return code;
    }
    // " bhp" becomes "BHP   ", padded to six characters. leftJustified does not truncate, so
    // longer codes are kept whole.
    return platform::UCase(code).leftJustified(6, QLatin1Char(' '));
}

std::optional<ListEntry> findExactCode(const QString& key)
{
    const qint32 count = entryCount();
    for (qint32 p = 1; p <= count; ++p) {
        ListEntry entry = readEntry(p);
        // The key must already be in codeKey form, since it is compared with the stored code
        // unchanged. Entries without a name record or without a data file name are skipped, and
        // the first match in list order wins.
        if (entry.recNo != 0 && entry.nameRec.Code == key && !dataFileOf(entry.nameRec).isEmpty()) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<ListEntry> findNearestCode(const QString& key)
{
    const QString prefix = firstThree(key);
    const qint32 count = entryCount();
    for (qint32 p = 1; p <= count; ++p) {
        ListEntry entry = readEntry(p);
        if (entry.recNo == 0 || dataFileOf(entry.nameRec).isEmpty()) {
            continue;
        }
        // Returns the first usable entry in list order whose first three code characters compare
        // at or after the key's, case-sensitively. For key "BHP", the entries ANZ then BHP give
        // BHP; key "ZZZ" finds nothing unless such a code exists.
        if (QString::compare(firstThree(entry.nameRec.Code), prefix, Qt::CaseSensitive) >= 0) {
            return entry;
        }
    }
    return std::nullopt;
}

bool matchesStep(StepKind kind, const data::NameRecord& record, const QString& stepCode)
{
    const QString step = platform::Trim(stepCode);
    if (step.isEmpty()) {
        return false;
    }
    if (kind == StepKind::Gics) {
        const QString gics = platform::Trim(record.GicsCode);
        return !gics.isEmpty() && gics == step;
    }
    const QString cls = platform::Trim(record.IndustryClass);
    // A step ending in '0' stands for its group: "450" matches any three-character class starting
    // "45", such as "451". Any other step must equal the class exactly, and a blank class never
    // matches.
    if (step.endsWith(QLatin1Char('0'))) {
        return cls.size() == 3 && cls.left(2) == step.left(2);
    }
    return !cls.isEmpty() && cls == step;
}

std::optional<ListEntry> findNextInClass(StepKind kind, const QString& stepCode, qint32 from)
{
    if (platform::Trim(stepCode).isEmpty()) {
        return std::nullopt;
    }
    const qint32 count = data::current().NameRecCount;
    // The scan always runs through the name records in full list order, whatever list is in force,
    // from `from` on. A `from` below 1 starts at record 1, and the match returned may be at `from`
    // itself.
    for (qint32 p = std::max(from, 1); p <= count; ++p) {
        ListEntry entry = nameEntry(p, p);
        if (matchesStep(kind, entry.nameRec, stepCode)) {
            return entry;
        }
    }
    return std::nullopt;
}

QString dataFileOf(const data::NameRecord& record)
{
    // An empty base name is how the finders recognize a record with no data file.
    return data::priceFileBaseName(record.Code);
}

void makeCurrent(const ListEntry& entry)
{
    data::CurrentRecords& cur = data::current();
    cur.ListPos = entry.position;
    cur.NameRec = entry.nameRec;
    // In the full list, ListRec keeps its previous value. An entry without a record clears
    // CurDataFile.
    if (!fullList()) {
        cur.ListRec = entry.listRec;
    }
    cur.RecNo = entry.recNo;
    cur.CurDataFile = entry.recNo != 0 ? dataFileOf(entry.nameRec) : QString();
}

} // namespace chartsel
