// The readers of the files in the program's folder and the download program's folder, which
// other programs and hand edits write: the folder list ChtPaths.lst, the colour file and a
// colour scheme, the printer file, the download program's Mainfile.ASX and WMDef.Lst (volume
// units), and the master list with its letter index. Each either reads the file or raises one
// of the runtime's errors, never anything undefined.
//
// Input: ChtPaths.lst, dirarud.dat, meruprn.dat, Mainfile.ASX, WMDef.Lst, MeruName.Mas,
// MeruName.idx, then a security code.
#include "fuzzinput.h"

#include "data/masterlist.h"
#include "frame/colours.h"
#include "frame/folderlists.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "painter/bars.h"
#include "painter/positions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 8);
    const QString& folder = fuzzinput::scratchFolder();
    frame::Folders& folders = frame::folders();
    folders.SystemPath = folder;
    folders.DLSystemPath = folder;
    folders.ChtDataPath = folder;
    fuzzinput::writeScratch(QString(frame::ChtPathsFileName), parts[0]);
    fuzzinput::writeScratch(QString(frame::ColourFileName), parts[1]);
    fuzzinput::writeScratch(QString(frame::BlackSchemeFileName), parts[1]);
    fuzzinput::writeScratch(QString(frame::PrinterFileName), parts[2]);
    fuzzinput::writeScratch(QString(painter::MainfileAsxName), parts[3]);
    fuzzinput::writeScratch(QString(painter::WMDefName), parts[4]);
    fuzzinput::writeScratch(QString(data::MasterListFileName), parts[5]);
    const QString index = fuzzinput::writeScratch(QString(data::MasterIndexFileName), parts[6]);
    const QString code = fuzzinput::text(parts[7]);

    frame::readChtPaths();
    folders.ChtDataPath = folder; // as the data folder named on the list's first data line
    frame::LoadColourTable();
    frame::LoadColourScheme(QStringLiteral("Black"));
    fuzzinput::mayRaise([] { frame::readPrinterRec(); });

    painter::PainterState state;
    state.HasVolume = true;
    for (const qint16 service : {qint16(1), qint16(3)}) {
        frame::downloadSettings().DataService = service;
        fuzzinput::mayRaise([&] { painter::SetVolumeUnits(code, true, state); });
    }

    fuzzinput::mayRaise([&] { data::readMasterIndex(index); });
    for (const qint16 start : {qint16(1), qint16(2)}) {
        QString key = code;
        QString type, category, industryClass, name, other;
        fuzzinput::mayRaise([&] {
            data::FindMasterListCode(key, type, category, industryClass, name, other, start);
        });
    }
    return 0;
}
