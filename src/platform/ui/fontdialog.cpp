/*
 * Builds and runs the font window: a list of scalable font families, a list of sizes, Bold and
 * Italic boxes, and OK and Cancel buttons. choose() reuses the single instance, fills both lists,
 * preselects the initial choice and shows it modally. The button handlers store or clear result_
 * and hide the window, which ends the modal run so choose() can return result_.
 */
#include "platform/ui/fontdialog.h"

#include <QFontDatabase>

namespace platform {

void FontDialog::build()
{
    setCaption(QStringLiteral("Font"));
    move(0, 0, 5400, 4200);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Font:"));
    Label1->place(120, 120, 3000, 285);
    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(120, 420, 3360, 2760);
    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Size:"));
    Label2->place(3600, 120, 1000, 285);
    List2 = new ListBox(w, QStringLiteral("List2"));
    List2->place(3600, 420, 1560, 1800);
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Bold"));
    Check1->place(3600, 2340, 1560, 300);
    Check2 = new CheckBox(w, QStringLiteral("Check2"));
    Check2->setText(QStringLiteral("Italic"));
    Check2->place(3600, 2700, 1560, 300);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command1->place(2040, 3360, 1440, 420);
    // OK is the default button and Cancel the cancel button.
    Command1->setDefault(true);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Cancel"));
    Command2->place(3720, 3360, 1440, 420);
    Command2->setCancel(true);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

std::optional<FontChoice> FontDialog::choose(const QString& title, const FontChoice& initial,
                                             int minSize, int maxSize)
{
    FontDialog& d = instance();
    d.load();
    // Cleared on every call, so a choice from an earlier run is never returned.
    d.result_.reset();
    d.setCaption(title);
    d.move((screenWidth() - d.width()) / 2, (screenHeight() - d.height()) / 2);
    for (const QString& family : QFontDatabase::families()) {
        // Only scalable families are offered.
        if (QFontDatabase::isScalable(family)) {
            d.List1->addItem(family);
        }
    }
    for (int size = minSize; size <= maxSize; ++size) {
        d.List2->addItem(QString::number(size));
    }
    for (int i = 0; i < d.List1->listCount(); ++i) {
        if (d.List1->list(i).compare(initial.name, Qt::CaseInsensitive) == 0) {
            d.List1->setListIndex(i);
            break;
        }
    }
    const int size = int(initial.size);
    // Example: minSize 8, maxSize 72 and size 12 choose index 4; a size of 100, or the int
    // truncation of 7.5 to 7, chooses index 0, the smallest size.
    d.List2->setListIndex(size >= minSize && size <= maxSize ? size - minSize : 0);
    d.Check1->setValue(initial.bold ? 1 : 0);
    d.Check2->setValue(initial.italic ? 1 : 0);
    d.showModal();
    // The window is unloaded only when it is still loaded after the modal run.
    if (d.isLoaded()) {
        d.unload();
    }
    return d.result_;
}

void FontDialog::Command1_Click()
{
    // Without a chosen family nothing is stored, so choose() returns no value even after OK.
    if (List1->listIndex() >= 0) {
        result_ = FontChoice{List1->text(), List2->text().toDouble(), Check1->value() == 1,
                             Check2->value() == 1};
    }
    hide();
}

void FontDialog::Command2_Click()
{
    result_.reset();
    hide();
}

} // namespace platform
