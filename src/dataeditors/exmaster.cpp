/*
 * Fills in name file rows from the master list. The user ticks the fields that may change only
 * when empty, then Update walks every row of the name file window. For each coded row that still
 * needs values, it looks up the code in the master list, starting at the index position for the
 * code's first letter, and writes back changed cells. The master list tables are built at each
 * Update and released when the window unloads. Both a finished run and an error refresh the name
 * grid and close the window.
 */
#include "dataeditors/exmaster.h"

#include "data/masterlist.h"
#include "data/namerows.h"
#include "dataeditors/nameform.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

#include <algorithm>

namespace data {

using namespace platform;

namespace {

// Caption i labels tick box i, and the same order sets the letters of ProtectMask.
const char* const tickCaptions[] = {"Type", "Category", "Industry Classification", "Name",
                                    "Other Details"};

} // namespace

ExMaster::ExMaster() : Form(QStringLiteral("ExMaster"), Kind::TopLevel) {}

ExMaster& ExMaster::instance()
{
    return formInstance<ExMaster>();
}

void ExMaster::build()
{
    setCaption(QStringLiteral("Update Name File from MERU Master List"));
    move(0, 0, 6600, 4920);
    setFixedBorder(true);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->place(240, 180, 6000, 285);
    for (int i = 0; i < 5; ++i) {
        CheckBox* box = Check1.add(i, new CheckBox(w));
        box->setText(QString::fromLatin1(tickCaptions[i]));
        box->place(480, 600 + i * 360, 3600, 300);
    }
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->place(240, 2520, 6000, 900);
    Label2->setWordWrap(true);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(240, 3540, 6000, 240);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Update"));
    Command1->place(480, 4020, 1560, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(2520, 4020, 1560, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Help"));
    Command3->place(4560, 4020, 1560, 420);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ExMaster::Form_Load()
{
    move(0, 0);
    Label1->setText(QStringLiteral("Tick the items that you DO NOT want changed unless empty"));
    Label2->setText(QStringLiteral("A current master list can be downloaded from the client "
                                   "pages of the MERU web site; put MeruName.Mas and "
                                   "MeruName.idx in the program folder."));
}

void ExMaster::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Unloading follows every Update, whether it finished, failed or found no list, so the tables
    // built there are always released.
    ReleaseMasterListTables();
}

void ExMaster::Command2_Click()
{
    unload();
}

void ExMaster::Command3_Click()
{
    sendKeys(QStringLiteral("{F1}"));
}

void ExMaster::Command1_Click()
{
    try {
        updateRows();
    } catch (const RuntimeError&) {
        // Rows updated before the error keep their new values.
        if (ProgressBar1) {
            ProgressBar1->setVisible(false);
        }
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("There is a problem with the Master list"), MsgButtons::OK,
               QStringLiteral("Master List"));
        // The grid is redrawn so it shows the rows written before the failure.
        NameForm::instance().refreshGrid();
        unload();
    }
}

void ExMaster::updateRows()
{
    const QString system = frame::folders().SystemPath;
    // The tables are built before the index is read and before any lookup uses them.
    BuildMasterListTables();
    const std::array<qint16, 26> starts = readMasterIndex(system + MasterIndexFileName);

    // A ticked box reads 1. Ticking Type and Name gives the mask "10010", one letter per caption
    // in caption order.
    KeepType = Check1[0]->value() == 1;
    KeepCategory = Check1[1]->value() == 1;
    KeepClass = Check1[2]->value() == 1;
    KeepName = Check1[3]->value() == 1;
    KeepOther = Check1[4]->value() == 1;
    ProtectMask.clear();
    for (bool keep : {KeepType, KeepCategory, KeepClass, KeepName, KeepOther}) {
        ProtectMask += keep ? QLatin1Char('1') : QLatin1Char('0');
    }

    setScreenMousePointer(PointerHourglass);
    if (!frame::FileExists(system + MasterListFileName)) {
        msgBox(QStringLiteral("There is no master list (MeruName.Mas) in ") + system +
                   QStringLiteral("folder ") +
                   QStringLiteral("Either download a current file from the MERU web page or "
                                  "ring MERU "),
               MsgButtons::OK, QStringLiteral("MERU Master List"));
        setScreenMousePointer(PointerDefault);
        unload();
        return;
    }

    NameForm& names = NameForm::instance();
    const int count = names.rowCount();
    ProgressBar1->setMin(1);
    // A maximum of at least 2 keeps it above the minimum of 1 even for zero or one row. With zero
    // rows the loop does not run at all.
    ProgressBar1->setMax(std::max(2, count));
    ProgressBar1->setVisible(true);
    for (int r = 1; r <= count; ++r) {
        // Clamped so the value stays within the bar's range.
        ProgressBar1->setValue(std::clamp(r, ProgressBar1->min(), ProgressBar1->max()));
        NameCells cells = names.rowCells(r);
        QString code = UCase(cells[NameColCode]);
        // Empty codes are skipped. So are rows that needsMasterLookup, given the mask, finds
        // nothing to fill.
        if (Trim(code).isEmpty() || !needsMasterLookup(cells, ProtectMask)) {
            continue;
        }
        // A code "bhp" becomes 'B' and starts at starts[1]. A code beginning with a digit or other
        // non-letter searches from position 1.
        const QChar first = UCase(Trim(code)).at(0);
        qint16 start = 1;
        if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
            start = starts[std::size_t(first.unicode() - 'A')];
        }
        // An index entry of 0 means the master list has no codes under that letter, so no lookup
        // is made.
        if (start == 0) {
            continue;
        }
        MasterValues master;
        FindMasterListCode(code, master.type, master.category, master.industryClass, master.name,
                           master.other, start);
        // The row is written back only when applyMasterValues reports a change under the mask.
        if (applyMasterValues(cells, master, ProtectMask)) {
            names.setRowCells(r, cells);
        }
    }
    ProgressBar1->setVisible(false);
    // The grid is redrawn once, after all rows are written.
    names.refreshGrid();
    unload();
    setScreenMousePointer(PointerDefault);
}

} // namespace data
