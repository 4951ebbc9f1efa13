// How wide the grid's cell texts, and a list box's items, are in one font. Measuring a text as
// the view lays it out takes a few microseconds, too long for every cell of a sheet of 32,000
// rows; the widths of its letters and of their pairs, each taken once per font, tell at once how
// wide a text is at most, which is all the grid needs of a text that fits its cell with room to
// spare, or that is no wider than a text measured, and all a list needs to hold its items whole.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cstdlib>
#include <memory>

namespace platform::gridview {

class TextWidths
{
public:
    explicit TextWidths(const QFont& font);

    const QFont& font() const { return font_; }
    // At most the width of the first `length` characters of `text` in pixels: its letters'
    // widths, and each pair's the font sets apart, added up, with room for what a font does
    // beyond pairs of letters. -1 when the letters cannot tell (characters beyond Latin-1, or
    // control characters).
    double bound(const QString& text, qsizetype length) const;
    // The width of `text` in pixels, as the view sets it: measured once.
    double exact(const QString& text) const;
    // At most the width of `text` as a list box's row sets it, where a tab takes the text on
    // to the next of the stops the font's text layout sets at equal distances from the row's
    // start: the letters between the tabs as bound() gives them, each part before a tab
    // measured whole only when the bound leaves open which stop it reaches. -1 as for bound().
    double boundWithTabs(const QString& text) const;

private:
    // How wide a letter is alone (-1 for a control character), and how much further apart
    // than alone the font sets two letters side by side (never less than nothing): each
    // measured the first time a text holds it, and kept.
    float letter(char16_t c) const;
    double apart(char16_t a, char16_t b) const;
    // The letters' and pairs' widths added up; -1 as for bound().
    double letters(const char16_t* text, qsizetype length) const;
    double boundOf(const char16_t* text, qsizetype length) const;
    // The distance between two tab stops of the font's text layout, measured once.
    double tabDistance() const;

    struct FreeTable
    {
        void operator()(float* table) const { std::free(table); }
    };

    QFont font_;
    QFontMetricsF metrics_;
    // Each Latin-1 letter alone, and each pair, plus one: 0 until measured. The table of pairs
    // is taken from the system zeroed, so only the parts of it the texts reach are touched.
    mutable std::array<float, 256> letters_{};
    mutable std::unique_ptr<float[], FreeTable> pairs_;
    // A text is at most `factor_` times as wide as its letters and pairs, and `slack_` pixels.
    mutable double factor_ = 1;
    mutable double slack_ = 0;
    mutable double tab_ = 0;
    mutable QHash<QString, double> measured_;
};

} // namespace platform::gridview
