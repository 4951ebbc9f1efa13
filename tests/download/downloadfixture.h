// What the download tests share: a folder tree and settings of the test's own, the
// program-wide state reset, record builders, and a view that records what the update shows.
#pragma once

#include "data/records.h"
#include "download/handoff.h"
#include "download/updatehooks.h"
#include "download/updateview.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include "support/testframe.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// gtest finds this through argument lookup and uses it to show a QString, in quotes, in failure
// messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records compare by their bytes on file.
namespace data {
// Two records that differ only in what encode() leaves out compare equal; EXPECT_EQ on vectors of
// records relies on these.
inline bool operator==(const PriceRecord& a, const PriceRecord& b)
{
    return a.encode() == b.encode();
}
inline bool operator==(const NameRecord& a, const NameRecord& b)
{
    return a.encode() == b.encode();
}
// Prints the date, the four prices, the volume and the quoted flag when a comparison fails.
inline void PrintTo(const PriceRecord& r, std::ostream* os)
{
    *os << r.TradeDate.toString().toStdString() << ' ' << r.Open << ' ' << r.High << ' ' << r.Low
        << ' ' << r.Close << ' ' << r.Volume << " '" << r.UpdateFlag.toString().toStdString()
        << "'";
}
// Prints code, type, category, id, name and other details; Reserved and the two class codes are
// left out.
inline void PrintTo(const NameRecord& r, std::ostream* os)
{
    *os << '\'' << r.Code.toStdString() << "' type " << r.RecordType << " cat " << r.Category
        << " id '" << r.Id.toStdString() << "' '" << r.Name.toStdString() << "' '"
        << r.OtherDetails.toStdString() << "'";
}
} // namespace data

namespace dltest {

using data::NameRecord;
using data::PriceRecord;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

// Every price field comes from the arguments, and the update flag is a single space.
inline PriceRecord price(const char* date, float open, float high, float low, float close,
                         qint32 volume)
{
    PriceRecord r;
    r.TradeDate = QLatin1String(date);
    r.Open = open;
    r.High = high;
    r.Low = low;
    r.Close = close;
    r.Volume = volume;
    r.UpdateFlag = QStringLiteral(" ");
    return r;
}

// A price record as the update writes it: a blank flag and no adjustment.
inline PriceRecord written(const char* date, float open, float high, float low, float close,
                           qint32 volume, const char* flag = " ")
{
    // Starts from price() and then replaces its blank flag with the one given.
    PriceRecord r = price(date, open, high, low, close, volume);
    r.UpdateFlag = QLatin1String(flag);
    return r;
}

// For example, name("QZA", 4) gives the name "INVENTED QZA" with category 1 and id S; Reserved and
// the two class codes get fixed filler values.
inline NameRecord name(const char* code, qint16 type, qint16 category = 1, const char* id = "S")
{
    NameRecord r;
    r.Code = QLatin1String(code);
    r.RecordType = type;
    r.Name = QStringLiteral("INVENTED ") + QLatin1String(code);
    r.Reserved = 0.05f;
    r.Category = category;
    r.Id = QLatin1String(id);
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// Encodes each record in order and joins them into one block, as a .WDT file holds them; an empty
// vector gives an empty array.
inline QByteArray bytesOf(const std::vector<PriceRecord>& records)
{
    QByteArray bytes;
    for (const PriceRecord& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

// Same for name records, as Names.dat holds them.
inline QByteArray bytesOf(const std::vector<NameRecord>& records)
{
    QByteArray bytes;
    for (const NameRecord& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

// Lines joined with CR LF, each ended by one.
inline QByteArray lines(std::initializer_list<const char*> items)
{
    // For example, {"A", "B"} gives "A\r\nB\r\n"; an empty list gives nothing, not a lone CR LF.
    QByteArray text;
    for (const char* item : items) {
        text += QByteArray(item) + "\r\n";
    }
    return text;
}

// What the update wrote into its window.
class RecordingView : public download::UpdateView
{
public:
    // Each setter only records its argument, so a test can read back every call in order.
    void setTask(const QString& text) override { tasks.append(text); }
    void setTaskColour(int colour) override { colours.append(colour); }
    void setFolder(const QString& folder) override { folders.append(folder); }
    void setLine(int line, const QString& text) override
    {
        (line == 0 ? line0 : line1).append(text);
    }
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    void removeSelectedEntry() override { ++removed; }
    void clearSelectedEntry() override { ++cleared; }
    void setButtonsEnabled(bool enabled) override { buttons = enabled; }

    QStringList tasks;
    QList<int> colours;
    QStringList folders;
    QStringList line0;
    QStringList line1;
    // Stays empty until the setter is called, so a test can tell "never set" from "set to false".
    std::optional<bool> progressVisible;
    // These count calls, not entries.
    int removed = 0;
    int cleared = 0;
    std::optional<bool> buttons;
};

class DownloadTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary tree; root ends with "/" so paths are built by plain
    // concatenation.
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body.
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/";
        // Both variables point inside the temporary tree; the overrides are held in members for
        // the life of the fixture.
        windowsEnv.emplace("LUMO_WINDOWS_DIR", root + "windows/");
        registryEnv.emplace("LUMO_REGISTRY_DIR", root + "registry/");
        // Called after both overrides are in place and before any folder is set up.
        platform::clearPathCache();
        // Program-wide state may still hold an earlier test's values, so it is cleared before the
        // folders are set.
        resetState();
        frame::Folders& f = frame::folders();
        // The program, chart data and download folders exist before each test; tests build their
        // files under them.
        f.SystemPath = mkdir("revizid/");
        f.ChtDataPath = mkdir("revizid/data/");
        f.DLPath = mkdir("download/Out/");
        frame::DownloadSettings& d = frame::downloadSettings();
        // Defaults a test can change before showing a window; for example, the update list tests
        // set UpdateAll to false when they need the list.
        d.DataService = 1;
        d.UpdateAll = true;
        d.VolumeDivisor = 1;
        d.RefreshFreq = 50;
        d.Divs = 3;
        dialogLog().clear();
        script().clear();
        // Kept so TearDown can put the current folder back if the code under test changed it.
        savedFolder = QDir::currentPath();
    }

    void TearDown() override
    {
        // Every answer a test scripts must be taken by a dialog; one left over fails the test.
        EXPECT_TRUE(script().empty()) << "a scripted answer was not used";
        script().clear();
        // Windows are unloaded before the state is reset again, so nothing carries into the next
        // test.
        testsupport::unloadWindows(false);
        resetState();
        // Clears any fixed clock a test set.
        platform::setClockForTests(std::nullopt);
        QDir::setCurrent(savedFolder);
    }

    static void resetState()
    {
        // Each global is replaced by a default-constructed value.
        frame::folders() = {};
        frame::downloadSettings() = {};
        frame::frameState() = {};
        frame::mainMenuHooks() = {};
        frame::runState() = {};
        download::updateHandOff() = {};
        download::importSecurityDetailsHook() = [] {};
        download::importUKSecurityDetailsHook() = [] {};
        download::checkPriceTargetsHook() = [] {};
        download::showAdjListHook() = [] {};
        // The folder picker hook returns no folder, as a cancelled pick would.
        download::chooseFolderHook() = [](int) { return std::optional<QString>(); };
    }

    // Creates root + `relative` and returns it with a trailing "/".
    QString mkdir(const QString& relative)
    {
        // mkpath creates any missing parent folders and also succeeds when the folder already
        // exists.
        QDir().mkpath(root + relative);
        // For example, mkdir("revizid/data/") returns root + "revizid/data/".
        return platform::withTrailingSlash(root + relative);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        testutil::writeBytes(path, bytes);
    }
    static QByteArray read(const QString& path) { return testutil::readBytes(path); }
    static bool exists(const QString& path) { return QFile::exists(path); }

    static void writePrices(const QString& folder, const char* code,
                            const std::vector<PriceRecord>& records)
    {
        // The folder must end with a separator, since the file name is appended directly; code QZA
        // gives folder + "QZA.WDT".
        write(folder + QLatin1String(code) + ".WDT", bytesOf(records));
    }
    static std::vector<PriceRecord> prices(const QString& folder, const char* code)
    {
        // Reads back every record of the file, so a test can compare the whole file with one
        // EXPECT_EQ.
        return data::readAllRecords<PriceRecord>(folder + QLatin1String(code) + ".WDT");
    }
    static void writeNames(const QString& folder, const std::vector<NameRecord>& names)
    {
        write(folder + "Names.dat", bytesOf(names));
    }
    static std::vector<NameRecord> names(const QString& folder)
    {
        return data::readAllRecords<NameRecord>(folder + "Names.dat");
    }

    // The texts of the boxes shown, in order.
    static QStringList shownTexts()
    {
        QStringList texts;
        for (const platform::DialogRecord& record : dialogLog()) {
            texts << record.text;
        }
        return texts;
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir tmp;
    QString root;
    std::optional<testutil::EnvOverride> windowsEnv;
    std::optional<testutil::EnvOverride> registryEnv;
    QString savedFolder;
};

} // namespace dltest
