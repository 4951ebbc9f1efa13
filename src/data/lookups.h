// Look-ups of a security code in the name file of the current data folder.
//
// Each reads the name file from its first record and stops at the first record that matches;
// nothing is indexed or kept between calls. A name file that cannot be read (locked, damaged,
// more than MaxRecords records) is reported in a message titled by the window the look-up
// serves, and the program-wide variables stay as they were.
#pragma once

#include <QString>

namespace data {

// Makes the code in current().CurCode the current security. CurCode is first padded with
// blanks to 6 characters and upper-cased (not trimmed: a leading blank stays and then matches
// nothing); the record whose stored 6-character Code equals it exactly is looked for.
// Found: RecNo is its number, NameRec holds it, CurDataFile is the data folder + the trimmed
// code + ".WDT" (a name only; whether the file exists is not checked). Not found, or found
// with a code that could name a file outside the data folder: the message "No File For That
// Name" and CurDataFile empty; after a miss RecNo is NameRecCount + 1 and NameRec holds the
// last record read. A missing name file is created empty, as opening it always did. Sets the
// hourglass while it works and the default pointer at its end. Errors are reported (title
// "Code Selection") with every variable left as it was.
void FindCodeDataFile();

// The trimmed Name and the IndustryClass as stored (3 characters, blanks kept) of the first
// record whose trimmed Code equals `code` trimmed and upper-cased; two empty texts when the
// name file is missing, the code is not found or the file cannot be read (reported, title
// "Security Information"). NameRec is left holding the last record read.
void GetNameAndClass(const QString& code, QString& name, QString& industryClass);

// The GicsCode of the first record whose trimmed Code equals `code` trimmed and upper-cased,
// written with at least four digits ("45" gives "0045"); "0000" for a blank code (the file
// is then not opened), an unknown code, a blank or zero GicsCode, or a file that cannot be
// read (reported, title "Fundamentals"). Reads through NameRec2, so NameRec is untouched. A
// missing name file is created empty, as opening it always did.
QString GetGICSOfCode(const QString& code);

} // namespace data
