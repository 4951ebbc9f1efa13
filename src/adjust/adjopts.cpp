/*
 * Builds and runs the Adjustments options dialog: one option button for each DivsChoices entry and
 * a check box for leaving out short names. The live values are held in frame::downloadSettings.
 * Form_Load centres the form and sets the controls from those settings. Each click writes its
 * value straight back. Form_Unload, reached through OK or any other close, persists both values
 * through saveAdjustmentOptions.
 */
#include "adjust/adjopts.h"

#include "adjust/adjustoptions.h"
#include "frame/globals.h"
#include "frame/helpers.h"

namespace adjust {

AdjOpts::AdjOpts() : Form(QStringLiteral("AdjOpts"), Kind::TopLevel) {}

AdjOpts& AdjOpts::instance()
{
    return platform::formInstance<AdjOpts>();
}

void AdjOpts::build()
{
    setCaption(QStringLiteral("Adjustments"));
    setFixedBorder(true);
    move(0, 0, 6240, 4020);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(240, 180, 5760, 480);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Sets - how and if dividends are included in Adjustments list "
                                   "when new items are added to list"));
    for (const DivsChoice& choice : DivsChoices) {
        platform::OptionButton* option =
            Option1.add(choice.divs, new platform::OptionButton(widget()));
        // Buttons are keyed and stacked by divs, 330 twips apart: divs 1 sits at 720 and divs 3 at
        // 1380.
        option->place(480, 720 + (choice.divs - 1) * 330, 5400, 300);
        option->setText(QLatin1String(choice.caption));
    }
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(240, 2160, 5760, 480);
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("Sets your preference to include or exclude Short Names (NI) "
                                   "in the Adjustments list."));
    Check1 = new platform::CheckBox(widget(), QStringLiteral("Check1"));
    Check1->place(480, 2700, 5400, 300);
    Check1->setText(QStringLiteral("Do NOT include Short Names ( NI's)"));
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(2400, 3180, 1440, 420);

    Option1.on(&platform::OptionButton::onClick, [this](int index) { Option1_Click(index); });
    Check1->onClick = [this] { Check1_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void AdjOpts::Form_Load()
{
    frame::CentreForm(*this);
    const frame::DownloadSettings& d = frame::downloadSettings();
    // The button checked is the one shownDivsChoice picks for the stored Divs value.
    Option1[shownDivsChoice(d.Divs)]->setValue(true);
    Check1->setValue(d.NoShortNames ? 1 : 0);
}

void AdjOpts::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Every way out saves what is on show.
    ChtSaveSettings();
}

void AdjOpts::ChtSaveSettings()
{
    saveAdjustmentOptions();
}

void AdjOpts::Option1_Click(int index)
{
    // The clicked button's divs index is stored as Divs unchanged.
    frame::downloadSettings().Divs = qint16(index);
}

void AdjOpts::Check1_Click()
{
    frame::downloadSettings().NoShortNames = Check1->value() == 1;
}

void AdjOpts::Command1_Click()
{
    // Unloading runs Form_Unload, which saves.
    unload();
}

} // namespace adjust
