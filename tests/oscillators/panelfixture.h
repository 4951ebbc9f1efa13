// The fixture of the panel painter tests: sixteen bars and an offscreen oscillator pane 1000
// units high under a price pane of 3000, recording both the surfaces and the display list.
#pragma once

#include "frame/colours.h"
#include "frame/globals.h"
#include "oscillators/panels.h"
#include "painter/displaylist.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace paneltest {

using oscillators::OscPainter;
using oscillators::OscPane;
using painter::ChartBar;

// Closes of the fixture: a rise, a fall and a rise again; bars span 0.10 around the close.
inline const std::vector<float> Closes = {1.00F, 1.10F, 1.05F, 1.20F, 1.15F, 1.30F, 1.25F, 1.20F,
                                          1.10F, 1.15F, 1.25F, 1.35F, 1.30F, 1.40F, 1.45F, 1.50F};

inline std::vector<ChartBar> barsOf(const std::vector<float>& closes)
{
    std::vector<ChartBar> bars;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        ChartBar b;
        b.BarDate = QStringLiteral("202401%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        b.Close = closes[i];
        b.Open = closes[i];
        b.High = closes[i] + 0.05F;
        b.Low = closes[i] - 0.05F;
        b.Volume = 1000 + static_cast<qint32>(i) * 100;
        bars.push_back(b);
    }
    return bars;
}

// The lines drawn on a surface, without its pen changes.
inline QStringList drawnLines(const platform::PictureBox& surface)
{
    QStringList out;
    for (const QString& l : surface.recordedLog()) {
        if (l.startsWith(QLatin1String("line "))) {
            out << l;
        }
    }
    return out;
}

// A pane 1000 units high under a price pane of 3000: OscTop 20, OscBottom 980, PlotTop 30,
// PlotBottom 970, PlotHeight 940.
class PanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame::oscParams() = {};
        frame::colourTable() = {};
        auto& c = frame::colourTable().Colours;
        c[16] = 16;
        c[17] = 0xFFFFFF;
        c[27] = 27;
        c[45] = 45;
        c[46] = 46;
        c[37] = 37;
        c[38] = 38;
        c[39] = 39;
        c[40] = 40;
        c[47] = 47;
        c[48] = 48;
        parent.resize(700, 300);
        picture = new platform::PictureBox(&parent, QStringLiteral("Picture2"));
        picture->setGeometry(0, 0, 600, 200);
        picture->scale(0, 0, 600, paneHeight);
        picture->setRecording(true);
        pricePicture = new platform::PictureBox(&parent, QStringLiteral("Picture1"));
        pricePicture->setGeometry(0, 0, 600, 100);
        pricePicture->scale(0, 0, 600, 300);
        pricePicture->setRecording(true);
        bars = barsOf(Closes);
        listPath = dir.path() + "/TCht.Tmp";
        platform::dialogLog().clear();
    }

    OscPane pane()
    {
        list = painter::DisplayList::open(listPath, painter::DisplayListMode::Rewrite);
        OscPane p{.surface = *picture, .list = list, .bars = bars};
        p.period = period;
        p.barSpacing = 10;
        p.chtRight = 500;
        p.listOffset = 3000;
        p.oscCode = oscCode;
        if (withPricePane) {
            p.pricePane = pricePicture;
        }
        return p;
    }

    // Draws with `painter` and returns the recorded list.
    QStringList draw(OscPainter painter)
    {
        const OscPane p = pane();
        picture->clearRecordedLog();
        pricePicture->clearRecordedLog();
        painter(p);
        list.close();
        return listLines();
    }

    QStringList listLines() const
    {
        QFile f(listPath);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static int count(const QStringList& lines, const QString& prefix)
    {
        int n = 0;
        for (const QString& l : lines) {
            n += l.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }

    QTemporaryDir dir;
    QWidget parent;
    platform::PictureBox* picture = nullptr;
    // The price picture above the pane, 300 units high; painters get it with `withPricePane`.
    platform::PictureBox* pricePicture = nullptr;
    bool withPricePane = false;
    double paneHeight = 1000;
    std::vector<ChartBar> bars;
    QString listPath;
    painter::DisplayList list;
    QString period = QStringLiteral("A");
    QString oscCode;
};

} // namespace paneltest
