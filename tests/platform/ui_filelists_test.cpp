#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/filelists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        out.append(list->item(i)->text());
    }
    return out;
}

// A folder tree:  root/  Data/ (sub, .hidden/)  and files in Data.
class FileLists : public ::testing::Test
{
public:
    QTemporaryDir temp;
    QString root;
    QString data;
    QWidget parent;
    QString savedDir;

    void SetUp() override
    {
        root = QDir::cleanPath(temp.path());
        data = root + "/Data";
        QDir(root).mkpath("Data/sub/deeper");
        QDir(root).mkpath("Data/Alpha");
        QDir(root).mkpath("Data/.hidden");
        for (const char* name :
             {"B.WDT", "a.wdt", "c.txt", "d.Lst", "noext", ".dot.wdt", "e.dat"}) {
            QFile f(data + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QFile::setPermissions(data + "/c.txt", QFile::ReadOwner | QFile::ReadUser);
        savedDir = curDir();
        chDir(data);
    }
    void TearDown() override
    {
        chDir(savedDir);
        setDriveRoot(QString());
    }
};

} // namespace

TEST_F(FileLists, FileListMatchesPatternsWithoutCase)
{
    auto* files = new FileList(&parent, "File1");
    EXPECT_EQ(files->path(), data); // starts at the current folder
    // "*.*" lists every plain file, read-only ones too; no folders, no dot-files.
    EXPECT_EQ(itemsOf(files), QStringList({"a.wdt", "B.WDT", "c.txt", "d.Lst", "e.dat", "noext"}));
    struct Case
    {
        const char* pattern;
        QStringList names;
    };
    const Case cases[] = {
        {"*.wdt", {"a.wdt", "B.WDT"}},
        {"*.TXT;*.lst", {"c.txt", "d.Lst"}},
        {"*.txt; *.txt", {"c.txt"}},
        {"?.dat", {"e.dat"}},
        {"*.xyz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        files->setPattern(c.pattern);
        EXPECT_EQ(itemsOf(files), c.names);
        EXPECT_EQ(files->listCount(), c.names.size());
    }
}

TEST_F(FileLists, FileListPathAndChoice)
{
    auto* files = new FileList(&parent, "File1");
    int clicks = 0;
    files->onClick = [&] { ++clicks; };
    files->setPattern("*.wdt");
    files->setPath(root + "/DATA/"); // found without case, trailing "/" allowed
    EXPECT_EQ(files->path(), data);
    EXPECT_EQ(files->listIndex(), -1);
    EXPECT_EQ(files->fileName(), "");
    files->setListIndex(1); // from code: runs Click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(files->fileName(), "B.WDT");

    // A new file shows after refresh; the chosen one stays chosen without Click.
    QFile f(data + "/0first.wdt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    files->refresh();
    EXPECT_EQ(files->list(0), "0first.wdt");
    EXPECT_EQ(files->fileName(), "B.WDT");
    EXPECT_EQ(clicks, 1);

    files->setPath("sub"); // relative to the current folder
    EXPECT_EQ(files->path(), data + "/sub");
    EXPECT_EQ(files->listCount(), 0);
    EXPECT_EQ(errorOf([&] { files->setPath(root + "/missing"); }), 76);
    EXPECT_EQ(errorOf([&] { files->setPath(data + "/a.wdt"); }), 76);
    EXPECT_EQ(files->path(), data + "/sub"); // unchanged by a failure
}

TEST_F(FileLists, DirListShowsThePathAndItsSubFolders)
{
    setDriveRoot(root + "/");
    auto* dirs = new DirList(&parent, "Dir1");
    EXPECT_EQ(dirs->path(), data);
    // The root, the open folder, then its visible sub-folders, indented by depth.
    EXPECT_EQ(itemsOf(dirs), QStringList({root + "/", "  Data", "    Alpha", "    sub"}));
    EXPECT_EQ(dirs->currentRow(), 1);

    QStringList changes;
    dirs->onChange = [&] { changes.append(dirs->path()); };
    dirs->setPath(data + "/SUB/deeper/"); // found without case
    dirs->setPath(data + "/sub/deeper");  // the same folder: no Change
    EXPECT_EQ(changes, QStringList({data + "/sub/deeper"}));
    EXPECT_EQ(itemsOf(dirs), QStringList({root + "/", "  Data", "    sub", "      deeper"}));

    // A double click on a folder opens it.
    QListWidgetItem* up = dirs->item(1);
    const QPoint at = dirs->visualItemRect(up).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, dirs->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, dirs->viewport()->mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dirs->viewport(), &press);
    QApplication::sendEvent(dirs->viewport(), &dbl);
    EXPECT_EQ(dirs->path(), data);
    EXPECT_EQ(changes.size(), 2);

    EXPECT_EQ(errorOf([&] { dirs->setPath(data + "/nowhere"); }), 76);
    EXPECT_EQ(dirs->path(), data);
    EXPECT_EQ(changes.size(), 2);

    // A drive opens at the current folder when it lies there, else at its root.
    dirs->setDrive("/");
    EXPECT_EQ(dirs->path(), "/");
    dirs->setDrive(root + "/");
    EXPECT_EQ(dirs->path(), data);
}

TEST_F(FileLists, DriveListOffersTheRootsAndRefusesAnUnreadableOne)
{
    setDriveRoot(root + "/");
    auto* drives = new DriveList(&parent, "Drive1");
    EXPECT_EQ(drives->drive(), root + "/"); // the drive of the current folder
    EXPECT_EQ(drives->itemText(0), root + "/");
    EXPECT_EQ(drives->itemText(drives->count() - 1), "/");
    int changes = 0;
    drives->onChange = [&] { ++changes; };
    drives->setDrive("/");
    EXPECT_EQ(drives->drive(), "/");
    drives->setDrive(data + "/sub"); // any path on a drive chooses that drive
    EXPECT_EQ(drives->drive(), root + "/");
    drives->setDrive(root + "/");
    EXPECT_EQ(changes, 2);

    // A drive root that has gone cannot be read: "device unavailable", nothing changes.
    const QString gone = root + "/gone/";
    setDriveRoot(gone);
    auto* other = new DriveList(&parent, "Drive2");
    EXPECT_EQ(errorOf([&] { other->setDrive(gone); }), 68);
    EXPECT_NE(other->drive(), gone);
    auto* dirs = new DirList(&parent, "Dir2");
    EXPECT_EQ(errorOf([&] { dirs->setDrive(gone); }), 68);
}
