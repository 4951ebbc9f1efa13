#include "platform/usersettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class RegistryDirOverride
{
public:
    explicit RegistryDirOverride(const QString& dir)
        : had_(qEnvironmentVariableIsSet("LUMO_REGISTRY_DIR")), old_(qgetenv("LUMO_REGISTRY_DIR"))
    {
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(dir));
    }
    ~RegistryDirOverride()
    {
        if (had_) {
            qputenv("LUMO_REGISTRY_DIR", old_);
        } else {
            qunsetenv("LUMO_REGISTRY_DIR");
        }
    }
    RegistryDirOverride(const RegistryDirOverride&) = delete;
    RegistryDirOverride& operator=(const RegistryDirOverride&) = delete;

private:
    bool had_;
    QByteArray old_;
};

const QString app = QStringLiteral("MERU Investor Software");
const QString section = QStringLiteral("MERU Charting System");

// Each test gets an empty store of its own.
class UserSettingsTest : public ::testing::Test
{
protected:
    QString dir() const { return root_.path() + "/registry/"; }
    QString file() const { return dir() + app + ".ini"; }

    // The names the section holds on disk, as a fresh reader of the file sees them.
    QStringList storedKeys() const
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.beginGroup(section);
        return raw.childKeys();
    }

    QTemporaryDir root_;
    RegistryDirOverride registry_{root_.path() + "/registry"};
};

} // namespace

TEST_F(UserSettingsTest, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(getSetting(app, section, "Height", "4000"), "4000");
    saveSetting(app, section, "Height", "5000");
    EXPECT_EQ(getSetting(app, "Other Section", "Height", "dflt"), "dflt");
    EXPECT_EQ(getSetting("Other App", section, "Height", "dflt"), "dflt");
    EXPECT_EQ(getSetting(app, section, "Width", "dflt"), "dflt");
}

TEST_F(UserSettingsTest, SavesToOneFilePerApplicationAndSyncsAtOnce)
{
    ASSERT_FALSE(QDir(dir()).exists());
    saveSetting(app, section, "Show Tips at Startup", "1");
    ASSERT_TRUE(QFile::exists(file()));
    // On the disk already, for a reader that shares nothing with the writer.
    EXPECT_EQ(
        QSettings(file(), QSettings::IniFormat).value(section + "/Show Tips at Startup").toString(),
        "1");
    saveSetting("Quotelet", section, "Last", "x");
    EXPECT_TRUE(QFile::exists(dir() + "Quotelet.ini"));
    EXPECT_EQ(getSetting(app, section, "Last", "none"), "none");
}

TEST_F(UserSettingsTest, NamesAreKeptVerbatim)
{
    // Blanks, slashes, backslashes and percent signs would be read by the store as groups or
    // escapes; each must stay one name of its own.
    const QStringList names = {"Show Tips at Startup",
                               " Lead and trail ",
                               "Multi-Osc 1",
                               "a/b",
                               "a",
                               "b",
                               "a\\b",
                               "/x/",
                               "50%",
                               "%2F",
                               "SubListA"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        saveSetting(app, section, names[i], QString::number(i));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(getSetting(app, section, names[i], "missing"), QString::number(i))
            << names[i].toStdString();
    }
    EXPECT_EQ(storedKeys().size(), names.size());
    EXPECT_TRUE(storedKeys().contains("SubListA"));
}

TEST_F(UserSettingsTest, NamesAreFoundWithoutCaseAndASaveReplacesTheMatch)
{
    saveSetting(app, section, "Data_Form", "1");
    EXPECT_EQ(getSetting(app, section, "DATA_FORM", ""), "1");
    saveSetting(app, section, "data_form", "2");
    EXPECT_EQ(getSetting(app, section, "Data_Form", ""), "2");
    EXPECT_EQ(storedKeys(), QStringList{"Data_Form"});

    // The exact spelling wins over a twin that differs only in case.
    QSettings raw(file(), QSettings::IniFormat);
    raw.setValue(section + "/DATA_FORM", "3");
    raw.sync();
    EXPECT_EQ(getSetting(app, section, "DATA_FORM", ""), "3");
    EXPECT_EQ(getSetting(app, section, "Data_Form", ""), "2");
}

TEST_F(UserSettingsTest, ValuesAreExactText)
{
    const QStringList values = {"  leading blanks",
                                "trailing  ",
                                "a, b",
                                "",
                                "@Invalid()",
                                "\"q\"",
                                "true",
                                "12",
                                "x=y;z",
                                QString::fromUtf8("café €"),
                                "a\\b/c"};
    for (const QString& value : values) {
        saveSetting(app, section, "Value", value);
        EXPECT_EQ(getSetting(app, section, "Value", "default"), value) << value.toStdString();
    }
}

TEST(UserSettingsDir, ComesFromTheEnvironmentAndEndsWithASeparator)
{
    RegistryDirOverride registry("/tmp/reg");
    EXPECT_EQ(userSettingsDir(), "/tmp/reg/");
}
