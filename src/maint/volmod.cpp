/*
 * Builds the "Data Modification" window and rescales one column over a range of rows in the data
 * form's grid. Form_Load reads the shared grid range, shows it in Label3 and ticks the item that
 * range.NoteRec points at. Check1_Click keeps at most one item ticked and sets ItemCol.
 * Option1_Click stores FactorIndex. PROCESS reads FactorIndex and ItemCol, walks the rows and
 * rewrites each nonzero cell in place. Form_Load resets both fields each time the window loads.
 */
#include "maint/volmod.h"

#include "dataeditors/dataform.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QStringList>

namespace maint {

using namespace platform;

namespace {

// These arrays run parallel to the Check1 and Option1 indexes. itemNames supplies the upper-case
// word in the Label1 text.
const char* const itemCaptions[] = {"Open", "High", "Low", "Close", "Volume"};
const char* const itemNames[] = {"OPEN", "HIGH", "LOW", "CLOSE", "VOLUME"};
const char* const factorCaptions[] = {"x 10", "x 100", "/ 10", "/ 100"};
// Item i sits in grid column i + FirstItemCol, so Open is column 3 and Volume is 4 + 3 = 7, which
// is VolumeCol.
constexpr int VolumeItem = 4;
constexpr int FirstItemCol = 3;
constexpr int VolumeCol = 7;

// For example, item 1 gives "... multiplies or divides the HIGH of the highlighted record/s ...".
QString infoLine(int item)
{
    return QStringLiteral("This procedure multiplies or divides the ") +
           QString::fromLatin1(itemNames[item]) +
           QStringLiteral(" of the highlighted record/s, by the factor selected. ");
}

} // namespace

VolMod::VolMod() : Form(QStringLiteral("VolMod"), Kind::TopLevel) {}

VolMod& VolMod::instance()
{
    return formInstance<VolMod>();
}

void VolMod::build()
{
    setCaption(QStringLiteral("Data Modification"));
    move(0, 0, 6360, 4680);
    setFixedBorder(true);
    QWidget* w = widget();

    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Record/s selected"));
    Label2->place(240, 120, 2400, 285);
    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("There are no records selected"));
    Label3->place(240, 420, 5880, 285);

    Shape1 = new Frame(w, QStringLiteral("Shape1"));
    Shape1->place(240, 840, 2640, 2280);
    Label4 = new Label(w, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Item to adjust"));
    Label4->place(360, 900, 2400, 285);
    for (int i = 0; i < 5; ++i) {
        CheckBox* box = Check1.add(i, new CheckBox(w));
        box->setText(QString::fromLatin1(itemCaptions[i]));
        box->place(480, 1260 + i * 360, 2200, 300);
    }
    // Volume starts ticked. ItemCol stays 0 until Form_Load or a click sets it.
    Check1[VolumeItem]->setValue(1);

    Shape2 = new Frame(w, QStringLiteral("Shape2"));
    Shape2->place(3120, 840, 3000, 2280);
    Label5 = new Label(w, QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Multiply "));
    Label5->place(3240, 900, 2400, 285);
    Label6 = new Label(w, QStringLiteral("Label6"));
    Label6->setText(QStringLiteral("Divide"));
    Label6->place(3240, 1980, 2400, 285);
    for (int i = 0; i < 4; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(factorCaptions[i]));
        // Options 0 and 1 sit under "Multiply", at tops 1260 and 1620. Options 2 and 3 sit under
        // "Divide", at tops 2340 and 2700.
        option->place(3360, (i < 2 ? 1260 : 2340) + (i % 2) * 360, 2400, 300);
    }
    Option1[0]->setValue(true);

    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("This procedure multiplies or divides the VOLUMES of the "
                                   "highlighted record/s, by the factor selected. "));
    Label1->setWordWrap(true);
    Label1->place(240, 3240, 5880, 600);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("PROCESS"));
    Command1->place(1080, 3960, 1680, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3480, 3960, 1680, 420);

    Check1.on(&CheckBox::onClick, [this](int i) { Check1_Click(i); });
    Option1.on(&OptionButton::onClick, [this](int i) { Option1_Click(i); });
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void VolMod::Form_Load()
{
    frame::CentreForm(*this);
    // FactorIndex 0 matches the "x 10" option that build ticks.
    FactorIndex = 0;
    ItemCol = 0;
    data::DataGridRange& range = data::dataGridRange();
    // A From or To of 0 means no rows are selected. Label3 keeps its "no records" text and ItemCol
    // stays 0, so PROCESS only beeps.
    if (range.GridRowFrom == 0 || range.GridRowTo == 0) {
        return;
    }
    // A To of -1 stands for a single row. It is written back into the shared range so that PROCESS
    // reads the same bounds. For example, From 5 and To -1 become 5 to 5, shown as "Modify record
    // 5".
    if (range.GridRowTo == -1) {
        range.GridRowTo = range.GridRowFrom;
    }
    Label3->setText(range.GridRowFrom == range.GridRowTo
                        ? QStringLiteral("Modify record ") + Str(range.GridRowFrom)
                        : QStringLiteral("Modify records ") + Str(range.GridRowFrom) +
                              QStringLiteral(" to ") + Str(range.GridRowTo));
    Label3->refresh();
    // A NoteRec from 3 to 6 is read as the column of Open to Close, so 5 gives item 2, Low. Any
    // other value, 7 included, falls back to Volume.
    const int item = range.NoteRec >= 3 && range.NoteRec <= 6 ? range.NoteRec - FirstItemCol
                                                                : VolumeItem;
    Check1[item]->setValue(1);
    for (int i = 0; i < 5; ++i) {
        if (i != item) {
            Check1[i]->setValue(0);
        }
    }
    ItemCol = qint16(item + FirstItemCol);
}

void VolMod::Check1_Click(int index)
{
    // Unticking the ticked box leaves no item. ItemCol 0 then makes PROCESS return without
    // touching the grid.
    if (Check1[index]->value() != 1) {
        Label1->setText(QStringLiteral("No data item to Adjust"));
        ItemCol = 0;
    } else {
        // Ticking one box clears the others, so at most one column is ever the target.
        for (int i = 0; i < 5; ++i) {
            if (i != index) {
                Check1[i]->setValue(0);
            }
        }
        Label1->setText(infoLine(index));
        ItemCol = qint16(index + FirstItemCol);
    }
    Label1->refresh();
}

void VolMod::Option1_Click(int index)
{
    FactorIndex = qint16(index);
}

void VolMod::Command1_Click()
{
    const data::DataGridRange& range = data::dataGridRange();
    if (range.GridRowFrom == 0 || range.GridRowTo == 0) {
        beep();
        return;
    }
    SheetGrid* grid = data::DataForm::instance().SS1;
    // No grid or no item returns silently; only an empty range beeps.
    if (!grid || ItemCol == 0) {
        return;
    }
    // FactorIndex 0 means x 10, 1 means x 100, 2 means / 10 and 3 means / 100. For example, 3
    // gives factor 100 with multiply false.
    const int factor = FactorIndex == 0 || FactorIndex == 2 ? 10 : 100;
    const bool multiply = FactorIndex < 2;
    QStringList tooLarge;
    // Both bounds are included. If From is greater than To, the loop does nothing.
    for (int r = range.GridRowFrom; r <= range.GridRowTo; ++r) {
        const QString text = grid->text(r, ItemCol);
        if (ItemCol == VolumeCol) {
            // Volumes are handled as whole 32-bit numbers. Text that does not convert, and a zero
            // volume, are skipped and left as they are.
            const std::optional<Int32> volume = tryCLng(Val(text));
            if (!volume || volume->value() == 0) {
                continue;
            }
            const qint64 v = volume->value();
            // Working in 64 bits lets the range test catch an overflow. For example, 30000000 x
            // 100 = 3000000000, which is above 2147483647, so the row is listed and skipped.
            // Division truncates, so 155 / 10 = 15.
            const qint64 result = multiply ? v * factor : v / factor;
            if (result > std::numeric_limits<qint32>::max() ||
                result < std::numeric_limits<qint32>::min()) {
                tooLarge << QString::number(r);
                continue;
            }
            grid->setText(r, ItemCol, Format(qint32(result), QStringLiteral("######0")));
        } else {
            // Prices are handled in single precision. A cell whose value is 0, including text Val
            // reads as 0, is left unchanged.
            const float p = CSng(Val(text));
            if (p == 0) {
                continue;
            }
            const float result = multiply ? p * float(factor) : p / float(factor);
            // The result is written with at most four decimals, so a small quotient may be
            // rounded.
            grid->setText(r, ItemCol, Format(result, QStringLiteral("####.0###")));
        }
    }
    // The row numbers are joined with ", ", for example "... in record 4, 9".
    if (!tooLarge.isEmpty()) {
        // Such a volume does not fit the price file: those cells keep their value.
        msgBox(QStringLiteral("The volume would be too large, so it is left unchanged in record ") +
                   tooLarge.join(QStringLiteral(", ")),
               MsgButtons::OK, QStringLiteral("Data Modification"));
    }
}

void VolMod::Command2_Click()
{
    unload();
}

} // namespace maint
