// Quotelet's readers of the files it shares with Lumo and the download program: OrSystem.Lst
// (where the data folder is), the launch token Dm.Stt and the page addresses of Quotelet.Lst.
// Each reads any content, never raising and never anything undefined.
//
// Input: OrSystem.Lst, Dm.Stt, Quotelet.Lst.
#include "fuzzinput.h"

#include "quotelet/handoff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 3);
    const QString& folder = fuzzinput::scratchFolder();
    fuzzinput::writeScratch(QStringLiteral("OrSystem.Lst"), parts[0]);
    fuzzinput::writeScratch(QStringLiteral("Dm.Stt"), parts[1]);
    fuzzinput::writeScratch(QStringLiteral("Quotelet.Lst"), parts[2]);

    quotelet::readDataFolder(folder);
    quotelet::takeLaunchToken(folder);
    quotelet::readPageAddress(folder, 1);
    quotelet::readPageAddress(folder, 2);
    return 0;
}
