// The day's bulletin files into items of the adjustment list.
//
// The data service leaves one bulletin a market and day in the download input folder; each
// becomes lines of Adjust.Lst (new listings, code changes, delistings, capital issues,
// dividends, price corrections), changed on the way as the list expects them, and filtered by
// the warrant, dividend and short-name options. A bulletin is imported once: after its items
// are safely in Adjust.Lst a copy of it, named .Btx, goes to the download output folder, and
// that copy keeps it from being imported again. A bulletin whose import fails leaves no copy,
// so a later update tries it again.
#pragma once

#include "download/updateview.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace download {

// What a bulletin line is judged by.
struct BulletinContext
{
    QString dayText;                  // DDMMMYY of the update
    QString folder;                   // the folder of Adjust.Lst and of the ASX price files
    bool asxFile = false;             // the ASX bulletin: warrant lines are judged
    bool noWarrants = false;
    bool noShortNames = false;
    int divs = 3;
    bool optionsDataPresent = false;
    QStringList newNameLines;         // the file's "NL" lines, upper case
};

// The item a bulletin line becomes, or no value when it is not added.
std::optional<QString> transformBulletinLine(const QString& line, const BulletinContext& context);

// Applies the name-shortening table to a new-listing line.
QString shortenNames(const QString& line);

// Whether the options folder keeps options data of its own: a folder other than the default
// data folder whose name file holds at least 11 names.
bool optionsDataPresent();

// The outcome of one day's import.
struct BulletinImport
{
    bool itemsAdded = false;
    QString error; // empty when every bulletin found was imported
};

// Imports the day's bulletins into `folder` + Adjust.Lst, market by market, each bulletin in
// one step and then marked as imported. Does nothing when the download input or output folder
// is not set. Stops at the first bulletin that cannot be imported and says why in `error`.
// Shows its stage in progress line 1 of `view` and empties it at the end.
BulletinImport UpdateAdjustListFromBulletins(const QString& folder, const QString& dayText,
                                             UpdateView& view);

} // namespace download
