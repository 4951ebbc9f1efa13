// The chart scroll dialog "Scroll Forwards / Backwards": a scroll bar over the dates of the
// chart's price records and the date under its thumb; OK makes that date the chart's finish
// date, or removes the finish date at the last record. The chart window fills it and draws the
// chart again once it is hidden (SetScrollBar).
#pragma once

#include "chartwin/stepping.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace chartwin {

// The date label's text of a yyyymmdd number: "d/m/yy".
QString scrollDateText(qint32 ymd);

class MeruScroll : public platform::Form, public ScrollView
{
public:
    MeruScroll() : Form(QStringLiteral("MeruScroll"), Kind::TopLevel) {}
    static MeruScroll& instance() { return platform::formInstance<MeruScroll>(); }

    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::HScrollBar> HScroll1;
    QPointer<platform::Label> Label2; // "Stop chart at "
    QPointer<platform::Label> Label1; // the date under the thumb

    // The range the painter gives for the chart on show, its value the last record.
    void setRange(qint32 min, qint32 max, qint32 value);

    // ScrollView.
    qint32 minimum() const override;
    qint32 maximum() const override;
    void setValue(qint32 value) override;
    void setDateLabel(const QString& text) override;
    void showModal() override { Form::showModal(); }

protected:
    void build() override;
    void Form_Load() override;

private:
    void HScroll1_Change();
    void HScroll1_Scroll();
    void Command1_Click();
    void showDateAt(qint32 position);
};

} // namespace chartwin
