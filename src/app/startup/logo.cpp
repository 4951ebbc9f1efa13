#include "app/startup/logo.h"

#include "adjust/runrecovery.h"
#include "app/startup/initsettings.h"
#include "app/startup/main.h"
#include "frame/defaultsettings.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/startupsettings.h"
#include "platform/atomicfile.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/sendkeys.h"
#include "platform/usersettings.h"
#include "platform/values.h"

#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <cmath>

namespace frame {

namespace {

const QString programTitle = QStringLiteral("MERU Charting 8");

// Set when the settings loader has asked to end the program; the end returns only in tests.
bool& endAsked()
{
    static bool asked = false;
    return asked;
}

// The question the hand-over asks when daily files wait in the download folder, by data
// service; empty for a service whose files are not looked for.
QString waitingFilesMessage(int dataService)
{
    switch (dataService) {
    case 1:
    case 3:
        return QStringLiteral(" There are some MERU/Orvel files to update into MERU");
    case 2:
        return QStringLiteral(" There are some BOURSE files to update into MERU");
    case 4:
        return QStringLiteral(" There are some Ex Internet data files to update into MERU");
    case 5:
        return QStringLiteral(" There are some EIS downloaded files to update into MERU");
    default:
        return QString();
    }
}

// The start-up picture: a price chart rising out of the dark.
QPixmap startupPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(8, 24, 64));
    sky.setColorAt(1, QColor(0, 0, 16));
    p.fillRect(picture.rect(), sky);

    p.setPen(QPen(QColor(40, 70, 120), 1, Qt::DotLine));
    for (int y = size.height() / 5; y < size.height(); y += size.height() / 5) {
        p.drawLine(0, y, size.width(), y);
    }

    const int bars = 28;
    const double step = double(size.width()) / (bars + 1);
    QPainterPath close;
    for (int i = 0; i < bars; ++i) {
        const double x = step * (i + 1);
        const double trend = 0.8 - 0.55 * i / bars;
        const double swing = 0.07 * std::sin(i * 0.9) + 0.04 * std::cos(i * 2.3);
        const double mid = size.height() * (trend + swing);
        const double range = size.height() * (0.05 + 0.03 * std::abs(std::sin(i * 1.7)));
        const bool up = std::sin(i * 1.3) > -0.3;
        p.setPen(QPen(up ? QColor(90, 220, 120) : QColor(230, 90, 80), 1.5));
        p.drawLine(QPointF(x, mid - range), QPointF(x, mid + range));
        const double tick = up ? range / 2 : -range / 2; // open to the left, close right
        p.drawLine(QPointF(x - step * 0.3, mid + tick), QPointF(x, mid + tick));
        p.drawLine(QPointF(x, mid - tick), QPointF(x + step * 0.3, mid - tick));
        if (i == 0) {
            close.moveTo(x, mid);
        } else {
            close.lineTo(x, mid);
        }
    }
    p.setPen(QPen(QColor(250, 210, 80), 2));
    p.drawPath(close);
    return picture;
}

} // namespace

Logo::Logo() : Form(QStringLiteral("Logo"), Kind::TopLevel) {}

Logo& Logo::instance()
{
    return platform::formInstance<Logo>();
}

void Logo::build()
{
    setCaption(programTitle);
    move(0, 0, 7200, 4800);
    setFixedBorder(true);
    setControlBox(false);

    Image1 = new platform::Label(widget(), QStringLiteral("Image1"));
    Image1->place(0, 0, 7200, 3600);
    Image1->setPixmap(startupPicture(Image1->size()));

    Label4 = new platform::Label(widget(), QStringLiteral("Label4"));
    Label4->setText(programTitle);
    QFont title = Label4->font();
    title.setPointSize(20);
    title.setBold(true);
    Label4->setFont(title);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->place(0, 3720, 7200, 840);

    Timer2 = new platform::Timer(widget(), QStringLiteral("Timer2"));
    Timer2->setEnabled(false);
    Timer2->setInterval(3000);
    Timer2->onTimer = [this] { Timer2_Timer(); };
}

void Logo::Form_Load()
{
    // The lock of the single copy lives in the Windows folder, which a first start has yet to
    // make; a second copy finds it there and changes nothing.
    platform::makeFolders(QFile::encodeName(platform::windowsDir()));
    if (platform::prevInstance(platform::windowsDir())) {
        platform::msgBox(QStringLiteral("You already have this application running."),
                         platform::MsgButtons::OK, programTitle);
        platform::endProgram();
        unload();
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    CentreForm(*this);

    // A first start finds no settings file: it starts from the shipped one.
    try {
        LayDownDefaultSettings();
    } catch (const platform::RuntimeError&) {
        // A settings folder that cannot be written leaves every key to its default.
    }
    endAsked() = false;
    InitSettings(commandLine);
    if (endAsked()) {
        unload();
        return;
    }
    // A run of the adjustment list or an adjustment by hand cut short (a crash, a kill, a power
    // cut) is put right before any other job can change the files it was working on, so that
    // what it takes back is only what it changed itself. What cannot be put right is shown when
    // the list is opened. (Under data service 3 the list lives in the stocks folder, which the
    // daily update makes the data folder; an adjustment by hand keeps its journal in the data
    // folder of its price file.)
    QStringList listFolders = {folders().ChtDataPath};
    if (downloadSettings().DataService == 3) {
        listFolders << folders().AsxStkPath();
    }
    for (const QString& folder : listFolders) {
        if (!platform::Trim(folder).isEmpty()) {
            adjust::recoverInterruptedRun(folder);
        }
    }
    // A settings save cut short leaves its new file (or, from earlier versions, a lock) beside
    // the per-user store; they go now, as the runs' leftovers do. So do the new files that a
    // backup or a restore of the whole data folder left when it was cut short: they lie beside
    // files the user may never save again.
    platform::sweepUserSettingsFolder();
    for (const QString& folder : {folders().ChtDataPath, folders().ChtBackUpPath}) {
        if (!platform::Trim(folder).isEmpty()) {
            platform::sweepScratchFiles(folder);
        }
    }
    platform::doEvents();

    // The program folder becomes the current folder; one that is not there leaves the
    // current folder as it was.
    const QString system = folders().SystemPath;
    const qsizetype length = platform::Trim(system).size() - 1;
    if (length > 0) {
        try {
            platform::chDir(platform::Left(system, length));
        } catch (const platform::RuntimeError&) {
        }
    }
    Timer2->setEnabled(true);
}

void Logo::Timer2_Timer()
{
    Timer2->setEnabled(false);
    Timer2->setInterval(0);
    FrameState& frame = frameState();
    if (platform::Trim(folders().SystemPath).isEmpty()) {
        frame.PathsMissing = 1;
    }
    frame.MainFirstShow = true;
    Main& main = Main::instance();
    main.show();
    main.setCaption(mainCaptionAtStart(folders().ChtDataPath));
    unload();

    try {
        const QString message = waitingFilesMessage(downloadSettings().DataService);
        if (!message.isEmpty() && FileExists(folders().DLPath + QLatin1String("*.d"))) {
            frame.CallerCode = -1;
        }
        if (frame.CallerCode == -1) {
            if (platform::msgBox(message, platform::MsgButtons::OKCancel,
                                 QStringLiteral("Downloaded Data")) == platform::MsgAnswer::OK) {
                // Download > Downloaded Data Update, chosen by its access keys once this tick
                // has returned and the frame is the active window.
                platform::sendKeys(QStringLiteral("%DD"));
            }
        }
        frame.CallerCode = 0;
    } catch (const platform::RuntimeError& e) {
        frame.CallerCode = 0;
        if (e.number() == 53 || e.number() == 75 || e.number() == 76) {
            return;
        }
        platform::msgBox(
            QStringLiteral("Error while checking for MERUOrvel download files not updated into "
                           "MERU ") +
                QStringLiteral("\n") +
                QStringLiteral("Check download paths and/or Modify Download Details ") +
                QStringLiteral("\n") + QStringLiteral("( ") + e.description() +
                QStringLiteral("   Error ") + QString::number(e.number()) + QStringLiteral(" )"),
            platform::MsgButtons::OK, QStringLiteral("SYSTEM"), platform::MsgIcon::Critical);
    }
}

void StartLumo(const QString& commandLine)
{
    startupInputs().screenSizeTwips = [] {
        return QSize(platform::screenWidth(), platform::screenHeight());
    };
    endProgramHook() = [] {
        endAsked() = true;
        platform::endProgram();
    };
    Logo& logo = Logo::instance();
    logo.commandLine = commandLine;
    logo.show();
}

} // namespace frame
