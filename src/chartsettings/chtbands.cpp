/*
 * Builds and runs the percentage bands dialog. build lays out two boxes and the OK and Close
 * buttons, and Form_Load fills the boxes from the current name record. OK checks both numbers,
 * writes them through updateNameRecord, and copies them into the in-memory current record only
 * when that returns Written. Close just unloads.
 */
#include "chartsettings/chtbands.h"

#include "chartsettings/chartredraw.h"
#include "chartsettings/namerecordupdate.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

namespace {

// A stored band counts as set only from 1 to 100, so 0 or an out-of-range value means no band.
bool inBandRange(qint16 value)
{
    return value >= 1 && value <= 100;
}

// The text a band box opens with: the stored band, or 5 when neither band is set, else "0".
QString openingText(qint16 band, qint16 other)
{
    if (inBandRange(band)) {
        return QString::number(band);
    }
    // Example: above 0 and below 15 opens the above box as "0" and the below box as "15"; with
    // both 0, both boxes open as "5".
    return inBandRange(other) ? QStringLiteral("0") : QStringLiteral("5");
}

} // namespace

void ChtBands::build()
{
    setCaption(QStringLiteral("Percentage Bands"));
    move(0, 0, 3600, 2000);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* captions[] = {"% Above", "% Below"};
    QPointer<TextBox>* boxes[] = {&Text1, &Text2};
    for (int i = 0; i < 2; ++i) {
        Label* label = new Label(w, QStringLiteral("Label%1").arg(i + 1));
        label->setText(QString::fromLatin1(captions[i]));
        label->place(300, 255 + i * 450, 1300, 255);
        TextBox* text = new TextBox(w, QStringLiteral("Text%1").arg(i + 1));
        text->place(1700, 210 + i * 450, 1200, 300);
        *boxes[i] = text;
    }
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(300, 1200, 1300, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1900, 1200, 1300, 375);
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Text1->onGotFocus = [this] { Text1->setSelLength(Text1->text().length()); };
}

void ChtBands::Form_Load()
{
    frame::CentreForm(*this);
    const data::NameRecord& rec = data::current().NameRec;
    Text1->setText(openingText(rec.BandAbove, rec.BandBelow));
    Text2->setText(openingText(rec.BandBelow, rec.BandAbove));
}

void ChtBands::Command1_Click()
{
    const double above = Val(Text1->text());
    const double below = Val(Text2->text());
    // The accepted range here is 0 to 100, wider than the 1 to 100 that counts as set on opening,
    // so 0 can be saved to turn a band off.
    if (above < 0 || above > 100 || below < 0 || below > 100) {
        msgBox(QStringLiteral("Values must be between 0 - 100"), MsgButtons::OK,
               QStringLiteral("Bands"));
        return;
    }
    // Both numbers are already within 0 to 100, so they always fit; rounding takes halves to even,
    // so 2.5 is stored as 2 and 3.5 as 4.
    const qint16 newAbove = wholeInt16(above).value_or(0);
    const qint16 newBelow = wholeInt16(below).value_or(0);
    data::CurrentRecords& cur = data::current();
    const qint32 recNo = currentNameRecordNumber();
    data::NameRecord updated;
    try {
        const NameUpdate outcome = updateNameRecord(
            frame::folders().ChtDataPath, recNo, cur.NameRec.Code,
            [&](data::NameRecord& r) {
                r.BandAbove = newAbove;
                r.BandBelow = newBelow;
            },
            updated);
        // Any outcome other than Written shows its message and returns before the in-memory record
        // is touched, so memory and file stay in step.
        if (outcome != NameUpdate::Written) {
            msgBox(nameUpdateMessage(outcome), MsgButtons::OK, QStringLiteral("Bands"));
            return;
        }
    } catch (const RuntimeError& e) {
        msgBox(QStringLiteral("The bands could not be saved.\n") + e.description(), MsgButtons::OK,
               QStringLiteral("Bands"));
        return;
    }
    // The in-memory copy is changed only after a successful write, and RecNo follows the record
    // number that was written.
    cur.RecNo = recNo;
    cur.NameRec.BandAbove = newAbove;
    cur.NameRec.BandBelow = newBelow;
    unload();
}

void ChtBands::Command2_Click()
{
    unload();
}

} // namespace chartsettings
