/*
 * Picks the rule the swing chart is drawn by, and its X. Form_Load reads the rule text and the X
 * from the shared chart selection and checks the matching option. Option1_Click fills the X box
 * when an X rule is picked. OK validates the X, stores the rule and X back in the selection,
 * closes the dialog and asks for a redraw.
 */
#include "chartsettings/swingset.h"

#include "chartsettings/chartredraw.h"
#include "frame/helpers.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

namespace {

// The rule names as stored in the selection's SwingType; Form_Load compares the trimmed stored
// text against these same strings.
const QString Norm = QStringLiteral("NORM");
const QString XDay = QStringLiteral("XDay");
const QString XPoint = QStringLiteral("XPoint");
const QString XPointAuto = QStringLiteral("XPointAuto");

QString pointText(float point)
{
    return Trim(Str(point));
}

} // namespace

void SwingSet::build()
{
    setCaption(QStringLiteral("Swing Chart Settings"));
    move(0, 0, 4600, 2700);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* captions[] = {"Standard - Daily, Weekly, Monthly", "X - DAY        X=",
                              "X- POINT      X=", "X- POINT  Automatic "};
    for (int i = 0; i < 4; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(captions[i]));
        option->place(240, 200 + i * 400, i == 0 || i == 3 ? 4000 : 2200, 300);
        option->onClick = [this] { Option1_Click(); };
    }
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2500, 580, 900, 300);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(2500, 980, 900, 300);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(1700, 1900, 1100, 375);
    Command1->onClick = [this] { Command1_Click(); };
}

void SwingSet::Form_Load()
{
    frame::CentreForm(*this);
    painter::ChartSelection& sel = painter::chartSelection();
    const QString type = Trim(sel.SwingType);
    // Both X boxes start empty, so only the box of the rule in force shows a number.
    Text1->setText(QString());
    Text2->setText(QString());
    if (type == XDay) {
        // SwingPoint is shared by both X rules, and 0 means none has been chosen; X-day then takes
        // 3 and X-point takes 9, written into the selection itself.
        if (sel.SwingPoint == 0) {
            sel.SwingPoint = 3;
        }
        Option1[1]->setValue(true);
        Text1->setText(pointText(sel.SwingPoint));
    } else if (type == XPoint) {
        if (sel.SwingPoint == 0) {
            sel.SwingPoint = 9;
        }
        Option1[2]->setValue(true);
        Text2->setText(pointText(sel.SwingPoint));
    } else if (type == XPointAuto) {
        // Opening the dialog shows the rule in force and changes nothing.
        Option1[3]->setValue(true);
    } else {
        // Any other stored text, NORM included, shows as the standard rule.
        Option1[0]->setValue(true);
    }
}

void SwingSet::Option1_Click()
{
    painter::ChartSelection& sel = painter::chartSelection();
    if (Option1[1]->value()) {
        // A nonzero X carries across rules: an X-day of 5 followed by a switch to X-point shows 5
        // in the X-point box.
        if (sel.SwingPoint == 0) {
            sel.SwingPoint = 3;
        }
        Text1->setText(pointText(sel.SwingPoint));
    } else if (Option1[2]->value()) {
        if (sel.SwingPoint == 0) {
            sel.SwingPoint = 9;
        }
        Text2->setText(pointText(sel.SwingPoint));
    }
}

void SwingSet::Command1_Click()
{
    painter::ChartSelection& sel = painter::chartSelection();
    // The X is checked before anything changes, so a refused X leaves the rule in force.
    if (Option1[1]->value() || Option1[2]->value()) {
        const bool xDay = Option1[1]->value();
        const double x = Val(xDay ? Text1->text() : Text2->text());
        // X must be at least 1, and only X-day has a ceiling of 30, so an X-day of 31 is refused
        // while an X-point of 500 is accepted.
        if (x < 1 || (xDay && x > 30)) {
            msgBox(QStringLiteral("Incorrect values entered"), MsgButtons::OK,
                   QStringLiteral("Swing"));
            return;
        }
        sel.SwingType = xDay ? XDay : XPoint;
        sel.SwingPoint = float(x);
    } else if (Option1[3]->value()) {
        sel.SwingType = XPointAuto;
    } else {
        sel.SwingType = Norm;
    }
    unload();
    redrawChartOnShow();
}

} // namespace chartsettings
