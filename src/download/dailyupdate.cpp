/*
 * Runs one day's update from downloaded price files. UpdateFromDownloadedData builds a
 * DailyUpdate, whose run() copies the download settings into a RunState. For every service but 3,
 * run() then processes the selected file alone; for service 3, it processes one file per
 * marketTable row, in that row's data folder. Each file goes through processFile, which checks it,
 * picks an update mode and writes each accepted line. endOfRun then imports bulletins and security
 * details, resets the view and shows the notes gathered in notes_. Errors end the run by
 * exceptions caught in run(), which then skips endOfRun.
 */
#include "download/dailyupdate.h"

#include "download/bulletins.h"
#include "download/handoff.h"
#include "download/marketfile.h"
#include "download/newnames.h"
#include "download/pricemerge.h"
#include "download/updatehooks.h"
#include "download/updatelist.h"
#include "download/updaterun.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFileInfo>

namespace download {

// Rows are processed in this order. The extension is added to the day's file stem, and the letter
// decides which markets get the no-trade check. A row without a message, the indices row, is
// passed over silently when its folder is missing.
const MarketRow marketTable[8] = {
    {"INDICES ", ".dix", frame::AsxIdx, 'X', 5, nullptr},
    {"OVERSEAS ", ".dov", frame::WcmOvs, 'V', 4,
     "Overseas folder has not been set. Use Folder Locations to set the folder."},
    {"EQUITIES ", ".dsu", frame::AsxStk, 'S', 4,
     "Australian Stocks folder has not been set. Use Folder Locations to set the folder."},
    {"FUTURES ", ".dsf", frame::SfeFut, 'F', 4,
     "Futures folder has not been set. Use Folder Locations to set the folder. "},
    {"OPTIONS ", ".dop", frame::AsxOpt, 'P', 4,
     "Options folder has not been set. Use Folder Locations to set the folder. "},
    {"UK STOCKS ", ".dls", frame::LsxStk, 'S', 4,
     "UK Stocks folder has not been set. Use Folder Locations to set the folder. "},
    {"UK INDICES ", ".dlx", frame::LsxIdx, 'X', 5,
     "UK Indices folder has not been set. Use Folder Locations to set the folder. "},
    {"LIFFE FUTURES ", ".dlf", frame::LifFut, 'F', 5,
     "Liffe Futures folder has not been set. Use Folder Locations to set the folder. "},
};

namespace {

const QString foldersTitle = QStringLiteral("Data Folders");

// Append, Insert and Replace mirror the update mode a file was written with. Rejected means
// nothing was written.
enum class FileStatus { Append, Insert, Replace, Rejected };

// Raised inside a run when it must end at once without its end steps.
struct EndEarly
{
};

// The message of a file error that stopped the run.
QString fileErrorMessage(const platform::RuntimeError& e)
{
    QString text;
    // Numbers not listed here still get a message, which names the number.
    switch (e.number()) {
    case 7:
        text = QStringLiteral("There is a memory problem. Try closing windows and restarting");
        break;
    case 61:
        text = QStringLiteral("The disk is full.");
        break;
    case 57:
    case 68:
    case 71:
        text = QStringLiteral("There is a device problem. Check and retry");
        break;
    case 70:
    case 75:
        text = QStringLiteral("A file cannot be written: it may be read-only or in use.");
        break;
    default:
        text = QStringLiteral("There is an unexpected error No. %1").arg(e.number());
        break;
    }
    return text + QLatin1Char('\n') + e.description() + QLatin1Char('\n') +
           QStringLiteral("The update stopped before this file; no file was left half written. "
                          "The date stays in the list.");
}

bool folderExists(const QString& folder)
{
    const QString trimmed = platform::Trim(folder);
    if (trimmed.isEmpty()) {
        return false;
    }
    // The last character, taken as a trailing separator, is cut before the check: "/data/" is
    // checked as "/data".
    return QFileInfo::exists(platform::resolveCase(platform::Left(trimmed, trimmed.size() - 1)));
}

class DailyUpdate
{
public:
    DailyUpdate(const UpdateRequest& request, UpdateView& view) : request_(request), view_(view) {}

    UpdateEnd run();

private:
    FileStatus processFile(const QString& file, const QString& folder, const MarketInfo& market);
    // `sayUpdated`: the progress line names the file the data came from; a rejected file of
    // the one-file services brought none.
    void endOfRun(bool allMarketsDone, const QString& lastFile, const QString& bulletinFolder,
                  bool sayUpdated);
    void endEarly();

    const UpdateRequest& request_;
    UpdateView& view_;
    RunState run_;
    QStringList notes_;
};

// Restores only the buttons and the pointer. The list entry, bulletins and notes are left
// untouched.
void DailyUpdate::endEarly()
{
    view_.setButtonsEnabled(true);
    platform::setScreenMousePointer(platform::PointerDefault);
}

UpdateEnd DailyUpdate::run()
{
    frame::DownloadSettings& settings = frame::downloadSettings();
    frame::Folders& folders = frame::folders();
    // A refresh frequency outside 10 to 200 is reset to 50 and saved, so processFile yields to the
    // event loop every 11 to 201 lines.
    if (settings.RefreshFreq < 10 || settings.RefreshFreq > 200) {
        settings.RefreshFreq = 50;
        qint16 written = 0;
        frame::WriteIni(frame::DownloadSection, frame::DownloadKey::RefreshFreq,
                        QStringLiteral("50"), written);
    }
    run_.dataService = settings.DataService;
    run_.volumeDivisor = settings.VolumeDivisor;
    run_.refreshFreq = settings.RefreshFreq;
    run_.updateDate = request_.updateDate;
    run_.dayText = dayTextOf(request_.selectedFile);
    run_.filter.dataService = settings.DataService;
    run_.filter.updateAll = settings.UpdateAll;
    run_.filter.noWarrants = settings.NoWarrants;

    try {
        const QString name = request_.selectedFile.mid(request_.selectedFile.lastIndexOf('/') + 1);
        if (!name.contains(QLatin1Char('.'))) {
            // No date chosen: nothing to update.
            platform::msgBox(QStringLiteral("File does not exist"), platform::MsgButtons::OK,
                             QStringLiteral("Update"));
            throw EndEarly();
        }
        // Services 2 to 5 without UpdateAll load the list of codes to update, and the filter then
        // passes only those codes.
        if (run_.dataService >= 2 && run_.dataService <= 5 && !settings.UpdateAll) {
            run_.filter.listCodes =
                loadUpdateCodes(platform::joinPath(folders.SystemPath, UpdateListFileName));
        }
        view_.setLine(1, QString());

        // Every service but 3 brings one file, written into the chart data folder with a default
        // MarketInfo. A rejected file counts as not done and is not named as the data source.
        if (run_.dataService != 3) {
            view_.setTask(QStringLiteral("Updating "));
            const FileStatus status =
                processFile(request_.selectedFile, folders.ChtDataPath, MarketInfo());
            view_.setLine(1, QString());
            const bool rejected = status == FileStatus::Rejected;
            endOfRun(!rejected, request_.selectedFile, folders.ChtDataPath, !rejected);
            return UpdateEnd::Finished;
        }

        bool anyFolder = false;
        for (const QString& folder : folders.dataTypePaths) {
            anyFolder = anyFolder || !platform::Trim(folder).isEmpty();
        }
        if (!anyFolder) {
            platform::msgBox(
                QStringLiteral("Separate data folders for data have not been defined. Select "
                               "Folder Locations option and define data folders."),
                platform::MsgButtons::OK, foldersTitle);
            endEarly();
            return UpdateEnd::EndedEarly;
        }
        const QString stem = fileStem(request_.selectedFile);
        // Records whether stocks and indices share one folder, kept in run_ for the later steps.
        run_.sharedFolder =
            platform::Trim(folders.AsxStkPath()) == platform::Trim(folders.AsxIdxPath());

        // Starts as the selected file, so the end message still names a file when no market file
        // was processed.
        QString lastFile = request_.selectedFile;
        QStringList marketsLeft;
        for (const MarketRow& row : marketTable) {
            MarketInfo market;
            market.word = QLatin1String(row.word);
            market.letter = QLatin1Char(row.letter);
            market.newNameType = row.newNameType;
            market.options = market.word == QLatin1String("OPTIONS ");
            const QString folder = platform::Trim(folders.dataTypePaths[row.dataType]);
            const QString file = stem + QLatin1String(row.extension);
            // A market whose file did not come is skipped without a note.
            if (!platform::fileExists(file)) {
                continue;
            }
            if (!folderExists(folder)) {
                // A blank folder has no folder either, so the user learns the market's file
                // was not merged; but a market not kept is done with, and the day's file may
                // go. A folder set but missing leaves the market to be run again.
                if (row.missingFolderMessage) {
                    platform::msgBox(QLatin1String(row.missingFolderMessage),
                                     platform::MsgButtons::OK, foldersTitle);
                }
                if (!folder.isEmpty()) {
                    marketsLeft.append(platform::Trim(market.word));
                }
                continue;
            }
            view_.setTask(QStringLiteral("Updating ") + market.word);
            // Each market file that reaches processing becomes the one named in the end message.
            lastFile = file;
            if (processFile(file, folder, market) == FileStatus::Rejected) {
                marketsLeft.append(platform::Trim(market.word));
            }
        }

        // The day's file goes only when every market it brought is in; otherwise the date
        // stays listed so that the markets left can be run again.
        if (marketsLeft.isEmpty()) {
            try {
                // Removing the day's file is best effort, and a failure is ignored.
                platform::kill(stem + QStringLiteral(".d"));
            } catch (const platform::RuntimeError&) {
            }
        } else {
            notes_.append(QStringLiteral(" Not updated: ") +
                          marketsLeft.join(QStringLiteral(", ")));
        }

        QString bulletinFolder;
        const QString stocks = platform::Trim(folders.AsxStkPath());
        if (!stocks.isEmpty() && folderExists(stocks)) {
            // The chart data folder becomes the stocks folder for later use, and bulletins go into
            // that folder's adjustment list.
            folders.ChtDataPath = stocks;
            bulletinFolder = stocks;
        } else {
            notes_.append(QStringLiteral(" The stocks folder is not set: no bulletins imported"));
        }
        view_.setTask(QStringLiteral("Updated"));
        view_.setLine(1, QString());
        // The run reports "updated" even when markets were left. allMarketsDone decides whether
        // the date leaves the list.
        endOfRun(marketsLeft.isEmpty(), lastFile, bulletinFolder, true);
        return UpdateEnd::Finished;
    } catch (const EndEarly&) {
        endEarly();
        return UpdateEnd::EndedEarly;
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(fileErrorMessage(e), platform::MsgButtons::OK,
                         QStringLiteral("Data Update"));
        endEarly();
        return UpdateEnd::Failed;
    }
}

FileStatus DailyUpdate::processFile(const QString& file, const QString& folder,
                                    const MarketInfo& market)
{
    view_.setFolder(folder);
    platform::setScreenMousePointer(platform::PointerHourglass);
    // Shows the last 11 characters of the file's path.
    view_.setLine(0, QStringLiteral(" Updating  ") + platform::Right(file, 11));

    if (!platform::fileExists(file)) {
        platform::msgBox(QStringLiteral("File does not exist"), platform::MsgButtons::OK,
                         QStringLiteral("Update"));
        // A missing file ends the whole run, not just this market.
        throw EndEarly();
    }

    const CheckedMarketFile checked =
        CheckMarketFile(file, market.options, run_.dataService, view_);
    if (!checked.accepted()) {
        return FileStatus::Rejected;
    }
    // The folder's name index is built once per file and used by every record write and by the
    // no-trade check.
    NameIndex names(folder);
    const UpdateMode mode = DecideUpdateMode(checked.lines, folder, market, run_);
    if (mode == UpdateMode::Rejected) {
        return FileStatus::Rejected;
    }
    const FileStatus status = mode == UpdateMode::Append    ? FileStatus::Append
                              : mode == UpdateMode::Replace ? FileStatus::Replace
                                                            : FileStatus::Insert;

    const int count = int(checked.lines.size());
    // The upper end is never below 2, so an empty or one-line file still gets a range of 1 to 2.
    view_.setProgressRange(1, count < 2 ? 2 : count);
    view_.setLine(1, QStringLiteral(" Data OK - updating"));

    WrittenDates written;
    QString fileDate;
    int pump = 0;
    // The price files of new securities are made durable together once the market's file is
    // done, not each with two waits for the disk: a first download makes thousands.
    platform::SyncAtEnd synced;
    for (int i = 0; i < count; ++i) {
        view_.setProgressValue(std::max(1, i + 1));
        // With refreshFreq 50, pump reaches 51 on the 51st line, so the view lets messages through
        // and counting restarts from 0. That happens once every 51 lines.
        if (++pump > run_.refreshFreq) {
            pump = 0;
            view_.letMessagesThrough();
        }
        const MarketLine line =
            ReadMarketLine(checked.lines[i], market.options, run_.dataService, run_.volumeDivisor);
        view_.setLine(0, QStringLiteral(" Updating  ") + line.codeAsRead);
        // Lines whose code cannot name a file are counted for the end note. Other dropped lines
        // pass silently.
        if (line.dropped == DroppedCode::Unsafe) {
            ++run_.unsafeCodes;
            continue;
        }
        if (line.dropped != DroppedCode::None) {
            continue;
        }
        // The date is taken before the code filter, so a file whose lines are all filtered out
        // still has a date for the no-trade check.
        fileDate = line.date;
        if (!run_.filter.passes(line.code)) {
            continue;
        }
        if (const std::optional<double> last = WriteDailyRecord(line, names, market, run_, view_)) {
            // Only codes that got a record are listed, with their last value, for the no-trade
            // check.
            written.insert(line.code, *last);
        }
    }
    // The disk waits once here for all the new files, instead of once per file.
    synced.finish();

    if (run_.dataService == 1 || run_.dataService == 2 || run_.dataService == 4 ||
        run_.dataService == 5) {
        if (file.endsWith(QLatin1Char('d'), Qt::CaseInsensitive)) {
            try {
                platform::replaceFile(file, file + QLatin1Char('X'));
            } catch (const platform::RuntimeError&) {
                // The file keeps its name and its date is listed again next time.
            }
            view_.letMessagesThrough();
        }
        // The no-trade check runs only for appended data with a known date, and never for service
        // 1.
        if (run_.dataService != 1 && status == FileStatus::Append && !fileDate.isEmpty()) {
            CheckNoTrades(names, fileDate, market, run_, written, view_);
        }
    } else if (run_.dataService == 3) {
        const QChar letter = market.letter;
        // In service 3 only the stock, futures and options markets (letters S, F and P) get the
        // check; indices and overseas markets do not.
        if ((letter == QLatin1Char('S') || letter == QLatin1Char('F') ||
             letter == QLatin1Char('P')) &&
            status == FileStatus::Append && !fileDate.isEmpty()) {
            CheckNoTrades(names, fileDate, market, run_, written, view_);
        }
    }
    return status;
}

void DailyUpdate::endOfRun(bool allMarketsDone, const QString& lastFile,
                           const QString& bulletinFolder, bool sayUpdated)
{
    if (sayUpdated && !request_.moreDatesFollow) {
        view_.setLine(1, QString());
        view_.setLine(1, QStringLiteral(" Data files updated with ") + lastFile);
    }
    // The code list is dropped so that the next run loads it afresh.
    run_.filter.listCodes.reset();

    // Only services 1 and 3 import bulletins. For service 1 the folder is the chart data folder;
    // for service 3 it is the stocks folder, or empty when that folder is unusable.
    if (run_.dataService == 1 || run_.dataService == 3) {
        if (!bulletinFolder.isEmpty()) {
            const BulletinImport imported =
                UpdateAdjustListFromBulletins(bulletinFolder, run_.dayText, view_);
            if (imported.itemsAdded) {
                updateHandOff().AdjItemsAdded = true;
            }
            if (!imported.error.isEmpty()) {
                notes_.append(QLatin1Char(' ') + imported.error);
            }
        }
        // Security details are imported unless the run is intraday.
        if (!run_.intraday) {
            importSecurityDetailsHook()();
            importUKSecurityDetailsHook()();
        }
    }

    view_.setTaskColour(7);
    if (!request_.moreDatesFollow) {
        view_.setProgressVisible(false);
        // The date leaves the list only when every market was done and no more dates follow.
        if (allMarketsDone) {
            view_.removeSelectedEntry();
        }
    }
    view_.clearSelectedEntry();
    view_.setLine(0, QString());
    view_.setLine(1, QString());
    platform::setScreenMousePointer(platform::PointerDefault);
    view_.setButtonsEnabled(true);
    if (!request_.moreDatesFollow) {
        view_.setTask(QStringLiteral("FINISHED"));
    }

    if (run_.unsafeCodes > 0) {
        notes_.append(QStringLiteral(" %1 lines passed over: their codes cannot name a file")
                          .arg(run_.unsafeCodes));
    }
    if (!run_.fullFiles.isEmpty()) {
        platform::msgBox(QStringLiteral("These price files already hold %1 records and were not "
                                        "updated:\n")
                                 .arg(data::MaxRecords) +
                             run_.fullFiles.join(QStringLiteral(", ")),
                         platform::MsgButtons::OK, QStringLiteral("Data Update"));
        notes_.append(QStringLiteral(" %1 price files full").arg(run_.fullFiles.size()));
    }
    if (!notes_.isEmpty()) {
        view_.setLine(1, notes_.join(QLatin1Char(';')));
    }
}

} // namespace

QString fileStem(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The stem is cut at the first dot of the name, not of the folder: "/in/ab.c.d" gives
    // "/in/ab". A name without a dot stays whole.
    return path.left(slash + 1) + (dot < 0 ? name : name.left(dot));
}

QString dayTextOf(const QString& path)
{
    // The first seven characters of the file's name, after the last slash.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).left(7);
}

UpdateEnd UpdateFromDownloadedData(const UpdateRequest& request, UpdateView& view)
{
    // A fresh DailyUpdate is made for each call, so counts, notes and run state never carry over
    // from one date to the next.
    DailyUpdate update(request, view);
    return update.run();
}

} // namespace download
