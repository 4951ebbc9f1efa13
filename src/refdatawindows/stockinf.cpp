/*
 * Shows one security's detail fields as label and value rows in a list view, with its name and
 * industry class in two labels above, for a code typed into Text1 or handed in by the caller.
 * Form_Load reads the field labels and the saved window and column layout; Form_Activate acts on
 * the shared CallerCode, taking the chart's current code, the details grid's active row, or
 * unloading at once. GetStockDetails finds the record through the letter index file and adds Last
 * Price, PE Ratio and Yield % rows after the fields. Opened from the details window, a label click
 * stores the matching grid column in TransferColumn and closes; Form_QueryUnload saves the layout
 * and Form_Unload may ask the chart to redraw.
 */
#include "refdatawindows/stockinf.h"

#include "data/current.h"
#include "data/lookups.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "painter/details.h"
#include "painter/drawchart.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"
#include "refdata/companydetails.h"
#include "refdata/securitydetails.h"
#include "refdatawindows/fundmnt.h"

#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace refdata {

using namespace platform;

namespace {

// Values of the shared CallerCode: the first makes Form_Activate unload, the second marks a column
// choice made in ListView1_ItemClick.
constexpr qint16 CloseAtActivation = 9898;
constexpr qint16 TransferChosen = 9999;

// chooseMarket sets UKFiles, which picks between the UK file names and the default ones in this
// and the next two helpers.
QString labelFileName(bool uk)
{
    return uk ? QStringLiteral("UKSTKHeader.txt") : QStringLiteral("STKHeader.txt");
}

QString indexFileName(bool uk)
{
    return uk ? QStringLiteral("UKSdix1.inx") : QString(SecurityDetailsIndexName);
}

QString recordFileName(bool uk)
{
    return uk ? QStringLiteral("UKSecurityDetails.Mru") : QString(SecurityDetailsFileName);
}

} // namespace

// Empty until set by other code; Form_Unload calls it only when it is set.
std::function<void()>& chartRedisplayHook()
{
    static std::function<void()> hook;
    return hook;
}

// Reads four numbers separated by spaces, commas or line breaks; a missing or unreadable file,
// fewer than four items, or any item Val reads as 0 rejects the whole layout and the defaults are
// used.
std::optional<std::array<double, 4>> readListLayout(const QString& path)
{
    if (!frame::FileExists(path)) {
        return std::nullopt;
    }
    QString text;
    try {
        TextFile file = TextFile::open(path, TextFile::Input);
        text = file.readAll();
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    const QStringList items =
        text.split(QRegularExpression(QStringLiteral("[ ,\\r\\n]+")), Qt::SkipEmptyParts);
    if (items.size() < 4) {
        return std::nullopt;
    }
    std::array<double, 4> values{};
    for (int i = 0; i < 4; ++i) {
        values[std::size_t(i)] = Val(items[i]);
        if (values[std::size_t(i)] == 0) {
            return std::nullopt;
        }
    }
    return values;
}

// Writes the four numbers each followed by a space and CRLF in code page 1252, the form readLayout
// splits; the value width is rounded by CLng.
QByteArray listLayoutText(float width, float height, int descriptionWidth, double valueWidth)
{
    QString text;
    text += Str(width) + QStringLiteral(" \r\n");
    text += Str(height) + QStringLiteral(" \r\n");
    text += Str(descriptionWidth) + QStringLiteral(" \r\n");
    text += Str(CLng(valueWidth)) + QStringLiteral(" \r\n");
    return toCp1252(text);
}

StockInf::StockInf() : Form(QStringLiteral("StockInf"), Kind::TopLevel) {}

StockInf& StockInf::instance()
{
    return formInstance<StockInf>();
}

void StockInf::build()
{
    setCaption(QString());
    move(0, 0, 3915, 6480);
    QWidget* w = widget();
    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Code"));
    Label1->place(90, 90, 540, 255);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(675, 45, 1185, 285);
    Label2.add(0, new Label(w));
    Label2[0]->place(90, 360, 3750, 195);
    Label2.add(1, new Label(w));
    Label2[1]->place(90, 585, 3750, 195);
    ListView1 = new ListView(w, QStringLiteral("ListView1"));
    ListView1->place(0, 790, 3915, 5690);
    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    ListView1->onItemClick = [this](int item) { ListView1_ItemClick(item); };
}

// The market follows the chart data folder: the ASX stock path gives the default files, the LSX
// path the UK ones, and any other folder returns false with UKFiles left as it was.
bool StockInf::chooseMarket()
{
    frame::Folders& f = frame::folders();
    const QString current = Trim(f.ChtDataPath);
    if (!current.isEmpty() && current == Trim(f.AsxStkPath())) {
        UKFiles = false;
        return true;
    }
    if (!current.isEmpty() && current == Trim(f.LsxStkPath())) {
        UKFiles = true;
        return true;
    }
    return false;
}

void StockInf::Form_Load()
{
    // Cleared on each load so widenToList grows the window at most once per opening.
    widened_ = false;
    if (Form* frameForm = Form::mdiFrame(); frameForm && frameForm->isLoaded()) {
        move(frameForm->left(), frameForm->top());
    }
    const QString folder = frame::folders().DLSystemPath;
    const std::optional<std::array<double, 4>> layout =
        Trim(folder).isEmpty() ? std::nullopt : readListLayout(folder + LayoutFileName);
    if (layout) {
        setWidth(CLng((*layout)[0]).value());
        setHeight(CLng((*layout)[1]).value());
    }
    ListView1->addColumn(QStringLiteral("Description"));
    ListView1->addColumn(QStringLiteral("Value"));
    if (layout) {
        // Saved column widths below 0 are held at 0.
        ListView1->setColumnWidthTwips(1, std::max(0, CLng((*layout)[2]).value()));
        ListView1->setColumnWidthTwips(2, std::max(0, CLng((*layout)[3]).value()));
    } else {
        ListView1->setColumnWidthTwips(1, 1800);
        ListView1->setColumnWidthTwips(2, 1800);
    }

    // A missing folder, an unknown market or a missing label file leaves CallerCode set so the
    // first activation unloads the window.
    if (Trim(folder).isEmpty() || !chooseMarket() ||
        !frame::FileExists(folder + labelFileName(UKFiles))) {
        frame::frameState().CallerCode = CloseAtActivation;
        return;
    }
    try {
        TextFile labels = TextFile::open(folder + labelFileName(UKFiles), TextFile::Input);
        const QString first = labels.eof() ? QString() : labels.lineInput();
        // The first line gives the field count, also kept in the shared details state; with fewer
        // than one field the labels stay unset and Text1 is not cleared.
        const qint16 n = CInt(Val(first)).value();
        detailsState().DetailFieldCount = n;
        if (n < 1) {
            return;
        }
        // Three slots beyond the fields hold Last Price, PE Ratio and Yield %.
        DetailLabels.assign(std::size_t(n + 3), {});
        for (int i = 0; i < n && !labels.eof(); ++i) {
            DetailLabels[std::size_t(i)].first = labels.lineInput();
        }
    } catch (const RuntimeError&) {
        frame::frameState().CallerCode = CloseAtActivation;
        return;
    }
    Text1->clear();
}

void StockInf::Form_Activate()
{
    frame::FrameState& state = frame::frameState();
    switch (state.CallerCode) {
    case StockInfFromChartCode:
        Text1->setText(Trim(data::current().NameRec.Code));
        GetStockDetails();
        break;
    case StockInfFromDetailsCode: {
        Fundmnt& details = Fundmnt::instance();
        if (!details.isLoaded() || !details.SS1) {
            break;
        }
        // The code of the grid's active row; an empty code shows no details.
        const QString code = details.SS1->text(details.SS1->activeRow(), 1);
        Text1->setText(Trim(code));
        if (!code.isEmpty()) {
            GetStockDetails();
        }
        break;
    }
    case CloseAtActivation:
        unload();
        state.CallerCode = 0;
        break;
    default:
        break;
    }
}

void StockInf::GetStockDetails()
{
    // The code is upper-cased and written back, so the user sees what was looked up.
    const QString code = UCase(Trim(Text1->text()));
    Text1->setText(code);
    const QString folder = frame::folders().DLSystemPath;
    if (!chooseMarket() || Trim(folder).isEmpty() ||
        !frame::FileExists(folder + indexFileName(UKFiles))) {
        noData(code);
        return;
    }
    // An empty code only clears the name labels; the list keeps what it showed.
    if (code.isEmpty()) {
        showNameAndClass(code);
        return;
    }
    // A code that could name a file outside the data folder is no security.
    if (!isSafeFileStem(code)) {
        noData(code);
        return;
    }
    // The last close is written into the chart state; a failed read leaves 0, which later blanks
    // PE Ratio and Yield %.
    float& lastClose = painter::chartState().LastClose;
    try {
        lastClose = LastCloseOf(frame::folders().ChtDataPath, code);
    } catch (const RuntimeError&) {
        lastClose = 0;
    }
    ListView1->clearItems();
    const int n = detailsState().DetailFieldCount;
    // n + 3 slots; DetailLabels grows when Form_Load left fewer, e.g. when the label file was not
    // read.
    const int slotCount = std::max(n, 0) + 3;
    if (int(DetailLabels.size()) < slotCount) {
        DetailLabels.resize(std::size_t(slotCount));
    }

    std::optional<qint32> start;
    try {
        // No index entry, or a failed read, shows no data; a start of 0 skips the list but still
        // shows the name and class.
        start = LetterIndexRecord(folder + indexFileName(UKFiles), code);
    } catch (const RuntimeError&) {
        start.reset();
    }
    if (!start) {
        noData(code);
        return;
    }
    if (*start > 0) {
        std::optional<SecurityDetailsRecord> record;
        try {
            record = FindDetailsRecord(folder + recordFileName(UKFiles), *start, code);
        } catch (const RuntimeError&) {
            record.reset();
        }
        if (!record) {
            noData(code);
            return;
        }
        // The fields are split to slotCount entries so every index up to n can be read.
        const QStringList fields = SplitDetailFields(code, record->Details, slotCount);
        Currency earnings;
        for (int i = 1; i <= n; ++i) {
            QString value = fields[i - 1];
            // Earnings come from the EarningsColumn field only when numeric, rounded through the
            // format to at least three decimals; a value of 0 or below is kept as 0.
            if (i == EarningsColumn && IsNumeric(value)) {
                const Currency e = CCur(Format(value, QStringLiteral("0.000#")));
                earnings = e > Currency() ? e : Currency();
            }
            value = DetailDisplayText(i, value, true);
            DetailLabels[std::size_t(i - 1)].second = value;
        }
        DetailLabels[std::size_t(n)] = {QStringLiteral("Last Price"),
                                        Format(lastClose, QStringLiteral("#.00#"))};
        QString pe;
        // With close 12.50 and earnings 0.50 the ratio is 25; earnings of 0 give "n/a", and
        // positive earnings with a close of 0 give a blank.
        if (earnings > Currency()) {
            if (lastClose != 0) {
                pe = Format(double(lastClose) / earnings.toDouble(), QStringLiteral("0.0# "));
            }
        } else {
            pe = QStringLiteral("n/a");
        }
        DetailLabels[std::size_t(n + 1)] = {QStringLiteral("PE Ratio"), pe};
        // The dividend is the already formatted display text of DividendColumn, e.g. 0.60 against
        // a close of 12.00 gives the ratio 0.05 shown through a percent format; a non-numeric
        // dividend or a close of 0 leaves the yield blank.
        const QString dividend =
            n >= DividendColumn ? DetailLabels[DividendColumn - 1].second : QString();
        QString yield;
        if (IsNumeric(dividend) && lastClose != 0) {
            yield = Format(Val(dividend) / double(lastClose), QStringLiteral("#.00# %"));
        }
        DetailLabels[std::size_t(n + 2)] = {QStringLiteral("Yield %"), yield};
        for (int i = 0; i < slotCount; ++i) {
            ListView1->addItem(DetailLabels[std::size_t(i)].first,
                               DetailLabels[std::size_t(i)].second);
        }
        widenToList();
    }
    Text1->selectAll();
    showNameAndClass(code);
}

void StockInf::widenToList()
{
    // Once an opening: the labels and values, set in the Linux font, are wider than the design
    // width left room for, so the window grows (never shrinks, never past the screen) until both
    // columns show without a sideways scroll.
    if (widened_) {
        return;
    }
    widened_ = true;
    // The list needs both column widths, its frame on each side and a vertical scroll bar; e.g. an
    // outer width of 300 px, a list of 280 px and 350 px needed grows the window to 370 px, capped
    // at the screen width.
    const int columns = ListView1->columnWidth(0) + ListView1->columnWidth(1);
    const int needed =
        columns + 2 * ListView1->frameWidth() + ListView1->verticalScrollBar()->sizeHint().width();
    const int outerPx = width() / twipsPerPixelX();
    const int grown = std::min(outerPx + needed - ListView1->width(), screenArea().width());
    if (grown > outerPx) {
        setWidth(grown * twipsPerPixelX());
    }
}

void StockInf::noData(const QString& code)
{
    // Adds a line without clearing the list, and clears the name and class labels.
    ListView1->addItem(QStringLiteral("NO DATA FOR ") + code);
    Label2[0]->setText(QString());
    Label2[1]->setText(QString());
    Label2[0]->refresh();
    Label2[1]->refresh();
    Text1->selectAll();
}

void StockInf::showNameAndClass(const QString& code)
{
    QString name;
    QString industryClass;
    // The chart window takes the name record buffer as the security on show: the look-up must
    // leave it as it found it.
    data::CurrentRecords& current = data::current();
    const data::NameRecord kept = current.NameRec;
    try {
        data::GetNameAndClass(code, name, industryClass);
    } catch (const RuntimeError&) {
        name.clear();
        industryClass.clear();
    }
    // Restored after the catch, so the buffer is put back whether or not the look-up threw.
    current.NameRec = kept;
    Label2[0]->setText(Trim(name));
    // The class is shown as three digits followed by its name.
    Label2[1]->setText(Format(industryClass, QStringLiteral("000")) + QStringLiteral("    ") +
                       painter::GetIndClassName(industryClass));
    Label2[0]->refresh();
    Label2[1]->refresh();
}

void StockInf::Form_Resize()
{
    if (!ListView1 || !Label2[1]) {
        return;
    }
    // The list sits 10 units below the second label and takes the rest of the client area.
    const double top = Label2[1]->unitsTop() + Label2[1]->unitsHeight() + 10;
    ListView1->place(0, top, std::max(0.0, scaleWidth()), std::max(0.0, scaleHeight() - top));
}

void StockInf::Text1_KeyPress(int& keyAscii)
{
    // Enter, key 13, starts the look-up.
    if (keyAscii == 13) {
        GetStockDetails();
    }
}

void StockInf::ListView1_ItemClick(int item)
{
    frame::FrameState& state = frame::frameState();
    // Clicks only choose a column when opened from the details window; Yield % and Last Price
    // never match a column, other labels match a grid heading by trimmed text, and no match leaves
    // 0.
    if (state.CallerCode != StockInfFromDetailsCode) {
        return;
    }
    qint32& column = detailsState().TransferColumn;
    column = 0;
    const QString label = Trim(ListView1->itemText(item));
    if (label == QLatin1String("Yield %") || label == QLatin1String("Last Price")) {
        return;
    }
    Fundmnt& details = Fundmnt::instance();
    if (!details.isLoaded() || !details.SS1) {
        return;
    }
    for (int col = 1; col <= details.SS1->maxCol(); ++col) {
        if (Trim(details.SS1->headingText(col)) == label) {
            column = col;
            break;
        }
    }
    if (column == 0) {
        return;
    }
    if (msgBox(QStringLiteral("Transfer data in ") + label +
                   QStringLiteral(" column to the Other Details column of the Name File"),
               MsgButtons::YesNo, QStringLiteral("Copy to Name file")) == MsgAnswer::No) {
        // Answering No leaves 0, but the window still closes as a choice.
        column = 0;
    }
    // This code matches neither case Form_Unload redraws for; mnUpName reads TransferColumn once
    // showModal returns.
    state.CallerCode = TransferChosen;
    unload();
}

void StockInf::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    const QString folder = frame::folders().DLSystemPath;
    // Nothing is saved without a download folder or a list view.
    if (Trim(folder).isEmpty() || !ListView1) {
        return;
    }
    try {
        writeFileAtomically(folder + LayoutFileName,
                            listLayoutText(float(width()), float(height()),
                                           ListView1->columnWidthTwips(1),
                                           double(ListView1->columnWidthTwips(2))));
    } catch (const RuntimeError&) {
        // The layout is a convenience: a folder that cannot take it keeps the old one.
    }
}

void StockInf::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    frame::FrameState& state = frame::frameState();
    // The chart is redrawn only when the window came from the chart or closed itself at
    // activation; CallerCode is always cleared.
    const bool redraw =
        state.CallerCode == StockInfFromChartCode || state.CallerCode == CloseAtActivation;
    state.CallerCode = 0;
    if (redraw && chartRedisplayHook()) {
        chartRedisplayHook()();
    }
}

} // namespace refdata
