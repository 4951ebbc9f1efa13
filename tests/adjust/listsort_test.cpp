#include "adjust/listsort.h"

#include <gtest/gtest.h>

using namespace adjust;

namespace {

QStringList row(const char* action, const char* code, const char* file = "")
{
    QStringList cells = {QLatin1String(action), QLatin1String(code), QLatin1String(file)};
    while (cells.size() < 15) {
        cells.append(QString());
    }
    return cells;
}

// Action code, code and file of each row.
QStringList shape(const std::vector<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows) {
        out << (r[0] + QLatin1Char(' ') + r[1] + QLatin1Char(' ') + r[2]).trimmed();
    }
    return out;
}

TEST(AdjustListSort, KindsInTheirOrderThenCodes)
{
    const std::vector<QStringList> rows = {
        row("BI", "ABC"), row("NI", "XYZ"), row("DI", "AAA"), row("NL", "BBB"), row("EN", "CCC"),
        row("NC", " QQQ "), row("PC", "ABC"), row("SP", "ZZZ"), row("DC", "MMM"), row("", ""),
    };
    EXPECT_EQ(shape(sortedAdjustRows(rows)),
              QStringList({"NI XYZ", "NC QQQ", "DC MMM", "SP ZZZ", "BI ABC", "PC ABC", "DI AAA",
                           "", "NL BBB", "EN CCC"}));

    const std::pair<const char*, char> ranks[] = {{"NI", '1'}, {" NC ", '2'}, {"DC", '3'},
                                                  {"SP", '4'}, {"BI", '5'},   {"PC", '6'},
                                                  {"DI", '7'}, {"ni", '8'},   {"", '8'}};
    for (const auto& [action, rank] : ranks) {
        EXPECT_EQ(actionRank(QLatin1String(action)), QLatin1Char(rank)) << action;
    }
}

TEST(AdjustListSort, EqualKeysTakeTheSortsOwnOrderAndAdjacentRepeatsGo)
{
    // Two rows of one kind and code change places.
    EXPECT_EQ(shape(sortedAdjustRows({row("NI", "ABC", "1"), row("NI", "ABC", "2")})),
              QStringList({"NI ABC 2", "NI ABC 1"}));
    // Three come out reversed; the two equal ones are not side by side, so none is dropped.
    EXPECT_EQ(shape(sortedAdjustRows(
                  {row("NI", "ABC", "1"), row("NI", "ABC", "2"), row("NI", "ABC", "1")})),
              QStringList({"NI ABC 1", "NI ABC 2", "NI ABC 1"}));
    // Rows equal cell for cell (blanks around cells do not count) collapse into one.
    EXPECT_EQ(shape(sortedAdjustRows({row("BI", "ABC", "x"), row("BI", " ABC", "x "),
                                      row("", ""), row("", "")})),
              QStringList({"BI ABC x", ""}));
    // A shorter code first; codes count by their first eleven characters.
    EXPECT_EQ(shape(sortedAdjustRows({row("DC", "ABC"), row("DC", "AB"),
                                      row("DC", "ABCDEFGHIJKZ"), row("DC", "ABCDEFGHIJKA")})),
              QStringList({"DC AB", "DC ABC", "DC ABCDEFGHIJKA", "DC ABCDEFGHIJKZ"}));
    // One row, or a list in order, stays as it is.
    EXPECT_EQ(shape(sortedAdjustRows({row("BI", " ABC ")})), QStringList({"BI  ABC"}));
    EXPECT_EQ(shape(sortedAdjustRows({row("NI", "A"), row("NC", "B"), row("BI", "C")})),
              QStringList({"NI A", "NC B", "BI C"}));
}

} // namespace
