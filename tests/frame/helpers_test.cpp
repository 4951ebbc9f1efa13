/*
 * Tests small helpers. The date conversions move characters by position without any check.
 * IsValidNumber refuses non-numeric text with a beep and a message box. The file checks see plain,
 * non-hidden files only.
 */
#include "frame/helpers.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace frame;

TEST(DateTexts, ConvertByCharacterPosition)
{
    // "20080528" gives day characters 7–8, month characters 5–6 and year characters 3–4, which is
    // "28/05/08".
    EXPECT_EQ(YmdToShortSlashDate("20080528"), "28/05/08");
    EXPECT_EQ(YmdToSlashDate("20080528"), "28/05/2008");
    EXPECT_EQ(DmyToPlainDate("28/05/2008"), "20080528");
    // No check: a short input gives a short output rather than an error.
    EXPECT_EQ(YmdToSlashDate("2008"), "08//2008");
    EXPECT_EQ(YmdToShortSlashDate(""), "//");
}

TEST(IsValidNumber, OnlyTextThatIsNoNumberIsRefused)
{
    platform::dialogLog().clear();
    platform::resetBeepCount();
    EXPECT_TRUE(IsValidNumber("12.5"));
    EXPECT_TRUE(IsValidNumber(" -3 "));
    // Parsing alone decides the answer, so a value beyond float range still counts as a number.
    EXPECT_TRUE(IsValidNumber("1E+300")); // too large for a float: not reported
    EXPECT_TRUE(platform::dialogLog().empty());

    // Empty text is refused like "12x". Each refusal shows the message and beeps once, which gives
    // the count of 2 below.
    for (const char* bad : {"12x", ""}) {
        platform::script().answer(platform::MsgAnswer::OK);
        EXPECT_FALSE(IsValidNumber(bad)) << bad;
        EXPECT_EQ(platform::dialogLog().back().text, " Data must be numeric ");
        EXPECT_EQ(platform::dialogLog().back().title, " Data Input ");
    }
    EXPECT_EQ(platform::beepCount(), 2);
}

TEST(FileTests, PlainFilesOnly)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir(root).mkdir("Sub");
    QFile(root + "20080528.d").open(QIODevice::WriteOnly);
    QFile hidden(root + ".hidden");
    hidden.open(QIODevice::WriteOnly);
    hidden.write("x");
    hidden.close();

    // A wildcard pattern matches and the name matches case-insensitively. A folder, a hidden file
    // and a path under a missing folder are not found.
    EXPECT_TRUE(FileExists(root + "*.d"));
    EXPECT_TRUE(FileExists(root + "20080528.D"));
    EXPECT_FALSE(FileExists(root + "Sub"));
    EXPECT_FALSE(FileExists(root + ".hidden"));
    EXPECT_FALSE(FileExists(root + "nofolder/x.d"));

    // Both a zero-byte file and a missing one give false. The next check shows the call did not
    // create the missing file.
    EXPECT_FALSE(FileNotEmpty(root + "20080528.d"));
    EXPECT_FALSE(FileNotEmpty(root + "missing.dat"));
    EXPECT_FALSE(QFile::exists(root + "missing.dat"));
}
