// Shared main of the test executables: a QApplication on the offscreen platform, and the
// settings hooks pointed at a folder of the run's own so no user's settings are touched.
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
    return RUN_ALL_TESTS();
}
