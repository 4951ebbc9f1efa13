// The price-target list as the Targets window keeps it: the checks a cell passes when the user
// finishes editing it, and the saving of the rows as Targets.txt ("code,target,U" or "D" a
// line, CR LF, no header).
//
// Saving replaces the whole file in one step, so a failure leaves the list as it was; a list
// with no rows is stored as no file at all.
#pragma once

#include <QString>

#include <vector>

namespace markets {

// The three cells of one row of the window, as they stand.
struct TargetRow
{
    QString code;
    QString target;
    QString direction;
};

// The line a row is saved as, from its cells without their outer blanks; an empty text for a
// row with an empty cell (one of nothing but white space, platform::isBlankListText), which is
// left out.
QString TargetListLine(const TargetRow& row);

// Why the line of a row could not be read back as it stands, naming the cell by its heading
// ("the Code holds a tab (character 9)", see platform::listTextFault); empty when it can, and
// for a row with an empty cell, which is left out.
QString TargetRowFault(const TargetRow& row);

// How loading takes a line of the list. A line whose first three fields hold what the list
// cannot store (platform::listTextFault) is left out, so the window never holds a row that its
// save, which comes with every close, would refuse; a line of fewer or more than three fields is
// loaded and said, since its row is left out when saved or keeps only three fields. `fault` says
// what is wrong and what becomes of the line; empty for a sound line and a blank one.
struct TargetLineCheck
{
    QString fault;
    bool loaded = true;
};
TargetLineCheck CheckTargetLine(const QString& line);

// Writes the lines of `rows` as the whole list at `path`, in row order, in one step. Raises the
// platform's error on failure, leaving the old list as it was, and 5 naming the first row that
// TargetRowFault refuses ("Row 2: ...", rows counted from 1) before anything is written.
void WriteTargetList(const QString& path, const std::vector<TargetRow>& rows);

// Removes the list at `path` when it is there. Raises the platform's error when it cannot be
// removed.
void RemoveTargetList(const QString& path);

// What the end of an edit makes of the text typed into `column` (1 code, 2 target, 3 up or
// down): the text to store, and when the entry is refused a message and its title (the stored
// text is then empty). Codes and directions are upper-cased; a target is written with two
// decimals and a third when it has one ("2" -> "2.00", "1.23456" -> "1.235"). A comma is
// refused in every column, since it would add fields to the line, and so is any other text the
// list could not give back as typed (platform::listTextFault); so is a target that is not a
// number, and a direction other than U or D.
struct TargetEntry
{
    QString text;
    QString refusal;
    QString refusalTitle;
};
TargetEntry CheckTargetEntry(int column, const QString& text);

} // namespace markets
