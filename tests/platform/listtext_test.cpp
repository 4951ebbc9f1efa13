/*
 * Tests the list-text checks: isBlankListText decides whether a string holds only white space,
 * listTextFault names why a string cannot stand as a list line under a given ListSplit mode, and
 * listLineFaultsText turns per-line faults into a capped message. Every string is built through
 * text() so that NULs inside a literal survive into the QString.
 */
#include "platform/listtext.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Text as a table writes it, NULs included.
template <std::size_t N> QString text(const char16_t (&chars)[N])
{
    // N counts the literal's closing zero, so N - 1 keeps every character; giving the length
    // explicitly keeps embedded NULs that a zero-terminated read would stop at.
    return QString(reinterpret_cast<const QChar*>(chars), qsizetype(N - 1));
}

} // namespace

TEST(ListText, BlankIsWhiteSpaceOnly)
{
    // The no-break space counts as blank here, as do the empty string and the ASCII white space
    // characters.
    for (const QString& blank :
         {text(u""), text(u"  "), text(u"\t\f\v"), text(u" \r\n"), text(u"\u00a0")}) {
        EXPECT_TRUE(isBlankListText(blank)) << blank.toStdString();
    }
    // A lone NUL, character 26 between spaces and a form feed before a dot all count as content.
    for (const QString& content : {text(u"QZA"), text(u"\0"), text(u" \x1a "), text(u"\f.")}) {
        EXPECT_FALSE(isBlankListText(content)) << content.toStdString();
    }
}

TEST(ListText, WhatALineCannotGiveBackIsNamed)
{
    // An empty fault means the text is accepted for that split mode.
    const struct
    {
        QString text;
        ListSplit split;
        const char* fault;
    } cases[] = {
        {text(u"QZA MINING & CO. (\"A\") 50% \u20ac\u00e9\u00a0"), ListSplit::Delimited, ""},
        {text(u"QZ\0A"), ListSplit::WholeLine, "holds a NUL character (character 0)"},
        {text(u"QZA\t"), ListSplit::WholeLine, "holds a tab (character 9)"},
        {text(u"QZ\nA"), ListSplit::WholeLine, "holds a line feed (character 10)"},
        {text(u"QZ\vA"), ListSplit::WholeLine, "holds a vertical tab (character 11)"},
        {text(u"\fQZA"), ListSplit::WholeLine, "holds a form feed (character 12)"},
        {text(u"QZA\r"), ListSplit::WholeLine, "holds a carriage return (character 13)"},
        {text(u"QZA\x1a"), ListSplit::WholeLine, "holds an end-of-file mark (character 26)"},
        {text(u"QZA\x1b"), ListSplit::WholeLine, "holds a control character (character 27)"},
        {text(u"QZA\x7f"), ListSplit::WholeLine, "holds a control character (character 127)"},
        {text(u"QZA\u0081"), ListSplit::WholeLine, "holds a control character (character 129)"},
        {text(u"QZ\u0141A"), ListSplit::WholeLine,
         "holds the character \"\u0141\", which the Windows character set lacks"},
        {text(u"QZ\U0001F600"), ListSplit::WholeLine,
         "holds the character \"\U0001F600\", which the Windows character set lacks"},
        {text(u"QZA,B"), ListSplit::WholeLine, ""},
        {text(u"QZA,B"), ListSplit::AtCommas, "holds a comma"},
        {text(u"\"QZA\""), ListSplit::AtCommas, ""},
        {text(u"\"QZA\""), ListSplit::Delimited, "starts with a double quote"},
        {text(u"QZ\"A\""), ListSplit::Delimited, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Messages are compared exactly, so a comma is a fault only under AtCommas, and a leading
        // double quote only under Delimited, where a quote further in is accepted.
        EXPECT_EQ(listTextFault(c.text, c.split), QString::fromUtf8(c.fault));
    }
}

TEST(ListText, LineFaultsAreListedForAMessage)
{
    std::vector<ListLineFault> faults;
    for (int line = 1; line <= 12; ++line) {
        faults.push_back({line, "the code holds a tab (character 9)"});
    }
    // With a limit of 3, the first three faults are listed as "line N: ..." and the other 12 - 3 =
    // 9 are only counted.
    const QString shown = listLineFaultsText(faults, 3);
    EXPECT_EQ(shown, "line 1: the code holds a tab (character 9)\n"
                     "line 2: the code holds a tab (character 9)\n"
                     "line 3: the code holds a tab (character 9)\n"
                     "and 9 more");
}
