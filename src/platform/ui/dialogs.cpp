/*
 * Shows message, input and open-file boxes to a user, or answers them from a queued script when
 * one is active, and records every box in a shared log. Each public box function picks its title,
 * asks the script or the real Qt dialog, and then appends one DialogRecord. The script is a single
 * FIFO queue of entries tagged by kind; take() pops the front entry and hands it out only when its
 * kind and expected text fit the box. The application title and the log are function-local
 * statics, created on first use and shared by all calls.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/forms.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

namespace {

// One shared title object: setApplicationTitle writes it and every later untitled box reads it.
QString& titleValue()
{
    static QString title = QStringLiteral("MERU CHARTING 8");
    return title;
}

// The inverse of this mapping is the text match in msgBox, so both must keep the same spellings;
// an unlisted value gives "".
QString answerText(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::OK:
        return QStringLiteral("OK");
    case MsgAnswer::Cancel:
        return QStringLiteral("Cancel");
    case MsgAnswer::Yes:
        return QStringLiteral("Yes");
    case MsgAnswer::No:
        return QStringLiteral("No");
    }
    return {};
}

// The answer a box gives when it is closed rather than answered: Cancel where there is one,
// OK for an OK-only box, No for Yes/No (which cannot be closed by the user).
MsgAnswer closedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
        return MsgAnswer::OK;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    }
    return MsgAnswer::OK;
}

MsgAnswer showRealBox(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon)
{
    const std::unique_ptr<QMessageBox> box = messageBox(text, buttons, title, icon);
    // exec() returns the standard button clicked; any other result, such as closing a box that has
    // no escape button, falls back to the closed answer.
    switch (box->exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::OK;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        return closedAnswer(buttons);
    }
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(const QString& text, MsgButtons buttons,
                                        const QString& title, MsgIcon icon)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box->setText(text);
    // Plain text, so markup in the text (for example "<b>") is shown literally.
    box->setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::OK:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OKCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // The box sizes itself to its text and buttons, and leaves the window manager's title bar
    // to cut a title longer than they are ("Data Entry" over a one-word text): a spacer across
    // the box's layout holds it at least as wide as its whole title needs. Added last, since
    // the box lays itself out anew for a change of icon or buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // Worked example: a title that needs 300 pixels with margins of 11 on each side gives a
        // 278-pixel spacer; a negative room is clamped to 0.
        const QMargins margins = grid->contentsMargins();
        const int room = titleBarWidth(box->windowTitle()) - margins.left() - margins.right();
        // The spacer goes in a new row below all others and spans every column, so it widens the
        // box without moving any existing item.
        grid->addItem(new QSpacerItem(std::max(room, 0), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    }
    return box;
}

QString applicationTitle()
{
    return titleValue();
}

void setApplicationTitle(const QString& title)
{
    titleValue() = title;
}

std::vector<DialogRecord>& dialogLog()
{
    static std::vector<DialogRecord> log;
    return log;
}

DialogScript& script()
{
    static DialogScript s;
    return s;
}

void DialogScript::answer(MsgAnswer a, const QString& expectText)
{
    // The answer is stored as its text and mapped back to the enum in msgBox.
    queue_.push_back({QStringLiteral("msgbox"), answerText(a), expectText, {}});
}

void DialogScript::answerInput(const QString& text, const QString& expectText)
{
    queue_.push_back({QStringLiteral("inputbox"), text, expectText, {}});
}

void DialogScript::window(std::function<void(Form&)> work, const QString& expectName)
{
    queue_.push_back({QStringLiteral("window"), QString(), expectName, std::move(work)});
}

void DialogScript::choosePopupItem(const QString& itemName, const QString& expectMenu)
{
    queue_.push_back({QStringLiteral("popup"), itemName, expectMenu, {}});
}

// The front entry is popped even when it does not fit, so a mismatch consumes it. An empty
// expectText accepts any box text of the right kind.
std::optional<DialogScript::Entry> DialogScript::take(const QString& kind, const QString& text)
{
    if (queue_.empty()) {
        if (onUnscripted) {
            onUnscripted(QStringLiteral("unscripted %1: %2").arg(kind, text));
        }
        return std::nullopt;
    }
    Entry e = queue_.front();
    queue_.pop_front();
    // The kind must match exactly; a given expectText need only be a substring of the box's text.
    if (e.kind != kind || (!e.expectText.isEmpty() && !text.contains(e.expectText))) {
        if (onUnscripted) {
            onUnscripted(QStringLiteral("unexpected %1: %2 (script expected %3 \"%4\")")
                             .arg(kind, text, e.kind, e.expectText));
        }
        return std::nullopt;
    }
    return e;
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon)
{
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    MsgAnswer answer;
    if (script().active()) {
        // Starts from the closed answer, so an unscripted or mismatched box gets it without
        // blocking.
        answer = closedAnswer(buttons);
        if (auto e = script().take(QStringLiteral("msgbox"), text)) {
            // Only a value equal to one of the four answer texts changes the answer.
            for (MsgAnswer a : {MsgAnswer::OK, MsgAnswer::Cancel, MsgAnswer::Yes, MsgAnswer::No}) {
                if (answerText(a) == e->value) {
                    answer = a;
                }
            }
        }
    } else {
        answer = showRealBox(text, buttons, shownTitle, icon);
    }
    // The log keeps the title actually shown, not the empty one a caller may pass.
    dialogLog().push_back(
        {QStringLiteral("msgbox"), shownTitle, text, buttons, icon, answerText(answer)});
    return answer;
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    QString answer;
    if (script().active()) {
        if (auto e = script().take(QStringLiteral("inputbox"), prompt)) {
            // An unscripted or mismatched prompt leaves the answer empty, as a cancel would.
            answer = e->value;
        }
    } else {
        bool ok = false;
        answer =
            QInputDialog::getText(nullptr, shownTitle, prompt, QLineEdit::Normal, defaultText, &ok);
        // A cancelled dialog can still return text, so it is cleared to keep Cancel as "".
        if (!ok) {
            answer.clear();
        }
    }
    dialogLog().push_back({QStringLiteral("inputbox"), shownTitle, prompt, MsgButtons::OKCancel,
                           MsgIcon::None, answer});
    return answer;
}

QString openFileBox(const QString& title, const QString& folder, const QString& filter)
{
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    QString answer;
    if (script().active()) {
        // The script matches against the caller's title rather than shownTitle, so with an empty
        // title only an entry without expectText fits.
        if (auto e = script().take(QStringLiteral("inputbox"), title)) {
            answer = e->value;
        }
    } else {
        answer = QFileDialog::getOpenFileName(nullptr, shownTitle, folder, filter, nullptr,
                                              QFileDialog::DontUseNativeDialog);
    }
    // Logged with the folder as its text.
    dialogLog().push_back({QStringLiteral("filebox"), shownTitle, folder, MsgButtons::OKCancel,
                           MsgIcon::None, answer});
    return answer;
}

} // namespace platform
