// What the grid makes of a cell's text, apart from any view: whether it is a number, how a
// number format shows it, where it sorts, how a heading splits into lines and which letters name
// a column. How the texts of a row take room across their columns is in gridlayout.h.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::gridcells {

inline constexpr int defaultColTwips = 960;
inline constexpr int maxCols = 256;
inline constexpr int maxRows = 1048576;

// A cell's text that is a number: optional sign, digits with an optional decimal point (or a
// point and digits), optional exponent, blanks around.
bool parseNumber(const QString& text, double& value);
// The same without the value: what the grid asks of every text it is given, so quick for
// texts that are plainly no number.
bool isNumber(const QString& text);

bool isBlank(const QString& text);

// A number format of zeros and hashes: "0", "000", "#0", "#,##0", "0.00", "#.00". Digits the
// integer part must show, thousands separators, and the least and most decimals. No value for a
// format of another shape.
std::optional<QString> formatNumber(double value, const QString& format);

// A cell's place in a sort: blank cells, numbers by value, then other text without case.
struct SortKey
{
    enum Kind { Number, Text, Blank };
    Kind kind = Blank;
    double value = 0;
    QString folded;

    explicit SortKey(const QString& text)
    {
        if (isBlank(text)) {
            return;
        }
        kind = parseNumber(text, value) ? Number : Text;
        if (kind == Text) {
            folded = text.toCaseFolded();
        }
    }
};

// Ascending order of two cells that are not blank: numbers before text.
int compareKeys(const SortKey& a, const SortKey& b);

// Headings split into lines at CR LF, a lone CR or a lone LF.
QStringList headingLines(const QString& text);

// The column letters shown over a column without a heading of its own: A to Z, AA, AB, ...
QString columnLetters(int col);

} // namespace platform::gridcells
