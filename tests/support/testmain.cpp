// Shared main of the test executables: a QApplication on the offscreen platform, and the
// settings hooks pointed at a folder of the run's own so no user's settings are touched.
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir settingsHome;
    if (qEnvironmentVariableIsEmpty("LUMO_WINDOWS_DIR")) {
        qputenv("LUMO_WINDOWS_DIR", QFile::encodeName(settingsHome.path() + "/windows/"));
    }
    if (qEnvironmentVariableIsEmpty("LUMO_REGISTRY_DIR")) {
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(settingsHome.path() + "/registry/"));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // Every box is answered from the test's script; one the test did not expect fails it.
    platform::script().setActive(true);
    platform::script().onUnscripted = [](const QString& what) {
        ADD_FAILURE() << what.toStdString();
    };
    return RUN_ALL_TESTS();
}
