// lumo-makesample: writes the sample data folder of invented securities into a folder, for the
// start script and for trying the program by hand.
//
//   lumo-makesample [<folder>] [--years N] [--force] [--program DIR] [--download-in DIR]
//                   [--download DIR] [--download-system DIR] [--settings ROOT] [--adjust]
//                   [--broker-site URL]
//
// The folder is created when missing. A folder that already holds a name file is left alone
// unless --force is given, so a user's own data is never overwritten by mistake. --program
// writes the master list, the industry class table and the download update list into the
// program folder DIR (and, with a data folder, a second data folder of indices and the folder
// lists that name both, with price targets, stored trendlines and chart notes for two of the
// shares, and targets that the latest prices have reached), and --download-in the
// classification file and a day's bulletin into the download program's input folder DIR;
// either may be given without a data folder. With a data folder, --download writes the daily
// files of a few days that carry the stocks and index folders' securities on into the
// download folder DIR. --program also writes the GICS list and --download-in the security
// details downloads; with --download-system those are imported into
// the download program's folder DIR as well, so the company details open at once. --settings
// writes the sample installation's meru.ini (in $LUMO_WINDOWS_DIR) for the root folder ROOT.
// With a data folder and --program, --adjust writes an adjustment list of every kind of item,
// steps the histories of its issues and dividends at their ex-dates, and writes an earlier bonus
// issue and chart notes to be adjusted (in the program folder's chtmisc folder).
// --download-system also lays down, in DIR (the sample's hand-off folder), the download
// program's OrSystem.Lst and a stand-in for the distribution program QbManager for Quotelet;
// with --broker-site it points Quotelet at the stand-in broker site URL (quotelet-fixtures):
// the brokers' home pages in Quotelet's per-user settings ($LUMO_REGISTRY_DIR), the price
// pages in DIR's Quotelet.Lst.
// Exit status: 0 written, 1 refused or failed, 2 wrong arguments.
#include "data/records.h"
#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tools/foldersample.h"
#include "tools/maintsample.h"
#include "tools/sampledata.h"
#include "tools/sampledownload.h"
#include "tools/samplenamefile.h"
#include "tools/samplescans.h"
#include "tools/samplemarkets.h"
#include "tools/samplerefdata.h"
#include "tools/sampleoverlays.h"
#include "tools/samplesavedcharts.h"
#include "tools/sampleadjust.h"
#include "tools/samplemultiosc.h"
#include "tools/samplesettings.h"
#include "tools/samplesnapshots.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: lumo-makesample [<folder>] [--years N] [--force] "
                         "[--program DIR] [--download-in DIR] [--download DIR] "
                         "[--download-system DIR] [--settings ROOT] [--adjust] "
                         "[--broker-site URL]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString folder;
    data::SampleOptions options;
    bool force = false;
    bool adjustments = false;
    QString programFolder;
    QString downloadInFolder;
    QString settingsRoot;
    QString downloadFolder;
    QString downloadSystemFolder;
    QString brokerSite;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--force")) {
            force = true;
        } else if (arg == QLatin1String("--adjust")) {
            adjustments = true;
        } else if (arg == QLatin1String("--download-system")) {
            if (++i == argc) {
                return usage();
            }
            downloadSystemFolder = QString::fromLocal8Bit(argv[i]);
        } else if (arg == QLatin1String("--program") || arg == QLatin1String("--download-in") ||
                   arg == QLatin1String("--download")) {
            if (++i == argc) {
                return usage();
            }
            (arg == QLatin1String("--program")       ? programFolder
             : arg == QLatin1String("--download-in") ? downloadInFolder
                                                     : downloadFolder) =
                QString::fromLocal8Bit(argv[i]);
        } else if (arg == QLatin1String("--broker-site")) {
            if (++i == argc) {
                return usage();
            }
            brokerSite = QString::fromLocal8Bit(argv[i]);
        } else if (arg == QLatin1String("--settings")) {
            if (++i == argc) {
                return usage();
            }
            settingsRoot = QString::fromLocal8Bit(argv[i]);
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
    if ((folder.isEmpty() && programFolder.isEmpty() && downloadInFolder.isEmpty() &&
         settingsRoot.isEmpty() && brokerSite.isEmpty()) ||
        (adjustments && (folder.isEmpty() || programFolder.isEmpty())) ||
        (!brokerSite.isEmpty() && downloadSystemFolder.isEmpty())) {
        return usage();
    }
    for (const QString& reference : {programFolder, downloadInFolder, downloadFolder}) {
        if (!reference.isEmpty() && !QDir().mkpath(reference)) {
            std::fprintf(stderr, "lumo-makesample: cannot create %s\n", qPrintable(reference));
            return 1;
        }
    }
    try {
        if (!programFolder.isEmpty()) {
            tools::writeSampleProgramFiles(programFolder);
            tools::writeSampleUpdateList(programFolder);
            tools::writeSampleGicsList(programFolder);
        }
        if (!downloadInFolder.isEmpty()) {
            tools::writeSampleClassificationFile(downloadInFolder);
            tools::writeSampleBulletins(downloadInFolder);
            tools::writeSampleSecurityDetails(downloadInFolder);
            if (!downloadSystemFolder.isEmpty() && QDir().mkpath(downloadSystemFolder)) {
                tools::importSampleSecurityDetails(downloadInFolder, downloadSystemFolder);
            }
        }
        if (!programFolder.isEmpty() && !downloadSystemFolder.isEmpty() &&
            QDir().mkpath(downloadSystemFolder)) {
            // In the sample the download program's folder is also the hand-off folder.
            tools::writeSampleSnapshots(programFolder, downloadSystemFolder);
        }
        if (!brokerSite.isEmpty()) {
            if (!QDir().mkpath(downloadSystemFolder)) {
                std::fprintf(stderr, "lumo-makesample: cannot create %s\n",
                             qPrintable(downloadSystemFolder));
                return 1;
            }
            tools::writeSampleDistributionProgram(downloadSystemFolder);
            tools::writeSampleBrokerSite(downloadSystemFolder, brokerSite);
        }
        if (!settingsRoot.isEmpty()) {
            tools::writeSampleSettings(settingsRoot);
            if (!qEnvironmentVariableIsEmpty("LUMO_REGISTRY_DIR")) {
                tools::writeSampleMultiOscSets();
            }
        }
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "lumo-makesample: %s\n", qPrintable(e.description()));
        return 1;
    }
    if (folder.isEmpty()) {
        return 0;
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
        tools::appendSampleNameEntries(folder);
        tools::appendScanSamples(folder);
        tools::writeListAndCheckSamples(folder);
        tools::writeMaintenanceSamples(folder);
        if (!programFolder.isEmpty()) {
            tools::writeFolderSamples(programFolder, folder);
            tools::writeSampleOverlayFiles(programFolder, folder);
            tools::appendSampleAlertTargets(programFolder, folder);
            tools::writeSampleSavedChart(programFolder);
        }
        if (!downloadFolder.isEmpty()) {
            // After the folder samples: the daily files continue the index folder too.
            tools::writeSampleDownloads(folder, frame::folders().AsxIdxPath(), downloadFolder);
        }
        if (adjustments) {
            tools::writeSampleAdjustments(
                folder, platform::joinPath(programFolder, QStringLiteral("chtmisc")));
        }
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "lumo-makesample: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("Sample data written to %s\n", qPrintable(folder));
    return 0;
}
