/*
 * Tests CheckMarketFile, which vets a downloaded day file before any update, and the line helpers
 * workingCode, ReadMarketLine and LineFilter that read and sift its records. The MarketFiles
 * fixture writes the given bytes into the download folder, keeps that path, and runs the check
 * against a RecordingView, so both progress text and dialog messages can be inspected. Each
 * refusal raises one message: tests queue its answer with script().answer beforehand, then read
 * the message's text and title back from dialogLog().
 */
#include "download/marketfile.h"

#include "downloadfixture.h"

using namespace download;
using namespace dltest;

namespace {

class MarketFiles : public DownloadTest
{
protected:
    // Writes `content` under `name` in the download folder, replacing any earlier file, and keeps
    // the path in `file` because the messages quote it.
    CheckedMarketFile check(const QByteArray& content, bool options, int service,
                            const char* name = "05MAR08.dsu")
    {
        file = frame::folders().DLPath + QLatin1String(name);
        write(file, content);
        return CheckMarketFile(file, options, service, view);
    }

    QString file;
    RecordingView view;
};

TEST_F(MarketFiles, EmptyFilesAreRefusedWithTheServicesAdvice)
{
    // A file counts as empty both when it has no bytes and when it holds a short run of bytes with
    // no line end. The advice line depends on the service, and for service 1 also on whether the
    // file has any bytes at all.
    struct Case
    {
        QByteArray content;
        int service;
        const char* advice; // the second line of the message, "" for none
    };
    const Case cases[] = {
        {"12345", 1, ""},
        {"", 1, "Use Convert Mainfile Data routine in MERU/Orvel Download to reprocess data"},
        {"12345", 3, "Use Unzip/Convert Data in MERU Downloader to reprocess"},
        {"", 3, "Use Unzip/Convert Data in MERU Downloader to reprocess"},
        {"", 2, ""},
        {"1234567", 4, ""},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // The log is cleared for each case so that index 0 is this case's message, and the single
        // queued OK answers it.
        dialogLog().clear();
        script().answer(MsgAnswer::OK);
        const CheckedMarketFile checked = check(c.content, false, c.service);
        EXPECT_EQ(checked.outcome, CheckedMarketFile::Empty);
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog()[0].text, "There is no data in " + file + "\n" + c.advice);
        EXPECT_EQ(dialogLog()[0].title, "Data Update");
        // The format-check line is shown first and blanked last, even when the file is refused.
        EXPECT_EQ(view.line1.first(), " Checking file format - wait");
        EXPECT_EQ(view.line1.last(), "");
    }
}

TEST_F(MarketFiles, BlankLinesGoForOtherInternetDataAndRejectTheFileOtherwise)
{
    const QByteArray content = "QZV,20080305,1,2,0.5,1.5,100,0\r\n\r\n  \r\n"
                               "QZW,20080305,3,4,2.5,3.5,200,0\r\n";
    // Service 4 drops both the blank and the whitespace-only line and rewrites the file with the
    // records alone, raising no message.
    const CheckedMarketFile clean = check(content, false, 4, "05MAR08.d");
    ASSERT_TRUE(clean.accepted());
    EXPECT_EQ(clean.lines.size(), 2);
    EXPECT_EQ(read(file), "QZV,20080305,1,2,0.5,1.5,100,0\r\nQZW,20080305,3,4,2.5,3.5,200,0\r\n");
    EXPECT_TRUE(dialogLog().empty());

    script().answer(MsgAnswer::OK);
    // Service 1 takes a blank line as a record with the wrong field count. The two entries after
    // the lead-in are empty because the offending record is a blank line.
    EXPECT_EQ(check(content, false, 1, "05MAR08.d").outcome, CheckedMarketFile::Rejected);
    ASSERT_EQ(dialogLog().size(), 1u);
    const QStringList message = dialogLog()[0].text.split('\n');
    EXPECT_EQ(message, (QStringList{" There is a problem with " + file,
                                    " There is an incorrect number of fields in the record",
                                    " There should be 7 commas seperating 8 fields",
                                    " code,date,open,high,low,close,vol,spare",
                                    "MAKE SURE THE DOWNLOADED DATA IS SET UP FOR MERU FORMAT",
                                    " The first incorrect record found was ", "", "",
                                    "Correct and retry"}));
    EXPECT_EQ(dialogLog()[0].title, "Download Data Update");
    EXPECT_EQ(read(file), content); // the file keeps its blank lines
}

TEST_F(MarketFiles, TheFieldCountOfEveryLineDecides)
{
    // A non-options file needs exactly eight fields, so one extra field is refused and the message
    // quotes that line.
    script().answer(MsgAnswer::OK, "QZW,20080305,3,4,2.5,3.5,200,0,9");
    EXPECT_FALSE(check(lines({"QZV,20080305,1,2,0.5,1.5,100,0", "QZW,20080305,3,4,2.5,3.5,200,0,9"}),
                       false, 3)
                     .accepted());

    // An options file needs nine fields, ending in the option type. Eight fields are refused, and
    // the message shows the options layout in place of the seven-commas line.
    script().answer(MsgAnswer::OK, " code,date,open,high,low,close,vol,days,OptType");
    EXPECT_FALSE(check(lines({"QZVKA1,20080305,1,2,0.5,1.5,100,16"}), true, 3, "05MAR08.dop")
                     .accepted());
    EXPECT_FALSE(dialogLog().back().text.contains("There should be 7 commas"));

    const CheckedMarketFile options =
        check(lines({"QZVKA1,20080305,1,2,0.5,1.5,100,16,C"}), true, 3, "05MAR08.dop");
    EXPECT_TRUE(options.accepted());
}

TEST_F(MarketFiles, DatesAndNumbersAreCheckedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* line;
        bool options;
        bool accepted;
    };
    const Case cases[] = {
        {"QZV,20080305,1,2,0.5,1.5,100,0", false, true},
        {"QZV,20080305,1,2,0.5,1.5,100,", false, true},    // the spare field may be blank
        {"QZV,20080230,1,2,0.5,1.5,100,0", false, false},  // no 30 February
        {"QZV,2008035,1,2,0.5,1.5,100,0", false, false},   // seven digits
        {"QZV,20081305,1,2,0.5,1.5,100,0", false, false},  // month 13
        {"QZV,20080305,1,x,0.5,1.5,100,0", false, false},  // a price that is no number
        {"QZV,20080305,1,2,0.5,1.5,,0", false, false},     // no volume
        {"QZV,20080305,1,2,0.5,1.5,9999999999,0", false, false}, // beyond 32 bits
        {"QZV,20080305,1,2,0.5,1.5,100,abc", false, false},
        {"   ,garbage,x,y,z,w,v,u", false, true},            // a blank code drops the line
        {"QZVKA1,20080305,1,2,0.5,1.5,100,,C", true, false}, // an option needs its days
        {"\"QZV\",\"20080305\",1,2,0.5,1.5,100,0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dialogLog().clear();
        // Only refused lines raise a message, so only they queue an answer, and that message must
        // quote the line.
        if (!c.accepted) {
            script().answer(MsgAnswer::OK, c.line);
        }
        EXPECT_EQ(check(QByteArray(c.line) + "\r\n", c.options, 3).accepted(), c.accepted);
        if (!c.accepted) {
            // Every unreadable value gets the same reason line, whatever field it sits in.
            EXPECT_TRUE(dialogLog()[0].text.contains(
                " A record holds a date or a number that cannot be read"));
        }
    }
}

TEST_F(MarketFiles, AFileOfMoreThan32767LinesIsRefused)
{
    QByteArray content;
    // The loop runs MaxFileLines + 1 times, one line past the limit that the message names as
    // 32767.
    for (int i = 0; i <= MaxFileLines; ++i) {
        content += "QZV,20080305,1,2,0.5,1.5,100,0\r\n";
    }
    script().answer(MsgAnswer::OK, "more than 32767 records");
    EXPECT_EQ(check(content, false, 3).outcome, CheckedMarketFile::Rejected);
}

TEST(MarketLines, CodeRules)
{
    // workingCode trims the code and keeps six characters, so QZVWXYZT becomes QZVWXY. Upper-case
    // PRN gains an X and upper-case AUX a leading 1, while lower case and longer codes pass as
    // read. Blank codes, and codes with a slash, a backslash or a leading dot, come back empty
    // with the reason in `why`.
    const std::tuple<const char*, const char*, DroppedCode> cases[] = {
        {"QZVWXYZT", "QZVWXY", DroppedCode::None}, {"PRN", "PRNX", DroppedCode::None},
        {"prn", "prn", DroppedCode::None},         {"AUX", "1AUX", DroppedCode::None},
        {"AUXA", "AUXA", DroppedCode::None},       {" QZV ", "QZV", DroppedCode::None},
        {"      ", "", DroppedCode::Blank},        {"", "", DroppedCode::Blank},
        {"../x", "", DroppedCode::Unsafe},         {"a/b", "", DroppedCode::Unsafe},
        {".QZV", "", DroppedCode::Unsafe},         {"a\\b", "", DroppedCode::Unsafe},
    };
    for (const auto& [read, code, dropped] : cases) {
        DroppedCode why = DroppedCode::None;
        EXPECT_EQ(workingCode(QLatin1String(read), why), QLatin1String(code)) << read;
        EXPECT_EQ(why, dropped) << read;
    }
}

TEST(MarketLines, ReadingANormalisedLine)
{
    // Spaces around fields are trimmed. For service 1 the volume is taken undivided, and the
    // eighth field stays a fractional spare.
    const MarketLine line =
        ReadMarketLine(QStringLiteral(" QZV , 20080305,1.25,2,0.5,1.5,12345,12345.6"), false, 1, 100);
    EXPECT_EQ(line.codeAsRead, "QZV");
    EXPECT_EQ(line.code, "QZV");
    EXPECT_EQ(line.date, "20080305");
    EXPECT_EQ(line.open, 1.25f);
    EXPECT_EQ(line.close, 1.5f);
    EXPECT_EQ(line.volume, 12345); // only other internet data divides
    EXPECT_DOUBLE_EQ(line.spare, 12345.6);

    // Service 4 divides by the divisor and drops the remainder: 12345/100 gives 123, 99/100 gives
    // 0, and 12345/10000 gives 1.
    const std::tuple<const char*, int, qint32> divided[] = {
        {"12345", 100, 123}, {"99", 100, 0}, {"12345", 1, 12345}, {"12345", 10000, 1},
    };
    for (const auto& [volume, divisor, expected] : divided) {
        const MarketLine internet = ReadMarketLine(
            QStringLiteral("QZV,20080305,1,2,0.5,1.5,%1,0").arg(QLatin1String(volume)), false, 4,
            divisor);
        EXPECT_EQ(internet.volume, expected) << volume << " / " << divisor;
    }

    // In an options line, the eighth field, the days to expiry, lands in spare and the ninth in
    // optType.
    const MarketLine option =
        ReadMarketLine(QStringLiteral("QZVKA1,20080305,1,2,0.5,1.5,100,16,C"), true, 3, 1);
    EXPECT_DOUBLE_EQ(option.spare, 16);
    EXPECT_EQ(option.optType, "C");
}

TEST(MarketLines, TheLineFilter)
{
    // With service 3 and a code list, only codes in the list pass, and they must match case for
    // case.
    LineFilter listed{3, false, false, QSet<QString>{"QZV"}};
    EXPECT_TRUE(listed.passes("QZV"));
    EXPECT_FALSE(listed.passes("QZW"));
    EXPECT_FALSE(listed.passes("qzv"));

    // Service 4 passes nothing when the list is absent or empty.
    LineFilter noList{4, false, false, std::nullopt};
    EXPECT_FALSE(noList.passes("QZV"));
    LineFilter emptyList{4, false, false, QSet<QString>{}};
    EXPECT_FALSE(emptyList.passes("QZV"));

    // With both flags on and no list, six-letter codes whose fourth letter is W, I, E, X, S or D,
    // followed by OA, are held back. Shorter codes, other endings and lower case pass.
    LineFilter warrants{3, true, true, std::nullopt};
    const std::pair<const char*, bool> codes[] = {
        {"QZVWOA", false}, {"QZVIOA", false}, {"QZVEOA", false}, {"QZVXOA", false},
        {"QZVSOA", false}, {"QZVDOA", false}, {"QZVZZZ", true},  {"QZVW", true},
        {"qzvwoa", true},
    };
    for (const auto& [code, passes] : codes) {
        EXPECT_EQ(warrants.passes(QLatin1String(code)), passes) << code;
    }

    // The maker's single-file service takes every line whatever the options say.
    EXPECT_TRUE((LineFilter{1, false, true, std::nullopt}).passes("QZVWOA"));
}

} // namespace
