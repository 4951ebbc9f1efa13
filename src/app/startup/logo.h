// The splash window `Logo`, the first window of the program, and the program's start.
//
// Its load refuses a second running copy, loads the settings and starts a three-second timer;
// the timer's one tick shows the frame window, closes the splash, and offers to bring in the
// downloaded daily files waiting in the download folder. The program ends during start-up
// only for a second copy and when the settings loader gets no drive.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QPointer>
#include <QString>

namespace frame {

class Logo : public platform::Form
{
public:
    Logo();
    static Logo& instance();

    QPointer<platform::Timer> Timer2; // the hand-over to the frame, 3000 ms after the load
    QPointer<platform::Label> Label4; // the title
    QPointer<platform::Label> Image1; // the start-up picture

    // The program's arguments joined by single blanks; the settings loader reads the switch.
    QString commandLine;

protected:
    void build() override;
    void Form_Load() override;

private:
    void Timer2_Timer();
};

// Starts the program: wires the settings loader to the screen and to the program's end, and
// shows the splash window with `commandLine` as the start switch.
void StartLumo(const QString& commandLine);

} // namespace frame
