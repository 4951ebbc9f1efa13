#include "tools/foldersample.h"

#include "data/chartlists.h"
#include "data/records.h"
#include "data/sampledata.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>

namespace tools {

void writeListAndCheckSamples(const QString& dataFolder)
{
    const QString folder = platform::withTrailingSlash(dataFolder);
    frame::folders().ChtDataPath = folder;

    // What a scan might have found, and a list of the user's own.
    data::writeChartListCodes(data::chartListFileName(QLatin1Char('Z')),
                              {"ACM", "CWL", "GLX", "KPW"});
    data::writeChartListCodes(data::chartListFileName(QLatin1Char('C')), {"BRX", "FTH", "HBR"});

    // A text file of codes to import: a code in lower case, a blank line, a code with a blank
    // after it and a line that is no code are all there on purpose.
    platform::TextFile codes = platform::TextFile::open(folder + QStringLiteral("watchlist.txt"),
                                                        platform::TextFile::Output);
    for (const char* line : {"DNV", "hbr", "", "NVF ", "XSM", "NOT A CODE", "KPW"}) {
        codes.printLine(QString::fromLatin1(line));
    }
    codes.close();

    // A security that has left the name file but kept its prices, and one whose prices are gone.
    platform::fileCopy(folder + QStringLiteral("ACM.WDT"), folder + QStringLiteral("QVL.WDT"));
    data::NameRecord gone;
    gone.Code = QStringLiteral("ZPR");
    gone.RecordType = 4;
    gone.Name = QStringLiteral("ZEPHYR PASTORAL (NO DATA)");
    gone.Category = 1;
    gone.Id = QStringLiteral("S");
    gone.IndustryClass = QStringLiteral("000");
    gone.GicsCode = QStringLiteral("0000");
    gone.Reserved = 0.05f;
    data::NameFile names =
        data::NameFile::open(folder + data::NamesFileName, platform::RecordFile::Existing);
    names.append(gone);
    names.close();
}

void writeFolderSamples(const QString& programFolder, const QString& dataFolder)
{
    const QString program = platform::withTrailingSlash(programFolder);
    const QString indices = program + QStringLiteral("dataidx/");
    QDir().mkpath(indices);
    data::SampleOptions options;
    options.codes = QStringList{"XSM", "XSR", "XAD"};
    data::writeSampleData(indices, options);

    frame::Folders& f = frame::folders();
    f.SystemPath = program;
    f.dataTypePaths = {};
    f.AsxStkPath() = platform::withTrailingSlash(dataFolder);
    f.AsxIdxPath() = indices;
    f.AsxOptPath() = program + QStringLiteral("dataopt/");
    const QString selector = frame::selectorText(int(frame::AsxStk));
    frame::writeChtPaths(selector);
    frame::writeWMPaths(selector);
}

} // namespace tools
