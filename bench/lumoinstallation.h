// An installed Lumo for the benchmarks that go through the program's own menus: a drive root with
// the program's folders, a Windows folder and a per-user store, the name file of invented
// securities and chart lists of them, or the price file of one, and Lumo started on them up to
// its frame.
#pragma once

#include "app/startup/logo.h"
#include "app/startup/main.h"
#include "data/records.h"
#include "frame/mainmenus.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lumoinstallation {

// The folders of an installation under `base`: the drive root with the program and data
// folders, and beside it the Windows folder, the per-user store and the prints' folder, which
// `run` (when given) names apart, so that each start of Lumo on the same files has its own.
struct Folders
{
    QString root;
    QString program;
    QString data;
    QString windows;
    QString registry;
    QString print;

    explicit Folders(const QString& base, const QString& run = QString())
        : root(base + "/root/"), program(root + "revizid/"), data(program + "data/"),
          windows(base + "/windows" + run + "/"), registry(base + "/registry" + run + "/"),
          print(base + "/print" + run + "/")
    {
    }
};

inline void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

// The program and data folders, with what the program folder holds after its set-up.
inline void makeFolders(const Folders& f)
{
    QDir().mkpath(f.data);
    write(f.program + "Tavo32.exe", "MZ");
    write(f.program + "meruprn.dat", QByteArray("\x01\x00\x00\x00", 4));
}

inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Starts Lumo on the folders up to its frame, with settings that name them; an application
// exists. Every box is answered as its cancel-like default; none is expected.
inline void startLumo(const Folders& f)
{
    QDir().mkpath(f.windows);
    qputenv("LUMO_WINDOWS_DIR", QFile::encodeName(f.windows));
    qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(f.registry));
    qputenv("LUMO_SCREEN", "1024x768");
    qputenv("LUMO_PRINTER", "pdf");
    qputenv("LUMO_PRINT_DIR", QFile::encodeName(f.print));
    platform::setDriveRoot(f.root);
    platform::clearPathCache();
    write(f.windows + "meru.ini", "[MeruDisk]\r\nMeruDrv=" + f.root.toUtf8() +
                                      "\r\n[MeruPaths]\r\nSystem=" + f.program.toUtf8() +
                                      "\r\nChtData=" + f.data.toUtf8() + "\r\n");
    platform::script().setActive(true);
    platform::script().onUnscripted = [](const QString& what) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(what));
    };
    frame::StartLumo(QString());
    frame::Logo& logo = frame::Logo::instance();
    if (logo.Timer2) {
        logo.Timer2->tick();
    }
    settle();
}

// An item of the frame's menus.
inline QAction* menuItem(const char* name)
{
    return frame::Main::instance().menu(QLatin1String(name));
}

// Closes the window and lets the frame's menus work again, as after a user closes it.
inline void close(platform::Form& form)
{
    form.unload();
    settle();
    frame::EnableMainMenus();
    settle();
}

// An installation of the benchmark's own in a temporary folder, with Lumo started on it up to
// its frame at the first call of started(); later calls give the same one.
struct Started
{
    QTemporaryDir tmp;
    Folders folders{tmp.path()};
    QString data = folders.data;

    Started()
    {
        makeFolders(folders);
        startLumo(folders);
    }

    QAction* item(const char* name) { return menuItem(name); }
    void close(platform::Form& form) { lumoinstallation::close(form); }
};

inline Started& started()
{
    static Started installation;
    return installation;
}

// The code writeNames gives its security `i`.
inline QString inventedCode(int i)
{
    return QStringLiteral("Q%1").arg(i, 4, 36, QLatin1Char('0')).toUpper();
}

// Invented names, each its own, of differing lengths (14 to 35 letters, the file's limit): two
// invented words and a kind of company.
inline QString inventedName(int i)
{
    static const char* const first[] = {"VAR", "QUEL", "ZAND", "MOR", "TIV", "PEL", "XAN", "BRO"};
    static const char* const second[] = {"NEL", "ORA", "ISTO", "UM", "EX", "ANTHE", "OR", "IQ"};
    static const char* const kind[] = {
        "LIMITED", "RESOURCES",     "HOLDINGS", "GROUP", "TRUST",
        "MINING",  "PROPERTY FUND", "ENERGY",   "NL",    "INVESTMENTS LIMITED"};
    auto word = [](int k) {
        return QString::fromLatin1(first[k % 8]) + QString::fromLatin1(second[(k / 8) % 8]);
    };
    return word(i) + QLatin1Char(' ') + word(i / 64) + QLatin1Char(' ') +
           QString::fromLatin1(kind[(i / 4096) % 10]);
}

// The name file of `securities` invented securities in `folder`, in the order of their codes,
// or with `scrambled` in none (as a file that grew by listings over the years stands).
inline void writeNames(const QString& folder, int securities, bool scrambled = false)
{
    std::vector<data::NameRecord> names;
    names.reserve(std::size_t(securities));
    for (int n = 0; n < securities; ++n) {
        // 7919 is prime: unless the count is a multiple of it, the steps visit every number
        // below the count once.
        const int i = scrambled ? int(qint64(n) * 7919 % securities) : n;
        data::NameRecord r;
        r.Code = inventedCode(i);
        r.RecordType = qint16(i % 7 == 0 ? 5 : 4);
        r.Category = qint16(1 + i % 20);
        r.Name = inventedName(i);
        r.OtherDetails = i % 11 == 0 ? QStringLiteral("EX DIV") : QString();
        r.Reserved = 0.05f;
        r.Id = QStringLiteral("S");
        r.IndustryClass = QStringLiteral("%1").arg(100 + i % 80);
        r.GicsCode = QStringLiteral("%1").arg(1010 + i % 50);
        names.push_back(r);
    }
    data::rewriteRecords(folder + "Names.dat", names);
}

// The ten user chart lists A to K in `folder`, `entries` securities each of the `securities`
// that writeNames put in the name file (at most half of them), each list in ascending code
// order as the chart list windows save one: list k takes every other security from the k-th
// tenth of the name file on, round to its start.
inline void writeChartLists(const QString& folder, int entries, int securities)
{
    for (int k = 0; k < data::ChartListLetters.size(); ++k) {
        std::vector<int> picked;
        picked.reserve(std::size_t(entries));
        for (int j = 0; j < entries; ++j) {
            picked.push_back((k * securities / 10 + 2 * j) % securities);
        }
        std::sort(picked.begin(), picked.end());
        std::vector<data::ChartListRecord> list;
        list.reserve(picked.size());
        for (int i : picked) {
            data::ChartListRecord r;
            r.Code = inventedCode(i);
            r.NameRecNo = qint16(i + 1);
            list.push_back(r);
        }
        data::rewriteRecords(
            folder + data::chartListFileName(QLatin1Char(data::ChartListLetters[k])), list);
    }
}

// One security, QAAA, alone in the name file of `folder`, whose price file has `days` trading
// days from 1900 on.
inline void writePrices(const QString& folder, int days)
{
    data::NameRecord name;
    name.Code = QStringLiteral("QAAA");
    name.RecordType = 4;
    name.Category = 1;
    name.Name = QStringLiteral("QUARNEL ORBIT MINING");
    name.Id = QStringLiteral("S");
    data::rewriteRecords(folder + "Names.dat", std::vector<data::NameRecord>{name});
    std::vector<data::PriceRecord> prices;
    prices.reserve(std::size_t(days));
    QDate day(1900, 1, 1);
    for (int i = 0; i < days; ++i) {
        while (day.dayOfWeek() > 5) {
            day = day.addDays(1);
        }
        data::PriceRecord r;
        r.TradeDate = day.toString("yyyyMMdd");
        r.Open = 1.0f + float(i % 97) * 0.05f;
        r.High = r.Open + 0.4f;
        r.Low = r.Open - 0.3f;
        r.Close = r.Open + (i % 2 == 0 ? 0.1f : -0.2f);
        r.Volume = 100000 + (i % 13) * 2500;
        if (i % 500 == 250) {
            r.AdjFactor = 2;
            r.AdjDesc = QStringLiteral("SPLIT 2 FOR 1");
        }
        prices.push_back(r);
        day = day.addDays(1);
    }
    data::rewriteRecords(folder + "QAAA.WDT", prices);
}

} // namespace lumoinstallation
