// The zoom window "Zoom": the stretch of the chart on show that the user dragged over, drawn
// again large at the frame window's size, with its own price scale, grid, date axis, bars or
// candles (coloured by the reversal and outside-day rules when those are on) and the moving
// averages of the chart settings.
//
// What it promises: the rectangle is turned into bars and prices once, when the window opens;
// later activations (every return of focus) only draw the same picture again. The painter's
// scale is read, never changed, so the chart window draws on as before. It writes no file and
// nothing to the display list.
#pragma once

#include "chartwin/zoomscale.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>

namespace chartwin {

class ZoomMeru : public platform::Form
{
public:
    ZoomMeru() : Form(QStringLiteral("ZoomMeru"), Kind::TopLevel) {}
    static ZoomMeru& instance() { return platform::formInstance<ZoomMeru>(); }

    QPointer<platform::PictureBox> Picture1;

    // Maps the rectangle of zoomRect() to the bars and prices it covers, then draws.
    void ShowClip();
    // Draws the whole picture from the range worked out by ShowClip.
    void ZoomChart();
    // The simple and exponential averages of `period` bars in `colour` (a colour value).
    void ZoomAddAve(qint32 period, qint32 lastBar, qint32 colour, qint32 firstBar, qint32 spacing);
    void ZoomExpAddAve(qint32 period, qint32 lastBar, qint32 colour, qint32 firstBar,
                       qint32 spacing);

    const ZoomRange& range() const { return range_; }
    const ZoomScale& scale() const { return scale_; }

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    // Places ZoomLeft, the spacing and the first bar so that the bars stand clear of the widest
    // label of `lines`.
    void placeBars(const std::vector<ZoomGridLine>& lines, qint16 recordType, double range);
    void drawGrid(const std::vector<ZoomGridLine>& lines, qint16 recordType, double range);
    void drawBars();
    void drawAverages();
    void drawAverage(const std::vector<AveragePoint>& points, qint32 colour, bool exponential);
    double barX(qint32 bar) const;

    ZoomRange range_;
    ZoomScale scale_;
    qint32 spacing_ = 0;     // ZoomSpacing
    qint32 left_ = 0;        // ZoomLeft
    qint32 firstBar_ = 0;    // the x of the first bar drawn
    double labelsRight_ = 0; // where the price labels end, clear of the first bar
    bool clipped_ = false;
};

} // namespace chartwin
