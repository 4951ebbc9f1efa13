// Lumo: the charting program. Start-up runs from the splash window; the program ends through
// its own end (the frame closing, File > EXIT, a refused start) or when its last window is
// unloaded, never because a window happened to be the last one shown.

#include "app/startup/logo.h"
#include "platform/ui/programloop.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumo"));
    QApplication::setApplicationVersion(QStringLiteral(LUMO_VERSION));

    frame::StartLumo(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return platform::runProgram();
}
