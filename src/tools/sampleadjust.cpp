#include "tools/sampleadjust.h"

#include "adjust/adjustlist.h"
#include "adjust/pricehistory.h"
#include "adjust/trendlines.h"
#include "data/records.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>

namespace tools {

void writeSampleAdjustments(const QString& dataFolder, const QString& miscFolder)
{
    // One item of every kind, some marked for the next run, some kept for the user to decide.
    const QStringList items = {
        QStringLiteral("NI,QLT,14JUN24,,N,QUILLTREE RESOURCES,030,,,"),
        QStringLiteral("NC,HBR,,,N,20JUN24,HBP,"),
        QStringLiteral("DC,NVF,,,N,,,"),
        QStringLiteral("BI,GLX,,,Y,17JUN24,1,4,,"),
        QStringLiteral("SP,KPW,,,N,10JUN24,-4,5,,"),
        QStringLiteral("DI,FTH,,,Y,12JUN24,,,45,"),
        QStringLiteral("PC,DNV,,,N,14JUN24,C:2.15,"),
        QStringLiteral("EN,CWL,,,N,,,"),
        QStringLiteral("DI,ACM,,,D,05JUN24,,,3,"),
    };
    adjust::writeAdjustLines(platform::joinPath(dataFolder, adjust::AdjustListFileName), items);

    // An earlier one-for-four bonus issue of CWL, from 3 June 2024 back.
    const QString cwl = *data::priceFileName(dataFolder, QStringLiteral("CWL"));
    const std::vector<data::PriceRecord> records = data::readAllRecords<data::PriceRecord>(cwl);
    if (const std::optional<qint32> record =
            adjust::recordBeforeExDate(records, QStringLiteral("20240604"))) {
        adjust::applyAdjustment(cwl, *record, 0.8f, QStringLiteral("bi1:4"));
    }

    if (!QDir().mkpath(miscFolder)) {
        platform::raiseError(76, miscFolder);
    }
    platform::TextFile notes = platform::TextFile::open(
        platform::joinPath(miscFolder, QStringLiteral("GLX.Txt")), platform::TextFile::Output);
    notes.printLine(QStringLiteral("T,8.25,20240603,3.80,Range top,65535"));
    notes.printLine(QStringLiteral("T,8.25,20240624,3.90,After the issue,65535"));
    notes.close();
    adjust::TrendlineRecord line;
    line.LineNo = 1;
    line.Period = QStringLiteral("D");
    line.Date1 = QStringLiteral("20240513");
    line.Price1 = 3.5f;
    line.Date2 = QStringLiteral("20240614");
    line.Price2 = 3.9f;
    platform::writeFileAtomically(platform::joinPath(miscFolder, QStringLiteral("GLX.TND")),
                                  line.encode());
}

} // namespace tools
