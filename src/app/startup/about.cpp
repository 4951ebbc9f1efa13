/*
 * Shows the About child window with the program title, a version line and an investment
 * disclaimer. build() creates and places the three labels and must run before Form_Load(), which
 * replaces the version text and fills the disclaimer. The single shared instance comes from
 * formInstance, and unloading it gives the frame's menus back.
 */
#include "app/startup/about.h"

#include "frame/mainmenus.h"

#include <QFont>

namespace frame {

AbtMeru::AbtMeru() : Form(QStringLiteral("AbtMeru"), Kind::MdiChild) {}

AbtMeru& AbtMeru::instance()
{
    return platform::formInstance<AbtMeru>();
}

void AbtMeru::build()
{
    setCaption(QStringLiteral("About MERU"));
    move(0, 0, 6600, 4200);
    setFixedBorder(true);

    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("MERU CHARTING "));
    QFont title = Label2->font();
    title.setPointSize(16);
    title.setBold(true);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->place(120, 120, 6200, 600);

    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("* * Version 8 * *  "));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->place(120, 780, 6200, 360);

    Label7 = new platform::Label(widget(), QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->place(240, 1320, 5960, 2200);
}

void AbtMeru::Form_Load()
{
    // This replaces the shorter version line set in build(), so this text is the one shown. The
    // disclaimer joins three sentences with CR LF breaks and relies on Label7's word wrap to fit
    // its box.
    Label3->setText(QStringLiteral("* * Version 8* *        (32 Bit)  Windows 95/98 or later "));
    Label7->setText(QStringLiteral("MERU software is designed to be used as a tool only.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Any information provided by the software is not suitable "
                                   "to be acted on as investment advice.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("We recommend that you obtain independent advice from your "
                                   "broker or investment advisor before making any investment "
                                   "decisions relying on the information."));
}

void AbtMeru::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Every close re-enables the main menus. cancel is never set, so the close is never refused.
    EnableMainMenus();
}

} // namespace frame
