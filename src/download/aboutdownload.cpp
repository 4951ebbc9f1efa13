/*
 * Builds and lays out an information window that describes a data download service. build()
 * creates the title label, a locked text area and two labels at fixed sizes, and wires the click.
 * Form_Load() then stretches the window to the frame's inner height and places the text area and
 * the link row below the title, so it depends on build() having made the controls first. The text
 * itself comes from downloadInformationText().
 */
#include "download/aboutdownload.h"

#include "frame/colours.h"
#include "frame/framestate.h"
#include "platform/ui/browser.h"

#include <QFont>

namespace download {

namespace {

// The gap kept around and between the controls, in the same units as the fixed sizes in build().
constexpr double Margin = 120;
constexpr double BottomBand = 900; // the link below the text

} // namespace

QString downloadInformationText()
{
    const QString crlf = QStringLiteral("\r\n");
    // Empty entries become blank lines between paragraphs. The three empty entries at the end
    // leave blank lines after the last paragraph.
    const QStringList lines = {
        QStringLiteral("MERU Data Download provides the most reliable market information for "
                       "MERU software."),
        QString(),
        QStringLiteral("End of day data is available for collection at three levels:-"),
        QStringLiteral("    Level 1:  Anytime after 5pm *"),
        QStringLiteral("    Level 2:  Anytime after 8:30pm *"),
        QStringLiteral("    Level 3:  Anytime after 12 midnight "),
        QString(),
        QStringLiteral("    * 20 minute delayed Intra-day data is available, at no extra charge, "
                       "to all subscribers on level 1 or 2. Collection times 11:20am 12:20pm "
                       "1:20pm 2:20pm 3:20pm"),
        QString(),
        QStringLiteral("Fundamental data and maintenance and is provided as standard with all "
                       "downloads."),
        QStringLiteral("Fundamental data provides information on the stocks eg. shares issued, "
                       "share type, EPS, PE ratio, yield, dividend amounts and payable dates, "
                       "franking etc."),
        QString(),
        QStringLiteral("Maintenance occurs at the end of the download and updates names, name "
                       "and/or code changes, adjusts data for issues, splits, bonus issues, "
                       "deletes stocks no longer trading, price changes if required, dividend "
                       "information if required."),
        QString(),
        QStringLiteral("Advantages:"),
        QStringLiteral(" - Free downloading for one month available to new subscribers."),
        QStringLiteral(" - Download software is provided within the package, as standard "),
        QStringLiteral(" - The download is fast, efficient and reliable."),
        QStringLiteral(" - Collecting history for individual stocks is available at the click of "
                       "a button."),
        QStringLiteral(" - Free telephone support for subscribers"),
        QStringLiteral(" - Free history disk for subscribers that have computer problems eg "
                       "virus, reformat etc"),
        QStringLiteral(" - Download available worldwide via the internet."),
        QString(),
        QString(),
        QStringLiteral("To subscribe, call MERU Data Download on 1800 555 0123."),
        QString(),
        QString(),
        QString(),
    };
    QString text;
    for (const QString& line : lines) {
        // Every line gets its CR LF, the last one included, so the text ends with one.
        text += line + crlf;
    }
    return text;
}

// The form's name and its kind, a child window of the frame, are fixed here. The controls are made
// later, in build().
AboutDownload::AboutDownload() : Form(QStringLiteral("AboutDownload"), Kind::MdiChild) {}

AboutDownload& AboutDownload::instance()
{
    return platform::formInstance<AboutDownload>();
}

void AboutDownload::build()
{
    setCaption(QStringLiteral("MERU Download Information"));
    // This is only a starting size: Form_Load() replaces the height when the frame is tall enough.
    move(0, 0, 7800, 6600);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("The Advantages of using MERU Data Download"));
    // The title font is the label's own font, made bold and 20% larger, so it follows whatever
    // default font the label had.
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    Label1->setFont(title);
    Label1->place(Margin, Margin, 7400, 360);
    Text1 = new platform::TextArea(widget(), QStringLiteral("Text1"));
    Text1->setLocked(true);
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("For more infomation go to :"));
    // Only this caption gets the pointing cursor and the onClick handler, and its tooltip shows
    // the address.
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip(QLatin1String(ServicePage));
    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->setText(QLatin1String(ServicePage));
    // The address label is drawn as a link, underlined in dark blue, but it has no click handler
    // of its own.
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    Label3->setForeColor(frame::rgb(0, 0, 192));

    Label2->onClick = [this] { Label2_Click(); };
}

void AboutDownload::Form_Load()
{
    move(0, 0);
    const double inner = frame::frameState().MainInnerHeight;
    // When the frame's inner height is 2400 or less, the window keeps the height set in build().
    if (inner > 2400) {
        setHeight(int(inner));
    }
    // Worked example: with the title at 120 and 360 high, the text starts at 600. For a scale
    // height of 6200 it is 6200 − 600 − 900 − 120 = 4580 high. It is never under 1200, even when
    // that pushes the link row past the bottom.
    const double top = Label1->unitsTop() + Label1->unitsHeight() + Margin;
    const double height = std::max(1200.0, scaleHeight() - top - BottomBand - Margin);
    Text1->place(Margin, top, scaleWidth() - 2 * Margin, height);
    Label2->place(Margin, top + height + Margin * 2, 2600, 285);
    // The address sits 100 past the end of the 2600-wide caption, on the same row, 240 below the
    // text area.
    Label3->place(Margin + 2700, top + height + Margin * 2, 4600, 285);
    Text1->setText(downloadInformationText());
}

void AboutDownload::Label2_Click()
{
    // Opens the same page that the tooltip and Label3 show.
    platform::openInBrowser(QLatin1String(ServicePage));
}

} // namespace download
