// The fixture of the chart scan tests: a data folder and settings of the test's own, the
// program-wide groups the scans read reset around each test, and writers of small name files,
// price files and chart lists of invented securities.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "painter/bars.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <vector>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace scanstest {

using testsupport::TestFrame;

// Called both before and after each test, so no program-wide value carries from one test into the
// next.
inline void resetState()
{
    data::current() = {};
    frame::frameState() = {};
    frame::chartDefaults() = {};
    frame::oscParams() = {};
    frame::folders() = {};
    painter::painterState() = {};
}

class ScansTest : public ::testing::Test
{
protected:
    ScansTest()
    {
        // The reset must come first, since it also clears folders(), which is given the data path
        // just below.
        resetState();
        QDir().mkpath(dataDir());
        frame::folders().ChtDataPath = dataDir();
        // Creates the main frame the scan windows expect. It also empties the dialog log and the
        // scripted answers, then turns scripting on so message boxes take their answers from the
        // script.
        platform::formInstance<TestFrame>();
        platform::dialogLog().clear();
        platform::script().clear();
        platform::script().setActive(true);
    }
    ~ScansTest() override
    {
        // Pending events run first, so answers used by queued work are spent before the check. Any
        // answer left unused fails the test.
        platform::doEvents();
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        resetState();
    }

    // Ends in a slash, so callers append file names directly.
    QString dataDir() const { return root_.path() + QStringLiteral("/data/"); }

    static data::NameRecord security(const char* code, qint16 type = 4, const char* industryClass = "101",
                                     qint16 category = 1, const char* name = "INVENTED HOLDINGS")
    {
        data::NameRecord r;
        r.Code = QString::fromLatin1(code);
        r.Name = QString::fromLatin1(name);
        r.RecordType = type;
        r.Category = category;
        r.IndustryClass = QString::fromLatin1(industryClass);
        return r;
    }
    void writeNames(const std::vector<data::NameRecord>& records)
    {
        data::rewriteRecords(dataDir() + QStringLiteral("Names.dat"), records);
    }
    // Daily records ending on 28 June 2024, one per close; high and low `spread` either side.
    void writePrices(const char* code, const std::vector<double>& closes, double spread = 0,
                     const std::vector<qint32>& volumes = {})
    {
        std::vector<data::PriceRecord> records;
        // The first close is dated so that the last falls on 28 June in calendar days. Three
        // closes give 26, 27 and 28 June.
        QDate day(2024, 6, 28);
        day = day.addDays(-qint64(closes.size()) + 1);
        for (std::size_t i = 0; i < closes.size(); ++i) {
            data::PriceRecord r;
            // Dates are stored as text, such as "20240628".
            r.TradeDate = day.addDays(qint64(i)).toString(QStringLiteral("yyyyMMdd"));
            r.Close = float(closes[i]);
            r.Open = r.Close;
            r.High = float(closes[i] + spread);
            r.Low = float(closes[i] - spread);
            // Bars without a given volume get 1000.
            r.Volume = i < volumes.size() ? volumes[i] : 1000;
            records.push_back(r);
        }
        data::rewriteRecords(dataDir() + QString::fromLatin1(code) + QStringLiteral(".WDT"), records);
    }
    void writeList(char letter, const std::vector<std::pair<qint16, const char*>>& entries)
    {
        std::vector<data::ChartListRecord> records;
        for (const auto& [number, code] : entries) {
            data::ChartListRecord r;
            r.NameRecNo = number;
            r.Code = QString::fromLatin1(code);
            records.push_back(r);
        }
        // Letter 'A' writes SubListA.dat.
        data::rewriteRecords(dataDir() + QStringLiteral("SubList") + QChar::fromLatin1(letter) +
                                 QStringLiteral(".dat"),
                             records);
    }
    std::vector<data::ChartListRecord> listZ() const
    {
        // Reads the results list under the name SubListZ.Dat.
        return data::readAllRecords<data::ChartListRecord>(dataDir() + QStringLiteral("SubListZ.Dat"));
    }
    QByteArray fileBytes(const QString& name) const { return testutil::readBytes(dataDir() + name); }

    // Declared before the overrides, so the temporary folder exists when their paths are built and
    // outlives them at destruction.
    QTemporaryDir root_;
    // Points the registry and windows folders into the temporary root.
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + QStringLiteral("/registry/")};
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + QStringLiteral("/windows/")};
};

// A series of `n` closes rising by `step` from `start`.
inline std::vector<double> rising(int n, double start, double step)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        // rising(3, 1.0, 0.1) gives 1.0, 1.1 and 1.2.
        v.push_back(start + step * i);
    }
    return v;
}

} // namespace scanstest
