#include "platform/ui/gridtextwidths.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform::gridview {

namespace {

bool isLetter(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

} // namespace

TextWidths::TextWidths(const QFont& font) : font_(font), metrics_(font) {}

double TextWidths::letter(char16_t c) const
{
    double& width = letters_[c];
    if (width < 0) {
        width = metrics_.horizontalAdvance(QChar(c));
    }
    return width;
}

double TextWidths::apart(char16_t a, char16_t b) const
{
    float& kerning = pairs_[size_t(a) * 256 + b];
    if (std::isnan(kerning)) {
        const QChar pair[] = {QChar(a), QChar(b)};
        kerning = float(metrics_.horizontalAdvance(QString(pair, 2)) - letter(a) - letter(b));
    }
    return std::max(double(kerning), 0.0);
}

double TextWidths::letters(const QString& text, qsizetype length) const
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    double width = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (!isLetter(p[i])) {
            return -1;
        }
        width += letter(p[i]);
        if (i > 0) {
            width += apart(p[i - 1], p[i]);
        }
    }
    return width;
}

double TextWidths::bound(const QString& text, qsizetype length) const
{
    if (pairs_.empty()) {
        letters_.fill(-1);
        pairs_.assign(size_t(256) * 256, std::nanf(""));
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
            const double alone = letters(sample, sample.size());
            wider = std::max(wider, (metrics_.horizontalAdvance(sample) - alone) / alone);
        }
        factor_ = 1.01 + 2 * wider;
        // And for a short text, a pixel and a tenth of the line's height.
        slack_ = 1 + metrics_.height() / 10;
    }
    const double width = letters(text, length);
    return width <= 0 ? width : width * factor_ + slack_;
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
