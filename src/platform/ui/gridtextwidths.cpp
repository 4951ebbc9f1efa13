#include "platform/ui/gridtextwidths.h"

#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <new>

namespace platform::gridview {

namespace {

bool isLetter(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

} // namespace

TextWidths::TextWidths(const QFont& font) : font_(font), metrics_(font) {}

float TextWidths::letter(char16_t c) const
{
    float& kept = letters_[c];
    if (kept == 0) {
        kept = 1 + (isLetter(c) ? float(metrics_.horizontalAdvance(QChar(c))) : -1.0f);
    }
    return kept - 1;
}

double TextWidths::apart(char16_t a, char16_t b) const
{
    const QChar pair[] = {QChar(a), QChar(b)};
    const float kerning =
        float(metrics_.horizontalAdvance(QString(pair, 2)) - letter(a) - letter(b));
    pairs_[size_t(a) * 256 + b] = 1 + std::max(kerning, 0.0f);
    return pairs_[size_t(a) * 256 + b] - 1;
}

double TextWidths::letters(const char16_t* text, qsizetype length) const
{
    const char16_t* p = text;
    const char16_t* const end = p + length;
    const float* pairs = pairs_.get();
    float width = 0;
    unsigned before = 0x100; // none
    for (; p != end; ++p) {
        const unsigned c = *p;
        const float alone = c > 0xFF ? -1 : letters_[c] > 0 ? letters_[c] - 1 : letter(char16_t(c));
        if (alone < 0) {
            return -1;
        }
        width += alone;
        if (before <= 0xFF) {
            const float kerning = pairs[before * 256 + c];
            width += kerning > 0 ? kerning - 1 : float(apart(char16_t(before), char16_t(c)));
        }
        before = c;
    }
    return width;
}

double TextWidths::bound(const QString& text, qsizetype length) const
{
    return boundOf(reinterpret_cast<const char16_t*>(text.utf16()), length);
}

double TextWidths::boundOf(const char16_t* text, qsizetype length) const
{
    if (!pairs_) {
        pairs_.reset(static_cast<float*>(std::calloc(size_t(256) * 256, sizeof(float))));
        if (!pairs_) {
            throw std::bad_alloc();
        }
        // Beyond what pairs of letters do, a ligature or a letter swapped by its neighbours (a
        // script face) may set a text a little wider: twice what texts full of them show, and
        // a little more, is room for it.
        const QStringList samples = {
            QStringLiteral("office affluent ffi ffl fff fj ft Th st ct AVATAR WAVE To. Ty, LT P. "
                           "-J J- f) r, y."),
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789"),
        };
        double wider = 0;
        for (const QString& sample : samples) {
            const double alone =
                letters(reinterpret_cast<const char16_t*>(sample.utf16()), sample.size());
            wider = std::max(wider, (metrics_.horizontalAdvance(sample) - alone) / alone);
        }
        factor_ = 1.01 + 2 * wider;
        // And for a short text, a pixel and a tenth of the line's height.
        slack_ = 1 + metrics_.height() / 10;
    }
    const double width = letters(text, length);
    return width <= 0 ? width : width * factor_ + slack_;
}

double TextWidths::tabDistance() const
{
    if (tab_ <= 0) {
        // Where the text layout sets what follows a tab at the start of a line, as the style
        // lays out an item's text: in a row, each tab goes on to the next multiple of it.
        QTextLayout layout(QStringLiteral("\t0"), font_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        tab_ = std::max(line.cursorToX(1), 1.0);
    }
    return tab_;
}

double TextWidths::boundWithTabs(const QString& text) const
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    double x = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < size && begin[end] != u'\t') {
            ++end;
        }
        const double most = end > start ? boundOf(begin + start, end - start) : 0;
        if (most < 0) {
            return -1;
        }
        if (end == size) {
            return x + most;
        }
        // The part reaches the stop after x, or one further on: unless its bound tells which,
        // it is measured, and at a hair's breadth from a stop the further one is taken.
        const double tab = tabDistance();
        const auto stopAfter = [tab](double at) { return (std::floor(at / tab) + 1) * tab; };
        if (stopAfter(x + most) == stopAfter(x)) {
            x = stopAfter(x);
        } else {
            const double width = metrics_.horizontalAdvance(text.mid(start, end - start));
            x = stopAfter(x + width + 1.0 / 32);
        }
        start = end + 1;
    }
}

double TextWidths::exact(const QString& text) const
{
    if (auto it = measured_.constFind(text); it != measured_.constEnd()) {
        return *it;
    }
    // A sheet's texts repeat (a note, a category), each measured once; a bound on what is kept.
    if (measured_.size() >= 100000) {
        measured_.clear();
    }
    const double width = metrics_.horizontalAdvance(text);
    measured_.insert(text, width);
    return width;
}

} // namespace platform::gridview
