// What the daily update writes into the update window while it runs: the task line, the
// folder it writes to, two progress lines, the progress bar, the date list and the buttons.
//
// The run is plain logic; the update window implements this view over its controls, and the
// tests and the benchmark give one of their own. Every method does nothing by default, so a
// view implements only what it shows.
#pragma once

#include <QString>

namespace download {

class UpdateView
{
public:
    virtual ~UpdateView() = default;

    // The run status line and its colour (a number of the 16-colour table: 12 light red while
    // a date runs, 7 at rest).
    virtual void setTask(const QString& text) { Q_UNUSED(text); }
    virtual void setTaskColour(int colour) { Q_UNUSED(colour); }
    // The data folder being written.
    virtual void setFolder(const QString& folder) { Q_UNUSED(folder); }
    // Progress line 0 (what is being written) or 1 (the stage of the run).
    virtual void setLine(int line, const QString& text)
    {
        Q_UNUSED(line);
        Q_UNUSED(text);
    }
    virtual void setProgressRange(int min, int max)
    {
        Q_UNUSED(min);
        Q_UNUSED(max);
    }
    virtual void setProgressValue(int value) { Q_UNUSED(value); }
    virtual void setProgressVisible(bool visible) { Q_UNUSED(visible); }
    // Takes the entry of the date just finished out of the date list.
    virtual void removeSelectedEntry() {}
    // Empties the label of the selected date.
    virtual void clearSelectedEntry() {}
    // Gives the window its buttons (and date list) back, or takes them away.
    virtual void setButtonsEnabled(bool enabled) { Q_UNUSED(enabled); }
    // Lets pending window messages through (the run's fixed message points).
    virtual void letMessagesThrough() {}
};

} // namespace download
