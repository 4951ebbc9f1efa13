// The settings file an installation starts with, and how it is laid down.
#include "frame/chartkeys.h"
#include "frame/defaultsettings.h"
#include "platform/ini.h"
#include "platform/values.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace frame;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// Each test gets its own windows folder, which the settings code is pointed at through
// LUMO_WINDOWS_DIR.
class DefaultSettings : public ::testing::Test
{
protected:
    QString ini() const { return root_.path() + "/windows/meru.ini"; }
    static QString value(const QString& section, const QString& key)
    {
        // The "<missing>" default tells an absent key apart from an empty value.
        return platform::getProfileString(QStringLiteral("meru.ini"), section, key, "<missing>");
    }

    QTemporaryDir root_;
    // Declared after root_, so root_ is built first and its path is ready when this initialiser
    // runs.
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows"};
};

} // namespace

TEST_F(DefaultSettings, AFirstStartLaysTheShippedFileDownAndALaterOneKeepsItsOwn)
{
    // The first start writes the shipped file byte for byte and returns true.
    ASSERT_TRUE(LayDownDefaultSettings());
    EXPECT_EQ(readBytes(ini()), defaultSettingsFile());

    // The user's file, in any letter case, is never replaced.
    QFile::remove(ini());
    writeBytes(root_.path() + "/windows/Meru.INI", "[Charts]\r\nType=L\r\n");
    // A file named in another letter case counts as the user's own: the call returns false, leaves
    // it as written and makes no second file.
    EXPECT_FALSE(LayDownDefaultSettings());
    EXPECT_EQ(readBytes(root_.path() + "/windows/Meru.INI"), "[Charts]\r\nType=L\r\n");
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(DefaultSettings, EveryOscillatorPeriodIsThereDailyAndWeekly)
{
    ASSERT_TRUE(LayDownDefaultSettings());
    // Every oscillator period key, daily and weekly, must hold a number from 1 to 200.
    for (const OscPeriodKey& period : OscPeriodKeys) {
        for (const QLatin1String key : {period.dailyKey, period.weeklyKey}) {
            SCOPED_TRACE(key.data());
            const QString text = value(OscDefSection, key);
            ASSERT_TRUE(platform::IsNumeric(text)) << text.toStdString();
            EXPECT_GE(platform::Val(text), 1);
            EXPECT_LE(platform::Val(text), 200);
        }
    }
    // The textbook periods, and a compare index under the installation's root.
    const struct
    {
        const char* key;
        const char* value;
    } expected[] = {{"RsiP", "14"},  {"RsiPW", "14"}, {"Md1", "12"},
                    {"Md2", "26"},   {"Md3", "9"},    {"StochK", "14"},
                    {"StochD", "3"}, {"AtrD", "14"},  {"CompFile", "C:\\revizid\\data\\XSM.WDT"}};
    for (const auto& e : expected) {
        EXPECT_EQ(value(OscDefSection, QLatin1String(e.key)), QLatin1String(e.value)) << e.key;
    }
    EXPECT_EQ(value(ChartsSection, ChartsKey::Type), "B");
    EXPECT_EQ(value(ChartsSection, ChartsKey::ScMethod), "True");
}

TEST_F(DefaultSettings, MissingKeysAreAddedAndTheUsersValuesAndLinesStay)
{
    // The file holds a comment line, a user value and a section the defaults do not know.
    const QByteArray own = "; kept as written\r\n[OscDef]\r\nRsiP=21\r\n[Other]\r\nKey=1\r\n";
    QDir().mkpath(root_.path() + "/windows");
    writeBytes(ini(), own);
    EXPECT_TRUE(AddMissingDefaultSettings());
    const QByteArray after = readBytes(ini());
    // The comment, the section order and RsiP=21 stay at the top, while missing keys such as Md2
    // and the CFont font are added.
    EXPECT_TRUE(after.startsWith("; kept as written\r\n[OscDef]\r\nRsiP=21\r\n"));
    EXPECT_TRUE(after.contains("[Other]\r\nKey=1\r\n"));
    EXPECT_EQ(value(OscDefSection, QStringLiteral("RsiP")), "21");
    EXPECT_EQ(value(OscDefSection, QStringLiteral("Md2")), "26");
    EXPECT_EQ(value(ChartFontsSection, ChartFontsKey::CFont), "Arial");
    // Nothing more to add the second time.
    EXPECT_TRUE(AddMissingDefaultSettings());
    EXPECT_EQ(readBytes(ini()), after);
}
