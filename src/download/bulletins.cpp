/*
 * Turns a day's bulletin files into lines of the adjustment list. UpdateAdjustListFromBulletins
 * walks the market table and reads each unimported bulletin whole. It gathers the bulletin's
 * new-listing lines into a BulletinContext, then passes every non-blank line through
 * transformBulletinLine, which rewrites tags and flags and decides whether the line is kept. The
 * kept lines are appended to the list file in one write per bulletin. The context's day, folder
 * and option fields are set once a run, while asxFile and newNameLines are reset for each
 * bulletin.
 */
#include "download/bulletins.h"

#include "adjust/adjustlist.h"
#include "adjust/adjustoptions.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <array>

namespace download {

namespace {

// One row per bulletin file. Only a row with asx set has its lines judged as warrants.
struct BulletinMarket
{
    const char* input;  // day + this, in the input folder
    const char* marker; // day + this, in the output folder
    bool asx;
};

// Markets are tried in this order, and an error on one stops the markets after it.
const std::array<BulletinMarket, 6> bulletinMarkets = {{
    {".Asx.Btn", ".Asx.Btx", true},
    {".Sfe.Btn", ".Sfe.Btx", false},
    {".Wcm.Btn", ".Wcm.Btx", false},
    {".Btn", ".Btx", false},
    {".Lsx.Btn", ".Lsx.Btx", false},
    {".Lif.Btn", ".Lif.Btx", false},
}};

struct MarketTag
{
    const char* tag;
    const char* column; // nullptr: the day text
};

// Only the first tag of this table found in a line is replaced, so a line gets at most one column
// name. ASX stock lines get the day text instead of a fixed name.
const std::array<MarketTag, 9> marketTags = {{
    {",ASX.STK,", nullptr},
    {",ASX.OPT,", "OPT"},
    {",ASX.IDX,", "IDX"},
    {",ASX.WNT,", "WNT"},
    {",SFE.FUT,", "SFE"},
    {",WCM.OVS,", "OVS"},
    {",LSX.STK,", "LSE"},
    {",LSX.IDX,", "LSX"},
    {",LIF.FUT,", "LIF"},
}};

struct ShortName
{
    const char* word;
    const char* shortText; // "" removes the word
    bool plusOne;          // the blank after the word goes too
};

// Rows run in order, and each changes at most the first place its word appears. Order matters: "SG
// AUSTRALIA LIMITED" becomes "SG AUSTRALIA LTD ", then "SG AUST LTD ", and the "SG AUST" row cuts
// that to "LTD ". "MACQUARIE BANK" comes before "MACQUARIE" so that the whole name goes.
const std::array<ShortName, 32> shortNames = {{
    {"LIMITED", "LTD ", false},
    {"BARRIER", "BAR ", false},
    {"ROLLING", "RLG ", false},
    {"ENDOWMENT", "ENDOW ", true},
    {"AUSTRALIA", "AUST ", true},
    {"PORTFOLIO", "PORT ", true},
    {"INSTALMENT", "INSTAL ", true},
    {"EXPLORATION", "EXP ", true},
    {"CORPORATION", "CORP ", true},
    {"SELF FUNDING", "SFDG ", true},
    {"CITIWARRANTS", "CITY ", true},
    {"INTERNATIONAL", "INTER ", true},
    {"OPTION EXPIRING", "OPT EXP ", true},
    {"CAPITAL PROTECTED", "CAP PRO ", true},
    {"WARRANT", "", true},
    {"WARR ", "", false},
    {"SG AUST", "", true},
    {"WARBURG", "", true},
    {"WESTPAC", "", true},
    {"ABN AMRO", "", true},
    {"CITIBANK", "", true},
    {"ANZ BANK", "", true},
    {"CHALLENGER", "", true},
    {"UBS WARBURG", "", true},
    {"BNP PARIBAS", "", true},
    {"SG AUSTRALIA", "", true},
    {"MERRILL LYNCH", "", true},
    {"DEUTSCHE BANK", "", true},
    {"MACQUARIE BANK", "", true},
    {"MACQUARIE", "", true},
    {"ROBERT FLEMING", "", true},
    {"CREDIT SUISSE", "", true},
}};

// A line whose code is six characters long and whose fourth character is one of these letters also
// counts as a warrant.
const QString warrantIssuers = QStringLiteral("WIEXDSJ");

// The action code: the first two characters.
QString actionOf(const QString& line)
{
    return line.left(2);
}

// The security code: from the fourth character to the next comma.
QString codeOf(const QString& line)
{
    // For "NL,ABC,X" the code is "ABC". A line shorter than four characters has no code.
    if (line.size() < 4) {
        return QString();
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), 3);
    return comma < 0 ? line.mid(3) : line.mid(3, comma - 3);
}

bool replaceFirst(QString& line, const QString& find, const QString& with)
{
    // Only the first occurrence changes. The result tells the caller whether anything changed.
    const qsizetype at = line.indexOf(find);
    if (at < 0) {
        return false;
    }
    line.replace(at, find.size(), with);
    return true;
}

bool isSetFolder(const QString& folder)
{
    const QString trimmed = platform::Trim(folder);
    return !trimmed.isEmpty() && trimmed != QLatin1String("unknown");
}

QString errorText(const QString& file, const platform::RuntimeError& e)
{
    return QStringLiteral("Bulletin %1 not imported: error %2 %3")
        .arg(file)
        .arg(e.number())
        .arg(e.description());
}

} // namespace

QString shortenNames(const QString& line)
{
    QString result = line;
    for (const ShortName& row : shortNames) {
        const QString word = QLatin1String(row.word);
        const qsizetype at = result.indexOf(word);
        if (at < 0) {
            continue;
        }
        qsizetype length = word.size();
        // Only a blank goes with the word: a comma after it separates two fields.
        if (row.plusOne && at + length < result.size() &&
            result[at + length] == QLatin1Char(' ')) {
            ++length;
        }
        // An empty shortText deletes the word, and also the blank after it when plusOne allows.
        result.replace(at, length, QLatin1String(row.shortText));
    }
    return result;
}

std::optional<QString> transformBulletinLine(const QString& input, const BulletinContext& context)
{
    QString line = input.toUpper();

    // Device names cannot name a file; the price files carry 1AUX and PRNX.
    bool renamed = replaceFirst(line, QStringLiteral(",AUX,"), QStringLiteral(",1AUX,"));
    // This replace is written first in the || so that it runs even when the first one succeeded.
    renamed = replaceFirst(line, QStringLiteral(",PRN,"), QStringLiteral(",PRNX,")) || renamed;
    if (renamed) {
        line = platform::Trim(line);
    }

    // A ",SUM," tag takes the day text, and no market tag is replaced as well.
    if (!replaceFirst(line, QStringLiteral(",SUM,"),
                      QLatin1Char(',') + context.dayText + QLatin1Char(','))) {
        for (const MarketTag& tag : marketTags) {
            const QString column = tag.column ? QLatin1String(tag.column) : context.dayText;
            if (replaceFirst(line, QLatin1String(tag.tag),
                             QLatin1Char(',') + column + QLatin1Char(','))) {
                break;
            }
        }
    }

    // This check comes after tag replacement, so ",ASX.OPT," lines, now ",OPT,", are caught too.
    if (line.contains(QStringLiteral(",OPT,")) && !context.optionsDataPresent) {
        return std::nullopt;
    }

    const QString action = actionOf(line);
    const QString code = codeOf(line);
    bool warrant = false;
    if (context.asxFile) {
        warrant = line.contains(QStringLiteral(",WNT,")) ||
                  line.contains(QStringLiteral(",ASX.WNT,")) ||
                  (line.indexOf(QLatin1Char(','), 3) == 9 && warrantIssuers.contains(line[6]));
        if (warrant) {
            if (context.noWarrants) {
                return std::nullopt;
            }
            // Only warrants the user already keeps come in.
            const std::optional<QString> path =
                platform::codeFileName(context.folder, code, QStringLiteral(".wdt"));
            // The line is dropped when no file name can be made for the code, or when no .wdt file
            // exists for it.
            if (!path || !platform::fileExists(*path)) {
                return std::nullopt;
            }
        }
    }

    if (action == QLatin1String("NI")) {
        if (line.contains(QStringLiteral("DELETE THIS"))) {
            return std::nullopt;
        }
        // With short names off, a new issue whose code text appears in any of the file's NL lines
        // is dropped. Those lines were gathered before this call, so the NL line may come before
        // or after this one in the file.
        if (context.noShortNames) {
            for (const QString& named : context.newNameLines) {
                if (named.contains(code)) {
                    return std::nullopt;
                }
            }
        }
    }

    if (action == QLatin1String("DC") || action == QLatin1String("NL")) {
        // Only the first ",N," flag is set to Y.
        replaceFirst(line, QStringLiteral(",N,"), QStringLiteral(",Y,"));
    }

    if (action == QLatin1String("NL")) {
        line = shortenNames(line);
        if (warrant) {
            // The issuer's name is in the warrant's name already as its code's first letters.
            qsizetype sixth = 0;
            // Steps past five commas to the start of the sixth field. With fewer than five commas,
            // sixth ends at −1 and nothing is removed.
            for (int commas = 0; commas < 5 && sixth >= 0; ++commas) {
                sixth = line.indexOf(QLatin1Char(','), sixth);
                if (sixth >= 0) {
                    ++sixth;
                }
            }
            if (sixth >= 0) {
                // For code "ABCXYZ", the first "ABC " found from the sixth field's fourth
                // character on is removed, blank included.
                const qsizetype at = line.indexOf(code.left(3) + QLatin1Char(' '), sixth + 3);
                if (at >= 0) {
                    line.remove(at, 4);
                }
            }
        }
    }

    if (action == QLatin1String("DI")) {
        // When the divs setting gives no indicator, dividend lines are dropped altogether. An
        // indicator of 'N' leaves the line's own ",N," flag as it is.
        const std::optional<QChar> indicator = adjust::dividendIndicator(context.divs);
        if (!indicator) {
            return std::nullopt;
        }
        if (*indicator != QLatin1Char('N')) {
            replaceFirst(line, QStringLiteral(",N,"),
                         QLatin1Char(',') + *indicator + QLatin1Char(','));
        }
    }
    return line;
}

bool optionsDataPresent()
{
    // Any runtime error during these checks counts as no options data.
    try {
        const QString folder = platform::Trim(frame::folders().AsxOptPath());
        if (folder.isEmpty()) {
            return false;
        }
        // The default data folder of the program's drive holds no options of its own.
        const QString drive = platform::driveOf(folder);
        // The part after the drive is compared in upper case, so the match expects forward slashes
        // and a trailing one.
        if (folder.mid(drive.size()).toUpper() == QLatin1String("REVIZID/DATA/")) {
            return false;
        }
        const QString names = platform::joinPath(folder, data::NamesFileName);
        return platform::fileExists(names) &&
               platform::fileLen(names) / data::NameRecord::Size >= 11;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

BulletinImport UpdateAdjustListFromBulletins(const QString& folder, const QString& dayText,
                                             UpdateView& view)
{
    BulletinImport result;
    const frame::Folders& f = frame::folders();
    if (!isSetFolder(f.DLInPath) || !isSetFolder(f.DLOutPath)) {
        return result;
    }
    const frame::DownloadSettings& settings = frame::downloadSettings();
    BulletinContext context;
    context.dayText = dayText;
    context.folder = folder;
    context.noWarrants = settings.NoWarrants;
    context.noShortNames = settings.NoShortNames;
    context.divs = settings.Divs;
    // Checked once a run, not once per bulletin.
    context.optionsDataPresent = optionsDataPresent();

    view.setLine(1, QStringLiteral("Checking and updating adjustments list."));
    const QString listPath = platform::joinPath(folder, adjust::AdjustListFileName);
    for (const BulletinMarket& market : bulletinMarkets) {
        const QString input =
            platform::joinPath(platform::Trim(f.DLInPath), dayText + QLatin1String(market.input));
        const QString marker = platform::joinPath(platform::Trim(f.DLOutPath),
                                                  dayText + QLatin1String(market.marker));
        try {
            // A bulletin that is missing or empty, or whose .Btx copy already exists, is passed
            // over without an error.
            if (!platform::fileExists(input) || platform::fileExists(marker) ||
                platform::fileLen(input) == 0) {
                continue;
            }
            QStringList lines;
            {
                platform::TextFile file = platform::TextFile::open(input,
                                                                   platform::TextFile::Input);
                while (!file.eof()) {
                    lines.append(file.lineInput().toUpper());
                }
            }
            context.asxFile = market.asx;
            context.newNameLines.clear();
            // NL lines are gathered before any line is transformed, because NI lines are judged
            // against them.
            for (const QString& line : lines) {
                if (actionOf(line) == QLatin1String("NL")) {
                    context.newNameLines.append(line);
                }
            }
            QStringList items;
            for (const QString& line : lines) {
                if (platform::Trim(line).isEmpty()) {
                    continue;
                }
                if (const std::optional<QString> item = transformBulletinLine(line, context)) {
                    items.append(*item);
                }
            }
            if (!items.isEmpty()) {
                // The list is written only when the bulletin gave items, but the bulletin is
                // marked as imported either way.
                QStringList list = adjust::trimmedForAppend(adjust::readAdjustLines(listPath));
                list.append(items);
                adjust::writeAdjustLines(listPath, list);
                result.itemsAdded = true;
            }
            // Marked as imported only once its items are safely in the list.
            platform::fileCopy(input, marker);
        } catch (const platform::RuntimeError& e) {
            // The message names the bulletin by its file name. Markets after it are not tried, and
            // the progress line is still cleared below.
            result.error = errorText(dayText + QLatin1String(market.input), e);
            break;
        }
    }
    view.setLine(1, QString());
    return result;
}

} // namespace download
