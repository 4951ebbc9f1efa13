// Putting right a run of the adjustment list that was cut short (a crash, a kill, a power cut),
// from the journal it left beside the list (runjournal.h), before the list is read again.
//
// A row that the run had marked done on file counts as carried out: the copies kept for it go,
// and what the end of the run would have done for it is done now (the price files it set aside
// are deleted; the name files in which it marked entries are written again without them, with a
// byte copy kept as names.bak, and their chart lists re-linked). Every other row the run had
// begun is taken back to what its files held before it began, so that it stays in the list as
// it was and is carried out afresh by a later run. An adjustment by hand keeps the same journal
// (manualapply.h) as a row of its own: it counts as made only once the journal says so, and is
// otherwise taken back whole, its prices and its notes together. The new files that interrupted saves left in
// the folders the run worked in are removed. Nothing else is touched: the list itself is only
// read, and ".Old" files the run did not set aside stay for the old-files window.
#pragma once

#include <QString>
#include <QStringList>

namespace adjust {

struct Recovery
{
    bool found = false;   // a journal of a run cut short was there
    QStringList problems; // what could not be put right (the journal stays for another try)
};

// Puts right the run cut short whose journal lies beside the list in `listFolder`. A journal
// whose writer still runs is left alone (found stays false). Never raises.
Recovery recoverInterruptedRun(const QString& listFolder);

} // namespace adjust
