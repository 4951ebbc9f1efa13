/*
 * Writes the sample's reference files as plain text lines: a GICS list for the program folder and,
 * in the download input folder, one ASX and one UK security details file. writeLines does the
 * writing for all three, and asxLine builds each ASX row to the column order of AsxHeader.
 * importSampleSecurityDetails runs the import for both markets and then writes the details files
 * again.
 */
#include "tools/samplerefdata.h"

#include "platform/paths.h"
#include "platform/textfile.h"
#include "refdata/classes.h"
#include "refdata/detailsimport.h"

#include <QStringList>

namespace tools {

namespace {

void writeLines(const QString& path, const QStringList& lines)
{
    // Opened for output, then one printed line per entry, in the given order.
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QString& line : lines) {
        file.printLine(line);
    }
    file.close();
}

// The download program's column names, in its order: the code and 34 details.
const char* const AsxHeader =
    "SECURITYCODE,SHORTDESCRIPTION,SECURITYTYPE,FIRSTACTIVEDATE,FIRSTQUOTEDDATE,LASTQUOTEDATE,"
    "SUSPENSIONSTARTDATE,SUSPENSIONENDDATE,ISSUERCODE,TOTALCLASSISSUE,PARVALUE,PAIDUPVALUE,"
    "ASSETBACKING,EARNINGSPERSHARE,DIVENDRATEPERSHARE,DIVIDENDSPAIDMONTHS,CURRENTDIVIDENDAMOUNT,"
    "DIVIDENTTYPE,DIVIDENDPAYABLEDATE,EXDATE,FRANKINGPERCENT,CLASSAFRANKEDAMOUNT,"
    "CLASSBFRANKEDAMOUNT,CLASSCFRANKEDAMOUNT,GROSSDIVIDENDAMOUNT,MINAPPLICATIONMONEY,"
    "MAXAPPLICATIONMONEY,APPLICATIONCLOSEDATE,MARKETCODE,SECTORCODE,QUOTEDSECURITYINDICATOR,"
    "STAMPDUTYINDICATOR,ANNUALDIVIDENDRATE,SHORTSELLINDICATOR,PARIPASSUINDICATOR";

// One invented security: code, description, issued shares, earnings and dividend per share,
// dividend type, its dividend dates and a dividend rate in ten-thousandths.
QString asxLine(const char* code, const char* description, const char* issued, const char* eps,
                const char* dps, const char* type, const char* payable, const char* exDate,
                const char* rate)
{
    // Fills the 35 columns of AsxHeader. %1 goes in both the security code and issuer code
    // columns. %5, the dividend per share, fills the dividend rate, current dividend, class A
    // franked and gross dividend columns. %9, the sector code, is the first letter of the code, so
    // "BRX" is sector "B". The other columns hold the same fixed values on every row, and an empty
    // type and dates, as for BRX, leave those three fields empty.
    return QStringLiteral("%1,%2,ORD,19950102,19950104,,,,%1,%3,0,1,1.42,%4,%5,6,%5,%6,%7,%8,100,"
                          "%5,0,0,%5,2500000,9000000,20240301,ASX,%9,Y,N,%10,Y,N")
        .arg(QLatin1String(code), QLatin1String(description), QLatin1String(issued),
             QLatin1String(eps), QLatin1String(dps), QLatin1String(type),
             QLatin1String(payable), QLatin1String(exDate), QLatin1String(code).left(1),
             QLatin1String(rate));
}

} // namespace

void writeSampleGicsList(const QString& programFolder)
{
    // Seven rows of code, sector and industry group.
    writeLines(platform::joinPath(programFolder, QString(refdata::GicsFileName)),
               {QStringLiteral("1010,Energy,Energy Equipment and Services"),
                QStringLiteral("1510,Materials,Metals and Mining"),
                QStringLiteral("2010,Industrials,Capital Goods"),
                QStringLiteral("4010,Financials,Banks"),
                QStringLiteral("4020,Financials,Diversified Financials"),
                QStringLiteral("5010,Communication Services,Telecommunication Services"),
                QStringLiteral("6010,Real Estate,Equity Real Estate Investment Trusts")});
}

void writeSampleSecurityDetails(const QString& downloadInFolder)
{
    // Header first, then nine invented securities, one of which (BRX) has a loss per share and no
    // dividend.
    writeLines(
        platform::joinPath(downloadInFolder, refdata::asxDetailsMarket().input),
        {QString::fromLatin1(AsxHeader),
         asxLine("KPW", "KESTREL PAPER WORKS LTD", "88500000", "0.214", "0.12", "F", "20240412",
                 "20240318", "1200"),
         asxLine("ACM", "ACME MINING LIMITED", "412000000", "0.31", "0.09", "I", "20240322",
                 "20240304", "900"),
         asxLine("DNV", "DUNAVALE ENERGY LIMITED", "1250400000", "0.52", "0.26", "F", "20240405",
                 "20240311", "2600"),
         asxLine("BRX", "BRIXTON HOLDINGS LIMITED", "96000000", "-0.04", "0", "", "", "", "0"),
         asxLine("FTH", "FERNTHORPE BANKING GROUP", "2760000000", "1.84", "1.42", "I",
                 "20240628", "20240515", "14200"),
         asxLine("GLX", "GALAXA TELECOM LIMITED", "11900000000", "0.21", "0.17", "F",
                 "20240327", "20240226", "1700"),
         asxLine("CWL", "COPPERWELL RESOURCES LTD", "530000000", "0.11", "0.03", "F",
                 "20240419", "20240325", "300"),
         asxLine("HBR", "HARBOURLEA PROPERTY TRUST", "1840000000", "0.19", "0.16", "I",
                 "20240430", "20240328", "1600"),
         asxLine("NVF", "NORVALE INCOME FUND", "64000000", "0.08", "0.07", "F", "20240415",
                 "20240328", "700")});
    // The UK file has its own six columns and is written as literal lines, not through asxLine.
    writeLines(platform::joinPath(downloadInFolder, refdata::ukDetailsMarket().input),
               {QStringLiteral("SECURITYCODE,LONGNAME,ORVELSECURITYTYPE,ORVELSECTORNAME,"
                               "ORVELSUBSECTORNAME,EXDATE"),
                QStringLiteral("WRNB,WARRENBY FOODS PLC,ORD,Consumer Staples,Food Producers,"
                               "20240306"),
                QStringLiteral("ALDG,ALDGATE SHIPPING PLC,ORD,Industrials,Marine,20240214")});
}

void importSampleSecurityDetails(const QString& downloadInFolder,
                                 const QString& downloadSystemFolder)
{
    // Adds a slash only where none ends the folder, so "a/In" becomes "a/In/" and "a/In/" stays as
    // it is.
    const auto asFolder = [](const QString& folder) {
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    };
    for (const refdata::DetailsMarket* market :
         {&refdata::asxDetailsMarket(), &refdata::ukDetailsMarket()}) {
        // Imports the ASX market, then the UK one, with both folders in slash-ended form.
        refdata::ImportDetails(*market, asFolder(downloadInFolder), asFolder(downloadSystemFolder));
    }
    // Written after both imports, so the input files are in place for the next import whatever the
    // import did with them.
    writeSampleSecurityDetails(downloadInFolder);
}

} // namespace tools
