/*
 * Checks text fields for the hand-edited lists. It tells whether a field is blank, names the first
 * character that keeps a field from reading back as written, and joins the faults of several lines
 * into one message. Fault texts are built in English here, and listLineFaultsText only formats the
 * ListLineFault values its caller has collected.
 */
#include "platform/listtext.h"

#include "platform/codepage.h"

#include <QStringList>

namespace platform {

namespace {

bool isWhiteSpace(char16_t c)
{
    // Includes the no-break space, so a field holding only one still counts as blank.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
           c == 0x00A0;
}

// C0, DEL and C1: the five code-page bytes without a character read as C1 controls.
bool isControl(char16_t c)
{
    // Tab, line feed and carriage return are controls too, so a field that holds one has a fault
    // even though it would count as blank.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString controlName(char16_t c)
{
    switch (c) {
    case 0:
        return QStringLiteral("a NUL character");
    case u'\t':
        return QStringLiteral("a tab");
    case u'\n':
        return QStringLiteral("a line feed");
    case u'\v':
        return QStringLiteral("a vertical tab");
    case u'\f':
        return QStringLiteral("a form feed");
    case u'\r':
        return QStringLiteral("a carriage return");
    case 0x1A:
        return QStringLiteral("an end-of-file mark");
    default:
        return QStringLiteral("a control character");
    }
}

} // namespace

bool isBlankListText(const QString& text)
{
    for (const QChar c : text) {
        if (!isWhiteSpace(c.unicode())) {
            return false;
        }
    }
    return true;
}

QString listTextFault(const QString& text, ListSplit split)
{
    // Checked first, before any character, because only the comma-delimited reader treats a
    // leading quote as opening a quoted field.
    if (split == ListSplit::Delimited && text.startsWith(QLatin1Char('"'))) {
        return QStringLiteral("starts with a double quote");
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Controls are tested before the code page, so characters 0x80 to 0x9F are reported as
        // control characters, never as missing from the code page. Example: "a\tb" gives "holds a
        // tab (character 9)".
        if (isControl(c)) {
            return QStringLiteral("holds %1 (character %2)").arg(controlName(c)).arg(int(c));
        }
        if (c == u',' && split != ListSplit::WholeLine) {
            return QStringLiteral("holds a comma");
        }
        // A literal "?" maps to itself; any other character that comes back as "?" could not be
        // stored.
        if (toCp1252Byte(QChar(c)) == '?' && c != u'?') {
            // A character beyond the 16-bit range is named whole, not by its halves.
            const bool pair =
                QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            const QString shown = text.mid(i, pair ? 2 : 1);
            return QStringLiteral("holds the character \"%1\", which the Windows character set "
                                  "lacks")
                .arg(shown);
        }
    }
    return QString();
}

QString listLineFaultsText(const std::vector<ListLineFault>& faults, int shown)
{
    QStringList lines;
    for (const ListLineFault& f : faults) {
        // The check comes before each append, so with 12 faults and `shown` 10 the message has ten
        // lines and then "and 2 more", while exactly 10 faults give no such line. No faults give
        // an empty text.
        if (lines.size() == shown) {
            lines.append(QStringLiteral("and %1 more").arg(faults.size() - std::size_t(shown)));
            break;
        }
        lines.append(QStringLiteral("line %1: %2").arg(f.line).arg(f.fault));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace platform
