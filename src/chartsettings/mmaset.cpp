/*
 * The MMA period dialog shows twelve boxes, six per group, bound to frame::oscParams().MMASet.
 * Form_Load fills the boxes from that table, and a box that loses focus without a valid period
 * drops back to "0". Save copies each valid box into the table and writes all twelve texts,
 * comma-joined, as the setting. Close only closes and redraws. Default refills the boxes, but
 * nothing is stored until Save.
 */
#include "chartsettings/mmaset.h"

#include "chartsettings/chartredraw.h"
#include "frame/chartsettings.h"
#include "frame/globals.h"
#include "platform/ui/forms.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

bool isMMAPeriodText(const QString& text)
{
    // The comma is tested first because it is the list separator. For example "12" passes, while
    // "1,2" and "700" fail.
    if (text.contains(QLatin1Char(',')) || !IsNumeric(text)) {
        return false;
    }
    const double value = Val(text);
    return value >= 0 && value <= 600;
}

void MMASet::build()
{
    setCaption(QStringLiteral("MMA Settings"));
    move(0, 0, 4000, 3450);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* headings[] = {"Short Group", "Long Group"};
    // Box i is group * 6 + row, so the short group holds 0-5 and the long group 6-11, in the same
    // order as DefaultMMAPeriods.
    for (int group = 0; group < 2; ++group) {
        Label* heading = new Label(w, QStringLiteral("Label%1").arg(group + 1));
        heading->setText(QString::fromLatin1(headings[group]));
        heading->place(300 + group * 1900, 120, 1600, 255);
        for (int row = 0; row < 6; ++row) {
            const int i = group * 6 + row;
            Label* label = new Label(w, QStringLiteral("LabelAve%1").arg(i));
            label->setText(QStringLiteral("Ave %1").arg(row + 1));
            label->place(300 + group * 1900, 480 + row * 360, 700, 255);
            TextBox* box = Text1.add(i, new TextBox(w));
            box->place(1000 + group * 1900, 440 + row * 360, 700, 300);
            // Each box's handlers capture that box, so they act on it alone.
            box->onGotFocus = [box] { box->selectAll(); };
            box->onLostFocus = [box] {
                if (!isMMAPeriodText(box->text())) {
                    box->setText(QStringLiteral("0"));
                }
            };
        }
    }
    const char* captions[] = {"Save", "Close", "Default"};
    QPointer<CommandButton>* buttons[] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        CommandButton* b = new CommandButton(w, QStringLiteral("Command%1").arg(i + 1));
        b->setText(QString::fromLatin1(captions[i]));
        b->place(200 + i * 1250, 2750, 1100, 375);
        *buttons[i] = b;
    }
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void MMASet::Form_Load()
{
    // Centred across the width but set a little above the middle, using 95% of the screen height.
    move(int(screenWidth() / 2 - width() / 2), int(screenHeight() * 0.95 / 2 - height() / 2));
    const auto& periods = frame::oscParams().MMASet;
    for (int i = 0; i < frame::MMASetSize; ++i) {
        // The sign position of the runtime's number text: a blank before a positive period.
        Text1[i]->setText(Str(periods[std::size_t(i)]));
    }
}

void MMASet::SaveMMA()
{
    auto& periods = frame::oscParams().MMASet;
    QStringList texts;
    for (int i = 0; i < frame::MMASetSize; ++i) {
        const QString text = Text1[i]->text();
        if (isMMAPeriodText(text)) {
            // A table entry changes only when wholeInt16 yields a value. The box text is still
            // written below either way.
            if (const std::optional<qint16> value = wholeInt16(Val(text))) {
                periods[std::size_t(i)] = *value;
            }
        }
        // A comma would split the stored list and move every later period along.
        texts.append(QString(text).remove(QLatin1Char(',')));
    }
    // Trim clears blanks only at the two ends of the joined list, so blanks inside a box's text
    // stay in the stored value.
    QString joined = texts.join(QLatin1Char(','));
    frame::writeMMASet({Trim(joined)});
}

void MMASet::Command1_Click()
{
    SaveMMA();
    unload();
    redrawChartOnShow();
}

void MMASet::Command2_Click()
{
    // Closes without saving: the period table is unchanged and edits in the boxes are dropped.
    unload();
    redrawChartOnShow();
}

void MMASet::Command3_Click()
{
    for (int i = 0; i < frame::MMASetSize; ++i) {
        // Fills the boxes with the defaults only; Save still has to be pressed to store them.
        Text1[i]->setText(QString::number(DefaultMMAPeriods[std::size_t(i)]));
    }
}

} // namespace chartsettings
