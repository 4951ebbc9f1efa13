#include "frame/recsav.h"

#include "frame/helpers.h"

namespace frame {

RecSav::RecSav() : Form(QStringLiteral("RecSav"), Kind::TopLevel) {}

RecSav& RecSav::instance()
{
    return platform::formInstance<RecSav>();
}

void RecSav::build()
{
    move(0, 0, 2250, 1020);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(120, 180, 1890, 375);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("Saved"));

    // The count starts with the load, so the notice is up for half a second whoever shows it.
    Timer1 = new platform::Timer(widget(), QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->onTimer = [this] { Timer1_Timer(); };
}

void RecSav::Form_Load()
{
    CentreForm(*this);
}

void RecSav::Timer1_Timer()
{
    unload();
}

} // namespace frame
