/*
 * Implements date values as doubles counting days from 30 Dec 1899: the whole part picks the day
 * and the fraction is the time of day. Every reader first checks the value against the calendar
 * and splits it with momentOf(), then turns the day number into year, month and day with
 * civilOf(); dayNumber() is the way back. Typed text goes through Scanner, readDate() and
 * readTime() into a day and a second, and formatDate() writes a value through a pattern. Failures
 * raise error 5 (bad argument or result off the calendar), 6 (value off the calendar) or 13
 * (unreadable text).
 */
#include "platform/dates.h"

#include "platform/errors.h"
#include "platform/values.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Day numbers of 1 Jan 100 and 31 Dec 9999.
constexpr long long kFirstDay = -657434;
constexpr long long kLastDay = 2958465;
// 1 Jan 1970 counted from 30 Dec 1899.
constexpr long long kUnixEpochDay = 25569;
constexpr int kSecondsPerDay = 86400;

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

struct Civil
{
    long long year;
    int month;
    int day;
};

// Rounds the quotient toward minus infinity, where C++ division rounds toward zero: floorDiv(-1,
// 400) is -1, not 0.
long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 30 Dec 1899 to a day of the proleptic Gregorian calendar.
long long dayNumber(long long y, int m, int d)
{
    // Counts years from March, so that 29 February is the last day of its year; 1 Jan 1900 is
    // reckoned as month 11 of 1899. Traced through, it gives day 2, as 30 Dec 1899 is day 0.
    y -= m <= 2 ? 1 : 0;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixEpochDay;
}

// The inverse of dayNumber(): day 2 gives 1900-01-01. The year is shifted back by one for January
// and February, undoing the March-based count.
Civil civilOf(long long dayNo)
{
    const long long z = dayNo - kUnixEpochDay + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool isLeap(long long y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(long long y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets 29 days in years divisible by 4, except centuries not divisible by 400 (1900
    // has 28, 2000 has 29).
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A date value split into its day and its second of the day (rounded to the second).
struct Moment
{
    long long day = 0;
    int seconds = 0;
};

// Whether a date value lies on the calendar: from 1 January 100 to the last second of
// 31 December 9999 (the whole part counts, so -657434.99 is still 1 January 100).
bool onCalendar(double date)
{
    return date > static_cast<double>(kFirstDay - 1) && date < static_cast<double>(kLastDay + 1);
}

// A value beyond the calendar (a huge number, NaN, an infinity) overflowed the date type the
// runtime converted it to; it is refused before any part of it is taken.
Moment momentOf(double date)
{
    if (!onCalendar(date)) {
        raiseError(6);
    }
    const double whole = std::trunc(date);
    // The fraction is taken as a magnitude, so -1.5 is day -1 at 12:00, not 11:59 of day -2.
    const double fraction = std::fabs(date - whole);
    Moment m;
    m.day = static_cast<long long>(whole);
    long long s = std::llround(fraction * kSecondsPerDay);
    // Rounding to the second can reach a whole day: 0.9999999 rounds to 86400 seconds and becomes
    // day 1 at 00:00.
    if (s >= kSecondsPerDay) {
        s -= kSecondsPerDay;
        ++m.day;
    }
    m.seconds = static_cast<int>(s);
    return m;
}

// Before day 0 the whole part counts backwards and the fraction forwards.
double dateValue(long long day, int seconds)
{
    const double t = static_cast<double>(seconds) / kSecondsPerDay;
    // Day -1 at 06:00 is -1.25, mirroring how momentOf() reads negative values.
    return day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t;
}

// Raises `error` for a day before 1 Jan 100 or after 31 Dec 9999; callers choose the code.
long long validDay(long long day, int error)
{
    if (day < kFirstDay || day > kLastDay) {
        raiseError(error);
    }
    return day;
}

int windowYear(int y)
{
    // Two-digit years 0 to 29 fall in the 2000s and 30 to 99 in the 1900s: 29 is 2029, 30 is 1930.
    return y < 30 ? 2000 + y : 1900 + y;
}

// The day number of a month step from a day, clamped to the new month's last day.
long long addMonths(long long dayNo, long long months)
{
    const Civil c = civilOf(dayNo);
    // Works in months counted from year 0, so any step, negative or past a year's end, lands on
    // one year and month: 31 Jan 2020 plus 1 gives February 2020, and the day is clamped to 29.
    const long long total = c.year * 12 + (c.month - 1) + months;
    const long long y = floorDiv(total, 12);
    const int m = static_cast<int>(total - y * 12) + 1;
    if (y < 100 || y > 9999) {
        raiseError(5);
    }
    return dayNumber(y, m, std::min(c.day, daysInMonth(y, m)));
}

// ---------------------------------------------------------------------------------------------
// Reading typed dates

class Scanner
{
public:
    // Holds pointers into `text`, which must stay alive and unchanged while the Scanner is used.
    explicit Scanner(const QString& text) : p_(text.constData()), end_(p_ + text.size()) {}

    bool atEnd() const { return p_ == end_; }
    QChar peek() const { return p_ < end_ ? *p_ : QChar(); }
    void skipBlanks()
    {
        while (p_ < end_ && *p_ == QLatin1Char(' ')) {
            ++p_;
        }
    }
    bool take(char c)
    {
        if (p_ < end_ && *p_ == QLatin1Char(c)) {
            ++p_;
            return true;
        }
        return false;
    }
    // 1 to maxDigits digits; -1 when there are none, or more.
    int number(int maxDigits, int* count = nullptr)
    {
        int v = 0;
        int n = 0;
        while (p_ < end_ && p_->unicode() >= '0' && p_->unicode() <= '9') {
            if (++n > maxDigits) {
                return -1;
            }
            v = v * 10 + (p_->unicode() - '0');
            ++p_;
        }
        if (count) {
            *count = n;
        }
        return n == 0 ? -1 : v;
    }
    QString word()
    {
        // Takes a run of letters; empty when none stand here.
        const QChar* start = p_;
        while (p_ < end_ && p_->isLetter()) {
            ++p_;
        }
        return QString(start, p_ - start);
    }
    // A separator of a date: blanks, "/" or "-", or both; false when there is none.
    bool dateSeparator()
    {
        // Accepts one "/" or "-" at most; "12//3" then fails because the month finds no digits.
        const QChar* start = p_;
        skipBlanks();
        if (take('/') || take('-')) {
            skipBlanks();
        }
        return p_ != start;
    }
    // True when digits followed by ":" stand here (a time, not a date).
    bool atTime() const
    {
        // Looks ahead without moving, so that ParseDate() can tell "10:30" from "10/3/2020".
        const QChar* q = p_;
        while (q < end_ && q->unicode() >= '0' && q->unicode() <= '9') {
            ++q;
        }
        return q != p_ && q < end_ && *q == QLatin1Char(':');
    }

private:
    const QChar* p_;
    const QChar* end_;
};

// Takes a full name or exactly its first three letters, ignoring case: "sep" gives 9, "Sept" gives
// 0, which the caller refuses.
int monthOfName(const QString& w)
{
    for (int i = 0; i < 12; ++i) {
        const QLatin1String name(kMonthNames[i]);
        if (w.compare(name, Qt::CaseInsensitive) == 0 ||
            (w.size() == 3 && w.compare(name.left(3), Qt::CaseInsensitive) == 0)) {
            return i + 1;
        }
    }
    return 0;
}

// d, m or month name, y; the day number, or no value.
std::optional<long long> readDate(Scanner& s)
{
    // Reads day first, then month, then year; each separator is required.
    const int d = s.number(2);
    if (d < 0 || !s.dateSeparator()) {
        return std::nullopt;
    }
    int m;
    if (s.peek().isLetter()) {
        m = monthOfName(s.word());
    } else {
        m = s.number(2);
    }
    if (m < 1 || m > 12 || !s.dateSeparator()) {
        return std::nullopt;
    }
    int yearDigits = 0;
    // A five-digit year fails here, as number() returns -1 past four digits.
    int y = s.number(4, &yearDigits);
    if (y < 0) {
        return std::nullopt;
    }
    // Only years typed with one or two digits are windowed; "099" stays 99 and is refused below.
    if (yearDigits <= 2) {
        y = windowYear(y);
    }
    // The day is checked against the real month length: 29/2/2023 is refused, 29/2/2024 is
    // accepted.
    if (y < 100 || d < 1 || d > daysInMonth(y, m)) {
        return std::nullopt;
    }
    return dayNumber(y, m, d);
}

// h:mm[:ss] [AM|PM]; the second of the day, or no value.
std::optional<int> readTime(Scanner& s)
{
    // Minutes and seconds may have one digit: "9:5" is 09:05.
    const int h = s.number(2);
    if (h < 0 || !s.take(':')) {
        return std::nullopt;
    }
    const int mi = s.number(2);
    if (mi < 0 || mi > 59) {
        return std::nullopt;
    }
    int sec = 0;
    if (s.take(':')) {
        sec = s.number(2);
        if (sec < 0 || sec > 59) {
            return std::nullopt;
        }
    }
    s.skipBlanks();
    int hour = h;
    if (s.peek().isLetter()) {
        const QString w = s.word();
        const bool am = w.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
        const bool pm = w.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        // With AM or PM the hour must be 1 to 12; without, 0 to 23.
        if ((!am && !pm) || h < 1 || h > 12) {
            return std::nullopt;
        }
        // "12 AM" gives hour 0, "12 PM" gives 12, "1 PM" gives 13.
        hour = h % 12 + (pm ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return hour * 3600 + mi * 60 + sec;
}

// ---------------------------------------------------------------------------------------------
// Writing dates

int runLength(const QString& pattern, qsizetype i)
{
    // Counts case-insensitively: "Dd" is a run of 2.
    const QChar c = pattern.at(i).toLower();
    qsizetype j = i;
    while (j < pattern.size() && pattern.at(j).toLower() == c) {
        ++j;
    }
    return static_cast<int>(j - i);
}

// True when the next pattern letter after position i (quoted texts skipped) is an "s".
bool secondsFollow(const QString& pattern, qsizetype i)
{
    // Used to tell minutes from months: in "mm:ss" the next letter after "mm" is "s", so "mm"
    // means minutes.
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            while (++i < pattern.size() && pattern.at(i) != QLatin1Char('"')) {
            }
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c.isLetter()) {
            return c.toLower() == QLatin1Char('s');
        }
    }
    return false;
}

void putNumber(QString& out, long long v, int width)
{
    // Pads on the left up to `width` and never cuts digits off.
    QString digits = QString::number(v);
    if (digits.size() < width) {
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    }
    out += digits;
}

bool isAmPm(const QString& pattern, qsizetype i)
{
    return QStringView(pattern).mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0;
}

// Set only through setClockForTests(); when set, Now() returns it unchanged.
std::optional<double> g_fixedClock;

} // namespace

double DateSerial(int year, int month, int day)
{
    long long y = year;
    // Only years 0 to 99 are windowed; 100 and up are taken as written.
    if (y >= 0 && y <= 99) {
        y = windowYear(static_cast<int>(y));
    }
    // Months outside 1 to 12 roll into neighbouring years: month 13 of 2020 is January 2021, month
    // 0 is December 2019.
    const long long total = y * 12 + (static_cast<long long>(month) - 1);
    y = floorDiv(total, 12);
    const int m = static_cast<int>(total - y * 12) + 1;
    // The year check is loose so that a day offset can still land on the calendar:
    // DateSerial(10000, 1, 0) is 31 Dec 9999. validDay() makes the final check.
    if (y < 0 || y > 10000) {
        raiseError(5);
    }
    // The day is an offset from the 1st, so day 0 is the last day of the previous month and day 32
    // runs into the next.
    return static_cast<double>(validDay(dayNumber(y, m, 1) + day - 1, 5));
}

int Year(double date)
{
    return static_cast<int>(civilOf(momentOf(date).day).year);
}

int Month(double date)
{
    return civilOf(momentOf(date).day).month;
}

int Day(double date)
{
    return civilOf(momentOf(date).day).day;
}

int Weekday(double date)
{
    // Day 0 was a Saturday.
    const long long d = momentOf(date).day;
    // Sunday is 1. d % 7 can be as low as -6 for days before 30 Dec 1899, and the +13 keeps it
    // positive: day 0 gives 7 (Saturday), day -1 gives 6 (Friday).
    return static_cast<int>(((d % 7) + 13) % 7) + 1;
}

int Hour(double date)
{
    return momentOf(date).seconds / 3600;
}

int Minute(double date)
{
    return momentOf(date).seconds / 60 % 60;
}

int Second(double date)
{
    return momentOf(date).seconds % 60;
}

double DateAdd(const QString& interval, double n, double date)
{
    // Steps are rounded to a whole number in the current rounding mode, which is round-half-even
    // by default.
    const double steps = std::nearbyint(n);
    // Written negated so that a NaN count is refused too.
    if (!(std::fabs(steps) < 1e7)) {
        raiseError(5);
    }
    const long long k = static_cast<long long>(steps);
    const Moment m = momentOf(date);
    long long day;
    if (interval.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0) {
        day = m.day + k;
    } else if (interval.compare(QLatin1String("ww"), Qt::CaseInsensitive) == 0) {
        day = m.day + 7 * k;
    } else if (interval.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0) {
        day = addMonths(m.day, k);
    } else {
        raiseError(5);
    }
    // The time of day is carried over unchanged onto the new day.
    return dateValue(validDay(day, 5), m.seconds);
}

int DateDiff(const QString& interval, double date1, double date2)
{
    if (interval.compare(QLatin1String("d"), Qt::CaseInsensitive) != 0) {
        raiseError(5);
    }
    // Counts only day numbers and ignores the time: 1.9 and 2.1 are 1 day apart.
    return static_cast<int>(momentOf(date2).day - momentOf(date1).day);
}

std::optional<double> ParseDate(const QString& text)
{
    Scanner s(text);
    s.skipBlanks();
    long long day = 0;
    bool hasDate = false;
    // Text that opens with a time has no date part and gives only a fraction of a day.
    if (!s.atTime()) {
        const std::optional<long long> d = readDate(s);
        if (!d) {
            return std::nullopt;
        }
        day = *d;
        hasDate = true;
        s.skipBlanks();
        // A date followed only by blanks is a whole day with no time.
        if (s.atEnd()) {
            return static_cast<double>(day);
        }
    }
    const std::optional<int> t = readTime(s);
    if (!t) {
        return std::nullopt;
    }
    s.skipBlanks();
    if (!s.atEnd()) {
        return std::nullopt;
    }
    // A time alone gives its fraction: "6:00 PM" is 0.75.
    return hasDate ? dateValue(day, *t) : dateValue(0, *t);
}

bool IsDate(const QString& text)
{
    return ParseDate(text).has_value();
}

double CDate(const QString& text)
{
    const std::optional<double> d = ParseDate(text);
    if (!d) {
        raiseError(13);
    }
    return *d;
}

double CDate(double value)
{
    if (!onCalendar(value)) {
        raiseError(6);
    }
    return value;
}

// The test clock comes first, then LUMO_NOW as an ISO date and time; the local clock is used when
// that variable is unset or unreadable.
double Now()
{
    if (g_fixedClock) {
        return *g_fixedClock;
    }
    QDateTime now;
    const QByteArray fixed = qgetenv("LUMO_NOW");
    if (!fixed.isEmpty()) {
        now = QDateTime::fromString(QString::fromLatin1(fixed), Qt::ISODate);
    }
    if (!now.isValid()) {
        now = QDateTime::currentDateTime();
    }
    const QDate d = now.date();
    // Milliseconds are dropped, not rounded, so Now() is always a whole second.
    return dateValue(dayNumber(d.year(), d.month(), d.day()),
                     now.time().msecsSinceStartOfDay() / 1000);
}

double Date()
{
    // Returns the whole day number only, with no time of day.
    return static_cast<double>(momentOf(Now()).day);
}

double Time()
{
    // Returns the time of day only, as a fraction of day 0.
    return dateValue(0, momentOf(Now()).seconds);
}

void setClockForTests(std::optional<double> now)
{
    g_fixedClock = now;
}

bool isDatePattern(const QString& pattern)
{
    if (pattern.compare(QLatin1String("Medium Date"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // Quoted text and a character after a backslash are skipped, so "\"d\"0" is not a date pattern
    // while "0 d" is.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            while (++i < pattern.size() && pattern.at(i) != QLatin1Char('"')) {
            }
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString formatDate(double date, const QString& patternIn)
{
    const QString pattern =
        patternIn.compare(QLatin1String("Medium Date"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("dd-mmm-yy")
            : patternIn;
    const Moment mo = momentOf(date);
    const Civil c = civilOf(mo.day);
    const int hour = mo.seconds / 3600;
    const int minute = mo.seconds / 60 % 60;
    const int second = mo.seconds % 60;
    // Searches the raw pattern, so any "am/pm" anywhere in it switches the hour to the 12-hour
    // clock.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);

    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i);
        const char16_t lc = ch.toLower().unicode();
        // An unclosed quote copies the rest of the pattern.
        if (ch == QLatin1Char('"')) {
            for (++i; i < pattern.size() && pattern.at(i) != QLatin1Char('"'); ++i) {
                out += pattern.at(i);
            }
            ++i;
            continue;
        }
        if (ch == QLatin1Char('\\')) {
            if (i + 1 < pattern.size()) {
                out += pattern.at(i + 1);
            }
            i += 2;
            continue;
        }
        if (lc == 'a' && isAmPm(pattern, i)) {
            // Only the case of the "a" counts: "am/PM" writes "am" or "pm".
            const bool lower = ch == QLatin1Char('a');
            const QString mark = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += lower ? mark.toLower() : mark;
            i += 5;
            continue;
        }
        const int run = (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 'n' || lc == 's')
                            ? runLength(pattern, i)
                            : 0;
        switch (lc) {
        case 'd': {
            // One or two d's give the day number, three give the weekday abbreviated and four give
            // it in full; longer runs are taken four at a time, so "ddddd" is the full name
            // followed by the day.
            const int k = std::min(run, 4);
            if (k <= 2) {
                putNumber(out, c.day, k);
            } else {
                // Same weekday reckoning as Weekday(), but 0-based: index 0 is Sunday.
                const QString name = QLatin1String(kDayNames[(((mo.day % 7) + 13) % 7)]);
                out += k == 3 ? name.left(3) : name;
            }
            i += k;
            afterHour = false;
            break;
        }
        case 'm': {
            const int k = std::min(run, 4);
            // An "m" right after an hour (separators in between do not reset that) or before
            // seconds means minutes: "h:mm" writes minutes and "d/mm/yy" writes the month.
            if (k <= 2 && (afterHour || secondsFollow(pattern, i + k))) {
                putNumber(out, minute, k);
            } else if (k <= 2) {
                putNumber(out, c.month, k);
            } else {
                const QString name = QLatin1String(kMonthNames[c.month - 1]);
                out += k == 3 ? name.left(3) : name;
            }
            i += k;
            afterHour = false;
            break;
        }
        case 'y': {
            // "yyyy" writes the year and "yy" the year modulo 100; a single "y" writes the day of
            // the year (1 February is 32). "yyy" writes "yy" and then "y".
            if (run >= 4) {
                putNumber(out, c.year, 4);
                i += 4;
            } else if (run >= 2) {
                putNumber(out, c.year % 100, 2);
                i += 2;
            } else {
                putNumber(out, mo.day - dayNumber(c.year, 1, 1) + 1, 1);
                i += 1;
            }
            afterHour = false;
            break;
        }
        case 'h': {
            const int k = std::min(run, 2);
            // On the 12-hour clock, 0 shows as 12 and 13 as 1.
            const int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            putNumber(out, h, k);
            i += k;
            afterHour = true;
            break;
        }
        case 'n':
        case 's': {
            const int k = std::min(run, 2);
            putNumber(out, lc == 'n' ? minute : second, k);
            i += k;
            afterHour = false;
            break;
        }
        // Other characters are copied as they are and leave afterHour alone, so the ":" in "h:mm"
        // does not reset it.
        default:
            out += ch;
            ++i;
            break;
        }
    }
    return out;
}

} // namespace platform
