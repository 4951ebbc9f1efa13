// lumo-makesample: writes the sample data folder of invented securities into a folder, for the
// start script and for trying the program by hand.
//
//   lumo-makesample <folder> [--years N] [--force]
//                   [--download <folder>] [--bulletins <folder>] [--master <folder>]
//                   [--adjust <folder>]
//
// The folder is created when missing. --download writes daily files that carry the sample on
// by a few days into a download folder, --bulletins a bulletin of one of those days into the
// download program's input folder, --master the master list and an update list into the
// program folder, --adjust an adjustment list and chart notes for the program folder's chtmisc
// folder. A folder that already holds a name file is left alone
// unless --force is given, so a user's own data is never overwritten by mistake. Exit status:
// 0 written, 1 refused or failed, 2 wrong arguments.
#include "data/records.h"
#include "data/sampledata.h"
#include "sampleadjust.h"
#include "sampledownload.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: lumo-makesample <folder> [--years N] [--force] [--download <folder>]"
                         " [--bulletins <folder>] [--master <folder>] [--adjust <folder>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString folder;
    data::SampleOptions options;
    bool force = false;
    QString downloadFolder;
    QString bulletinFolder;
    QString masterFolder;
    QString adjustFolder;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--force")) {
            force = true;
        } else if (arg == QLatin1String("--download") || arg == QLatin1String("--bulletins") ||
                   arg == QLatin1String("--master") || arg == QLatin1String("--adjust")) {
            if (++i == argc) {
                return usage();
            }
            const QString value = QString::fromLocal8Bit(argv[i]);
            (arg == QLatin1String("--download")    ? downloadFolder
             : arg == QLatin1String("--bulletins") ? bulletinFolder
             : arg == QLatin1String("--master")    ? masterFolder
                                                   : adjustFolder) = value;
        } else if (arg == QLatin1String("--years")) {
            if (++i == argc) {
                return usage();
            }
            bool ok = false;
            options.years = QString::fromLocal8Bit(argv[i]).toInt(&ok);
            if (!ok) {
                return usage();
            }
        } else if (arg.startsWith(QLatin1String("--")) || !folder.isEmpty()) {
            return usage();
        } else {
            folder = arg;
        }
    }
    if (folder.isEmpty()) {
        return usage();
    }

    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "lumo-makesample: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const QString names = platform::joinPath(folder, data::NamesFileName);
    if (!force && platform::fileExists(names)) {
        std::fprintf(stderr,
                     "lumo-makesample: %s already exists; give --force to replace the sample\n",
                     qPrintable(platform::resolveCase(names)));
        return 1;
    }
    try {
        data::writeSampleData(folder, options);
        for (const QString& extra : {downloadFolder, bulletinFolder, masterFolder}) {
            if (!extra.isEmpty() && !QDir().mkpath(extra)) {
                std::fprintf(stderr, "lumo-makesample: cannot create %s\n", qPrintable(extra));
                return 1;
            }
        }
        if (!downloadFolder.isEmpty()) {
            tools::writeSampleDownloads(folder, downloadFolder);
        }
        if (!bulletinFolder.isEmpty()) {
            tools::writeSampleBulletins(bulletinFolder);
        }
        if (!masterFolder.isEmpty()) {
            tools::writeSampleMasterList(masterFolder);
        }
        if (!adjustFolder.isEmpty()) {
            tools::writeSampleAdjustments(folder,
                                          platform::joinPath(adjustFolder, QStringLiteral("chtmisc")));
        }
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "lumo-makesample: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("Sample data written to %s\n", qPrintable(folder));
    return 0;
}
