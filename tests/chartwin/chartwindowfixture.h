// The chart window loaded over a data folder with the sample shares ACM, BRX and CWL (name
// records 1 to 3), with readers of the files a chart leaves in the data folder.
#pragma once

#include "chartsel/selection.h"
#include "chartwin/chts.h"
#include "chartwin/stepping.h"
#include "data/current.h"
#include "data/sampledata.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "painter/chartfixture.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace chartwintest {

class TestFrame : public platform::Form
{
public:
    TestFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
};

class ChartWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.emplace("LUMO_REGISTRY_DIR", tmp.path() + "/registry");
        resetState();
        folder = chartfixture::useChartSettings(tmp.path());
        frame::runState().CurList = 1;
        frame::oscParams().ScMethod = true; // automatic price scale

        data::SampleOptions options;
        options.years = 1;
        options.codes = {QStringLiteral("ACM"), QStringLiteral("BRX"), QStringLiteral("CWL")};
        data::writeSampleData(folder, options);

        platform::formInstance<TestFrame>();
        platform::dialogLog().clear();
        platform::script().clear();
        platform::resetBeepCount();
        chartwin::Chts::instance().show();
        platform::doEvents();
    }

    void TearDown() override
    {
        if (chartwin::Chts::instance().isLoaded()) {
            chartwin::Chts::instance().unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(platform::script().empty()) << "an expected message was not shown";
        platform::script().clear();
        resetState();
        registry.reset();
    }

public:
    // Every program-wide group the chart window reads, back to its start.
    static void resetState()
    {
        frame::folders() = {};
        frame::colourTable() = {};
        frame::chartDefaults() = {};
        frame::runState() = {};
        frame::oscParams() = {};
        frame::pageLayout() = {};
        frame::frameState() = {};
        data::current() = {};
        painter::painterState() = {};
        painter::chartState() = {};
        painter::chartSelection() = {};
        painter::chartModes() = {};
        chartwin::steppingState() = {};
        chartsel::selectionState() = {};
        chartsel::showChartHook() = nullptr;
        chartsel::closeChartWindowHook() = nullptr;
    }

protected:
    // Shows the chart at `pos` as the chart selection does.
    void showAt(qint32 pos)
    {
        data::current().ListPos = pos - 1;
        chartwin::Chts::instance().Command2->press();
    }

    // The lines of a file of the data folder, without their line ends; none when missing.
    QStringList fileLines(const QString& name) const
    {
        QFile f(folder + name);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }

    QStringList listLines() const { return fileLines(QStringLiteral("TCht.Tmp")); }
    QStringList drawnLines() const { return fileLines(QStringLiteral("ChtLns.Tmp")); }

    void writeDrawnLines(const QByteArray& content) const
    {
        QFile f(folder + "ChtLns.Tmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir tmp;
    std::optional<testutil::EnvOverride> registry;
    QString folder;
};

} // namespace chartwintest
