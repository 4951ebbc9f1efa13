/*
 * Runs the average crossover scan. runAverageCrossScan reads the data folder's scan source with
 * the default source choice and filters each name record by type, code length and industry class.
 * It then reads the record's daily prices, filters on the last close and passes the last `longer`
 * closes to averageGap. A security matches when its two averages lie within 0.5 % of each other,
 * and each match is reported through the optional start, at and match hooks in that order. listRow
 * and textLine format a match for the window's list and text file.
 */
#include "scans/averagecrossscan.h"

#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace scans {

using platform::Trim;

bool averagesSet(const AverageCrossCriteria& criteria)
{
    // Equal periods would give a gap of 0 for every security, so every one would match; the
    // periods must therefore differ as well as be positive.
    return criteria.Av1D > 0 && criteria.Av2D > 0 && criteria.Av1D != criteria.Av2D;
}

std::optional<double> averageGap(const std::vector<float>& closes, int longer, int shorter)
{
    const std::size_t n = closes.size();
    float longSum = 0;
    // Both sums run over the tail of the same closes. With 30 closes, longer 30 and shorter 10,
    // the first loop adds closes[0..29] and the second adds closes[20..29].
    for (std::size_t k = n - std::size_t(longer); k < n; ++k) {
        longSum += closes[k];
    }
    float shortSum = 0;
    for (std::size_t k = n - std::size_t(shorter); k < n; ++k) {
        shortSum += closes[k];
    }
    const float longAverage = longSum / float(longer);
    const float shortAverage = shortSum / float(shorter);
    // A sum beyond single precision (closes at the end of the float range) has no average to
    // compare: the security is passed over, as one without a price.
    if (longAverage == 0 || shortAverage == 0 || !std::isfinite(longAverage) ||
        !std::isfinite(shortAverage)) {
        return std::nullopt;
    }
    // Dividing by the smaller average gives the same gap whichever average is above. Averages of
    // 2.00 and 2.01 give 0.01 / 2.00 x 100 = 0.5.
    const double larger = std::max(longAverage, shortAverage);
    const double smaller = std::min(longAverage, shortAverage);
    return platform::Round((larger - smaller) / smaller * 100, 4);
}

QString AverageCrossMatch::listRow() const
{
    const QChar tab(QLatin1Char('\t'));
    // The row ends with a single blank column and a trailing tab.
    return Trim(code) + tab + percentText + tab + QStringLiteral(" ") + tab;
}

QString AverageCrossMatch::textLine() const
{
    return scanTextLine(Trim(code), Trim(industryClass), percentText, Trim(name));
}

std::vector<AverageCrossMatch> runAverageCrossScan(const QString& dataFolder,
                                                   const AverageCrossCriteria& criteria,
                                                   const MatchProgress<AverageCrossMatch>& progress)
{
    // The order of the two periods in the criteria does not matter, because the larger one always
    // becomes the longer window.
    const int longer = std::max(criteria.Av1D, criteria.Av2D);
    const int shorter = std::min(criteria.Av1D, criteria.Av2D);
    const std::optional<std::vector<ScanSecurity>> source =
        readScanSource(dataFolder, ScanSourceChoice{});
    std::vector<AverageCrossMatch> matches;
    if (!source || source->empty()) {
        return matches;
    }
    if (progress.start) {
        progress.start(int(source->size()));
    }
    std::vector<float> closes;
    for (const ScanSecurity& security : *source) {
        const data::NameRecord& name = security.name;
        // Only name records of type 4 are scanned, and other types are skipped before any prices
        // are read.
        if (name.RecordType != 4) {
            continue;
        }
        // The code is trimmed before its length is compared.
        if (criteria.UseCodeLength && Trim(name.Code).size() != criteria.CodeLength) {
            continue;
        }
        if (criteria.ClassOnly && !classMatches(criteria.ClassCode, name.IndustryClass)) {
            continue;
        }
        // The at hook is reported only for securities that pass the name filters.
        if (progress.at) {
            progress.at(security.recNo, name.Code);
        }
        const std::optional<data::PriceDays> prices = readScanPrices(dataFolder, name.Code);
        // A security with fewer records than the longer period cannot fill that window; this check
        // also keeps averageGap's tail indexes inside closes.
        if (!prices || prices->count() < longer) {
            continue;
        }
        const qint32 n = prices->count();
        const float last = prices->day(n).Close;
        if (criteria.UsePriceRange && (last < criteria.MinPrice || last > criteria.MaxPrice)) {
            continue;
        }
        closes.clear();
        // Day numbers run from 1 to n, so with n = 50 and longer 20 this copies days 31 to 50,
        // oldest first, as averageGap expects.
        for (qint32 k = n - longer + 1; k <= n; ++k) {
            closes.push_back(prices->day(k).Close);
        }
        const std::optional<double> gap = averageGap(closes, longer, shorter);
        // The bound is inclusive: a gap of exactly 0.5 matches and 0.5001 does not.
        if (!gap || *gap > 0.5) {
            continue;
        }
        AverageCrossMatch match;
        match.code = name.Code;
        match.percentText = platform::Format(*gap, QStringLiteral("####0.0"));
        match.nameRecNo = security.recNo;
        match.industryClass = name.IndustryClass;
        match.name = name.Name;
        matches.push_back(match);
        if (progress.match) {
            progress.match(matches.back());
        }
    }
    return matches;
}

} // namespace scans
