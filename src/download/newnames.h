// Keeping a data folder's name file in step with the downloaded files: a name record for a
// security seen for the first time, and, after a normal daily file, a no-trade record for each
// security absent from it, with expired options marked.
//
// Existing name records keep their numbers (the chart lists refer to them by number): new
// ones are appended, changed ones replaced in place within one whole-file rewrite.
#pragma once

#include "data/records.h"
#include "download/updaterun.h"
#include "download/updateview.h"

#include <QHash>
#include <QString>

#include <optional>

namespace download {

// The working folder's Names.dat as the update uses it: the record type of each code (its
// first entry), read once, and the appending of new names.
class NameIndex
{
public:
    explicit NameIndex(const QString& folder);

    const QString& folder() const { return folder_; }
    QString path() const;

    // The record type of the first entry whose trimmed code is `code`; no value when none.
    std::optional<qint16> recordType(const QString& code);

    // Appends the name record of a security first seen in a downloaded file and returns its
    // record type. A code that already has an entry (its price file was lost, or an earlier
    // run stopped between the name and the price file) gets no second one; its own type is
    // returned. `date`, `days` and `optType` are the line's, for an option's expiry details.
    qint16 AddNewName(const QString& code, const MarketInfo& market, int dataService,
                      const QString& date, double days, const QString& optType);

private:
    void load();

    QString folder_;
    bool loaded_ = false;
    QHash<QString, qint16> types_;
};

// The name record the update creates for `code`.
data::NameRecord newNameRecord(const QString& code, const MarketInfo& market, int dataService,
                               const QString& date, double days, const QString& optType);

// The category of a new name: in the equities market a code of exactly six characters takes
// it from its fourth character (W 84, E 86, I 87, any other 88); everything else 1.
qint16 newNameCategory(const QString& code, const MarketInfo& market, int dataService);

// "0" + option type + expiry date "d/m/yy": the line's date plus its days to expiry.
QString optionDetails(const QString& date, double days, const QString& optType);

// What the no-trades pass needs to know of the securities the file has just written: the
// last date on file after the write, by code.
using WrittenDates = QHash<QString, double>;

// After a file merged in append mode: marks expired options (options folder), then appends a
// no-trade record, dated `fileDate`, to each security of record type 4 and category up to 89
// that the line filter would take and whose last record is older. Progress goes to `view`.
// File errors raise, leaving each file as it was before the failing step.
void CheckNoTrades(NameIndex& names, const QString& fileDate, const MarketInfo& market,
                   RunState& run, const WrittenDates& written, UpdateView& view);

} // namespace download
