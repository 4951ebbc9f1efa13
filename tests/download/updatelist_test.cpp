/*
 * Tests reading, filtering and saving the update list Update.Lst in the program folder, and
 * storing the two update options. readUpdateList splits CRLF lines into code, category and name
 * entries and can report faults line by line. loadUpdateCodes turns the file into a set of
 * upper-cased codes, or no value when the file is missing. updateListLine turns one entry into its
 * stored line. saveUpdateList writes the list, keeps the previous one as Update.Bak, and throws
 * platform::RuntimeError for entries it cannot store as given. Each test writes its input files
 * through the fixture before calling.
 */
#include "download/updatelist.h"

#include "frame/settings.h"
#include "platform/errors.h"

#include "downloadfixture.h"

using namespace download;
using namespace dltest;

namespace {

class UpdateListFile : public DownloadTest
{
protected:
    // Both names are appended straight to SystemPath, so that path must already end in a
    // separator.
    QString list() const { return frame::folders().SystemPath + "Update.Lst"; }
    QString backup() const { return frame::folders().SystemPath + "Update.Bak"; }
};

TEST_F(UpdateListFile, RecordsReadAsThreeFieldsAndCodesAsTheUpdateFiltersByThem)
{
    // The middle record has an empty category and a quoted name; reading drops the quotes but
    // keeps the comma inside them, and leaves the code in lower case and at full length.
    write(list(), "QZV,1,QUIZVALE MINING\r\nqzwabcdef,,\"LOWER, CASE\"\r\nQZX,45,QUAYZEX\r\n");
    const std::vector<UpdateListEntry> entries = readUpdateList(list());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], (UpdateListEntry{"qzwabcdef", "", "LOWER, CASE"}));
    // Codes come back upper-cased and cut to six characters, so "qzwabcdef" becomes "QZWABC".
    EXPECT_EQ(loadUpdateCodes(list()), (QSet<QString>{"QZV", "QZWABC", "QZX"}));
    // No Update.Bak was written, so the result is an empty optional rather than an empty set.
    EXPECT_FALSE(loadUpdateCodes(backup()).has_value());
}

TEST_F(UpdateListFile, HandEditedLinesAreReportedAndShiftNoOtherLine)
{
    // Each line after the first breaks one rule in turn: too few fields, a blank line, a form feed
    // in a code, a text category with a fourth field, a blank code, a comma in a quoted name, and
    // a line holding only a form feed.
    write(list(), "QZA,1,QUIZALL\r\n"
                  "QZB,2\r\n"
                  "\r\n"
                  "QZ\x0c"
                  "C,3,QUIZCO\r\n"
                  "QZD,abc,QUIZDOWN,EXTRA\r\n"
                  " , 4,NO CODE\r\n"
                  "QZE,,\"QUIZ, E\"\r\n"
                  "\x0c\r\n"
                  "QZF,5,QUIZFAR\r\n");
    std::vector<platform::ListLineFault> faults;
    // The blank line and the form-feed-only line give no entry, the fourth field is dropped, a
    // missing name reads as empty and the blank code as empty text, so every other line keeps its
    // own fields.
    EXPECT_EQ(readUpdateList(list(), &faults),
              (std::vector<UpdateListEntry>{{"QZA", "1", "QUIZALL"},
                                            {"QZB", "2", ""},
                                            {"QZ\fC", "3", "QUIZCO"},
                                            {"QZD", "abc", "QUIZDOWN"},
                                            {"", "4", "NO CODE"},
                                            {"QZE", "", "QUIZ, E"},
                                            {"QZF", "5", "QUIZFAR"}}));
    // Faults carry 1-based file line numbers that count the blank line; one line can give two
    // faults, and the two skipped lines give none.
    EXPECT_EQ(faults, (std::vector<platform::ListLineFault>{
                          {2, "2 fields, not 3"},
                          {4, "the code holds a form feed (character 12)"},
                          {5, "the category \"abc\" is not a number from 0 to 99"},
                          {5, "4 fields, not 3"},
                          {6, "no code, so the line is not kept when the list is saved"},
                          {7, "the name holds a comma"}}));
    // Faulty lines above it do not stop the code on the last line from loading.
    EXPECT_TRUE(loadUpdateCodes(list())->contains("QZF"));
}

TEST_F(UpdateListFile, StoredLinesKeepTheirThreeFields)
{
    // Writing trims every field and upper-cases the code; a category outside 0 to 99 becomes 0, an
    // empty one stays empty, and a comma in the name is dropped.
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
    // The blank code "  " is left out, and "qzw" is stored upper-cased with its empty category and
    // name.
    EXPECT_TRUE(saveUpdateList(frame::folders().SystemPath,
                               {{"QZV", "1", "QUIZVALE"}, {"  ", "", "no code"}, {"qzw", "", ""}}));
    EXPECT_EQ(read(list()), "QZV,1,QUIZVALE\r\nQZW,,\r\n");
    // The earlier backup "OLDER" is replaced by the list that was current before the save.
    EXPECT_EQ(read(backup()), "OLD,1,OLD LIST\r\n");

    // A list without codes is no file; the last one stays as the backup.
    EXPECT_FALSE(saveUpdateList(frame::folders().SystemPath, {{"", "3", "no code"}}));
    EXPECT_FALSE(exists(list()));
    EXPECT_EQ(read(backup()), "QZV,1,QUIZVALE\r\nQZW,,\r\n");
}

// Text as a table writes it, NULs included.
template <std::size_t N> QString text(const char16_t (&chars)[N])
{
    // The array holds the literal plus its terminating zero, so N - 1 units are taken by length
    // and an embedded NUL stays in the text: u"QUIZ\0ALL" has N = 9 and gives 8 characters.
    return QString(reinterpret_cast<const QChar*>(chars), qsizetype(N - 1));
}

TEST_F(UpdateListFile, AnEntryIsStoredOnlyAsItReadsBack)
{
    // Kept saves and reads back as readBack, NotStored saves without the entry, and Refused throws
    // and leaves the file alone.
    enum Outcome { Kept, Refused, NotStored };
    // A quote at the start of a name is refused while one inside is kept; the euro sign and
    // no-break space pass but U+0141 does not; an out-of-range category reads back as "0"; blanks
    // are trimmed and the code upper-cased; a long code is stored in full.
    const struct
    {
        const char* what;
        UpdateListEntry entry;
        Outcome outcome;
        UpdateListEntry readBack; // for Kept: the entry as the list gives it back
    } cases[] = {
        {"form feed in a code", {text(u"QZ\fA"), "1", "QUIZ"}, Refused, {}},
        {"form feed for a code", {text(u"\f"), "1", "QUIZ"}, NotStored, {}},
        {"vertical tab", {text(u"QZA\v"), "1", "QUIZ"}, Refused, {}},
        {"NUL", {text(u"QZA"), "1", text(u"QUIZ\0ALL")}, Refused, {}},
        {"lone CR", {text(u"QZA"), "1", text(u"QUIZ\rALL")}, Refused, {}},
        {"end-of-file mark", {text(u"QZA"), "1", text(u"QUIZ\x1a")}, Refused, {}},
        {"tab at the edge", {text(u"\tQZA"), "1", "QUIZ"}, Refused, {}},
        {"tab inside", {"QZA", "1", text(u"QUIZ\tALL")}, Refused, {}},
        {"comma", {"QZA", "1", "QUIZALL, LIMITED"}, Refused, {}},
        {"opening quote", {"QZA", "1", "\"QZ\" MINING"}, Refused, {}},
        {"quote inside",
         {"QZA", "1", "QUIZ \"A\" MINING"},
         Kept,
         {"QZA", "1", "QUIZ \"A\" MINING"}},
        {"text category", {"QZA", "abc", "QUIZ"}, Refused, {}},
        {"category out of range", {"QZA", "120", "QUIZ"}, Kept, {"QZA", "0", "QUIZ"}},
        {"outside the code page", {"QZA", "1", text(u"QUIZ \u0141ODZ")}, Refused, {}},
        {"euro sign", {"QZA", "1", text(u"QUIZ \u20ac")}, Kept, {"QZA", "1", text(u"QUIZ \u20ac")}},
        {"no-break space",
         {"QZA", "1", text(u"QUIZ\u00a0ALL")},
         Kept,
         {"QZA", "1", text(u"QUIZ\u00a0ALL")}},
        {"trailing blanks", {" qza  ", " 7 ", "QUIZ  "}, Kept, {"QZA", "7", "QUIZ"}},
        {"over-long code", {"QZWABCDEFGH", "", ""}, Kept, {"QZWABCDEFGH", "", ""}},
    };
    const QString folder = frame::folders().SystemPath;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first restores the old list, so a refused save can be checked against it byte
        // for byte.
        write(list(), "OLD,1,OLD LIST\r\n");
        // The entry stands in row 2, under a sound one.
        const std::vector<UpdateListEntry> entries{{"QZB", "2", "QUIZBELL"}, c.entry};
        switch (c.outcome) {
        case Kept:
            EXPECT_TRUE(saveUpdateList(folder, entries));
            // The sound row comes back unchanged, ahead of the entry's read-back form.
            EXPECT_EQ(readUpdateList(list()),
                      (std::vector<UpdateListEntry>{entries[0], c.readBack}));
            break;
        case NotStored:
            EXPECT_TRUE(saveUpdateList(folder, entries));
            EXPECT_EQ(readUpdateList(list()), std::vector<UpdateListEntry>{entries[0]});
            break;
        case Refused:
            try {
                saveUpdateList(folder, entries);
                // Reached only when saveUpdateList returns instead of throwing.
                ADD_FAILURE() << "saved";
            } catch (const platform::RuntimeError& e) {
                // Rows in the message count from 1, so the second entry is reported as "Row 2".
                EXPECT_TRUE(e.description().startsWith("Row 2: the "))
                    << e.description().toStdString();
            }
            EXPECT_EQ(read(list()), "OLD,1,OLD LIST\r\n");
            break;
        }
    }
}

TEST_F(UpdateListFile, OptionsAreStoredExactly)
{
    // Both flags go to the in-memory download settings and to the [Download] section as the words
    // "True" or "False".
    saveUpdateOptions(false, false);
    EXPECT_FALSE(frame::downloadSettings().UpdateAll);
    EXPECT_EQ(frame::ReadIni("Download", "UpdateAll"), "False");
    EXPECT_EQ(frame::ReadIni("Download", "NoWarrants"), "False");
    saveUpdateOptions(true, true);
    EXPECT_TRUE(frame::downloadSettings().NoWarrants);
    // The ini file then holds only that section, with CRLF line ends and UpdateAll before
    // NoWarrants.
    EXPECT_EQ(read(root + "windows/meru.ini"), "[Download]\r\nUpdateAll=True\r\nNoWarrants=True\r\n");
}

} // namespace
