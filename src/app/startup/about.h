// The about box `AbtMeru`: the program's title, its version text and the disclaimer.
//
// A child window of the frame, opened from the Help menu. Closing it re-enables the frame's
// menus; every opening shows the same texts.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QPointer>

namespace frame {

class AbtMeru : public platform::Form
{
public:
    AbtMeru();
    static AbtMeru& instance();

    QPointer<platform::Label> Label2; // the title
    QPointer<platform::Label> Label3; // the version text
    QPointer<platform::Label> Label7; // the disclaimer

protected:
    void build() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};

} // namespace frame
