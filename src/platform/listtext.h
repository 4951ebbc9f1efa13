// What the text lists that a user may edit by hand can hold, so that each list's reader gives
// back exactly what its writer stored, and a line the reader cannot take is reported rather than
// taken changed.
//
// The lists (Update.Lst, the snapshot lists, Targets.txt, the folder lists, the class lists,
// the chart list imports, Adjust.Lst, ...) are Windows-1252 text read line by line, most of them
// field by field at commas. A control character does not survive that: CR and LF end a line,
// Ctrl+Z ends the file, the comma-delimited input drops a tab at a field's edge, and the others
// (NUL, form feed, vertical tab, the code page's five bytes without a character, ...) show as
// nothing in the windows and belong in no code, name or folder. A character outside the code page
// is written as "?". So one rule serves every list, on both sides: a field is blank when it holds
// nothing but white space, and otherwise it can be stored only when it holds none of those
// characters (nor its list's separator).
#pragma once

#include <QString>

#include <vector>

namespace platform {

// How a list's reader cuts a line into fields.
enum class ListSplit {
    WholeLine, // the line is the field (folder lists, tips)
    AtCommas,  // cut at every comma (snapshot lists, Targets.txt)
    Delimited, // the comma-delimited input: cut at commas, a field opening with a double quote
               // is read up to the closing quote
};

// True when `text` holds nothing but blanks and white space: the tab, line feed, vertical tab,
// form feed, carriage return and no-break space. Such a field is what a list calls blank,
// wherever it stands and whoever wrote it.
bool isBlankListText(const QString& text);

// Empty when `text` (a field as its writer stores it, or as its reader gives it) reads back from
// a list line as it stands; otherwise what stops it, for a message: "holds a form feed
// (character 12)", "holds a comma", "starts with a double quote", "holds the character "Ł",
// which the Windows character set lacks". The first offending character is named.
QString listTextFault(const QString& text, ListSplit split);

// A line of a list that its reader could not take as it stands, and why ("the code holds a
// form feed (character 12)").
struct ListLineFault
{
    int line = 0;
    QString fault;

    bool operator==(const ListLineFault&) const = default;
};

// The faults, one a line ("line 3: the code holds a tab (character 9)"), at most `shown` of them
// and then how many more there are, for a message.
QString listLineFaultsText(const std::vector<ListLineFault>& faults, int shown = 10);

} // namespace platform
