/*
 * A modal dialog that picks a chart finish date from the dates of the chart's price records. Thumb
 * position p stands for steppingState().ScrollDates[p - 1], so the bar starts at 1; scrolling and
 * value changes show that date as d/m/yy, except that changes are ignored while the painter's
 * ScrollSync is on. setRange and setValue, reached by the chart window through ScrollView, load
 * the form first and clamp to the bar's 16-bit range. OK writes the chosen date into the chart
 * selection and stepping state, or removes the finish date at the last position, then hides the
 * dialog.
 */
#include "chartwin/meruscroll.h"

#include "chartsel/chtsel.h"
#include "data/current.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/values.h"

namespace chartwin {

using namespace platform;

QString scrollDateText(qint32 ymd)
{
    return Format(frame::YmdToSlashDate(QString::number(ymd)), QStringLiteral("d/m/yy"));
}

void MeruScroll::build()
{
    setCaption(QStringLiteral("Scroll Forwards / Backwards"));
    move(0, 0, 6600, 1500);
    window()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(5400, 480, 900, 420);
    Command1->setDefault(true);
    HScroll1 = new HScrollBar(widget(), QStringLiteral("HScroll1"));
    HScroll1->place(240, 120, 6000, 255);
    HScroll1->setMin(1);
    Label2 = new Label(widget(), QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Stop chart at "));
    Label2->place(240, 560, 1500, 285);
    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->place(1800, 560, 1800, 285);
    setFixedBorder(true);

    HScroll1->onChange = [this] { HScroll1_Change(); };
    HScroll1->onScroll = [this] { HScroll1_Scroll(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void MeruScroll::Form_Load()
{
    frame::CentreForm(*this);
}

void MeruScroll::setRange(qint32 min, qint32 max, qint32 value)
{
    load();
    // The painter's records are 32-bit; the bar holds what 16 bits can.
    HScroll1->setMin(int(std::clamp<qint32>(min, -32768, 32767)));
    HScroll1->setMax(int(std::clamp<qint32>(max, -32768, 32767)));
    HScroll1->setValue(int(std::clamp<qint32>(value, HScroll1->min(), HScroll1->max())));
}

qint32 MeruScroll::minimum() const
{
    // Before the bar exists the range reads as 1 to 0, which holds no position.
    return HScroll1 ? HScroll1->min() : 1;
}

qint32 MeruScroll::maximum() const
{
    return HScroll1 ? HScroll1->max() : 0;
}

void MeruScroll::setValue(qint32 value)
{
    const_cast<MeruScroll*>(this)->load();
    // A value above the maximum widens the range to it, up to 32767: for max 500 and value 620
    // both become 620. A value below the minimum is raised to it.
    if (value > HScroll1->max()) {
        HScroll1->setMax(int(std::min<qint32>(value, 32767)));
    }
    HScroll1->setValue(int(std::clamp<qint32>(value, HScroll1->min(), HScroll1->max())));
}

void MeruScroll::setDateLabel(const QString& text)
{
    load();
    Label1->setText(text);
}

void MeruScroll::showDateAt(qint32 position)
{
    const std::vector<qint32>& dates = steppingState().ScrollDates;
    // Positions outside 1..ScrollDates size leave the label as it was; repaint shows the new text
    // at once while the thumb is dragged.
    if (position >= 1 && std::size_t(position) <= dates.size()) {
        Label1->setText(scrollDateText(dates[std::size_t(position - 1)]));
        Label1->repaint();
    }
}

void MeruScroll::HScroll1_Change()
{
    if (!painter::chartState().ScrollSync) {
        showDateAt(HScroll1->value());
    }
}

void MeruScroll::HScroll1_Scroll()
{
    showDateAt(HScroll1->value());
}

void MeruScroll::Command1_Click()
{
    SteppingState& st = steppingState();
    // With ScrollSync on or no dates, OK only hides the dialog.
    if (!painter::chartState().ScrollSync && !st.ScrollDates.empty()) {
        const qint32 pos = std::clamp<qint32>(HScroll1->value(), 1, qint32(st.ScrollDates.size()));
        const QString d = QString::number(st.ScrollDates[std::size_t(pos - 1)]);
        painter::ChartSelection& sel = painter::chartSelection();
        chartsel::ChtSel& chtsel = chartsel::ChtSel::instance();
        // The last position is the latest record: the finish date is switched off and the saved
        // scroll file and position are reset.
        if (pos == qint32(st.ScrollDates.size())) {
            frame::runState().FinDateOn = false;
            if (chtsel.isLoaded()) {
                chtsel.Text6->setText(QStringLiteral("LATEST"));
            }
            st.ScrollFile.clear();
            st.ScrollPos = 1;
            chartsel::selectionState().FinDateSet = false;
        } else {
            const QString shown = scrollDateText(st.ScrollDates[std::size_t(pos - 1)]);
            Label1->setText(shown);
            Label1->repaint();
            frame::runState().FinDateOn = true;
            const QString slash = frame::YmdToSlashDate(d);
            sel.FinDateText = slash;
            sel.LimitDateText = slash;
            sel.FinDateYmd = d;
            sel.LimitDateYmd = d;
            if (chtsel.isLoaded()) {
                chtsel.Text6->setText(shown);
            }
            // The data file and position are kept with the finish date; the position is capped at
            // 32767 to fit 16 bits.
            st.ScrollFile = Trim(data::current().CurDataFile);
            st.ScrollPos = qint16(std::min<qint32>(pos, 32767));
        }
    }
    hide();
}

} // namespace chartwin
