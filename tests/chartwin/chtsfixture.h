// The chart window loaded over a data folder of sample shares, for the chart window's tests.
#pragma once

#include "chartsel/selection.h"
#include "chartwin/chts.h"
#include "chartwin/oscpane.h"
#include "chartwin/stepping.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/bars.h"
#include "painter/chartfixture.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "support/testframe.h"
#include "support/testutil.h"
#include "tools/sampledata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using chartwin::Chts;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace chtstest {

using testsupport::TestFrame;

// The scroll view as the scroll set-up sees it: what it was given and how often it was shown.
class FakeScrollView : public chartwin::ScrollView
{
public:
    qint32 minimum() const override { return 1; }
    qint32 maximum() const override { return max; }
    void setValue(qint32 v) override { value = v; }
    void setDateLabel(const QString& text) override { label = text; }
    void showModal() override { ++shown; }

    qint32 max = 1;
    qint32 value = 0;
    QString label;
    int shown = 0;
};

// A data folder with the sample shares ACM, BRX and CWL (name records 1 to 3), the close-only
// fund NVF when asked for, and the chart window loaded over it.
class ChartWindow : public ::testing::Test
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
        dialogLog().clear();
        script().clear();
        platform::resetBeepCount();
        Chts::instance().show();
        platform::doEvents();
    }

    void TearDown() override
    {
        if (Chts::instance().isLoaded()) {
            Chts::instance().unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(script().empty()) << "an expected message was not shown";
        script().clear();
        resetState();
        registry.reset();
    }

public:
    // Every program-wide group the chart window reads, back to its start.
    static void resetState()
    {
        chartfixture::resetChartState();
        chartwin::steppingState() = {};
        chartsel::selectionState() = {};
        chartsel::showChartHook() = nullptr;
        chartsel::closeChartWindowHook() = nullptr;
        chartwin::scrollViewHook() = nullptr;
        chartsel::drawOscillatorHook() = nullptr;
        chartsel::pfAutoCheckHook() = nullptr;
    }

protected:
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

    static QString shownCode() { return data::current().NameRec.Code.trimmed(); }

    void writeList(QChar letter, const std::vector<std::pair<qint16, QString>>& entries)
    {
        std::vector<data::ChartListRecord> records;
        for (const auto& [no, code] : entries) {
            data::ChartListRecord r;
            r.NameRecNo = no;
            r.Code = code;
            records.push_back(r);
        }
        data::rewriteRecords(folder + data::chartListFileName(letter), records);
    }

    // Shows the chart at `pos` as the chart selection does.
    void showAt(qint32 pos)
    {
        data::current().ListPos = pos - 1;
        Chts::instance().Command2->press();
    }

    void step(int dir)
    {
        chartwin::steppingState().StepDir = qint16(dir);
        chartwin::StepChart(Chts::instance());
    }

    // Files of the data folder that this process holds open.
    int openFilesInFolder() const
    {
        int count = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System)) {
            const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
            if (target.startsWith(canonical)) {
                ++count;
            }
        }
        return count;
    }

    QTemporaryDir tmp;
    std::optional<testutil::EnvOverride> registry;
    QString folder;
};

} // namespace chtstest
