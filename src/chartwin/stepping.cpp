#include "chartwin/stepping.h"

#include "chartsel/selection.h"
#include "chartwin/drawnlines.h"
#include "data/current.h"
#include "data/pricedays.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "oscillators/panels.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "painter/parabolicoverlay.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QScopeGuard>

#include <functional>
#include <span>

namespace chartwin {

SteppingState& steppingState()
{
    static SteppingState state;
    return state;
}

namespace {

const QString NameFileName = QStringLiteral("names.DAT");

// The name file and the chart list of the current list, open for reading and counted.
struct OpenLists
{
    std::optional<data::NameFile> names;
    std::optional<data::ChartListFile> list;
    qint32 nameCount = 0;
    qint32 listCount = 0;

    bool onChartList() const { return list.has_value(); }
    qint32 count() const { return list ? listCount : nameCount; }
};

// Opens and counts both files for reading; raises the files' errors (a missing file included:
// nothing is created on the chart road).
OpenLists openLists()
{
    const QString folder = frame::folders().ChtDataPath;
    OpenLists lists;
    lists.names.emplace(
        data::NameFile::open(folder + NameFileName, platform::RecordFile::ReadOnly));
    lists.nameCount = lists.names->count();
    const QString listFile = chartListFile(frame::runState().CurList);
    if (!listFile.isEmpty()) {
        lists.list.emplace(
            data::ChartListFile::open(folder + listFile, platform::RecordFile::ReadOnly));
        lists.listCount = lists.list->count();
    }
    data::CurrentRecords& cur = data::current();
    cur.NameRecCount = lists.nameCount;
    cur.ListRecCount = lists.listCount;
    return lists;
}

// One entry of the current list with its name record.
struct ChartEntry
{
    qint32 listPos = 0;
    qint32 nameRecNo = 0;
    data::NameRecord name;
    data::ChartListRecord listRec;
};

// The entry at `pos`; no value when the position holds no valid name record.
std::optional<ChartEntry> readEntry(const OpenLists& lists, qint32 pos)
{
    if (pos < 1 || pos > lists.count()) {
        return std::nullopt;
    }
    ChartEntry entry;
    entry.listPos = pos;
    entry.nameRecNo = pos;
    if (lists.onChartList()) {
        entry.listRec = lists.list->get(pos);
        entry.nameRecNo = entry.listRec.NameRecNo;
        if (entry.nameRecNo < 1 || entry.nameRecNo > lists.nameCount) {
            return std::nullopt;
        }
    }
    entry.name = lists.names->get(entry.nameRecNo);
    return entry;
}

// Makes `entry` the chart on show: the position and the records move together.
void makeCurrent(const ChartEntry& entry)
{
    data::CurrentRecords& cur = data::current();
    cur.ListPos = entry.listPos;
    cur.RecNo = entry.nameRecNo;
    cur.NameRec = entry.name;
    cur.ListRec = entry.listRec;
    cur.CurDataFile = data::priceFileBaseName(entry.name.Code);
    steppingState().ShownListPos = entry.listPos;

    // No open, high and low: bars and candles cannot be drawn.
    painter::ChartSelection& sel = painter::chartSelection();
    const qint16 type = entry.name.RecordType;
    if (type >= 1 && type <= 3 &&
        (sel.ChartType == QLatin1String("B") || sel.ChartType == QLatin1String("C"))) {
        sel.ChartType = QStringLiteral("L");
    }
}

// A failed look-up: the message, and the position back on the chart on show.
void lookUpFailed(const QString& message)
{
    data::current().ListPos = steppingState().ShownListPos;
    platform::setScreenMousePointer(platform::PointerDefault);
    platform::msgBox(message, platform::MsgButtons::OK, ChartDisplayTitle);
}

void noSecurityAt(qint32 pos)
{
    lookUpFailed(NoSecurityMessage + QString::number(pos));
}

void fileFailed(const platform::RuntimeError& error)
{
    if (dynamic_cast<const data::TooManyRecords*>(&error)) {
        lookUpFailed(error.description());
        return;
    }
    lookUpFailed(QStringLiteral("There is an unexpected error No. ") +
                 QString::number(error.number()) + QLatin1Char('\n') + error.description());
}

// A fresh chart: nothing drawn under it yet, recording on, and the drawn-lines file emptied
// unless a split screen is being drawn (a file that cannot be emptied keeps its old lines).
// Done once the look-up has found the chart, so a failed one leaves the chart on show whole.
void resetForChart()
{
    painter::ChartModes& modes = painter::chartModes();
    modes.OscDrawn = false;
    modes.NoPlotFile = false;
    if (!modes.SplitScreen) {
        EmptyDrawnLines();
    }
}

// The class search of the stepping from `pos` in the step direction, wrapping once; the first
// record when no record matches (after the message).
template <typename Match>
qint32 findNext(const OpenLists& lists, qint32 pos, Match match, QLatin1String message,
                QLatin1String title)
{
    const bool forward = steppingState().StepDir == 1;
    for (int pass = 0; pass < 2; ++pass) {
        if (forward) {
            for (qint32 i = pos; i <= lists.nameCount; ++i) {
                if (match(lists.names->get(i))) {
                    return i;
                }
            }
            pos = 1;
        } else {
            for (qint32 i = pos; i >= 1; --i) {
                if (match(lists.names->get(i))) {
                    return i;
                }
            }
            pos = lists.nameCount;
        }
    }
    platform::msgBox(message, platform::MsgButtons::OK, title);
    return 1;
}

qint32 FindNextChtIC(const OpenLists& lists, qint32 pos)
{
    const QString code = chartsel::selectionState().ICStepCode;
    return findNext(
        lists, pos, [&](const data::NameRecord& n) { return matchesIndustry(n, code); },
        NoIndustryMessage, NoIndustryTitle);
}

qint32 FindNextChtGICS(const OpenLists& lists, qint32 pos)
{
    const QString code = chartsel::selectionState().GICSStepCode;
    return findNext(
        lists, pos, [&](const data::NameRecord& n) { return matchesGics(n, code); }, NoGicsMessage,
        NoGicsTitle);
}

void wrapToFirst(qint32& pos, qint32 count)
{
    if (pos > count) {
        pos = 1;
        platform::beep();
    }
}

void wrapToLast(qint32& pos, qint32 count)
{
    if (pos < 1) {
        pos = count;
        platform::beep();
    }
}

// The end date of the chart under a date limit: the finish date, unless a date-limit button
// has just moved it.
void takeFinishDate(ChartWindowSide& window)
{
    WindowFlags& flags = window.flags();
    if (!flags.DateStepPending) {
        painter::ChartSelection& sel = painter::chartSelection();
        sel.LimitDateYmd = sel.FinDateYmd;
        sel.LimitDateText = sel.FinDateText;
    }
    flags.DateStepPending = false;
}

} // namespace

void DrawOscillator(ChartWindowSide& window, const QString& code)
{
    const oscillators::OscPainter paint = oscillators::painterFor(code);
    if (!paint) {
        return;
    }
    painter::DisplayList list;
    if (!painter::chartModes().NoPlotFile) {
        try {
            list = painter::DisplayList::open(frame::folders().ChtDataPath +
                                                  painter::DisplayListFileName,
                                              painter::DisplayListMode::Append);
        } catch (const platform::RuntimeError&) {
            // The panel is drawn without being recorded.
        }
    }
    const painter::PainterState& ps = painter::painterState();
    const painter::ChartSelection& sel = painter::chartSelection();
    std::span<const painter::ChartBar> bars;
    if (!ps.Bars.empty() && ps.LastIdx >= 0) {
        bars = std::span<const painter::ChartBar>(
            ps.Bars.data(), std::min<std::size_t>(ps.Bars.size(), std::size_t(ps.LastIdx) + 1));
    }
    oscillators::OscPane pane{window.oscillatorPane(), list, bars};
    pane.autoRedraw = painter::chartModes().AutoRedrawMode;
    pane.pageHeight = pane.surface.scaleHeight();
    pane.period = sel.Period;
    pane.barSpacing = sel.BarSpacing > 0 ? sel.BarSpacing : 2;
    pane.chtRight = ps.PaneRight;
    pane.listOffset = window.pricePaneHeight();
    pane.fontName = frame::chartDefaults().CFont;
    pane.recordType = data::current().NameRec.RecordType;
    pane.oscCode = code;
    pane.pricePane = window.chartTarget().Picture1;
    paint(pane);
    if (code == QLatin1String("R/F")) {
        // The FX half over the rate of change, in the same pane.
        if (const oscillators::OscPainter fx = oscillators::painterFor(QStringLiteral("FX"))) {
            // The FX half is drawn as a superimposed chart; the code goes back even when its
            // drawing fails, or the next chart would be drawn superimposed too.
            frame::frameState().CallerCode = -1;
            const auto resetCaller = qScopeGuard([] { frame::frameState().CallerCode = 0; });
            pane.callerCode = -1;
            fx(pane);
        }
    }
    list.close();
}

QString chartListFile(qint16 curList)
{
    if (curList >= 2 && curList <= 11) {
        return data::chartListFileName(data::ChartListLetters[curList - 2]);
    }
    if (curList == 12) {
        return data::chartListFileName(QLatin1Char(data::ScanResultsListLetter));
    }
    return {};
}

bool matchesIndustry(const data::NameRecord& name, const QString& icStepCode)
{
    const QString code = platform::Trim(icStepCode);
    if (code.isEmpty()) {
        return false;
    }
    const QString cls = platform::Trim(name.IndustryClass);
    if (code.endsWith(QLatin1Char('0'))) {
        return cls.left(2) == code.left(2);
    }
    return cls == code;
}

bool matchesGics(const data::NameRecord& name, const QString& gicsStepCode)
{
    const QString code = platform::Trim(gicsStepCode);
    const QString gics = platform::Trim(name.GicsCode);
    return !code.isEmpty() && !gics.isEmpty() && gics == code;
}

namespace {

// Opens the name file and the chart list in force, finds the position to show with `position`,
// and makes the entry there the current security. False, after the message, when there is no
// security at that position or a file failed.
bool takeEntryAt(const std::function<qint32(const OpenLists&)>& position)
{
    try {
        const OpenLists lists = openLists();
        const qint32 pos = position(lists);
        const std::optional<ChartEntry> entry = readEntry(lists, pos);
        if (!entry) {
            noSecurityAt(pos);
            return false;
        }
        makeCurrent(*entry);
        resetForChart();
        return true;
    } catch (const platform::RuntimeError& error) {
        fileFailed(error);
        return false;
    }
}

} // namespace

void ShowNextChart(ChartWindowSide& window)
{
    WindowFlags& flags = window.flags();
    if (flags.FirstActivate) {
        return;
    }
    const bool found = takeEntryAt([](const OpenLists& lists) {
        qint32 pos = data::current().ListPos + 1;
        wrapToFirst(pos, lists.count());
        return pos;
    });
    if (!found) {
        return;
    }

    if (frame::runState().FinDateOn && !painter::chartModes().AutoRedrawMode) {
        window.showDateLimit(true);
        takeFinishDate(window);
    } else {
        window.showDateLimit(false);
    }
    DrawChartWithOscillator(window);
}

void StepChart(ChartWindowSide& window)
{
    const SteppingState& step = steppingState();
    chartsel::SelectionState& st = chartsel::selectionState();
    frame::RunState& run = frame::runState();
    if (st.FinDateSet) {
        run.FinDateOn = false;
        st.FinDateSet = false;
        window.hideDateFrame();
    }
    if (!painter::chartSelection().OscOn) {
        window.SetPanesPriceOnly();
    }
    const bool found = takeEntryAt([&](const OpenLists& lists) {
        const qint32 count = lists.count();
        const bool nameFile = !lists.onChartList();
        qint32 pos = data::current().ListPos;
        if (step.StepDir == 1) {
            ++pos;
            wrapToFirst(pos, count);
            if (nameFile && st.ICStepOn) {
                pos = FindNextChtIC(lists, pos);
            } else if (nameFile && st.GICSStepOn) {
                pos = FindNextChtGICS(lists, pos);
            }
        } else {
            --pos;
            if (nameFile && st.ICStepOn) {
                wrapToLast(pos, count);
                pos = FindNextChtIC(lists, pos);
                wrapToLast(pos, count);
            } else if (nameFile && st.GICSStepOn) {
                wrapToLast(pos, count);
                pos = FindNextChtGICS(lists, pos);
                wrapToLast(pos, count);
            } else {
                if (nameFile) {
                    wrapToFirst(pos, count); // the name file has shrunk
                }
                wrapToLast(pos, count);
            }
        }
        return pos;
    });
    if (!found) {
        return;
    }
    if (run.FinDateOn) {
        takeFinishDate(window);
    }
    DrawChartWithOscillator(window);
}

void DrawChartWithOscillator(ChartWindowSide& window)
{
    if (window.flags().FirstActivate) {
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    painter::ChartSelection& sel = painter::chartSelection();
    painter::chartState().DrawForm = QStringLiteral("CHTS");
    const chartsel::SelectionState& st = chartsel::selectionState();
    if (sel.OscOn && sel.Period != QLatin1String("A") && sel.OscCode == QLatin1String("RMO")) {
        platform::msgBox(RmoDailyOnlyMessage, platform::MsgButtons::OK, RmoTitle);
        window.SetPanesPriceOnly();
        painter::DrawChart(window.chartTarget());
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    if (sel.OscOn) {
        if (sel.OscCode == QLatin1String("PARA")) {
            window.SetPanesPriceOnly();
        } else {
            window.SetPanesWithOscillator();
        }
        platform::doEvents();
        painter::chartState().WorkCount = 0;
        painter::DrawChart(window.chartTarget());
        const QString code = st.SavedOscCode;
        if (code == QLatin1String("STO") || code == QLatin1String("FX")) {
            sel.OscCode = code;
        }
        // The parabolic is drawn on the price pane; its dots on the average only by its command.
        if (code == QLatin1String("PARA")) {
            painter::DrawParabolic(window.chartTarget());
        } else if (code != QLatin1String("PARAV")) {
            DrawOscillator(window, code);
        }
    } else {
        sel.OscCode.clear();
        window.SetPanesPriceOnly();
        platform::doEvents();
        painter::DrawChart(window.chartTarget());
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

bool MoveLimitDate(int index)
{
    static const char* const units[] = {"d", "ww", "m"};
    if (index < 0 || index > 5) {
        return false;
    }
    painter::ChartSelection& sel = painter::chartSelection();
    const std::optional<double> date = platform::ParseDate(sel.LimitDateText);
    if (!date) {
        return false;
    }
    double moved = 0;
    try {
        moved = platform::DateAdd(QLatin1String(units[index % 3]), index < 3 ? 1 : -1, *date);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(platform::Day(moved), 2, 10, QLatin1Char('0'))
                             .arg(platform::Month(moved), 2, 10, QLatin1Char('0'))
                             .arg(platform::Year(moved), 4, 10, QLatin1Char('0'));
    sel.LimitDateText = text;
    sel.LimitDateYmd = platform::Trim(frame::DmyToPlainDate(text));
    return true;
}

void SetScrollBar(ChartWindowSide& window, ScrollView& view)
{
    if (painter::chartSelection().ChartType == QLatin1String("P")) {
        return;
    }
    SteppingState& st = steppingState();
    painter::PainterState& ps = painter::painterState();
    const QString dataFile = platform::Trim(data::current().CurDataFile);
    if (platform::Trim(st.ScrollFile) != dataFile || view.maximum() != ps.PriceRecTotal) {
        painter::ChartState& cs = painter::chartState();
        cs.ScrollSync = true;
        const auto failed = [&cs](const QString& message) {
            cs.ScrollSync = false;
            platform::msgBox(message, platform::MsgButtons::OK, ChartScrollTitle);
        };
        // A code that names no file (CurDataFile empty) is a security without prices.
        std::vector<data::PriceDay> records;
        try {
            if (!dataFile.isEmpty()) {
                records = data::readAllPriceDays(frame::folders().ChtDataPath + dataFile);
            }
        } catch (const platform::RuntimeError& error) {
            failed(error.description());
            return;
        }
        ps.PriceRecTotal = qint32(records.size());
        if (records.size() <= 100) {
            failed(TooFewRecordsMessage);
            return;
        }
        std::vector<qint32> dates;
        dates.reserve(records.size());
        try {
            // A date text beyond 32 bits ("1E+10") overflows, as the runtime's conversion did.
            for (const data::PriceDay& r : records) {
                dates.push_back(platform::CLng(r.TradeDate.value()).value());
            }
        } catch (const platform::RuntimeError& error) {
            failed(error.description());
            return;
        }
        st.ScrollDates = std::move(dates);
        view.setValue(ps.PriceRecTotal);
        cs.ScrollSync = false;
        // The chart's own last record, which a date limit may have moved back.
        const qint32 last = std::clamp<qint32>(ps.PriceRecCount, 1, ps.PriceRecTotal);
        const QString slash = frame::YmdToSlashDate(records[std::size_t(last - 1)].TradeDate);
        view.setDateLabel(platform::Format(slash, QStringLiteral("d/m/yy")));
    } else if (st.ScrollPos > view.minimum() && st.ScrollPos < view.maximum()) {
        view.setValue(st.ScrollPos);
    }
    chartsel::selectionState().FinDateSet = true;
    st.ScrollOpening = true;
    view.showModal();
    data::current().ListPos -= 1;
    ShowNextChart(window);
    st.ScrollOpening = false;
}

} // namespace chartwin
