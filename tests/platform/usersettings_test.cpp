#include "platform/usersettings.h"

#include "platform/atomicfile.h"

#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <utility>
#include <vector>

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

TEST_F(UserSettingsTest, ValuesSavedByTheEarlierStoreReadTheSame)
{
    // The file as the earlier store (QSettings) wrote it, "/" and "\\" in a name escaped.
    const QStringList values = {"  lead",     "a, b", "\"q\" \\", QString::fromUtf8("café ключ"),
                                "@at",        "",     "x=y;z",    QString::fromLatin1("n\0l", 3),
                                "tab\tand\n", "4500"};
    const QStringList names = {"Height", "ASX Columns", "Multi-Osc 1", "SubListA", "a%2Fb",
                               "a%5Cb",  "50%25",       "Blanks ",     "Control",  "Width"};
    {
        QSettings earlier(file(), QSettings::IniFormat);
        earlier.beginGroup(section);
        for (qsizetype i = 0; i < names.size(); ++i) {
            earlier.setValue(names[i], values[i]);
        }
    }
    const auto expectValues = [&](const QString& changedName) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            QString name = names[i];
            name.replace("%2F", "/").replace("%5C", "\\").replace("%25", "%");
            const QString expected = name == changedName ? "changed" : values[i];
            EXPECT_EQ(getSetting(app, section, name, "default"), expected) << name.toStdString();
        }
    };
    expectValues(QString());

    // A save replaces its value and keeps every other; the earlier store reads the result.
    saveSetting(app, section, "a/b", "changed");
    saveSetting(app, section, "New", "  new, \"value\"");
    expectValues("a/b");
    EXPECT_EQ(getSetting(app, section, "New", ""), "  new, \"value\"");
    const QString copy = dir() + "copy.ini";
    ASSERT_TRUE(QFile::copy(file(), copy));
    QSettings earlier(copy, QSettings::IniFormat);
    earlier.beginGroup(section);
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(earlier.value(names[i]).toString(), names[i] == "a%2Fb" ? "changed" : values[i]);
    }
    EXPECT_EQ(earlier.value("New").toString(), "  new, \"value\"");
}

TEST_F(UserSettingsTest, AStoreThatIsALinkStaysOneAndItsTargetGetsTheValues)
{
    struct Case
    {
        const char* what;
        // Links made in order in the store's folder, each name and text ("@" the scratch
        // folder); the last one is the store.
        std::vector<std::pair<QString, QString>> links;
        const char* target; // the file that holds the values, under the scratch folder
        bool saves;         // false: the link leads into a folder that is missing
    };
    const Case cases[] = {
        {"relative", {{app + ".ini", "../dotfiles/lumo.ini"}}, "dotfiles/lumo.ini", true},
        {"absolute", {{app + ".ini", "@/dotfiles/lumo.ini"}}, "dotfiles/lumo.ini", true},
        {"a chain",
         {{"middle.ini", "../dotfiles/lumo.ini"}, {app + ".ini", "@/registry/middle.ini"}},
         "dotfiles/lumo.ini",
         true},
        {"to a file not made yet",
         {{app + ".ini", "../dotfiles/new.ini"}},
         "dotfiles/new.ini",
         true},
        {"into a missing folder",
         {{app + ".ini", "../missing/lumo.ini"}},
         "missing/lumo.ini",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir()) && QDir().mkpath(root_.path() + "/dotfiles"));
        const QString target = root_.path() + "/" + c.target;
        if (QString(c.target) == "dotfiles/lumo.ini") {
            testutil::writeBytes(target, "[MERU%20Charting%20System]\nHeight=4500\n");
        }
        for (const auto& [name, text] : c.links) {
            ASSERT_TRUE(QFile::link(QString(text).replace('@', root_.path()), dir() + name));
        }
        const QString linkBefore = QFile::symLinkTarget(file());

        saveSetting(app, section, "Width", "9600");
        saveSetting(app, section, "Height", "5200");

        EXPECT_EQ(QFile::symLinkTarget(file()), linkBefore);
        EXPECT_EQ(getSetting(app, section, "Width", "none"), c.saves ? "9600" : "none");
        if (c.saves) {
            EXPECT_EQ(QSettings(target, QSettings::IniFormat)
                          .value(section + "/Height")
                          .toString()
                          .toStdString(),
                      "5200");
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        sweepUserSettingsFolder();
        EXPECT_EQ(QFile::symLinkTarget(file()), linkBefore);
    }
}

TEST_F(UserSettingsTest, ASettingsFolderThatIsALinkStaysOne)
{
    ASSERT_TRUE(QDir().mkpath(root_.path() + "/dotfiles/lumo"));
    ASSERT_TRUE(QFile::link("dotfiles/lumo", root_.path() + "/registry"));
    saveSetting(app, section, "Height", "5200");
    sweepUserSettingsFolder();
    EXPECT_EQ(getSetting(app, section, "Height", ""), "5200");
    EXPECT_TRUE(QFileInfo(root_.path() + "/registry").isSymLink());
    EXPECT_EQ(QDir(root_.path() + "/dotfiles/lumo")
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name)
                  .join(" | ")
                  .toStdString(),
              ".lumo-settings-lock | " + app.toStdString() + ".ini");
}

TEST_F(UserSettingsTest, AStoreMadeReadOnlyKeepsItsValues)
{
    // A user who takes the owner's write access from the file (or from the file a linked store
    // names) keeps its values as they are: a save stores nothing and raises nothing.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "plain");
        QDir(root_.path()).removeRecursively();
        const QString target = linked ? root_.path() + "/dotfiles/lumo.ini" : file();
        testutil::writeBytes(target, "[MERU%20Charting%20System]\nHeight=4500\n");
        if (linked) {
            ASSERT_TRUE(QDir().mkpath(dir()) && QFile::link(target, file()));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
        saveSetting(app, section, "Height", "5200");
        saveSetting(app, section, "Width", "9600");
        EXPECT_EQ(getSetting(app, section, "Height", ""), "4500");
        EXPECT_EQ(getSetting(app, section, "Width", "none"), "none");
        EXPECT_EQ(testutil::readBytes(target), "[MERU%20Charting%20System]\nHeight=4500\n");
        EXPECT_EQ(QFileInfo(file()).isSymLink(), linked);
    }
}

TEST_F(UserSettingsTest, ASaveWhoseLockFileCannotServeStoresItsValueAndLeavesWhatStandsThere)
{
    // The lock is taken only on a plain file of the folder. Where something else stands in its
    // place a save stores its value (under a lock of the user's own, savelock_test.cpp), and
    // leaves that thing as it was: it never waits on a FIFO, makes nothing that a dangling link
    // names, and re-dates no document that a link (or a second name) leads to.
    const QString lock = dir() + ".lumo-settings-lock";
    const QString document = root_.path() + "/letter.txt";
    const QByteArray lockName = QFile::encodeName(lock);
    const QByteArray documentName = QFile::encodeName(document);
    // The document's time before the saves: last touched a day ago.
    const timespec dated = {::time(nullptr) - 86400, 0};
    struct Case
    {
        const char* what;
        std::function<bool()> make;
        std::function<void()> check;
    };
    const auto documentUntouched = [&] {
        struct stat st = {};
        ASSERT_EQ(::stat(documentName.constData(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, dated.tv_sec);
        EXPECT_EQ(testutil::readBytes(document), "Dear Sir");
    };
    const Case cases[] = {
        {"a folder", [&] { return QDir().mkpath(lock); },
         [&] { EXPECT_TRUE(QFileInfo(lock).isDir()); }},
        {"a dangling link", [&] { return QFile::link("../made-by-a-save", lock); },
         [&] {
             EXPECT_EQ(QFile::symLinkTarget(lock), root_.path() + "/made-by-a-save");
             EXPECT_FALSE(QFileInfo::exists(root_.path() + "/made-by-a-save"));
         }},
        {"a link to a document", [&] { return QFile::link(document, lock); }, documentUntouched},
        {"a second name of a document",
         [&] { return ::link(documentName.constData(), lockName.constData()) == 0; },
         documentUntouched},
        {"a FIFO", [&] { return ::mkfifo(lockName.constData(), 0600) == 0; },
         [&] {
             struct stat st = {};
             ASSERT_EQ(::lstat(lockName.constData(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir()));
        testutil::writeBytes(document, "Dear Sir");
        const timespec times[2] = {dated, dated};
        ASSERT_EQ(::utimensat(AT_FDCWD, documentName.constData(), times, 0), 0);
        ASSERT_TRUE(c.make());
        saveSetting(app, section, "Height", "5200");
        saveSetting(app, section, "Width", "9600");
        EXPECT_EQ(getSetting(app, section, "Height", ""), "5200");
        EXPECT_EQ(getSetting(app, section, "Width", ""), "9600");
        c.check();
    }
}

namespace {

// A lock file of the earlier store naming the process `pid`, as Qt writes it, made in the boot
// `boot`.
QByteArray lockNaming(qint64 pid, const QByteArray& boot = QSysInfo::bootUniqueId())
{
    return QByteArray::number(pid) + "\nlumo\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
           QSysInfo::machineUniqueId() + "\n" + boot + "\n";
}

} // namespace

TEST_F(UserSettingsTest, ALockLeftByAKilledSaveHoldsUpNoSave)
{
    // The earlier store locked its file for every save; a save killed after making the lock and
    // before writing it left it empty, and the next save waited half a minute for it. A save
    // now takes no lock, so it neither waits for one nor takes it over.
    const QByteArray locks[] = {"", lockNaming(testutil::endedProcess()), lockNaming(::getpid()),
                                "garbage"};
    int run = 0;
    for (const QByteArray& lock : locks) {
        SCOPED_TRACE(lock.toStdString());
        const QString value = QString::number(++run);
        testutil::writeBytes(file() + ".lock", lock);
        saveSetting(app, section, "Height", value);
        EXPECT_EQ(getSetting(app, section, "Height", ""), value);
        EXPECT_EQ(testutil::readBytes(file() + ".lock"), lock);
    }
}

TEST_F(UserSettingsTest, TheStartSweepRemovesOnlyWhatSavesOfThisProgramLeft)
{
    struct Entry
    {
        QString name;
        QByteArray content;
        bool stays;
    };
    const QString ended = QString::number(testutil::endedProcess());
    const QString running = QString::number(::getppid());
    // New files' names tell of their writer: "<machine>-<boot>-<process ids' namespace>-<pid>".
    const QStringList owner = scratchFileOwner().split('-');
    const auto writer = [&owner](const QString& pid, const QString& pidNamespace = QString()) {
        QStringList parts = owner;
        parts[3] = pid;
        if (!pidNamespace.isNull()) {
            parts[2] = pidNamespace;
        }
        return parts.join('-');
    };
    const QString endedHere = writer(ended);
    const QString sandbox = writer(ended, QString::number(owner[2].toULongLong() + 1));
    const Entry entries[] = {
        {app + ".ini", "[a]\nb=c\n", true},
        {"Quotelet.ini", "[a]\nb=c\n", true},
        {"notes.ini", "", true},
        // A user's own files beside the stores, whatever their names look like; and copies the
        // earlier store may have left, which do no harm and cannot be told from them.
        {app + ".ini.backup", "[a]\nb=kept\n", true},
        {app + ".ini.before", "", true},
        {"notes.ini.abc123", "", true},
        {"X.ini.abc123", "", true},
        {app + ".ini.Xk3pQ9", "[a]\nb=new\n", true},
        {"Quotelet.ini.aaaaaa", "", true},
        {app + ".ini.bak", "", true},
        {"X.ini.lock.bak", "", true},
        {"notes.txt.Xk3pQ9", "", true},
        // Locks of the earlier store: kept while a running process of this boot and this machine
        // holds them, and whenever they are not a lock of its form.
        {app + ".ini.lock", "", false},
        {"Quotelet.ini.lock", lockNaming(ended.toLongLong()), false},
        {"Booted.ini.lock", lockNaming(::getppid(), "another boot"), false},
        {"Mine.ini.lock", lockNaming(::getpid()), false},
        {"Other.ini.lock", lockNaming(::getppid()), true},
        {"Other.ini", "", true},
        {"Elsewhere.ini.lock", ended.toUtf8() + "\nlumo\nanother-machine\n", true},
        {"Notes.ini.lock", "my own notes\n", true},
        {"lock", "", true},
        // The file of the saves' lock stays for good.
        {".lumo-settings-lock", "", true},
        // New files of this program's saves, by the process that wrote them where it can be
        // asked after; one whose writer is out of sight (in a sandbox with process ids of its
        // own, or of a name of the earlier form, which does not say) stays its day. Names of
        // that look that no save of this program makes.
        {".lumo-new-" + endedHere + "-Ab12Cd", "", false},
        {".lumo-new-" + writer(running) + "-Ab12Cd", "", true},
        {".lumo-new-" + sandbox + "-Ab12Cd", "", true},
        {".lumo-new-" + ended + "-Ab12Cd", "", true},
        {".lumo-new-" + running + "-Ab12Cd", "", true},
        {".lumo-new-+" + ended + "-Ab12Cd", "", true},
        {".lumo-new-0" + ended + "-Ab12Cd", "", true},
        {".lumo-new-" + ended + "-Ab12C", "", true},
        {".lumo-new-" + ended + "-Ab12Cd.txt", "", true},
        {".lumo-new-" + ended + "-Ab12C" + QString(QChar(0x0663)), "", true},
    };
    for (const Entry& entry : entries) {
        testutil::writeBytes(dir() + entry.name, entry.content);
    }
    // A folder and a link of the names it removes stay too.
    QDir().mkpath(dir() + "Folder.ini.lock");
    QDir().mkpath(dir() + ".lumo-new-" + endedHere + "-D1rzzz");
    ASSERT_TRUE(QFile::link("notes.ini", dir() + "Linked.ini.lock"));
    ASSERT_TRUE(QFile::link("notes.ini", dir() + ".lumo-new-" + endedHere + "-L1nkzz"));

    sweepUserSettingsFolder();

    QStringList expected = {"Folder.ini.lock", ".lumo-new-" + endedHere + "-D1rzzz",
                            "Linked.ini.lock", ".lumo-new-" + endedHere + "-L1nkzz"};
    for (const Entry& entry : entries) {
        if (entry.stays) {
            expected << entry.name;
        }
    }
    expected.sort();
    QStringList left = QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden |
                                             QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    EXPECT_EQ(left.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_EQ(testutil::readBytes(dir() + app + ".ini"), "[a]\nb=c\n");
    EXPECT_EQ(testutil::readBytes(dir() + app + ".ini.backup"), "[a]\nb=kept\n");
}

TEST(UserSettingsDir, ComesFromTheEnvironmentAndEndsWithASeparator)
{
    RegistryDirOverride registry("/tmp/reg");
    EXPECT_EQ(userSettingsDir(), "/tmp/reg/");
}
