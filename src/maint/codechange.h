// Following a change of a security's code in a data folder: the price file takes the new code
// (renamed, or combined with a file the new code already has) and so does the security's name
// file entry.
//
// A change cut short (the program killed, the machine off) is finished by making the same
// change again: the old code's file keeps its name until the very last step, so the window
// still finds it, and a new code's file that already holds the old code's records first, byte
// for byte, is taken as combined and not combined again.
#pragma once

#include <QString>

#include <functional>

namespace maint {

// Whether a typed code (blanks around it ignored) can be a security's code here: 1 to 6
// characters that name a file inside the data folder.
bool isUsableCode(const QString& typed);

// How the old code's price file reaches the new code.
enum class CodeChangeWay {
    Rename,  // the new code has no price file: the old one takes its name
    Combine, // the new code has one: the old code's records go in front of its records
};

// The steps of a change, in the order they are taken, for a progress line.
enum class CodeChangeStep {
    PriceFiles, // renaming or combining the price files
    NameFile,   // looking for the old code's name file entry
    NameEntry,  // the entry was found and carries the new code now
};

// Changes the code `oldCode` to `newCode` in the data folder `folder`, in an order that lets
// the same change, made again after it was cut short, finish it:
// 1. the new code's price file: for Rename a second name of the old code's file (refused with
//    error 58 when a file of the new name exists, in any letter case); for Combine the old
//    code's records followed by the new code's, in their order, put in place of the new code's
//    file in one step, unless that file already begins with the old code's records byte for
//    byte (a change cut short put them there). Dates are not compared; a result of more than
//    32,767 records is refused before anything changes;
// 2. the first name file entry of the old code takes the new code (renameNameEntry);
// 3. the old code's file loses its name, read-only or not, as with a rename.
// A code that could name a file outside the folder is refused (error 64) before any file is
// looked at; two codes that are one are refused (error 58). `progress` is told each step as
// it begins.
// Returns whether the name file entry was found, or, when the new code's file held the old
// history already, is found under the new code (the change cut short gave it the new code).
// Raises maint::FileJobError at the first failure; the steps before it stay done.
bool changeCode(const QString& folder, const QString& oldCode, const QString& newCode,
                CodeChangeWay way, const std::function<void(CodeChangeStep)>& progress = {});

// Gives the code `newCode` (trimmed, upper case, blank-padded to 6) to the first entry of the
// name file of `folder` whose code, trimmed and in upper case, equals `oldCode` trimmed and in
// upper case, and writes it back in its place; nothing else changes. Returns whether an entry was
// found. Raises maint::FileJobError.
bool renameNameEntry(const QString& folder, const QString& oldCode, const QString& newCode);

} // namespace maint
