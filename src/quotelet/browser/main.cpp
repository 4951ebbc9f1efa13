// Quotelet: the broker price snapshot program that Lumo's watchlist starts. It opens its
// window only when the hand-off files in its current folder say which broker to use; otherwise
// it ends at once (see the start plan). It ends when its window is closed, by its close box,
// the window manager or from code, whatever windows the browser engine keeps hidden.

#include "quotelet/browser/frmbrowser.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/programloop.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The browser engine shares its drawing contexts with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quotelet"));
    QApplication::setApplicationVersion(QStringLiteral(LUMO_VERSION));
    platform::setApplicationTitle(QStringLiteral("Quotelet"));

    quotelet::frmBrowser& window = quotelet::frmBrowser::instance();
    window.load();
    if (window.startEnded()) {
        return 0;
    }
    window.show();
    return platform::runProgram();
}
