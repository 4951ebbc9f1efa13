/*
 * Reads, shows and stores the chart finish date. Form_Load fills the box from
 * painter::chartSelection().FinDateText, using today's date when that is blank, shown as d/m/yy.
 * OK parses the box with readDayFirstDate, stores the d/m/yy text and a yyyyMMdd form, and copies
 * the text into the selection window's box. Close, or closing the window any other way, clears the
 * yyyyMMdd date, turns the finish date off and shows "LATEST". The flag accepted_ links these: OK
 * and Close set it, so Form_QueryUnload does not undo their result.
 */
#include "chartsettings/findate.h"

#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "frame/helpers.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QRegularExpression>

namespace chartsettings {

using namespace platform;

namespace {

// Day and month are written without leading zeros and the year as two digits. For example 9 April
// 1995 gives "9/4/95", and a 2005 date ends in "05".
QString shortText(const QDate& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

// Only touches the selection window's box when that window is loaded and has the box.
void setSelectionBox(const QString& text)
{
    chartsel::ChtSel& selection = chartsel::ChtSel::instance();
    if (selection.isLoaded() && selection.Text6) {
        selection.Text6->setText(text);
    }
}

} // namespace

std::optional<QDate> readDayFirstDate(const QString& text)
{
    // The pattern is static, so it is built once. Parts may be separated by "/", "." or "-", and
    // blanks are allowed around the whole text.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // The pivot is 30: "29" gives 2029, "30" gives 1930 and "95" gives 1995. A four-digit year
        // stays as typed.
        year += year < 30 ? 2000 : 1900;
    }
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // QDate rejects days that don't exist, so "31/4/95" returns none rather than rolling over into
    // May.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void FinDate::build()
{
    setCaption(QStringLiteral("Chart Finish Date"));
    move(0, 0, 3700, 1900);
    setFixedBorder(true);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Enter Finish Date"));
    Label1->place(240, 150, 1700, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(1950, 100, 1400, 300);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(300, 800, 1300, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1950, 800, 1300, 375);
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    // Enter (key 13) acts as OK. The key is set to 0 through the reference so it counts as
    // handled.
    Text1->onKeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            Command1_Click();
        }
    };
}

void FinDate::Form_Load()
{
    frame::CentreForm(*this);
    // Cleared on each load, so any close that doesn't go through OK or Close is handled as Close.
    accepted_ = false;
    QString& text = painter::chartSelection().FinDateText;
    if (Trim(text).isEmpty()) {
        text = shortText(QDate::currentDate());
    }
    const std::optional<QDate> date = readDayFirstDate(text);
    // A stored text that parses is shown as d/m/yy, so "09/04/1995" becomes "9/4/95". One that
    // doesn't parse is shown unchanged.
    Text1->setText(date ? shortText(*date) : text);
    Text1->setSelStart(0);
    Text1->setSelLength(Trim(Text1->text()).length());
}

void FinDate::Command1_Click()
{
    // An empty box leaves the dialog open with nothing changed.
    if (Trim(Text1->text()).isEmpty()) {
        return;
    }
    const std::optional<QDate> date = readDayFirstDate(Text1->text());
    if (!date) {
        msgBox(QStringLiteral("Date must be entered as d/m/yy eg. 9/4/95 or 29/9/95"),
               MsgButtons::OK, QStringLiteral("Date"));
        return;
    }
    painter::ChartSelection& sel = painter::chartSelection();
    sel.FinDateText = shortText(*date);
    Text1->setText(sel.FinDateText);
    setSelectionBox(Trim(sel.FinDateText));
    // This is the yyyyMMdd form of the date; for example 29/9/95 gives "19950929".
    sel.FinDateYmd = date->toString(QStringLiteral("yyyyMMdd"));
    accepted_ = true;
    unload();
}

void FinDate::Command2_Click()
{
    // Clears the finish date in all three places it is kept: the yyyyMMdd text, the run state flag
    // and the selection state flag.
    painter::chartSelection().FinDateYmd.clear();
    frame::runState().FinDateOn = false;
    setSelectionBox(QStringLiteral("LATEST"));
    chartsel::selectionState().FinDateSet = false;
    accepted_ = true;
    unload();
}

void FinDate::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // Closing the window any other way counts as Close, so no stale date stays in force while
    // the selection window shows "LATEST".
    if (!accepted_) {
        // Set first, so this clearing runs at most once per load.
        accepted_ = true;
        painter::chartSelection().FinDateYmd.clear();
        frame::runState().FinDateOn = false;
        setSelectionBox(QStringLiteral("LATEST"));
        chartsel::selectionState().FinDateSet = false;
    }
}

} // namespace chartsettings
