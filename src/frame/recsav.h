// The "Saved" notice: a small window that whoever has just saved something shows modeless. It
// centres itself and closes itself half a second after it was loaded; showing it again while
// it is up neither opens a second one nor restarts the half second.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QPointer>

namespace frame {

class RecSav : public platform::Form
{
public:
    RecSav();
    static RecSav& instance();

    QPointer<platform::Label> Label1; // "Saved"; a caller may replace it before showing
    QPointer<platform::Timer> Timer1; // 500 ms, enabled from the design

protected:
    void build() override;
    void Form_Load() override;

private:
    void Timer1_Timer();
};

} // namespace frame
