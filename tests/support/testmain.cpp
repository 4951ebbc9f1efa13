// Shared main of the test executables: a QApplication on the offscreen platform, the settings
// hooks and the user's own locks pointed at a folder of the run's own so no user's settings are
// touched, and printing to PDF files in that folder.
#include "platform/ui/dialogs.h"
#include "support/lockfolders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The run's own settings and printouts, whatever the shell has set up for Lumo, and PDF
    // always, so that no real printer changes what a test sees.
    QTemporaryDir settingsHome;
    qputenv("LUMO_WINDOWS_DIR", QFile::encodeName(settingsHome.path() + "/windows/"));
    qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(settingsHome.path() + "/registry/"));
    qputenv("LUMO_PRINTER", "pdf");
    qputenv("LUMO_PRINT_DIR", QFile::encodeName(settingsHome.path() + "/print/"));
    // The user's own locks of the settings saves too, the home folder and /tmp they are taken in
    // standing there as well; a child of a test (testchild.h) keeps its parent's, so that their
    // saves share those locks as two programs of one user do.
    if (!qEnvironmentVariableIsSet("LUMO_TEST_RUNTIME_DIR")) {
        qputenv("LUMO_TEST_RUNTIME_DIR", QFile::encodeName(settingsHome.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settingsHome.path()));
    }
    testsupport::useRunsLockFolders();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // Every box is answered from the test's script; one the test did not expect fails it.
    platform::script().setActive(true);
    platform::script().onUnscripted = [](const QString& what) {
        ADD_FAILURE() << what.toStdString();
    };
    return RUN_ALL_TESTS();
}
