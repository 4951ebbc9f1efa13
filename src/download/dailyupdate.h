// The daily update: brings the downloaded files of one date into the data folders.
//
// The maker's service with one file a market (data service 3) walks a fixed table of eight
// markets, each with its file extension and its own data folder; every other service brings
// one file into the current data folder. Each file is checked, its mode decided (append,
// insert, replace, or refused by the user), merged line by line, and, for a normal daily
// file, followed by the no-trades pass. After the last file the bulletins become
// adjustment-list items and the security details are imported (the maker's service only), and
// the update window is put back at rest. Progress goes to the window through UpdateView.
#pragma once

#include "download/updateview.h"

#include <QString>

namespace download {

// One date to update, taken when the run starts: nothing the window does while the run lets
// messages through changes what it works on.
struct UpdateRequest
{
    QString selectedFile;         // full path of the date's daily file
    QString updateDate;           // "d/m/yy"
    bool moreDatesFollow = false; // an "Update All" run goes on after this date
};

enum class UpdateEnd {
    Finished,  // the run reached its end steps
    EndedEarly, // no file, or the data folders are not defined: buttons back, nothing more
    Failed,    // a file could not be read or written: reported, buttons back, files as before
};

// The market table of data service 3, in the order the markets are processed.
struct MarketRow
{
    const char* word;      // "INDICES " ...
    const char* extension; // ".dix" ...
    int dataType;          // frame::DataType of the market's folder
    char letter;
    qint16 newNameType;
    const char* missingFolderMessage; // nullptr: passed over without a word
};
extern const MarketRow marketTable[8];

// The stem of a downloaded file: its folder and its name up to the name's first "." (a dot in
// a folder's name does not count).
QString fileStem(const QString& path);
// The date part of a downloaded file's name: its first 7 characters (05MAR08).
QString dayTextOf(const QString& path);

// Runs the update of one date. The window has disabled its buttons and shown its bar; every
// end gives the buttons back.
UpdateEnd UpdateFromDownloadedData(const UpdateRequest& request, UpdateView& view);

} // namespace download
