// The first broker's form post: addresses, the encoding of the view state, the form read from
// the page, the request's exact bytes, and the line breaks of the reply.
#include "quotelet/formpost.h"
#include "quotelet/urlsubs.h"

#include "quotelet/quotelettest.h"

using namespace quotelet;
using testutil::errorOf;

TEST(FormPost, ParseUrlSplitsAnAddress)
{
    const struct
    {
        const char* address;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
    } cases[] = {
        {"http://h:8080/a/b.aspx?x=1", "http", "h", 8080, "/a/b.aspx", "x=1"},
        {"h", "", "h", 0, "/", ""},
        {"http://h/p:1", "http", "h", 0, "/p:1", ""},
        {"https://127.0.0.1:45123/Portfolios/Default.aspx", "https", "127.0.0.1", 45123,
         "/Portfolios/Default.aspx", ""},
        {"http://h:x/p", "http", "h", 0, "/p", ""},
        {"HTTP://Broker.Example/Watch?a=1?b=2", "HTTP", "Broker.Example", 0, "/Watch", "a=1?b=2"},
    };
    for (const auto& c : cases) {
        const UrlParts u = ParseURL(QString::fromLatin1(c.address));
        EXPECT_EQ(u.Scheme, QString::fromLatin1(c.scheme)) << c.address;
        EXPECT_EQ(u.Host, QString::fromLatin1(c.host)) << c.address;
        EXPECT_EQ(u.Port, c.port) << c.address;
        EXPECT_EQ(u.Path, QString::fromLatin1(c.path)) << c.address;
        EXPECT_EQ(u.Query, QString::fromLatin1(c.query)) << c.address;
    }
    EXPECT_EQ(errorOf([] { ParseURL(QStringLiteral("http://h:70000/p")); }), 6);
}

TEST(FormPost, UrlEncodeKeepsOnlyLettersAndDigits)
{
    EXPECT_EQ(URLEncode(QStringLiteral("ab+c/d=")), QStringLiteral("ab%2Bc%2Fd%3D"));
    EXPECT_EQ(URLEncode(QStringLiteral("\t")), QStringLiteral("%9"));
    EXPECT_EQ(URLEncode(QStringLiteral("A z-9_~")), QStringLiteral("A%20z%2D9%5F%7E"));
    EXPECT_EQ(URLEncode(QString(QChar(0xE9))), QStringLiteral("%E9"));
    // Real view states run past 32,767 characters.
    const QString big(40000, QLatin1Char('/'));
    EXPECT_EQ(URLEncode(big).size(), 120000);
}

TEST(FormPost, FormIdAndViewStateComeFromThePage)
{
    const QString page = QStringLiteral(
        "<html><FORM NAME=\"aspnetForm\" method=\"post\" action=\"WatchList.aspx\" "
        "id=\"aspnetForm\">\r\n<input type=\"hidden\" name=\"__VIEWSTATE\" id=\"__VIEWSTATE\" "
        "value=\"ab+c/d=  \" /></form></html>");
    const PageForm form = readPageForm(page);
    EXPECT_EQ(form.formId, QStringLiteral("aspnetForm"));
    EXPECT_EQ(form.encodedViewState, QStringLiteral("ab%2Bc%2Fd%3D"));
    EXPECT_EQ(
        formPostBody(form),
        QStringLiteral("__EVENTTARGET=aspnetForm&__EVENTARGUMENT=&__VIEWSTATE=ab%2Bc%2Fd%3D"));

    const PageForm noId = readPageForm(QStringLiteral(
        "<form name=\"f\" method=\"post\"><input name=\"__VIEWSTATE\" value=\"v\" />"));
    EXPECT_TRUE(noId.formId.isEmpty());
    EXPECT_TRUE(formPostBody(noId).startsWith(QLatin1String("__EVENTTARGET=&__EVENTARGUMENT=&")));

    EXPECT_EQ(errorOf([] { readPageForm(QStringLiteral("<html><form method=post></form>")); }),
              31010);
    EXPECT_EQ(errorOf([] { readPageForm(QStringLiteral("<form name=\"f\" id=\"f\"></form>")); }),
              31011);
    // A view state before the form tag is not the form's.
    EXPECT_EQ(errorOf([] {
                  readPageForm(QStringLiteral(
                      "<input name=\"__VIEWSTATE\" value=\"v\" /><form name=\"f\" id=\"f\">"));
              }),
              31011);
}

TEST(FormPost, RequestGoesOutByteForByte)
{
    const QString body = QStringLiteral("__EVENTTARGET=aspnetForm&__EVENTARGUMENT=&__VIEWSTATE=") +
                         QString(66, QLatin1Char('v'));
    ASSERT_EQ(body.size(), 120);
    const QString url =
        QStringLiteral("https://broker.invalid:8443/Private/WatchList/WatchList.aspx");
    const QByteArray request = formPostRequest(
        url, keptHeaderPart(QStringLiteral("no-cache")),
        keptHeaderPart(QStringLiteral("ASP.NET_SessionId=s1; path=/; HttpOnly")), body);
    const QByteArray expected =
        "POST https://broker.invalid:8443/Private/WatchList/WatchList.aspx HTTP/1.0\r\n"
        "Host: broker.invalid\r\n"
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
        "application/x-shockwave-flash, application/msword, application/vnd.ms-excel, "
        "application/pdf, */*\r\n"
        "Referer: https://broker.invalid:8443/Private/WatchList/WatchList.aspx\r\n"
        "Accept-Language: en-au\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Proxy-Connection: Keep-Alive\r\n"
        "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322; "
        ".NET CLR 2.0.50727)\r\n"
        "Pragma: no-cache\r\n"
        "Cookie: ASP.NET_SessionId=s1\r\n"
        "Content-Length: 120\r\n"
        "\r\n" +
        body.toLatin1();
    EXPECT_EQ(request, expected);
}

TEST(FormPost, HeadersOfTheFetchAreRequired)
{
    EXPECT_EQ(errorOf([] { keptHeaderPart(QString()); }), 9);
    EXPECT_EQ(keptHeaderPart(QStringLiteral("a=1, b=2; path=/")), QStringLiteral("a=1, b=2"));
    // A line break never starts a header line of its own.
    EXPECT_EQ(keptHeaderPart(QStringLiteral("a=1\r\nX-Evil: 1")), QStringLiteral("a=1  X-Evil: 1"));
}

TEST(FormPost, LineBreaksOfEachPiece)
{
    const struct
    {
        const char* piece;
        const char* normalised;
    } cases[] = {
        {"a\r\nb", "a\r\nb"}, {"a\nb", "a\r\nb"},     {"a\rb", "a\r\nb"},         {"a\r", "a\r"},
        {"\nb", "\r\nb"},     {"a\n\n", "a\r\n\r\n"}, {"a\r\r\nb", "a\r\n\r\nb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeLineBreaks(QString::fromLatin1(c.piece)),
                  QString::fromLatin1(c.normalised))
            << c.piece;
    }
    // A CR LF pair split between two pieces arrives as CR, then CR LF.
    EXPECT_EQ(NormalizeLineBreaks(QStringLiteral("x\r")) +
                  NormalizeLineBreaks(QStringLiteral("\ny")),
              QStringLiteral("x\r\r\ny"));
}
