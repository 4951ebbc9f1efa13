// Which files the chart road opens and how: price files come only from codes that name a file
// inside the data folder, and every file on the way is opened for reading only.
#include "chartwin/chtsfixture.h"

#include <QAction>

#include <sys/inotify.h>
#include <unistd.h>

using namespace chtstest;

namespace {

// The files of one folder closed since the watch began, split by whether they had been opened
// for writing.
class CloseWatch
{
public:
    explicit CloseWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                    IN_CLOSE_WRITE | IN_CLOSE_NOWRITE),
                  0);
    }
    ~CloseWatch() { ::close(fd_); }
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    void collect()
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                return;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = QFile::decodeName(e->len > 0 ? e->name : "");
                ((e->mask & IN_CLOSE_WRITE) ? written : readOnly).append(name);
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

    QStringList written;
    QStringList readOnly;

private:
    int fd_;
};

class ChartRoadFiles : public ChartWindow
{
protected:
    void SetUp() override
    {
        ChartWindow::SetUp();
        chartwin::scrollViewHook() = [this] { return &view; };
    }

    static void trigger(const char* item) { Chts::instance().menu(QLatin1String(item))->trigger(); }

    // Adds a security to the name file; its record number.
    qint32 addName(const QString& code) const
    {
        data::NameRecord name;
        name.Code = code;
        name.RecordType = 4;
        name.Name = QStringLiteral("OUTSIDE HOLDINGS");
        return data::NameFile::open(folder + data::NamesFileName, platform::RecordFile::Existing)
            .append(name);
    }

    static void writePrices(const QString& path, int count)
    {
        std::vector<data::PriceRecord> prices(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            data::PriceRecord& r = prices[std::size_t(i)];
            r.TradeDate = QString::number(20240101 + (i % 28) + 100 * (i / 28));
            r.Open = r.High = r.Low = r.Close = 2.0f;
        }
        data::rewriteRecords(path, prices);
    }

    FakeScrollView view;
};

TEST_F(ChartRoadFiles, ACodeThatClimbsOutOfTheDataFolderReachesNoFile)
{
    // A full price file beside the data folder, where these codes would lead.
    writePrices(tmp.path() + "/Y.WDT", 150);
    for (const QString& code : {QStringLiteral("../Y"), QStringLiteral("./../Y")}) {
        const qint32 n = addName(code);
        script().answer(MsgAnswer::OK, QStringLiteral("No Data for ") + code + ".WDT");
        showAt(n);
        EXPECT_EQ(shownCode(), code);
        EXPECT_EQ(data::current().CurDataFile, QString()) << code.toStdString();

        // The scroll view sees a security without prices.
        script().answer(MsgAnswer::OK, QString(chartwin::TooFewRecordsMessage));
        trigger("cmChtScroll");
        EXPECT_EQ(view.shown, 0) << code.toStdString();
        EXPECT_TRUE(chartwin::steppingState().ScrollDates.empty()) << code.toStdString();
    }
}

TEST_F(ChartRoadFiles, TheNameFileAndPriceFilesAreOnlyRead)
{
    CloseWatch watch(folder);
    showAt(1);
    step(1);
    trigger("cmChtScroll");
    ASSERT_EQ(view.shown, 1);
    watch.collect();

    EXPECT_TRUE(watch.readOnly.contains(QStringLiteral("ACM.WDT")))
        << watch.readOnly.join(' ').toStdString();
    EXPECT_TRUE(watch.readOnly.contains(QStringLiteral("BRX.WDT")));
    for (const QString& name : watch.written) {
        EXPECT_FALSE(name.endsWith(QStringLiteral(".WDT"), Qt::CaseInsensitive) ||
                     name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            << name.toStdString();
    }
}

TEST_F(ChartRoadFiles, ADateTooLargeForTheScrollViewIsReported)
{
    // A record whose date text is a number in exponent form, far past any date.
    std::vector<data::PriceRecord> prices =
        data::readAllRecords<data::PriceRecord>(folder + "ACM.WDT");
    ASSERT_GT(prices.size(), 100U);
    prices[10].TradeDate = QStringLiteral("1E+10");
    data::rewriteRecords(folder + "ACM.WDT", prices);

    showAt(1);
    script().answer(MsgAnswer::OK, QStringLiteral("Overflow"));
    trigger("cmChtScroll");
    EXPECT_EQ(dialogLog().back().title, chartwin::ChartScrollTitle);
    EXPECT_EQ(view.shown, 0);
}

} // namespace
