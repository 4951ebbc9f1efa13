// The chart finish date dialog: the date at which charts end instead of at the latest record.
// Opened by the chart selection window from its finish date box, which shows the result.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QDate>
#include <QPointer>

#include <optional>

namespace chartsettings {

// A date typed day first: d/m/yy, dd/mm/yy, d/m/yyyy or dd/mm/yyyy ("/", "-" or "." between
// the parts). A two-digit year below 30 lies in the 2000s, else in the 1900s.
std::optional<QDate> readDayFirstDate(const QString& text);

class FinDate : public platform::Form
{
public:
    FinDate() : Form(QStringLiteral("FinDate"), Kind::TopLevel) {}
    static FinDate& instance() { return platform::formInstance<FinDate>(); }

    QPointer<platform::Label> Label1;
    QPointer<platform::TextBox> Text1;
    QPointer<platform::CommandButton> Command1; // "OK"
    QPointer<platform::CommandButton> Command2; // "Close"

    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    bool accepted_ = false; // OK or Close already settled the date
};

} // namespace chartsettings
