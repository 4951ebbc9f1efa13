// Taking the securities the data check listed out of a data folder: their price files are set
// aside as ".Old" files and their entries leave the name file.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace maint {

// The code a line of the check's message list names: the text before the first ".WDT" of the
// line in upper case (without case, so "abc.wdt ..." names ABC); no value for a line without
// one ("RECORDS CHECKED").
std::optional<QString> listedCode(const QString& line);

// Rewrites the name file of `folder` without the entries whose trimmed code is one of `codes`
// (compared exactly) or whose Mark is 1; every other entry is kept whole, in its order. The new
// file is written through the scratch file Temp.Wk1 and takes the name file's place in one
// step, so a failure leaves the name file as it was. Returns the number of entries dropped.
// Raises maint::FileJobError.
qint32 rewriteNamesWithout(const QString& folder, const QStringList& codes);

} // namespace maint
