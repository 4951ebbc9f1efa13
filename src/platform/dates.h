// Dates and times as the program counts them, and the one clock it reads.
//
// A date value is a double: whole days since 30 December 1899, the time of day as the
// fraction (0.5 is noon). Before that day the whole part counts backwards while the fraction
// still runs forwards (-1.25 is 29 December 1899, 06:00). Years 100 to 9999 are valid; typed
// dates are read day first, two-digit years 00-29 as 20yy and 30-99 as 19yy. Texts of months
// and days are English whatever the locale. The clock gives the local time to the second;
// LUMO_NOW=yyyy-mm-ddThh:mm:ss or setClockForTests fixes it.
//
// Every function that takes a date value raises 6 (Overflow) for one outside those years, a
// NaN or an infinity included, as the runtime did when it converted such a number to a date.
#pragma once

#include <QString>

#include <optional>

namespace platform {

// The date of a day, as a date value. A two-digit year (0-99) is read through the year window
// above; months past 12 or below 1, and days past the month's end or below 1, carry into the
// neighbouring months and years (day 0 is the last day of the month before). A result outside
// the years 100-9999 raises 5.
double DateSerial(int year, int month, int day);

// Parts of a date value. The time is rounded to the nearest second first.
int Year(double date);
int Month(double date);
int Day(double date);
// Sunday = 1 ... Saturday = 7.
int Weekday(double date);
int Hour(double date);
int Minute(double date);
int Second(double date);

// The date moved by n steps of interval: "d" days, "ww" weeks, "m" months (any case); n is first
// rounded to a whole number, halves to even. A month step keeps the day of the month where it
// can and otherwise takes the new month's last day. The time of day is kept. Another interval,
// or a result outside the valid years, raises 5.
double DateAdd(const QString& interval, double n, double date);

// The number of day boundaries from date1 to date2 ("d" only, any case; else 5): the times of
// day do not count.
int DateDiff(const QString& interval, double date1, double date2);

// A typed date and/or time, day first, blanks around it allowed:
//   d/m/yy, d/m/yyyy, d-m-yy, d-m-yyyy, d-mmm-yy, d mmm yyyy, d month yyyy (month names and
//   three-letter abbreviations in English, any case; "/", "-" and blanks separate);
//   then optionally a time "h:mm[:ss]" on the 24-hour clock or followed by AM or PM (any case).
// A time alone gives a value below 1. The day and month are checked against the calendar (no
// 31/4, no 29/2 outside leap years). No value for anything else.
std::optional<double> ParseDate(const QString& text);
bool IsDate(const QString& text);
// The date value of a text; one ParseDate refuses raises 13.
double CDate(const QString& text);
// A number as a date value; outside the years 100-9999 raises 6.
double CDate(double value);

// The clock: the date and time now, today's date, the time of day.
double Now();
double Date();
double Time();

// Fixes the clock at a date value (std::nullopt gives it back to LUMO_NOW or the system).
void setClockForTests(std::optional<double> now);

// True when a Format pattern is a date pattern (see Format in values.h).
bool isDatePattern(const QString& pattern);
// A date value written by a date pattern (see Format in values.h).
QString formatDate(double date, const QString& pattern);

} // namespace platform
