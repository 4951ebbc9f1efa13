#include "platform/errors.h"
#include "platform/recordfile.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace platform;

using testutil::errorOf;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// One small record: int16, int32, float32 and a text of 4 bytes, 14 bytes in all.
const QByteArray kRecord("\xFE\xFF"          // -2
                         "\xA0\x86\x01\x00"  // 100000
                         "\x00\x00\xC0\x3F"  // 1.5
                         "\xE9\x80\x20\x20", // "é€" and two blanks
                         14);

} // namespace

TEST(RecordFields, WriterPacksLittleEndianWithBlankPaddedText)
{
    RecordWriter w;
    w.int16(-2);
    w.int32(100000);
    w.float32(1.5f);
    w.text(QStringLiteral("é€"), 4);
    EXPECT_EQ(w.bytes(), kRecord);

    RecordWriter cut;
    cut.text(QStringLiteral("ABCDEFG"), 3);
    cut.text(QString(), 2);
    cut.text(QStringLiteral("Ω"), 1); // not in the code page
    EXPECT_EQ(cut.bytes(), QByteArray("ABC  ?"));
}

TEST(RecordFields, ReaderTakesFieldsBackBitForBit)
{
    RecordReader r(kRecord);
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.int32(), 100000);
    EXPECT_EQ(r.float32(), 1.5f);
    EXPECT_EQ(r.text(4), QStringLiteral("é€  "));
    EXPECT_EQ(r.position(), 14);
    EXPECT_EQ(errorOf([&] { r.int16(); }), 9);

    // A NaN keeps its payload and a text keeps its NULs.
    const QByteArray odd("\x01\x00\xC0\x7F"
                         "A\0B",
                         7);
    RecordReader o(odd);
    const float nan = o.float32();
    EXPECT_TRUE(std::isnan(nan));
    RecordWriter back;
    back.float32(nan);
    EXPECT_EQ(back.bytes(), odd.left(4));
    EXPECT_EQ(o.text(3), QString::fromLatin1("A\0B", 3));
}

TEST(RecordFile, CountsGetsAndPutsByRecordNumber)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/prices.wdt";
    // Two whole records and a partial third.
    writeBytes(path, kRecord + kRecord + QByteArray("\x07\x00", 2));

    RecordFile f = RecordFile::open(dir.path() + "/PRICES.WDT", 14, RecordFile::Existing);
    EXPECT_EQ(f.path(), path);
    EXPECT_EQ(f.lof(), 30);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.get(2), kRecord);
    // The partial record is completed with zeros; further records are all zeros.
    EXPECT_EQ(f.get(3), QByteArray("\x07\x00", 2) + QByteArray(12, '\0'));
    EXPECT_EQ(f.get(100), QByteArray(14, '\0'));
    EXPECT_EQ(errorOf([&] { f.get(0); }), 63);
    EXPECT_EQ(errorOf([&] { f.put(-1, kRecord); }), 63);
    EXPECT_EQ(errorOf([&] { f.put(1, kRecord.left(13)); }), 5);

    // Record 5 past the end: records 3 and 4 are zero-filled, and the bytes are on disk
    // before the file is closed.
    f.put(5, kRecord);
    QByteArray expected = kRecord + kRecord + QByteArray("\x07\x00", 2) + QByteArray(26, '\0');
    expected += kRecord;
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(f.count(), 5);
    EXPECT_EQ(f.readAll(), expected);

    f.close();
    f.close();
    EXPECT_EQ(errorOf([&] { f.count(); }), 52);
}

TEST(RecordFile, ReadAllTakesTheFileAsItStandsWhenRead)
{
    // The file is changed by another writer between the opening and the read: the read takes
    // what is there then, however the length differs from the one the opening saw.
    const QByteArray atOpen = kRecord + kRecord;
    struct Case
    {
        const char* change;
        QByteArray after;
    };
    const Case cases[] = {
        {"unchanged", atOpen},
        {"grown by a record", atOpen + kRecord},
        {"grown to many times its length", kRecord.repeated(40)},
        {"grown by a partial record", atOpen + QByteArray("\x07", 1)},
        {"shrunk to a record", kRecord},
        {"shrunk to a partial record", kRecord.left(3)},
        {"emptied", QByteArray()},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + "/prices.wdt";
        writeBytes(path, atOpen);
        const RecordFile f = RecordFile::open(path, 14, RecordFile::ReadOnly);
        EXPECT_EQ(f.lengthAtOpen(), atOpen.size()) << c.change;
        writeBytes(path, c.after);
        EXPECT_EQ(f.readAll(), c.after) << c.change;
        EXPECT_EQ(f.lengthAtOpen(), atOpen.size()) << c.change;
    }

    // An empty file grown after the opening, and a file written through its own handle.
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.dat";
    writeBytes(path, {});
    RecordFile f = RecordFile::open(path, 14, RecordFile::Existing);
    EXPECT_EQ(f.readAll(), QByteArray());
    writeBytes(path, kRecord.repeated(3));
    EXPECT_EQ(f.readAll(), kRecord.repeated(3));
    f.put(6, kRecord);
    EXPECT_EQ(f.readAll(), kRecord.repeated(3) + QByteArray(28, '\0') + kRecord);
    f.close();
    EXPECT_EQ(errorOf([&] { f.readAll(); }), 52);
}

TEST(RecordFile, OpenModesAndTheirErrors)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(errorOf([&] { RecordFile::open(root + "none.dat", 8, RecordFile::Existing); }), 53);
    EXPECT_FALSE(QFile::exists(root + "none.dat"));
    EXPECT_EQ(errorOf([&] { RecordFile::open(root + "no/x.dat", 8, RecordFile::CreateIfMissing); }),
              76);
    EXPECT_EQ(errorOf([&] { RecordFile::open(root, 8, RecordFile::Existing); }), 75);

    {
        RecordFile created =
            RecordFile::open(root + "SubListA.Dat", 8, RecordFile::CreateIfMissing);
        EXPECT_EQ(created.count(), 0);
        EXPECT_EQ(created.get(1), QByteArray(8, '\0'));
    }
    EXPECT_TRUE(QFile::exists(root + "SubListA.Dat"));
    EXPECT_EQ(QFile(root + "SubListA.Dat").size(), 0);

    // A file there under another letter case is the one opened, in every mode: none is made
    // beside it.
    for (const auto mode : {RecordFile::Existing, RecordFile::ReadOnly,
                            RecordFile::CreateIfMissing}) {
        RecordFile again = RecordFile::open(root + "SUBLISTA.DAT", 8, mode);
        EXPECT_EQ(again.path(), root + "SubListA.Dat");
    }
    EXPECT_EQ(QDir(root).entryList(QDir::Files), QStringList{"SubListA.Dat"});
}

TEST(RecordFile, ReadOnlyFilesOpenForReadingOnly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/cd.dat";
    writeBytes(path, kRecord);
    QFile::setPermissions(path, QFile::ReadOwner);
    RecordFile f = RecordFile::open(path, 14, RecordFile::CreateIfMissing);
    EXPECT_EQ(f.get(1), kRecord);
    EXPECT_EQ(errorOf([&] { f.put(1, kRecord); }), 75);
}

TEST(RecordFile, TheReadOnlyModeNeverWrites)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    EXPECT_EQ(errorOf([&] { RecordFile::open(root + "none.dat", 14, RecordFile::ReadOnly); }), 53);
    EXPECT_FALSE(QFile::exists(root + "none.dat"));
    EXPECT_EQ(errorOf([&] { RecordFile::open(root, 14, RecordFile::ReadOnly); }), 75);

    writeBytes(root + "rw.dat", kRecord);
    RecordFile f = RecordFile::open(root + "rw.dat", 14, RecordFile::ReadOnly);
    EXPECT_EQ(f.get(1), kRecord);
    EXPECT_EQ(errorOf([&] { f.put(2, kRecord); }), 75);
    EXPECT_EQ(readBytes(root + "rw.dat"), kRecord);
}

namespace {

// Files this process writes may not grow past `bytes` while the object lives: a write across
// the limit is cut short, as on a disk that fills up, and the next one fails.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST(RecordFile, AWriteCutShortLeavesNoPartialRecord)
{
    // 1,228 price records, then an append that stops 40 bytes into the next one.
    QTemporaryDir dir;
    const QString path = dir.path() + "/FULL.WDT";
    writeBytes(path, QByteArray(1228 * 50, 'r'));
    RecordFile f = RecordFile::open(path, 50, RecordFile::Existing);
    {
        FileSizeLimit limit(61440);
        EXPECT_NE(errorOf([&] { f.put(1229, QByteArray(50, 'n')); }), 0);
        EXPECT_EQ(f.lof(), 1228 * 50);
    }
    {
        // A record put past the end, cut short, leaves no zero-filled gap behind either.
        FileSizeLimit limit(1239 * 50 + 20);
        EXPECT_NE(errorOf([&] { f.put(1240, QByteArray(50, 'n')); }), 0);
        EXPECT_EQ(f.lof(), 1228 * 50);
    }
    EXPECT_TRUE(readBytes(path) == QByteArray(1228 * 50, 'r'));
    // With room again the append goes where it should.
    f.put(1229, QByteArray(50, 'n'));
    EXPECT_EQ(f.count(), 1229);
}

TEST(RecordFile, MovesItsHandle)
{
    QTemporaryDir dir;
    RecordFile a = RecordFile::open(dir.path() + "/m.dat", 4, RecordFile::CreateIfMissing);
    RecordFile b = std::move(a);
    EXPECT_FALSE(a.isOpen());
    b.put(1, QByteArray("abcd"));
    RecordFile c;
    c = std::move(b);
    EXPECT_EQ(c.get(1), QByteArray("abcd"));
}
