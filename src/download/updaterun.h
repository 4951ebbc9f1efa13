// The state one daily update run carries from market to market and file to file: the data
// service and options it runs under, the market being processed, and what it has to report
// at its end.
#pragma once

#include "download/marketfile.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace download {

// The market a downloaded file belongs to. For the services with one file a date the market
// has no word and no letter.
struct MarketInfo
{
    QString word;             // "EQUITIES " (with its trailing blank), shown and asked by
    QChar letter;             // the Id of a new name: X, V, S, F or P; null for none
    qint16 newNameType = 4;   // the record type of a new name
    bool options = false;     // nine-field lines with expiry details
};

struct RunState
{
    int dataService = 0;
    qint32 volumeDivisor = 1;
    qint32 refreshFreq = 50;
    LineFilter filter;
    // Registry "IntraDay" matched the date being replaced: records carry UpdateFlag "I" and the
    // security details are not imported. Kept from market to market.
    bool intraday = false;
    // The ASX stocks and indices folders are one folder.
    bool sharedFolder = false;
    // The date part DDMMMYY of the downloaded file's name.
    QString dayText;
    // The date being updated, "d/m/yy" (the expiry test of options).
    QString updateDate;

    // To report at the end: securities whose price file is full, and lines passed over
    // because their code could name a file outside the data folder.
    QStringList fullFiles;
    int unsafeCodes = 0;
};

} // namespace download
