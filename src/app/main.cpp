// Lumo: the charting program.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumo"));
    QApplication::setApplicationVersion(QStringLiteral(LUMO_VERSION));

    // The frame window and its menus come with the windows runtime; until then Lumo opens an
    // empty frame so that ./run shows the program starts.
    QMainWindow main;
    main.setObjectName(QStringLiteral("Main"));
    main.setWindowTitle(QStringLiteral("MERU Charting 8 "));
    main.resize(800, 600);
    main.show();
    return QApplication::exec();
}
