// Message boxes and input boxes, answerable from a script.
//
// Every box the program shows goes through these functions. Each call is recorded in
// dialogLog() (kind, title, text, buttons, answer), and while a script is active the answer
// comes from it instead of a user, so every flow runs headless. A box shown with a script
// active but nothing queued for it is reported to the unscripted-box hook (the tests make it a
// failure) and answered with the box's cancel-like default; nothing ever blocks a headless run.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Information, Exclamation, Question };
enum class MsgAnswer { OK, Cancel, Yes, No };

// The default title of a box that names none.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Shows a message box (no icon unless given); the text exactly as given.
MsgAnswer msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 const QString& title = QString(), MsgIcon icon = MsgIcon::None);

// Shows an input box; Cancel or close gives "".
QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

struct DialogRecord
{
    QString kind; // "msgbox" or "inputbox"
    QString title;
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString answer; // "OK", "Cancel", "Yes", "No", or the input text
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
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

    // Called for a box with nothing (or the wrong thing) queued; tests make it a failure.
    std::function<void(const QString& what)> onUnscripted;

    struct Entry
    {
        QString kind;
        QString value;
        QString expectText;
    };
    std::optional<Entry> take(const QString& kind, const QString& text);

private:
    bool active_ = false;
    std::deque<Entry> queue_;
};

DialogScript& script();

} // namespace platform
