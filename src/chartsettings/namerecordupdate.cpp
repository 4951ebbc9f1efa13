/*
 * Finds the name-file record of the security on show and rewrites that one record in place. The
 * rewrite reads the record afresh, checks that the number lies inside the file and that the code
 * still matches, applies the caller's change and writes the record back. nameUpdateMessage
 * supplies the text the dialogs show when nothing was written.
 */
#include "chartsettings/namerecordupdate.h"

#include "data/current.h"
#include "frame/runstate.h"
#include "platform/recordfile.h"

namespace chartsettings {

qint32 currentNameRecordNumber()
{
    data::CurrentRecords& cur = data::current();
    // ListPos is changed here as well as returned, so a caller that reads ListPos afterwards sees
    // 1 rather than 0.
    if (frame::runState().CurList <= 1) {
        if (cur.ListPos == 0) {
            cur.ListPos = 1;
        }
        return cur.ListPos;
    }
    return cur.ListRec.NameRecNo;
}

NameUpdate updateNameRecord(const QString& folder, qint32 recNo, const QString& code,
                            const std::function<void(data::NameRecord&)>& change,
                            data::NameRecord& updated)
{
    data::NameFile names = data::NameFile::open(folder + data::NamesFileName,
                                                platform::RecordFile::Existing);
    // The range is checked before any read, so an outside number neither reads nor writes a
    // record.
    if (recNo < 1 || recNo > names.count()) {
        return NameUpdate::NoRecord;
    }
    data::NameRecord record = names.get(recNo);
    // Both codes are trimmed, so "BHP   " matches "BHP".
    if (record.Code.trimmed() != code.trimmed()) {
        return NameUpdate::CodeChanged;
    }
    // The change runs on the freshly read copy, so fields it does not touch keep the values the
    // file holds.
    change(record);
    names.put(recNo, record);
    names.close();
    // updated is assigned only on Written; on the other outcomes the caller's record is left as it
    // was.
    updated = record;
    return NameUpdate::Written;
}

QString nameUpdateMessage(NameUpdate outcome)
{
    // Only NoRecord has its own text; any other outcome gets the changed-code message.
    return outcome == NameUpdate::NoRecord
               ? QStringLiteral("The security is not in the name file of this folder.")
               : QStringLiteral("The name file has changed: the security on show is no longer "
                                "at its place. Nothing was saved.");
}

} // namespace chartsettings
