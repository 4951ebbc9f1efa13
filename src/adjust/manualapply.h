// An adjustment by hand made as one change: the price history of a security and its chart notes
// are rescaled together, or neither is, whatever stops the program part-way.
//
// Before it replaces either file, the adjustment notes how to take it back in the journal that
// the adjustment list's run keeps beside the list in the data folder (runjournal.h), and once
// both are in place it notes the adjustment made. A program stopped dead in between (a kill, a
// crash, a power cut) leaves that journal, and the next start of Lumo takes the adjustment back
// whole before anything else (runrecovery.h): the prices and the notes are as they were, and the
// user makes the adjustment again. An adjustment that ends leaves no journal and no kept copy.
//
// It touches only the security's price file and notes file: not its trendlines, not the list,
// not any other security.
#pragma once

#include "platform/errors.h"

#include <QString>

#include <optional>

namespace adjust {

struct ManualAdjustment
{
    QString code;                     // the security, trimmed
    QString pricePath;                // its price file
    std::optional<QString> notesPath; // its chart notes file; none for a code without one
    qint32 recNo = 0;                 // the adjustment record, from 1
    double factor = 1;
    QString description;
    qint32 noteColour = 0; // written into every rescaled note
};

// Multiplies the prices of record `recNo` and of every earlier record by the factor, marks the
// record with the factor and the description, and rescales the notes dated up to that record's
// day (a missing notes file is left alone). A journal of an earlier run or adjustment cut short
// that lies beside the price file is put right first.
//
// Raises the platform's errors when the prices could not be adjusted, with nothing changed: 63
// when `recNo` names no record of the file, 58 when a journal cut short is still there and
// could not be put right, the error of the file or of the journal otherwise. Notes that cannot
// be rescaled once the prices are adjusted are left as they were, and their error is returned.
std::optional<platform::RuntimeError> applyManualAdjustment(const ManualAdjustment& adjustment);

} // namespace adjust
