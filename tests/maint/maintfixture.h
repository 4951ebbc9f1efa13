// The fixture of the maintenance tool tests: a data folder, a program folder and a backup folder
// of the test's own, the program-wide groups the tools touch reset around each test, a frame
// for the child windows, the frame's menu services counted, and byte-level helpers for name
// and price files. Every code and name is invented.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "maint/adtotals.h"
#include "maint/asxchg.h"
#include "maint/chartbak.h"
#include "maint/chkdta.h"
#include "maint/datacheck.h"
#include "maint/dataentry.h"
#include "maint/datastat.h"
#include "maint/dumpold.h"
#include "maint/movefiles.h"
#include "maint/remdate.h"
#include "maint/remdupst.h"
#include "maint/resetfa.h"
#include "maint/rtypeck.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// Lets googletest print a failing QString as its text in quotes, so an assertion's message shows
// the path or file name rather than the object's bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace mainttest {

using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testsupport::TestFrame;

// One trading day.
inline data::PriceRecord day(const char* date, float close, qint32 volume = 1000,
                             float open = 0, float high = 0, float low = 0)
{
    data::PriceRecord r;
    r.TradeDate = QString::fromLatin1(date);
    // An Open, High or Low left at zero takes the close, so day("20240102", 1.5f) is a flat day
    // with all four prices at 1.5; a price of exactly zero can't be asked for.
    r.Open = open != 0 ? open : close;
    r.High = high != 0 ? high : close;
    r.Low = low != 0 ? low : close;
    r.Close = close;
    r.Volume = volume;
    r.AdjDesc = QString(14, QLatin1Char(' '));
    r.UpdateFlag = QStringLiteral(" ");
    r.Spare = QStringLiteral("   ");
    return r;
}

// `count` weekdays' records from 2 January 2024 on, the close rising by a cent a day.
inline std::vector<data::PriceRecord> series(int count, float firstClose = 1.0f, qint32 volume = 500)
{
    std::vector<data::PriceRecord> records;
    QDate date(2024, 1, 2);
    for (int i = 0; i < count; ++i) {
        // Day 6 and day 7 are Saturday and Sunday. Starting on Tuesday 2 January, series(5) gives
        // the 2nd to the 5th and Monday the 8th, with closes 1.00 to 1.04.
        while (date.dayOfWeek() > 5) {
            date = date.addDays(1);
        }
        records.push_back(day(date.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(),
                              firstClose + 0.01f * float(i), volume));
        date = date.addDays(1);
    }
    return records;
}

// Month-end records from `from` to `to` ("yyyymm"), the close telling the file apart.
inline std::vector<data::PriceRecord> months(int from, int to, float close)
{
    std::vector<data::PriceRecord> records;
    // Adding 89 to a December month rolls it to January of the next year, as 200012 + 89 = 200101.
    // Each record is dated the 28th, so months(200011, 200102, 1) gives four records, 20001128 to
    // 20010228. A `from` after `to` gives none.
    for (int ym = from; ym <= to; ym = ym % 100 == 12 ? ym + 89 : ym + 1) {
        records.push_back(day(QByteArray::number(ym * 100 + 28).constData(), close));
    }
    return records;
}

// Only the code is needed; the name defaults to the code plus " TRADING", so security("ZQA") is
// named "ZQA TRADING" with record type 4.
inline data::NameRecord security(const char* code, qint16 type = 4, const char* name = nullptr)
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.RecordType = type;
    r.Category = 1;
    r.Name = name ? QString::fromLatin1(name) : QString::fromLatin1(code) + " TRADING";
    r.Reserved = 0.05f;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// Joins each record's encoding in order, so a test can check a whole file against the records it
// should hold with one equality.
template <typename Record> QByteArray bytesOf(const std::vector<Record>& records)
{
    QByteArray bytes;
    for (const Record& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

// Each test gets its own temporary root with data, program, backup, other and out folders. The
// program-wide groups are cleared both before the test and after it, so nothing set by one test
// reaches the next.
class MaintTest : public ::testing::Test
{
protected:
    MaintTest()
    {
        // This runs before the folders are set, so the paths set below are not wiped by the reset.
        resetState();
        for (const char* sub : {"/data", "/program", "/backup", "/other", "/out"}) {
            QDir().mkpath(root_.path() + sub);
        }
        frame::Folders& f = frame::folders();
        f.ChtDataPath = dataDir();
        f.SystemPath = programDir();
        f.ChtBackUpPath = backupDir();
        frame::FrameState& state = frame::frameState();
        state.MainInnerWidth = 12000;
        state.MainInnerHeight = 8000;
        frame::MainMenuHooks& hooks = frame::mainMenuHooks();
        // The hooks capture `this`, so they are cleared in the destructor before the fixture goes
        // away. Each hook counts its calls and records whether the menus are now on or off.
        hooks.disable = [this] {
            ++disables;
            menusEnabled = false;
        };
        hooks.enable = [this] {
            ++enables;
            menusEnabled = true;
        };
        platform::formInstance<TestFrame>();
        // The working folder is saved here and put back in the destructor, so a tool that changes
        // it does not affect later tests.
        savedCurrentFolder_ = QDir::currentPath();
    }

    ~MaintTest() override
    {
        // The windows are unloaded and their deferred deletions delivered before the state is
        // reset, so no window outlives the folders and settings it was shown over.
        closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An answer still queued in the script means the test expected a box or window that never
        // came. The queue is cleared afterwards so the next test starts empty.
        EXPECT_TRUE(script().empty()) << "an expected box or window was not shown";
        script().clear();
        frame::mainMenuHooks() = {};
        QDir::setCurrent(savedCurrentFolder_);
        platform::clearPathCache();
        resetState();
    }

    static void resetState()
    {
        data::current() = {};
        frame::folders() = {};
        frame::frameState() = {};
        frame::downloadSettings() = {};
        frame::chartDefaults() = {};
        frame::pageLayout() = {};
        frame::runState() = {};
        frame::TaskCancel() = false;
        maint::dataCheckOptions() = {};
        maint::recordTypeChecks() = {};
        dialogLog().clear();
        script().clear();
        platform::sendKeysLog().clear();
        platform::resetBeepCount();
        platform::clearPathCache();
        platform::setScreenMousePointer(platform::PointerDefault);
    }

    static void closeWindows()
    {
        // Only windows that are loaded are unloaded; the rest are left alone.
        for (platform::Form* form : std::initializer_list<platform::Form*>{
                 &maint::DataEntry::instance(), &maint::DataStat::instance(),
                 &maint::ChkDta::instance(), &maint::RTypeCk::instance(),
                 &maint::ChartBak::instance(), &maint::MoveFiles::instance(),
                 &maint::ResetFA::instance(), &maint::DumpOld::instance(),
                 &maint::ASXChg::instance(), &maint::RemDupST::instance(),
                 &maint::RemDate::instance(), &maint::ADTotals::instance(),
                 &frame::TaskBox::instance()}) {
            if (form->isLoaded()) {
                form->unload();
            }
        }
    }

    // Each folder ends in '/', so a file name appends directly, as path("ZQA.WDT") gives the data
    // folder plus "ZQA.WDT".
    QString dataDir() const { return root_.path() + "/data/"; }
    QString programDir() const { return root_.path() + "/program/"; }
    QString backupDir() const { return root_.path() + "/backup/"; }
    QString otherDir() const { return root_.path() + "/other/"; }
    QString outDir() const { return root_.path() + "/out/"; }
    QString path(const QString& name) const { return dataDir() + name; }

    void writeNames(const std::vector<data::NameRecord>& records, const QString& folder = {})
    {
        // An empty `folder` means the data folder. Any other folder must end in '/', because
        // "Names.dat" is appended to it directly.
        data::rewriteRecords((folder.isEmpty() ? dataDir() : folder) + "Names.dat", records);
    }
    std::vector<data::NameRecord> names(const QString& folder = {}) const
    {
        return data::readAllRecords<data::NameRecord>((folder.isEmpty() ? dataDir() : folder) +
                                                      "Names.dat");
    }
    QStringList nameCodes(const QString& folder = {}) const
    {
        QStringList codes;
        for (const data::NameRecord& r : names(folder)) {
            codes.append(r.Code.trimmed());
        }
        return codes;
    }
    void writePrices(const QString& file, const std::vector<data::PriceRecord>& records)
    {
        // A name starting with '/' is taken as a full path, and any other name as a file in the
        // data folder. The same rule holds for prices(), bytes() and exists().
        data::rewriteRecords(file.startsWith('/') ? file : path(file), records);
    }
    std::vector<data::PriceRecord> prices(const QString& file) const
    {
        return data::readAllRecords<data::PriceRecord>(file.startsWith('/') ? file : path(file));
    }
    QByteArray bytes(const QString& file) const
    {
        return testutil::readBytes(file.startsWith('/') ? file : path(file));
    }
    bool exists(const QString& file) const
    {
        return QFile::exists(file.startsWith('/') ? file : path(file));
    }
    // The files of a folder, sorted, hidden ones included.
    static QStringList filesIn(const QString& folder)
    {
        // Sorted by name with letter case, so "ZQA.Old" comes before "zqa.WDT".
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static void makeReadOnly(const QString& file)
    {
        // Only read flags are set, which takes away every write permission on the file.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // The backup window over the folders data/ and backup/ of `root` (or as `data` and `backup`
    // spell them), copying from the one to the other as "Backup all files" (or, with `restore`,
    // as "Restore all files") does.
    static maint::ChartBak& wholeCopyWindow(const QString& root, bool restore,
                                            const char* data = "data/",
                                            const char* backup = "backup/")
    {
        // `root` must end in '/', because `data` and `backup` are appended directly: "/t/" gives
        // "/t/data/". A restore copies from the backup folder into the data folder. The folders
        // are all set before show().
        frame::Folders& f = frame::folders();
        f.ChtDataPath = root + data;
        f.ChtBackUpPath = root + backup;
        f.CopyFromPath = restore ? f.ChtBackUpPath : f.ChtDataPath;
        f.CopyToPath = restore ? f.ChtDataPath : f.ChtBackUpPath;
        maint::ChartBak& w = maint::ChartBak::instance();
        w.show();
        return w;
    }
    // The last box shown.
    static const platform::DialogRecord& lastBox()
    {
        // When no box has been shown, an empty record is returned so callers can read its fields
        // without checking first. The returned reference stays valid only until the log changes.
        static const platform::DialogRecord none;
        return dialogLog().empty() ? none : dialogLog().back();
    }

    // Set by the menu hooks: the number of calls to each, and whether the last call turned the
    // menus on or off.
    int disables = 0;
    int enables = 0;
    bool menusEnabled = true;

private:
    // Removed with all its contents when the fixture is destroyed.
    QTemporaryDir root_;
    QString savedCurrentFolder_;
};

} // namespace mainttest
