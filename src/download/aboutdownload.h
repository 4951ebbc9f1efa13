// The information window "MERU Download Information", a child window of the frame: what the
// maker's end-of-day data service delivers, its collection times and advantages, and how to
// subscribe, with a link to the service's page.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/textarea.h"

#include <QPointer>

namespace download {

// The service's information page, opened from the window's link.
inline constexpr const char* ServicePage = "https://download.merucharting.example/";

// The information text, one line a paragraph, each line ended by CR LF.
QString downloadInformationText();

class AboutDownload : public platform::Form
{
public:
    AboutDownload();
    static AboutDownload& instance();

    QPointer<platform::Label> Label1; // "The Advantages of using MERU Data Download"
    QPointer<platform::TextArea> Text1;
    QPointer<platform::Label> Label2; // "For more infomation go to :"
    QPointer<platform::Label> Label3; // the service's address

protected:
    void build() override;
    void Form_Load() override;

private:
    void Label2_Click();
};

} // namespace download
