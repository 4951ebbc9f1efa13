// A security to chart in a data folder of its own, the settings the painter reads, an
// offscreen picture to draw on, and readers of the display list the drawing leaves.
//
// The fixture security "BQM" has 55 trading days from Monday 26 November 2007 to Friday
// 8 February 2008. Day i closes at 12 + i % 4; even days rise one point from the open, odd
// days fall one point; every high is one above the body and every low one below. Volumes
// alternate 1000 (even days) and 3000 (odd days). Its scale is the name record's own, 10 to
// 20, so prices land on y = 342 - (p - 10) * 30.2 of a 640 x 400 picture with a volume zone.
// Colour-table entry n holds the value 1000 + n, so recorded colours read as their entries.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/barchart.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "painter/overlays.h"
#include "painter/pointfigurechart.h"
#include "painter/swingrules.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

namespace chartfixture {

constexpr int FixtureDays = 55;

// The fixture's days as price records.
inline std::vector<data::PriceRecord> fixtureDays(int days = FixtureDays)
{
    std::vector<data::PriceRecord> records;
    QDate day(2007, 11, 26);
    for (int i = 0; i < days; ++i) {
        while (day.dayOfWeek() > 5) {
            day = day.addDays(1);
        }
        data::PriceRecord r;
        r.TradeDate = day.toString(QStringLiteral("yyyyMMdd"));
        r.Close = 12.0f + float(i % 4);
        r.Open = i % 2 == 0 ? r.Close - 1 : r.Close + 1;
        r.High = std::max(r.Open, r.Close) + 1;
        r.Low = std::min(r.Open, r.Close) - 1;
        r.Volume = i % 2 == 0 ? 1000 : 3000;
        records.push_back(r);
        day = day.addDays(1);
    }
    return records;
}

// The y of a price on the fixture's scale.
inline int fixtureY(double price)
{
    return qRound(342 - (price - 10) * 30.2);
}

// The folders, colours and chart settings the painter reads, under `root`: data in
// root/data/, the program folder root/prog/ with its chtmisc folder; colour-table entry n
// holds 1000 + n; a page layout is set so the printer is left alone; a daily bar chart at
// spacing 3 with volumes shown. Returns the data folder.
inline QString useChartSettings(const QString& root)
{
    const QString folder = root + "/data/";
    QDir().mkpath(folder);
    QDir().mkpath(root + "/prog/chtmisc");
    frame::Folders& f = frame::folders();
    f.ChtDataPath = folder;
    f.SystemPath = root + "/prog/";
    f.ChtMiscPath = root + "/prog/chtmisc/";
    for (int n = 0; n < frame::ColourCount; ++n) {
        frame::colourTable().Colours[std::size_t(n)] = 1000 + n;
    }
    frame::ChartDefaults& d = frame::chartDefaults();
    d.CFont = QStringLiteral("Arial");
    d.CFontSize = QStringLiteral("8");
    d.SFont = QStringLiteral("Arial");
    d.SFontSize = QStringLiteral("6");
    d.VHeight = 2;
    d.WeekFactor = 4.75f;
    d.DBlank = 10;
    frame::runState().UpsideDown = true; // volumes shown
    frame::runState().ScreenFactorX = 1;
    frame::pageLayout().Cw = 9000; // a page layout is set: the printer is left alone
    frame::pageLayout().Ch = 6000;
    painter::ChartSelection& sel = painter::chartSelection();
    sel.ChartType = QStringLiteral("B");
    sel.Period = QStringLiteral("A");
    sel.BarSpacing = 3;
    return folder;
}

// Every program-wide group the painter reads or leaves behind, back to its start.
inline void resetChartState()
{
    frame::folders() = {};
    frame::colourTable() = {};
    frame::chartDefaults() = {};
    frame::runState() = {};
    frame::oscParams() = {};
    frame::pageLayout() = {};
    frame::downloadSettings() = {};
    frame::frameState() = {};
    data::current() = {};
    painter::painterState() = {};
    painter::chartState() = {};
    painter::chartSelection() = {};
    painter::chartModes() = {};
    painter::securityDetailsHooks() = {};
    painter::overlayPainters() = {};
    painter::barChartHooks() = {};
    painter::pointAndFigureBranch() = {};
    painter::boxValueQuestion() = {};
    painter::swingState() = {};
    platform::setScreenMousePointer(platform::PointerDefault);
}

class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetState();
        folder = useChartSettings(tmp.path());
        frame::ChartDefaults& d = frame::chartDefaults();
        d.Av1D = 10;
        d.Av2D = 30;
        d.Av1W = 5;
        d.Av2W = 12;

        data::NameRecord& name = data::current().NameRec;
        name.Code = QStringLiteral("BQM");
        name.Name = QStringLiteral("BQM MINERALS");
        name.OtherDetails = QStringLiteral("MINING");
        name.RecordType = 4;
        name.ChartBase = 10;
        name.ChartTop = 20;

        parent.resize(800, 600);
        picture = new platform::PictureBox(&parent, QStringLiteral("Picture1"));
        picture->setGeometry(0, 0, 640, 400);
        picture->setScaleMode(platform::Surface::PixelScale);
        target.Picture1 = picture;
        platform::dialogLog().clear();
        platform::resetBeepCount();
    }

    void TearDown() override
    {
        EXPECT_TRUE(platform::script().empty()) << "an expected message was not shown";
        platform::script().clear();
        resetState();
    }

    static void resetState() { resetChartState(); }

    void writePrices(const std::vector<data::PriceRecord>& records)
    {
        data::rewriteRecords(folder + "BQM.WDT", records);
    }

    QString listPath() const { return folder + "TCht.Tmp"; }

    // The display list's lines.
    QStringList listLines() const
    {
        QFile f(listPath());
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        QString text = QString::fromLatin1(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }

    // How many lines of the list start with each code letter.
    static QMap<QChar, int> countByCode(const QStringList& lines)
    {
        QMap<QChar, int> counts;
        for (const QString& line : lines) {
            counts[line.at(0)] += 1;
        }
        return counts;
    }

    static QStringList withCode(const QStringList& lines, QChar code)
    {
        QStringList out;
        for (const QString& line : lines) {
            if (line.at(0) == code) {
                out.append(line);
            }
        }
        return out;
    }

    static QStringList withPrefix(const QStringList& lines, const QString& prefix)
    {
        QStringList out;
        for (const QString& line : lines) {
            if (line.startsWith(prefix)) {
                out.append(line);
            }
        }
        return out;
    }

    void draw() { painter::DrawChart(target); }

    QTemporaryDir tmp;
    QString folder;
    QWidget parent;
    platform::PictureBox* picture = nullptr;
    painter::ChartTarget target;
};

} // namespace chartfixture
