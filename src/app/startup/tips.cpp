/*
 * Builds and runs the tips window. build lays out a panel holding a heading and the tip text, the
 * OK and Next Tip buttons and a check box, and wires their clicks. Form_Load resets the tip list
 * and position, ticks the box and reads the tips file from the system folder. LoadTips fills tips_
 * and shows the first tip through ShowNextTip, which advances the 1-based currentTip_ and wraps
 * it, while DisplayCurrentTip puts that tip in lblTipText. When the file is missing or unreadable
 * the label explains how to create it instead.
 */
#include "app/startup/tips.h"

#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace frame {

namespace {

// Looked up in the system folder on each load, and also named in the missing-file message.
const QString tipsFileName = QStringLiteral("TipsCHT.txt");

} // namespace

frmTip::frmTip() : Form(QStringLiteral("frmTip"), Kind::TopLevel) {}

frmTip& frmTip::instance()
{
    return platform::formInstance<frmTip>();
}

void frmTip::build()
{
    setCaption(QStringLiteral("Handy Tips"));
    move(0, 0, 6300, 3600);
    setFixedBorder(true);

    Picture1 = new QFrame(widget());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    // setGeometry takes pixels, so the panel and the labels inside it have their measures
    // converted with pixelsX and pixelsY, while place below takes the unconverted measures.
    Picture1->setGeometry(pixelsX(120), pixelsY(120), pixelsX(4500), pixelsY(2700));
    Label1 = new platform::Label(Picture1, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Did you know..."));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(pixelsX(120), pixelsY(120), pixelsX(4200), pixelsY(360));

    lblTipText = new platform::Label(Picture1, QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setGeometry(pixelsX(120), pixelsY(600), pixelsX(4200), pixelsY(1980));

    cmdOK = new platform::CommandButton(widget(), QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdOK->place(4800, 120, 1320, 375);
    cmdNextTip = new platform::CommandButton(widget(), QStringLiteral("cmdNextTip"));
    cmdNextTip->setText(QStringLiteral("&Next Tip"));
    cmdNextTip->place(4800, 600, 1320, 375);

    chkLoadTipsAtStartup = new platform::CheckBox(widget(), QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setText(QStringLiteral("&Show Tips at Startup"));
    chkLoadTipsAtStartup->place(120, 2940, 3000, 315);

    chkLoadTipsAtStartup->onClick = [this] { chkLoadTipsAtStartup_Click(); };
    cmdNextTip->onClick = [this] { ShowNextTip(); };
    // OK only unloads, because the check box has already saved its state on its own click.
    cmdOK->onClick = [this] { unload(); };
}

void frmTip::Form_Load()
{
    // LoadTips appends, so without this clearing a reopened window would hold every tip twice.
    tips_.clear();
    currentTip_ = 0;
    // The box opens ticked on every load, whatever setting is stored.
    chkLoadTipsAtStartup->setValue(1);
    // On success LoadTips has already shown tip 1, since currentTip_ was just reset to 0.
    if (!LoadTips(folders().SystemPath + tipsFileName)) {
        lblTipText->setText(QStringLiteral("That the ") + tipsFileName +
                            QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n") +
                            QStringLiteral("Create a text file named ") + tipsFileName +
                            QStringLiteral(" using NotePad with 1 tip per line. ") +
                            QStringLiteral("Then place it in the same directory as the "
                                           "application. "));
    }
}

bool frmTip::LoadTips(const QString& fileName)
{
    if (fileName.isEmpty() || !FileExists(fileName)) {
        return false;
    }
    // A tips file that cannot be read counts as missing.
    QStringList tips;
    try {
        platform::TextFile file = platform::TextFile::open(fileName, platform::TextFile::Input);
        while (!file.eof()) {
            tips.append(file.lineInput());
        }
    } catch (const platform::RuntimeError&) {
        return false;
    }
    // Lines are gathered in a local list first, so a read that fails part-way leaves tips_
    // untouched.
    tips_.append(tips);
    // With an empty file currentTip_ becomes 1, but DisplayCurrentTip shows nothing and the load
    // still counts as a success.
    ShowNextTip();
    return true;
}

void frmTip::DisplayCurrentTip()
{
    // Tip n sits at index n - 1; a position out of range leaves the label's text as it was.
    if (currentTip_ >= 1 && currentTip_ <= tips_.size()) {
        lblTipText->setText(tips_.at(currentTip_ - 1));
    }
}

void frmTip::ShowNextTip()
{
    // Example: with 3 tips, position 3 steps to 4, which is past the end and wraps to 1.
    ++currentTip_;
    if (currentTip_ > tips_.size()) {
        currentTip_ = 1;
    }
    DisplayCurrentTip();
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    // Any box value other than 1 saves "0".
    SaveSetting(QStringLiteral("Show Tips at Startup"),
                chkLoadTipsAtStartup->value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace frame
