/*
 * Shows and changes the manual price scale kept in the name record of the security on show.
 * priceRangeOf scans a price file for the high and low the dialog shows beside the three fields.
 * Form_Load fills the fields from the current name record and the range from its price file. OK
 * writes the three values back through updateNameRecord, which rereads and checks the record. Only
 * a successful write copies the result into the current records and closes the dialog; Close just
 * unloads it.
 */
#include "chartsettings/scales.h"

#include "chartsettings/namerecordupdate.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "platform/recordfile.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace chartsettings {

using namespace platform;

PriceRange priceRangeOf(const QString& priceFile, qint16 recordType)
{
    PriceRange range;
    // Read only: looking at the range must never leave an empty price file behind.
    for (const data::PriceRecord& r : data::readAllRecords<data::PriceRecord>(priceFile)) {
        // On record type 3 both the high and the low become the close; otherwise a 0 high or low
        // is replaced by the close.
        const float high = r.High == 0 || recordType == 3 ? r.Close : r.High;
        const float low = r.Low == 0 || recordType == 3 ? r.Close : r.Low;
        if (high > range.high) {
            range.high = high;
        }
        // A low that is still 0 after that, such as a 0 low with a 0 close, is skipped, so it
        // never pulls the low down to zero.
        if (low != 0 && low < range.low) {
            range.low = low;
        }
    }
    return range;
}

void Scales::build()
{
    setCaption(QStringLiteral("Change Scales"));
    move(0, 0, 4200, 2900);
    setFixedBorder(true);
    QWidget* w = widget();
    const char* captions[] = {"Chart Base", "Chart Ceiling", "P/F Increment"};
    // These point at the members, so the loop can store each new box in its own field.
    QPointer<TextBox>* boxes[] = {&Text1, &Text2, &Text3};
    for (int i = 0; i < 3; ++i) {
        Label* label = new Label(w, QStringLiteral("Label%1").arg(i + 1));
        label->setText(QString::fromLatin1(captions[i]));
        label->place(240, 195 + i * 400, 1500, 255);
        TextBox* text = new TextBox(w, QStringLiteral("Text%1").arg(i + 1));
        text->place(1800, 150 + i * 400, 1400, 300);
        *boxes[i] = text;
    }
    Label* label7 = new Label(w, QStringLiteral("Label7"));
    label7->setText(QStringLiteral("Actual high and low data on file"));
    label7->place(240, 1400, 3700, 255);
    Label5 = new Label(w, QStringLiteral("Label5"));
    Label5->place(240, 1680, 3700, 255);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(600, 2100, 1200, 375);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(2200, 2100, 1200, 375);
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void Scales::Form_Load()
{
    const data::CurrentRecords& cur = data::current();
    setCaption(QStringLiteral("Change Scales for ") + Trim(cur.NameRec.Code));
    Text1->setText(Str(cur.NameRec.ChartBase));
    Text2->setText(Str(cur.NameRec.ChartTop));
    Text3->setText(Str(cur.NameRec.PFIncrement));
    // Left at its seeds (-100000 and 100000) when no price file is named, the file is unreadable
    // or it holds no records.
    PriceRange range;
    if (const std::optional<QString> file =
            data::priceFileName(frame::folders().ChtDataPath, cur.NameRec.Code)) {
        try {
            range = priceRangeOf(*file, cur.NameRec.RecordType);
        } catch (const RuntimeError&) {
            // An unreadable file shows the seeds, as an empty one does.
        }
    }
    Label5->setText(QStringLiteral("HIGH ") + Str(range.high) + QStringLiteral("    LOW ") +
                    Str(range.low));
}

void Scales::Command1_Click()
{
    // This is taken before the write; with the whole name file in force it may also change ListPos
    // from 0 to 1.
    const qint32 recNo = currentNameRecordNumber();
    data::CurrentRecords& cur = data::current();
    const float top = float(Val(Text2->text()));
    const float base = float(Val(Text1->text()));
    const float increment = float(Val(Text3->text()));
    data::NameRecord updated;
    try {
        const NameUpdate outcome = updateNameRecord(
            frame::folders().ChtDataPath, recNo, cur.NameRec.Code,
            [&](data::NameRecord& r) {
                r.ChartTop = top;
                r.ChartBase = base;
                r.PFIncrement = increment;
                // Every save also sets Reserved to 0.05.
                r.Reserved = 0.05f;
            },
            updated);
        // For NoRecord or CodeChanged the dialog stays open and the current records are untouched.
        if (outcome != NameUpdate::Written) {
            msgBox(nameUpdateMessage(outcome), MsgButtons::OK, QStringLiteral("Change Scales"));
            return;
        }
    } catch (const RuntimeError& e) {
        // A file error likewise keeps the dialog open and changes nothing in memory.
        msgBox(QStringLiteral("The scales could not be saved.\n") + e.description(), MsgButtons::OK,
               QStringLiteral("Change Scales"));
        return;
    }
    // Memory is updated only after the file was written, so the current record matches what is on
    // file.
    cur.RecNo = recNo;
    cur.NameRec = updated;
    unload();
}

void Scales::Command2_Click()
{
    unload();
}

} // namespace chartsettings
