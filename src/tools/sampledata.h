// A sample data folder of invented securities: a name file, one price file per security and two
// chart lists, for trying the program without a data service and for tests that need a folder
// that looks like a real one.
//
// Every code and name is made up and belongs to no real company or index. The series cover the
// record types the program knows (shares in cents, indices in whole points, a close-and-volume
// series, a close-only series and an advance/decline series), one record per weekday. The
// output depends only on the options: the same options give the same bytes on every run.
#pragma once

#include <QString>
#include <QStringList>

namespace data {

struct SampleOptions
{
    // Years of weekday records up to the end date, 1 to 100.
    int years = 5;
    // The last day of the series as a date value; a Saturday or Sunday ends at the Friday before.
    // Fixed by default so the output never depends on the day it is made.
    double endDate = defaultSampleEndDate();
    // The codes to write, any of sampleSecurityCodes(), in any order and any case; empty means
    // all of them. The name file keeps the sample's own order whatever the order given here.
    QStringList codes;

    static double defaultSampleEndDate();
};

// The codes of the sample securities in name-file order.
QStringList sampleSecurityCodes();

// The chart lists the sample writes: SubListA.Dat holds the shares, SubListB.Dat the indices and
// market series, each in name-file order and limited to the codes written.
inline constexpr char SampleShareListLetter = 'A';
inline constexpr char SampleMarketListLetter = 'B';

// Writes Names.dat, one price file per chosen security and the two chart lists into `folder`,
// replacing any files of those names there; other files are left alone. Requires an existing
// folder (76 otherwise). Years outside 1-100 or a code that is not a sample code raise 5 with
// nothing written; the file errors are those of rewriteRecords.
void writeSampleData(const QString& folder, const SampleOptions& options = {});

} // namespace data
