// The top-movers run of the statistics window: for every security of a stock group in the name
// file of a data folder, the last two closes of its price file are compared; the securities
// that rose, fell, stayed steady, traded and did not trade are counted, every rise and fall is
// kept with its change as a fraction, and the entries are ordered by that change.
//
// A security is untraded when the volume of its last day is 1 or less; one with fewer than two
// price records (or no usable price file) is counted nowhere. The dates of the two records are
// never compared. Record counts are 32-bit, so no file is too long for the run.
#pragma once

#include "platform/values.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace markets {

// The stock groups the window offers, by the code's length L without outer blanks: every
// security, L = 3 (fully paid shares), L < 6 (no warrants) and L = 6 (warrants only).
inline constexpr QLatin1String AllStocks("ALL");
inline constexpr QLatin1String FullyPaidShares("3");
inline constexpr QLatin1String NoWarrants("NW");
inline constexpr QLatin1String WarrantsOnly("WO");

// True when a code of `codeLength` characters (outer blanks removed) belongs to `group`.
bool StockGroupTakes(const QString& group, qsizetype codeLength);

// One security that rose or fell.
struct MoverEntry
{
    QString Code;             // without outer blanks
    QString Latest;           // the latest close, "0.00#"
    platform::Currency Change; // (latest - previous) / previous, four decimals, halves to even
    QString Previous;         // the previous close, "0.00#"
};

struct MoverCounts
{
    qint32 Rises = 0;
    qint32 Falls = 0;
    qint32 Steady = 0;
    qint32 Traded = 0;
    qint32 Untraded = 0;
};

// The change of a move from `previous` to `latest` (both as the price file holds them): the
// difference taken in single precision, divided in double precision and rounded to four
// decimals. No value when the closes are equal, the previous close is 0, or the change rounds
// to 0 (a move that is counted but not listed).
std::optional<platform::Currency> MoveChange(float previous, float latest);

// The order of entries with these changes, largest change first: position i of the result is
// the index of the entry that goes there. It is the Windows edition's Shell sort step for step,
// so entries with equal changes come out in the same order as there.
std::vector<qsizetype> MoverSortOrder(const std::vector<platform::Currency>& changes);

struct MoverScan
{
    std::vector<MoverEntry> SortedMovers; // largest change first
    MoverCounts counts;
};

// What a scan tells while it runs: the number of name records before the first, the record
// number before each, and the start of the ordering (only when there are two entries or more).
struct ScanProgress
{
    std::function<void(qint32 recordCount)> start;
    std::function<void(qint32 recordNo)> record;
    std::function<void()> sorting;
};

// Scans the name file and price files of `dataFolder` for the securities of `group`. No value
// when the name file is absent, cannot be read or holds no whole record. Nothing is written.
std::optional<MoverScan> ScanMovers(const QString& dataFolder, const QString& group,
                                    const ScanProgress& progress = {});

// How many rises and how many falls to list for a Top N typed as `topN`: rounded (halves to
// even) and kept within 0 and the number of entries.
qint32 ListedCount(double topN, qint32 moverCount);

// The names of the name file of a folder, for the listing: a code finds the name of the first
// record whose trimmed code equals it exactly.
class NameLookup
{
public:
    // Reads the name file of `dataFolder`; a missing or unreadable file holds no names.
    static NameLookup read(const QString& dataFolder);
    bool empty() const { return names_.isEmpty(); }
    // The trimmed name, or an empty text when no record has the code.
    QString nameOf(const QString& code) const;

private:
    // The name of the first record of each trimmed code: a long listing looks up thousands of
    // codes, each at once rather than by reading the file from its start.
    QHash<QString, QString> names_;
};

// The sheet of results: `rows` rows of twelve cells (index 0 is column 1). The left side
// (columns 1 to 5: code, name, previous, latest, change) lists the largest rises, at most
// `listed`, the largest first; the right side (columns 8 to 12) the largest falls in the same
// way. A side lists only its own movers, so with fewer movers than `listed` it may be shorter
// than the other. T being the longer side, row T + 1 is empty and rows T + 2 to T + 6 hold the
// five counts under their labels in columns 3 and 4.
struct MoverSheet
{
    int rows = 0;
    std::vector<std::array<QString, 12>> cells;

    const QString& cell(int row, int col) const { return cells[std::size_t(row - 1)][std::size_t(col - 1)]; }
};
MoverSheet MoverListing(const MoverScan& scan, qint32 listed, const NameLookup& names);

} // namespace markets
