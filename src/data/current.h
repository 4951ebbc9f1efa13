// The current security and the record buffers: one program-wide group that the code look-ups,
// the list jobs and the windows of the name file, the price files and the chart lists share.
//
// Counts and record numbers are 32-bit; the files themselves never hold more than MaxRecords
// records (records.h). Every member starts empty or 0; tests reset the group by assigning `{}`
// to current().
#pragma once

#include "data/records.h"

#include <QString>

namespace data {

struct CurrentRecords
{
    QString CurCode;          // the code of the current security
    QString CurDataFile;      // its price file: with the data folder in front (the look-ups and the
                              // data file window) or bare (the chart road); empty: none chosen
    qint32 NameRecCount = 0;  // records of the name file last counted
    qint32 ListRecCount = 0;  // entries of the chart list last counted
    qint32 PriceRecCount = 0; // records of the price file last counted
    qint32 RecNo = 0;         // the name record last found
    qint32 ListPos = 0;       // the entry of the current chart list
    QString ListFile;         // the current chart list: its bare name, or its full path as the
                              // re-linking leaves it
    NameRecord NameRec;       // record buffers
    NameRecord NameRec2;
    ChartListRecord ListRec;
    PriceRecord PriceRec;
};

// The one instance.
CurrentRecords& current();

} // namespace data
