/*
 * Reads industry classes and GICS classes from comma-separated files, looking each one up by its
 * id. Ids on both sides are trimmed and compared as text without regard to case, the first
 * matching entry wins, and a missing id or file gives no value. Fields are taken in fixed-size
 * groups (two for industry, three for GICS) whichever line breaks separate them. Quoted fields may
 * hold commas, and ragged list ends such as blank lines or short last entries end the search
 * quietly. Each test writes its files into the fixture's own temporary folder.
 */
#include "refdata/classes.h"

#include "platform/errors.h"

#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace refdata;

namespace {

class Classes : public ::testing::Test
{
protected:
    // Joins a file name onto the temporary folder, which is removed together with the fixture.
    QString path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(Classes, IndustryClassIsTheFirstEntryWhoseTrimmedIdMatchesWithoutCase)
{
    testutil::writeBytes(path("IndClass.dat"), "010,Mining\r\n"
                                               " 020 ,  Banks and Finance  \r\n"
                                               "\"030\",\"Food, Drink\"\r\n"
                                               "040,\r\n"
                                               "x1a,Lettered\r\n"
                                               "010,Second Mining\r\n");
    struct Case
    {
        const char* classId;
        std::optional<QString> name;
    };
    // " 020 " matches the entry written " 020 " because both are trimmed. "X1A" matches "x1a"
    // since case is ignored. "10" does not match "010" because ids are compared as text, not as
    // numbers.
    const std::vector<Case> cases = {
        {"010", "Mining"}, // the first of two entries
        {" 020 ", "Banks and Finance"},
        {"030", "Food, Drink"}, // quotes keep the comma inside the name
        {"040", ""},
        {"X1A", "Lettered"},
        {"999", {}},
        {"10", {}}, // ids are compared as texts
    };
    for (const Case& c : cases) {
        const auto entry = FindIndustryClass(path("IndClass.dat"), c.classId);
        ASSERT_EQ(entry.has_value(), c.name.has_value()) << c.classId;
        if (entry) {
            // Names are trimmed and unquoted. "040," has an empty name but is still found, which
            // is different from no entry.
            EXPECT_EQ(entry->Name, *c.name) << c.classId;
        }
    }
    // A missing file gives no value rather than raising an error.
    EXPECT_EQ(FindIndustryClass(path("Missing.dat"), "010"), std::nullopt);
}

// The id and name are paired as consecutive fields. "010" and "Mining" on separate lines still
// form one entry, and the LF-only break and the final line with no break are read the same way.
TEST_F(Classes, FieldsAreTakenInGroupsWhateverTheLineBreaks)
{
    // A line split in two still gives one entry; the entries after it stay in step.
    testutil::writeBytes(path("IndClass.dat"), "010\r\nMining\r\n020,Banks\n030,Food");
    EXPECT_EQ(FindIndustryClass(path("IndClass.dat"), "010")->Name, "Mining");
    EXPECT_EQ(FindIndustryClass(path("IndClass.dat"), "020")->Name, "Banks");
    EXPECT_EQ(FindIndustryClass(path("IndClass.dat"), "030")->Name, "Food");
}

TEST_F(Classes, AListEndingInABlankLineOrAShortLastLineEndsQuietly)
{
    // A class the list does not hold reads the whole list; its end, however ragged, is the
    // end of the list and never an error.
    const QByteArray industryEnds[] = {
        "012,Banks\r\n\r\n", "012,Banks\r\n\r\n\r\n", "012,Banks\r\n020\r\n",
        "012,Banks\r\n020",  "012,Banks\r\n\x1a\r\n",
    };
    // For each ending, the search for an absent id must reach the end without an error, and the
    // real first entry must still be found.
    for (const QByteArray& content : industryEnds) {
        testutil::writeBytes(path("IndClass.dat"), content);
        EXPECT_EQ(FindIndustryClass(path("IndClass.dat"), "999"), std::nullopt) << content.data();
        EXPECT_EQ(FindIndustryClass(path("IndClass.dat"), "012")->Name, "Banks") << content.data();
    }
    const QByteArray gicsEnds[] = {
        "4010,Banks,Banks\r\n\r\n",
        "4010,Banks,Banks\r\n4020,Financials\r\n",
        "4010,Banks,Banks\r\n4020\r\n",
    };
    // GICS entries are code, sector and sub-sector. A short last entry of one or two fields ends
    // the list instead of failing.
    for (const QByteArray& content : gicsEnds) {
        testutil::writeBytes(path("Gics.dat"), content);
        EXPECT_EQ(FindGicsClass(path("Gics.dat"), "9999"), std::nullopt) << content.data();
        EXPECT_EQ(FindGicsClass(path("Gics.dat"), "4010")->SubSector, "Banks") << content.data();
    }
}

TEST_F(Classes, GicsClassGivesCodeSectorAndSubSector)
{
    testutil::writeBytes(path("Gics.dat"), "1010,Energy,Energy Equipment & Services\r\n"
                                           "1510 ,  Materials , Chemicals  \r\n"
                                           "2010,,\r\n");
    // The query and every field are trimmed, so " 1510" finds "1510 ,  Materials , Chemicals  "
    // with clean values.
    const auto materials = FindGicsClass(path("Gics.dat"), " 1510");
    ASSERT_TRUE(materials);
    EXPECT_EQ(materials->Code, "1510");
    EXPECT_EQ(materials->Sector, "Materials");
    EXPECT_EQ(materials->SubSector, "Chemicals");

    // Empty sector and sub-sector fields give empty strings, and the entry is still found.
    const auto empty = FindGicsClass(path("Gics.dat"), "2010");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Sector, "");
    EXPECT_EQ(empty->SubSector, "");

    EXPECT_EQ(FindGicsClass(path("Gics.dat"), "9999"), std::nullopt);
    EXPECT_EQ(FindGicsClass(path("Missing.dat"), "1010"), std::nullopt);
}
