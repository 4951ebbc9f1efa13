/*
 * Writes one display-list file for ACM in the chtsave folder, each line built by painter::textLine
 * or painter::lineLine. It holds a title, a grey frame with a scale, a blue close line, a sloping
 * line and a note.
 */
#include "tools/samplesavedcharts.h"

#include "painter/displaylist.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>

#include <cmath>

namespace tools {

void writeSampleSavedChart(const QString& programFolder)
{
    const QString folder = platform::withTrailingSlash(programFolder) + QStringLiteral("chtsave/");
    QDir().mkpath(folder);
    using painter::LineCode;
    using painter::TextCode;
    constexpr qint32 White = 0xFFFFFF;
    constexpr qint32 Blue = 0xFF0000;
    constexpr qint32 Grey = 0xC0C0C0;
    platform::TextFile out = platform::TextFile::open(folder + QStringLiteral("ACM-sample.cht"),
                                                      platform::TextFile::Output);
    out.printLine(painter::textLine(
        TextCode::T, 12, 20, 4, QStringLiteral("ACM    ACME MINING (invented)    DAILY"), White));
    // The price frame and its scale.
    out.printLine(painter::lineLine(LineCode::L, 40, 40, 600, 40, Grey));
    out.printLine(painter::lineLine(LineCode::L, 40, 340, 600, 340, Grey));
    out.printLine(painter::lineLine(LineCode::L, 40, 40, 40, 340, Grey));
    // Six labels run from 1.00 at y 340 up to 2.00 at y 40, 0.20 for every 60 units up, each
    // raised 6 above its mark.
    for (int k = 0; k <= 5; ++k) {
        const float y = 340 - 60 * k;
        out.printLine(painter::textLine(TextCode::T, 8.25f, 4, y - 6,
                                        QString::number(1.0 + 0.2 * k, 'f', 2), White));
    }
    // Sixty closes of a share that climbs with a swing.
    float lastX = 0, lastY = 0;
    for (int i = 0; i < 60; ++i) {
        const float x = 50 + 9 * i;
        // x steps 9 from 50, so the closes span x 50 to 581, while y falls 3 a bar with a sine
        // swing of 30.
        const float y = float(300 - 3 * i - 30 * std::sin(i / 6.0));
        // The first point only sets the start, so sixty points give 59 segments.
        if (i > 0) {
            out.printLine(painter::lineLine(LineCode::L, lastX, lastY, x, y, Blue));
        }
        lastX = x;
        lastY = y;
    }
    out.printLine(painter::lineLine(LineCode::H, 50, 320, 580, 140, 0x008000,
                                    painter::NumberStyle::LeadingBlank));
    out.printLine(
        painter::textLine(TextCode::T, 8.25f, 400, 90, QStringLiteral("Breakout"), 0x0000FF));
    out.close();
}

} // namespace tools
