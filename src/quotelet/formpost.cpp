/*
 * Builds the first broker's post from the fetched page: readPageForm finds the first form tag and
 * its view state, formPostBody joins them into the form body, and formPostRequest wraps that with
 * fixed headers and two taken from the fetch. NormalizeLineBreaks then cleans each piece of the
 * reply as it arrives.
 */
#include "quotelet/formpost.h"

#include "quotelet/brokerpage.h"
#include "quotelet/updateerrors.h"
#include "quotelet/urlsubs.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/values.h"

#include <QStringList>

namespace quotelet {

namespace {

const QString kFormTag = QStringLiteral("<form name=");
const QString kViewState = QStringLiteral("__VIEWSTATE\" value=");
const QString kTagEnd = QStringLiteral(">");
const QString kEmptyTagEnd = QStringLiteral("/>");

} // namespace

// For example "abc=1; path=/" gives "abc=1"; any line breaks left in it become blanks.
QString keptHeaderPart(const QString& header)
{
    if (header.isEmpty()) {
        platform::raiseError(9);
    }
    QString part = header.section(QLatin1Char(';'), 0, 0);
    part.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return part;
}

PageForm readPageForm(const QString& sHttpBody)
{
    // findMarker counts from 1 and gives 0 when the marker is absent.
    const int p = findMarker(1, sHttpBody, kFormTag);
    if (p == 0) {
        raiseUpdateError(UpdateError::FormEntry);
    }
    const int tagEnd = findMarker(p, sHttpBody, kTagEnd);
    // From 6 characters past the tag start up to the ">": for "<form name=x id=y>" at 1 that is
    // Mid(7, 11), "name=x id=y".
    const QString attributes = platform::Mid(sHttpBody, p + 6, tagEnd - (p + 6));

    PageForm form;
    for (const QString& piece : attributes.split(QLatin1Char(' '))) {
        // Pieces are split at single blanks; the last one starting with id=, in any case, gives
        // the form id.
        if (piece.left(3).toLower() == QLatin1String("id=")) {
            form.formId = piece.mid(3).remove(QLatin1Char('"'));
        }
    }

    const int v = findMarker(tagEnd, sHttpBody, kViewState);
    if (v == 0) {
        raiseUpdateError(UpdateError::ViewState);
    }
    // Skips the 19-character marker and the opening quote after it: a marker at 100 makes the
    // value start at 120.
    const int start = v + static_cast<int>(kViewState.size()) + 1;
    const int end = findMarker(start, sHttpBody, kEmptyTagEnd);
    // Quotes are removed and trailing blanks trimmed, so neither the closing quote nor a blank
    // before "/>" reaches the encoded value.
    const QString value =
        platform::RTrim(platform::Mid(sHttpBody, start, end - start).remove(QLatin1Char('"')));
    form.encodedViewState = URLEncode(value);
    return form;
}

QString formPostBody(const PageForm& form)
{
    return QStringLiteral("__EVENTTARGET=") + form.formId +
           QStringLiteral("&__EVENTARGUMENT=&__VIEWSTATE=") + form.encodedViewState;
}

QByteArray formPostRequest(const QString& pageUrl, const QString& pragma, const QString& cookie,
                           const QString& body)
{
    // The empty last entry, with the CR LF added after the join, leaves one empty line between the
    // headers and the body.
    const QStringList lines = {
        QStringLiteral("POST ") + pageUrl + QStringLiteral(" HTTP/1.0"),
        QStringLiteral("Host: ") + ParseURL(pageUrl).Host,
        QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                       "application/x-shockwave-flash, application/msword, "
                       "application/vnd.ms-excel, application/pdf, */*"),
        QStringLiteral("Referer: ") + pageUrl,
        QStringLiteral("Accept-Language: en-au"),
        QStringLiteral("Content-Type: application/x-www-form-urlencoded"),
        QStringLiteral("Proxy-Connection: Keep-Alive"),
        QStringLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; "
                       ".NET CLR 1.1.4322; .NET CLR 2.0.50727)"),
        QStringLiteral("Pragma: ") + pragma,
        QStringLiteral("Cookie: ") + cookie,
        QStringLiteral("Content-Length: ") + QString::number(body.size()),
        QString(),
    };
    return platform::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + body);
}

// lfPending holds the LF owed to a CR until the next character shows whether one follows: "a\rb"
// and "a\nb" both give "a\r\nb", and "a\r\nb" stays.
QString NormalizeLineBreaks(const QString& piece)
{
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    QString out;
    out.reserve(piece.size() + piece.size() / 16);
    QChar previous;
    bool lfPending = false;
    for (const QChar c : piece) {
        if (lfPending && c != lf) {
            out += lf;
            out += c;
            lfPending = false;
        } else if (c == lf) {
            if (previous != cr) {
                out += cr;
            }
            out += lf;
            lfPending = false;
        } else if (c == cr) {
            out += c;
            lfPending = true;
        } else {
            out += c;
        }
        previous = c;
    }
    return out;
}

} // namespace quotelet
