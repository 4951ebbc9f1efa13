/*
 * Splits an address with plain text searches, and percent-encodes text byte by byte after
 * converting it to Windows-1252.
 */
#include "quotelet/urlsubs.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace quotelet {

UrlParts ParseURL(const QString& address)
{
    UrlParts parts;
    QString rest = address;
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        parts.Scheme = address.left(schemeEnd);
        rest = address.mid(schemeEnd + 3);
    }

    // 1-based, 0 when missing, as the rules below are written.
    const qsizetype c = rest.indexOf(QLatin1Char(':')) + 1;
    const qsizetype d = rest.indexOf(QLatin1Char('/')) + 1;
    // With "h:8080/a", c is 2 and d is 7, so the host is "h" and mid(2, 4) takes "8080"; a port
    // that is not numeric leaves Port at 0.
    if (c > 0 && c < d) {
        parts.Host = rest.left(c - 1);
        const QString port = rest.mid(c, d - c - 1);
        if (platform::IsNumeric(port)) {
            const double value = platform::CDbl(port);
            if (value < 0 || value > 65535) {
                platform::raiseError(6);
            }
            parts.Port = static_cast<int>(platform::detail::roundHalfEven(value));
        }
    } else if (d > 0) {
        parts.Host = rest.left(d - 1);
    } else {
        parts.Host = rest;
        parts.Path = QStringLiteral("/");
        return parts;
    }

    // d - 1 is the 0-based index of the first "/", so the path keeps its leading slash; the "?"
    // itself goes into neither part.
    const QString path = rest.mid(d - 1);
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        parts.Path = path.left(q);
        parts.Query = path.mid(q + 1);
    } else {
        parts.Path = path;
    }
    return parts;
}

QString URLEncode(const QString& text)
{
    const QByteArray bytes = platform::toCp1252(text);
    QString out;
    // At most three output characters per byte.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto code = static_cast<unsigned char>(ch);
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
            (code >= 'a' && code <= 'z')) {
            out += QLatin1Char(static_cast<char>(code));
        } else {
            // QString::number adds no padding: "-" (45) becomes "%2D" and code 9 becomes "%9".
            out += QLatin1Char('%') + QString::number(code, 16).toUpper();
        }
    }
    return out;
}

} // namespace quotelet
