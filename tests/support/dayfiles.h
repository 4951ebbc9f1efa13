// Price files as a user's own come to hold them: each day's downloaded file brought into the
// data folder by the daily update, one date after the other, as the update window does.
//
// Tests that start from prices a download can carry (any finite single-precision number, such
// as 3.4E38 or 1E-40) put them in through this road, so that the files hold exactly what the
// update writes.
#pragma once

#include "download/dailyupdate.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "platform/paths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace testsupport {

// One security's prices on one day, as the download writes them: the open, high and low are
// the close unless given.
struct DayPrices
{
    const char* close;
    const char* high = nullptr;
    const char* low = nullptr;
};

// One security's days, oldest first.
using SecurityDays = std::pair<const char*, std::vector<DayPrices>>;

// The daily update of the maker's one-file service into frame::folders().ChtDataPath, with a
// download folder of its own under `workFolder`. The download settings and folders it sets are
// put back when it goes.
class DayFileUpdate
{
public:
    explicit DayFileUpdate(const QString& workFolder)
        : settings_(frame::downloadSettings()), folders_(frame::folders())
    {
        frame::Folders& f = frame::folders();
        f.DLPath = platform::withTrailingSlash(workFolder + QStringLiteral("/download"));
        f.SystemPath = platform::withTrailingSlash(workFolder + QStringLiteral("/system"));
        QDir().mkpath(f.DLPath);
        QDir().mkpath(f.SystemPath);
        frame::DownloadSettings& d = frame::downloadSettings();
        d.DataService = 1;
        d.UpdateAll = true;
        d.VolumeDivisor = 1;
        d.RefreshFreq = 50;
        d.Divs = 3;
    }
    ~DayFileUpdate()
    {
        frame::downloadSettings() = settings_;
        frame::folders() = folders_;
    }
    DayFileUpdate(const DayFileUpdate&) = delete;
    DayFileUpdate& operator=(const DayFileUpdate&) = delete;

    // Downloads `lines` as the file of `day` ("05MAR08.d") and updates that date.
    download::UpdateEnd update(QDate day, const QList<QByteArray>& lines)
    {
        const QString name =
            QLocale::c().toString(day, QStringLiteral("ddMMMyy")).toUpper() + QStringLiteral(".d");
        QFile file(frame::folders().DLPath + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        for (const QByteArray& line : lines) {
            file.write(line + "\r\n");
        }
        file.close();
        download::UpdateRequest request;
        request.selectedFile = frame::folders().DLPath + name;
        request.updateDate = QLocale::c().toString(day, QStringLiteral("d/M/yy"));
        download::UpdateView view;
        return download::UpdateFromDownloadedData(request, view);
    }

    // Updates one day after the other from `first`; each day's file holds a line for every
    // security with prices that day, in the order given (so a new security's name record comes
    // in that order too), each with a volume of 1000.
    void updateDays(QDate first, const std::vector<SecurityDays>& securities)
    {
        std::size_t days = 0;
        for (const auto& [code, prices] : securities) {
            days = std::max(days, prices.size());
        }
        for (std::size_t i = 0; i < days; ++i) {
            const QDate day = first.addDays(qint64(i));
            QList<QByteArray> lines;
            for (const auto& [code, prices] : securities) {
                if (i < prices.size()) {
                    const DayPrices& p = prices[i];
                    const QByteArray close(p.close);
                    const QByteArray high(p.high ? p.high : p.close);
                    const QByteArray low(p.low ? p.low : p.close);
                    lines << QByteArray(code) + ',' +
                                 day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ',' + close +
                                 ',' + high + ',' + low + ',' + close + ",1000,0";
                }
            }
            EXPECT_EQ(update(day, lines), download::UpdateEnd::Finished)
                << day.toString().toStdString();
        }
    }

private:
    frame::DownloadSettings settings_;
    frame::Folders folders_;
};

} // namespace testsupport
