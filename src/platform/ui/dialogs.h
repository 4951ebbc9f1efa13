// Message boxes and input boxes, answerable from a script.
//
// Every box the program shows goes through these functions. Each call is recorded in
// dialogLog() (kind, title, text, buttons, answer), and while a script is active the answer
// comes from it instead of a user, so every flow runs headless. A box shown with a script
// active but nothing queued for it is reported to the unscripted-box hook (the tests make it a
// failure) and answered with the box's cancel-like default; nothing ever blocks a headless run.
// Modal windows of ours and popup menus take their part in the same script: a test queues the
// work a user would do in the window, or the popup item to choose.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;

namespace platform {

class Form;

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Information, Exclamation, Question };
enum class MsgAnswer { OK, Cancel, Yes, No };

// The default title of a box that names none.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Shows a message box (no icon unless given); the text exactly as given.
MsgAnswer msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 const QString& title = QString(), MsgIcon icon = MsgIcon::None);

// The box msgBox shows a user, made but not shown: tests look at how it lays out its texts.
std::unique_ptr<QMessageBox> messageBox(const QString& text, MsgButtons buttons,
                                        const QString& title, MsgIcon icon = MsgIcon::None);

// Shows an input box; Cancel or close gives "".
QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// Shows the open-file dialog in `folder` with a filter such as "Saved charts (*.cht)"; the
// chosen file's path, or "" for Cancel. A script answers it as an input box (answerInput), the
// title standing for the prompt.
QString openFileBox(const QString& title, const QString& folder, const QString& filter);

struct DialogRecord
{
    QString kind; // "msgbox", "inputbox", "window" (text: its name) or "popup" (text: the menu)
    QString title;
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString answer; // "OK", "Cancel", "Yes", "No", the input text, the item chosen from a
                    // popup, or how a modal window ended: "unloaded" or "hidden"
};

// What was shown since the log was last cleared.
std::vector<DialogRecord>& dialogLog();

class DialogScript
{
public:
    // Turns scripted answering on (tests) or off (a real user answers).
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // Queues the answer for the next box; `expectText`, when given, must be contained in the
    // box's text, else the box is reported as unexpected.
    void answer(MsgAnswer answer, const QString& expectText = QString());
    void answerInput(const QString& text, const QString& expectText = QString());
    // Queues the work for the next modal window: `work` receives the window (loaded, shown and
    // active) and works its controls as a user would, ending with what closes it. A window the
    // work leaves open is reported and hidden. `expectName`, when given, must be contained in
    // the window's name.
    void window(std::function<void(Form&)> work, const QString& expectName = QString());
    // The same for a window of class F: script().window<YesToAll>([](YesToAll& w) { ... });
    template <class F, class Work> void window(Work work, const QString& expectName = QString())
    {
        window([work](Form& form) { work(static_cast<F&>(form)); }, expectName);
    }
    // Queues the item (its QAction's name) to choose from the next popup menu; "" dismisses it.
    void choosePopupItem(const QString& itemName, const QString& expectMenu = QString());
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

    // Called for a box with nothing (or the wrong thing) queued; tests make it a failure.
    std::function<void(const QString& what)> onUnscripted;

    struct Entry
    {
        QString kind;
        QString value;
        QString expectText;
        std::function<void(Form&)> work; // for "window"
    };
    std::optional<Entry> take(const QString& kind, const QString& text);

private:
    bool active_ = false;
    std::deque<Entry> queue_;
};

DialogScript& script();

} // namespace platform
