// Page addresses: splitting one into its parts, and encoding a text for a form body.
#pragma once

#include <QString>

namespace quotelet {

struct UrlParts
{
    QString Scheme; // before "://", empty when the address has none
    QString Host;
    int Port = 0; // 0 when the address names none
    QString Path;
    QString Query; // after the first "?" of the path
};

// Splits an address; comparisons are exact. "http://h:8080/a/b.aspx?x=1" gives http, h, 8080,
// "/a/b.aspx", "x=1"; the bare text "h" gives host h and path "/". A port is read only when
// the ":" comes before the first "/" and the text between is a number; one above 65535 raises
// 6.
UrlParts ParseURL(const QString& address);

// Every character but the ASCII digits and letters becomes "%" and its Windows-1252 code in
// upper-case hexadecimal without leading zeros (a tab is "%9"). Texts of any length.
QString URLEncode(const QString& text);

} // namespace quotelet
