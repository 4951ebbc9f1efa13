// The readers of what the data service downloads: a daily file (eight fields a line, nine for
// options), the day's bulletin lines, the names of the daily files waiting in the download
// folder, and the snapshot prices its comms program leaves (Snap.Lst) beside the day's count
// of fetches (Snap.Lct). A file is accepted or refused whole; every line of an accepted file
// gives a real day and a code that names a file inside the data folder (or is dropped); a
// bulletin line or a file name of any content is either turned into its entry or passed over;
// a count is read as a 32-bit whole number or as a new day's, and grows or is refused.
//
// Input: the daily file, then the bulletin, then the waiting files' names, one a line, then
// Snap.Lst, then Snap.Lct.
#include "fuzzinput.h"

#include "download/bulletins.h"
#include "download/datelist.h"
#include "download/marketfile.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"
#include "snapshots/snapexchange.h"

namespace {

void checkDailyFile(const QString& path, bool options, int dataService)
{
    download::UpdateView view;
    const download::CheckedMarketFile checked =
        download::CheckMarketFile(path, options, dataService, view);
    if (!checked.accepted()) {
        return;
    }
    for (const QString& line : checked.lines) {
        const download::MarketLine read =
            download::ReadMarketLine(line, options, dataService, dataService == 4 ? 10 : 1);
        if (read.dropped != download::DroppedCode::None) {
            fuzzinput::require(read.code.isEmpty(), "a dropped line has no code");
            continue;
        }
        fuzzinput::require(download::isRealYmd(read.date), "an accepted line holds a real day");
        const std::optional<QString> file =
            platform::codeFileName(fuzzinput::scratchFolder(), read.code, QStringLiteral(".WDT"));
        fuzzinput::require(file.has_value() && file->startsWith(fuzzinput::scratchFolder()) &&
                               !file->mid(fuzzinput::scratchFolder().size()).contains(u'/'),
                           "an accepted code names a file inside the data folder");
    }
}

void checkBulletin(const QStringList& lines)
{
    download::BulletinContext context;
    context.dayText = QStringLiteral("05MAR08");
    context.folder = fuzzinput::scratchFolder();
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("NL"), Qt::CaseInsensitive)) {
            context.newNameLines.append(line.toUpper());
        }
    }
    for (const bool asx : {false, true}) {
        context.asxFile = asx;
        context.noShortNames = asx;
        context.optionsDataPresent = asx;
        context.divs = asx ? 1 : 3;
        for (const QString& line : lines) {
            download::transformBulletinLine(line, context);
        }
    }
}

void checkWaitingName(const QString& name)
{
    for (const char* format :
         {"YYMMDD.D", "YYMMDD.ASX", "DDMMYY.D", "DDMMYY.ASX", "DDMMYYYY.D", "YYYYMMDD.D"}) {
        if (const std::optional<QString> renamed =
                download::canonicalName(name, *download::nameFormat(QLatin1String(format)))) {
            fuzzinput::require(!renamed->contains(u'/') && !renamed->contains(u'\\'),
                               "a renamed daily file stays in its folder");
        }
    }
    const QString entry = download::entryOfKey(download::sortKey(name));
    fuzzinput::mayRaise([&] { download::entryUpdateDate(entry); });
    fuzzinput::mayRaise([&] { download::entryUpdateDate(name); });
}

void checkSnapshotAnswer(const QStringList& lines)
{
    for (const QString& line : lines) {
        snapshots::parseSnapAnswer(line);
    }
}

// The count is read on its own line's day, so that every input reaches the count itself.
void checkFetchCount(const QByteArray& bytes)
{
    const QString path = fuzzinput::writeScratch(QStringLiteral("Snap.Lct"), bytes);
    const QString firstField = fuzzinput::text(bytes).section(u'\n', 0, 0).section(u',', 0, 0);
    const double today = platform::ParseDate(firstField).value_or(platform::Date());
    const QString count = snapshots::fetchCountFromFile(path, today);
    const std::optional<platform::Int32> held = platform::tryCLng(count);
    fuzzinput::require(held && platform::CStr(*held) == count,
                       "a count of the day is a 32-bit whole number in plain digits");
    fuzzinput::mayRaise([&] {
        const QString next = snapshots::nextFetchCount(count);
        fuzzinput::require(platform::Str(platform::CLng(next)) == next,
                           "the next count is a 32-bit whole number in plain digits");
        snapshots::fetchCountBytes(today, platform::CLng(next));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The refusals are message boxes; nobody is there to answer them.
    platform::script().setActive(true);
    platform::dialogLog().clear();

    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 5);
    const QString daily = fuzzinput::scratchFolder() + QStringLiteral("05MAR08.d");
    for (const bool options : {false, true}) {
        for (const int dataService : {1, 4}) {
            // The check may rewrite the file (service 4 drops blank lines): each run starts
            // from the input's bytes.
            fuzzinput::writeScratch(QStringLiteral("05MAR08.d"), parts[0]);
            fuzzinput::mayRaise([&] { checkDailyFile(daily, options, dataService); });
        }
    }
    QStringList bulletin = fuzzinput::text(parts[1]).split(u'\n');
    for (QString& line : bulletin) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    checkBulletin(bulletin);
    for (const QString& name : fuzzinput::text(parts[2]).split(u'\n')) {
        checkWaitingName(name);
    }
    checkSnapshotAnswer(fuzzinput::text(parts[3]).split(u'\n'));
    checkFetchCount(parts[4]);
    return 0;
}
