// What the adjustment tests share: a folder tree and settings of the test's own, the
// program-wide state reset, and builders of price and name records.
#pragma once

#include "adjust/handoff.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/values.h"

#include "support/testframe.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// Lets gtest show a QString in a failure message as its text in quotes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace data {
// Two price records are equal when their encoded bytes match, so exactly the fields that encode()
// writes take part in the comparison.
inline bool operator==(const PriceRecord& a, const PriceRecord& b)
{
    return a.encode() == b.encode();
}
// Prints the date, the prices, the volume, the factor and the description, so a failed comparison
// shows which of them differ.
inline void PrintTo(const PriceRecord& r, std::ostream* os)
{
    *os << r.TradeDate.toString().toStdString() << ' ' << r.Open << ' ' << r.High << ' ' << r.Low
        << ' ' << r.Close << ' ' << r.Volume << " f" << r.AdjFactor << " '"
        << r.AdjDesc.toString().toStdString() << "'";
}
} // namespace data

namespace adjtest {

using data::NameRecord;
using data::PriceRecord;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

// `date` is a "yyyymmdd" string, as series passes it; UpdateFlag is one space, and every other
// field keeps its default.
inline PriceRecord price(const QString& date, float open, float high, float low, float close,
                         qint32 volume)
{
    PriceRecord r;
    r.TradeDate = date;
    r.Open = open;
    r.High = high;
    r.Low = low;
    r.Close = close;
    r.Volume = volume;
    r.UpdateFlag = QStringLiteral(" ");
    return r;
}

// `count` weekdays of records from `firstDay` March 2008 on, closes 1.00, 1.01, ... with a spread of a
// few cents and volumes of thousands.
inline std::vector<PriceRecord> series(int count, int firstDay = 3)
{
    std::vector<PriceRecord> records;
    // From the default firstDay of 3, this starts on Monday 3 March 2008.
    double date = platform::DateSerial(2008, 3, firstDay);
    for (int i = 0; i < count; ++i) {
        // Days whose Weekday is 1 or 7 are skipped, so each record lands on a weekday and a
        // weekend is stepped over as a whole.
        while (platform::Weekday(date) == 1 || platform::Weekday(date) == 7) {
            date += 1;
        }
        // Prices of whole cents, as an adjustment's rounding to four decimals leaves them.
        const double close = 1.0 + 0.01 * i;
        // For i = 2 on 5 March this gives date 20080305, close 1.02, open 1.00, high 1.05, low
        // 0.98 and volume 3000.
        records.push_back(price(platform::Format(date, QStringLiteral("yyyymmdd")),
                                float(close - 0.02), float(close + 0.03), float(close - 0.04),
                                float(close), 1000 * (i + 1)));
        // Moves past the day just used, so no two records share a date.
        date += 1;
    }
    return records;
}

// When no title is given, the name is "INVENTED " followed by the code; the fixed values of the
// other fields make two names built from the same arguments encode alike.
inline NameRecord name(const QString& code, qint16 type = 4, const QString& title = QString())
{
    NameRecord r;
    r.Code = code;
    r.RecordType = type;
    r.Name = title.isEmpty() ? QStringLiteral("INVENTED ") + code : title;
    r.Reserved = 0.05f;
    r.Category = 1;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("030");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// Joins the encoded records in order, which is the file image that writePrices and writeNames put
// on disk; an empty vector gives an empty array.
template <class Record> QByteArray bytesOf(const std::vector<Record>& records)
{
    QByteArray bytes;
    for (const Record& r : records) {
        bytes += r.encode();
    }
    return bytes;
}

// Lines joined with CR LF, each ended by one.
inline QByteArray lines(std::initializer_list<const char*> items)
{
    // For example, lines({"a", ""}) gives "a\r\n\r\n".
    QByteArray text;
    for (const char* item : items) {
        text += QByteArray(item) + "\r\n";
    }
    return text;
}

// Each test gets its own temporary root, with the windows, registry and print folders overridden
// beneath it, data folders under revizid/, and a fixed clock.
class AdjustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/";
        // The overrides are built here and not in the constructor, because root is known only once
        // tmp has been checked.
        windowsEnv.emplace("LUMO_WINDOWS_DIR", root + "windows/");
        registryEnv.emplace("LUMO_REGISTRY_DIR", root + "registry/");
        printDirEnv.emplace("LUMO_PRINT_DIR", root + "print/");
        // Runs after the overrides are set and before any folder is used, so no path cached by an
        // earlier test carries over.
        platform::clearPathCache();
        // Must come before the folder assignments below, because it resets folders() to its
        // default.
        resetState();
        frame::Folders& f = frame::folders();
        f.SystemPath = mkdir("revizid/");
        f.ChtDataPath = mkdir("revizid/data/");
        f.ChtMiscPath = mkdir("revizid/chtmisc/");
        frame::downloadSettings().DataService = 1;
        frame::colourTable().Colours[26] = 65535;
        // The clock is fixed half a day past the start of 28 March 2008, so code that reads
        // today's date sees the same value in every test.
        platform::setClockForTests(platform::DateSerial(2008, 3, 28) + 0.5);
        // Clears the box log and the scripted answers, so shownTexts and the TearDown check cover
        // only this test.
        dialogLog().clear();
        script().clear();
    }

    void TearDown() override
    {
        // Each scripted answer must be used up; one left over means fewer boxes were asked than
        // the test planned.
        EXPECT_TRUE(script().empty()) << "a scripted answer was not used";
        script().clear();
        testsupport::unloadWindows(false);
        resetState();
        platform::setClockForTests(std::nullopt);
    }

    // Assigns a default value to each piece of program-wide state, so nothing one test sets is
    // seen by the next; it runs in both SetUp and TearDown.
    static void resetState()
    {
        frame::folders() = {};
        frame::downloadSettings() = {};
        frame::frameState() = {};
        frame::mainMenuHooks() = {};
        frame::colourTable() = {};
        frame::chartDefaults() = {};
        frame::pageLayout() = {};
        data::current() = {};
        adjust::adjustHandOff() = {};
    }

    // Creates root + `relative` and returns it with a trailing "/".
    QString mkdir(const QString& relative)
    {
        // mkpath also creates any missing parent folders; whether it succeeded is not checked.
        QDir().mkpath(root + relative);
        // The trailing slash lets callers append a file name directly, as in folder + code +
        // ".WDT".
        return platform::withTrailingSlash(root + relative);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        testutil::writeBytes(path, bytes);
    }
    static QByteArray read(const QString& path) { return testutil::readBytes(path); }
    static bool exists(const QString& path) { return QFile::exists(path); }

    static void writePrices(const QString& folder, const QString& code,
                            const std::vector<PriceRecord>& records)
    {
        // `folder` must end with a slash, as the folders set up in SetUp do.
        write(folder + code + ".WDT", bytesOf(records));
    }
    static std::vector<PriceRecord> prices(const QString& folder, const QString& code)
    {
        return data::readAllRecords<PriceRecord>(folder + code + ".WDT");
    }
    static void writeNames(const QString& folder, const std::vector<NameRecord>& names)
    {
        write(folder + "Names.dat", bytesOf(names));
    }
    static std::vector<NameRecord> names(const QString& folder)
    {
        return data::readAllRecords<NameRecord>(folder + "Names.dat");
    }
    // Each code is trimmed, so any padding stored in a code does not affect comparisons.
    static QStringList codes(const QString& folder)
    {
        QStringList list;
        for (const NameRecord& n : names(folder)) {
            list << n.Code.trimmed();
        }
        return list;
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

    QString dataFolder() const { return frame::folders().ChtDataPath; }
    QString miscFolder() const { return frame::folders().ChtMiscPath; }

    // tmp is declared before the overrides, so it is destroyed after them: the overrides go away
    // before the temporary folder is removed.
    QTemporaryDir tmp;
    QString root;
    std::optional<testutil::EnvOverride> windowsEnv;
    std::optional<testutil::EnvOverride> registryEnv;
    std::optional<testutil::EnvOverride> printDirEnv;
};

} // namespace adjtest
