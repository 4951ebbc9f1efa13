// Stored trendlines follow the prices of a capital adjustment from the adjustment list: a line
// drawn wholly on or before the adjustment date is moved by the same factor as the prices.
//
// A security's trendlines live in the chtmisc folder as its code + ".TND", 27-byte records
// without a header. A record whose trimmed dates are not both 8 characters long is a deleted
// line and is left alone.
#pragma once

#include "painter/trendfiles.h"
#include "platform/values.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace adjust {

// The record and file name are the chart painter's, which draws the same lines.
using painter::TrendlineRecord;

// The trendline file of `code` in `miscFolder`; no value for a code that could name a file
// outside the folder.
inline std::optional<QString> trendlineFileName(const QString& miscFolder, const QString& code)
{
    return painter::trendlineFile(miscFolder, code);
}

// Multiplies both prices of every line whose two dates are on or before `dateYmd` by `factor`,
// each product rounded to four decimals and kept as a float; returns how many lines moved.
int rescaleTrendlines(std::vector<TrendlineRecord>& lines, platform::Currency factor,
                      const QString& dateYmd);

// The same on the file at `path` (every record, a file of one line included), replaced in one
// step when a line moved. A missing file is left alone; a failure raises the platform's error
// with the old file kept.
void AdjustTrendlines(const QString& path, platform::Currency factor, const QString& dateYmd);

} // namespace adjust
