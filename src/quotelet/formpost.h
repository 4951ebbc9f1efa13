// The first broker's form post: the request built from the fetched watch-list page, and the
// line-break rule applied to each piece of the reply.
//
// The request is an HTTP/1.0 POST of the page's own form (its id as the event target and its
// view state), written line by line exactly as the broker's site expects it, with the session
// cookie and the Pragma value that the page fetch received.
#pragma once

#include <QByteArray>
#include <QString>

namespace quotelet {

// The form id of the page's first "<form name=" tag (its id= attribute, quotes removed; empty
// without one) and its view state, URL-encoded. Raises 31010 when the page has no such form
// tag and 31011 when no view state follows it.
struct PageForm
{
    QString formId;
    QString encodedViewState;
};
PageForm readPageForm(const QString& sHttpBody);

// "__EVENTTARGET=" & form id & "&__EVENTARGUMENT=&__VIEWSTATE=" & view state.
QString formPostBody(const PageForm& form);

// The part of a header of the page fetch that the post repeats: the text before its first
// ";", kept on one line. A header that is missing or empty raises 9.
QString keptHeaderPart(const QString& header);

// The whole request: request line, the fixed header lines, "Pragma: " and "Cookie: " with the
// kept parts of the fetch's Pragma and Set-Cookie headers, Content-Length, an empty line and
// the body, lines ended by CR LF.
QByteArray formPostRequest(const QString& pageUrl, const QString& pragma, const QString& cookie,
                           const QString& body);

// One received piece with its line breaks normalised: CR LF stays, a lone LF becomes CR LF, a
// lone CR gets its LF, except a CR at the very end of the piece, whose LF is dropped.
QString NormalizeLineBreaks(const QString& piece);

} // namespace quotelet
