#include "download/updatelist.h"

#include "frame/settings.h"

#include "downloadfixture.h"

using namespace download;
using namespace dltest;

namespace {

class UpdateListFile : public DownloadTest
{
protected:
    QString list() const { return frame::folders().SystemPath + "Update.Lst"; }
    QString backup() const { return frame::folders().SystemPath + "Update.Bak"; }
};

TEST_F(UpdateListFile, RecordsReadAsThreeFieldsAndCodesAsTheUpdateFiltersByThem)
{
    write(list(), "QZV,1,QUIZVALE MINING\r\nqzwabcdef,,\"LOWER, CASE\"\r\nQZX,45,QUAYZEX\r\n");
    const std::vector<UpdateListEntry> entries = readUpdateList(list());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], (UpdateListEntry{"qzwabcdef", "", "LOWER, CASE"}));
    EXPECT_EQ(loadUpdateCodes(list()), (QSet<QString>{"QZV", "QZWABC", "QZX"}));
    EXPECT_FALSE(loadUpdateCodes(backup()).has_value());
}

TEST_F(UpdateListFile, StoredLinesKeepTheirThreeFields)
{
    const std::pair<UpdateListEntry, const char*> cases[] = {
        {{" qzv ", " 7 ", " QUIZVALE "}, "QZV,7,QUIZVALE"},
        {{"QZV", "120", "X"}, "QZV,0,X"},
        {{"QZV", "-3", "X"}, "QZV,0,X"},
        {{"QZV", "", "X"}, "QZV,,X"},
        {{"QZV", "1", "QUIZVALE, HOLDINGS"}, "QZV,1,QUIZVALE HOLDINGS"},
    };
    for (const auto& [entry, line] : cases) {
        EXPECT_EQ(updateListLine(entry), QLatin1String(line));
    }
}

TEST_F(UpdateListFile, SavingKeepsThePreviousListAsTheBackup)
{
    write(list(), "OLD,1,OLD LIST\r\n");
    write(backup(), "OLDER\r\n");
    EXPECT_TRUE(saveUpdateList(frame::folders().SystemPath,
                               {{"QZV", "1", "QUIZVALE"}, {"  ", "", "no code"}, {"qzw", "", ""}}));
    EXPECT_EQ(read(list()), "QZV,1,QUIZVALE\r\nQZW,,\r\n");
    EXPECT_EQ(read(backup()), "OLD,1,OLD LIST\r\n");

    // A list without codes is no file; the last one stays as the backup.
    EXPECT_FALSE(saveUpdateList(frame::folders().SystemPath, {{"", "3", "no code"}}));
    EXPECT_FALSE(exists(list()));
    EXPECT_EQ(read(backup()), "QZV,1,QUIZVALE\r\nQZW,,\r\n");
}

TEST_F(UpdateListFile, OptionsAreStoredExactly)
{
    saveUpdateOptions(false, false);
    EXPECT_FALSE(frame::downloadSettings().UpdateAll);
    EXPECT_EQ(frame::ReadIni("Download", "UpdateAll"), "False");
    EXPECT_EQ(frame::ReadIni("Download", "NoWarrants"), "False");
    saveUpdateOptions(true, true);
    EXPECT_TRUE(frame::downloadSettings().NoWarrants);
    EXPECT_EQ(read(root + "windows/meru.ini"), "[Download]\r\nUpdateAll=True\r\nNoWarrants=True\r\n");
}

} // namespace
