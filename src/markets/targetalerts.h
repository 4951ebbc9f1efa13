// The price-target check that runs after every data update: each target of Targets.txt in the
// program folder is compared with the latest trading day of its security, and the targets that
// day reached or passed become one alert line each.
//
// A target counts as reached when the day's range touched it (both ends included), and as
// exceeded when the day never touched it but closed beyond it in the target's own direction.
// Only the files are read; nothing is written.
#pragma once

#include <QString>

#include <optional>

namespace markets {

// The text of one alert line, without its line end: the trimmed code and what the day did, or
// an empty text when the day neither reached nor passed the target. `direction` is compared
// after trimming, letter case counting ("U" or "D"; anything else gives nothing).
QString TargetAlert(const QString& code, double target, const QString& direction, double low,
                    double high, double close);

// The folder whose price files the check reads: the first data-type folder when the data
// service keeps prices in the data-type folders (service 3) and that folder is set, else the
// current data folder.
QString TargetDataFolder(qint16 dataService, const QString& asxStkPath,
                         const QString& chtDataPath);

// The alert lines of the list at `targetsPath` against the price files of `dataFolder`, each
// ended by CR LF, in the order of the list; an empty text when nothing was reached. A missing
// list gives an empty text. A line whose code names no usable price file (no file, no record,
// or a code that cannot be a file name) gives no alert. No value when the check stops without
// a word: a line with text after its fifth comma, or a file that cannot be opened or read (the
// alerts found before it are dropped too).
std::optional<QString> FindTargetAlerts(const QString& targetsPath, const QString& dataFolder);

} // namespace markets
