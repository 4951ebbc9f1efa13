// Changing a few fields of the current security's record in the name file.
//
// The dialogs that edit a record (the price scale, the percentage bands) never write their copy
// in memory over the file: they read the record again, make sure it is still the security on
// show, change only their own fields and write it back. A record number that the name file
// does not hold writes nothing, so an update never lengthens the file.
#pragma once

#include "data/records.h"

#include <QString>

#include <functional>

namespace chartsettings {

// The name file record of the current security by the list in force: the whole name file gives
// ListPos (0 counts as 1, and ListPos becomes 1); a chart list or the scan results give the
// record number of the current list entry.
qint32 currentNameRecordNumber();

enum class NameUpdate {
    Written,     // the record was changed and written; `updated` holds it
    NoRecord,    // the number lies outside the name file: nothing written
    CodeChanged, // the record there is no longer the security on show: nothing written
};

// Reads record `recNo` of the name file in `folder`, checks that its code equals `code`,
// applies `change` and writes the record back. Raises the file errors of the platform.
NameUpdate updateNameRecord(const QString& folder, qint32 recNo, const QString& code,
                            const std::function<void(data::NameRecord&)>& change,
                            data::NameRecord& updated);

// The message for an update that wrote nothing.
QString nameUpdateMessage(NameUpdate outcome);

} // namespace chartsettings
