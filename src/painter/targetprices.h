// The price targets of a security, as the price-target list keeps them in Targets.txt in the
// program folder: one target a line, "code,price,U" or "code,price,D".
//
// The file is read line by line and only the first three fields of a line count, so a line
// that is short, hand-edited or holds a stray comma is passed over on its own and never shifts
// the targets of the lines after it.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace painter {

inline constexpr QLatin1String TargetsFileName("Targets.txt");

// The price texts of the first two lines whose code (trimmed, in upper case) is `code`, as they
// stand in the file; an empty text where there is no such line. A line with fewer than three
// fields is passed over. Raises the platform's errors for a file that cannot be opened.
struct TargetPrices
{
    QString first;
    QString second;
};
TargetPrices GetTargetPrices(const QString& path, const QString& code);

// One line of the list split into its fields: a comma starts the next field, every other
// character goes into the current one, so empty fields stay empty and a comma at the end of the
// line adds nothing. At most `maxFields` fields are kept; `overflow` tells that a character
// stood after the last of them (a cell or a hand edit that held commas).
struct TargetLineFields
{
    QStringList fields; // exactly maxFields, the missing ones empty
    bool overflow = false;
};
TargetLineFields SplitTargetLine(const QString& line, int maxFields);

// Every line of the list at `path`, in file order (line ends CR LF, CR or LF). Raises the
// platform's errors for a file that cannot be opened or read.
QStringList ReadTargetLines(const QString& path);

// The price a target text stands for: its leading number (0 for a text that does not start
// with one).
float TargetPriceValue(const QString& text);

} // namespace painter
