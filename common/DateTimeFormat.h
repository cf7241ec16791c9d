#pragma once

#include "common/FormatSettings.h"

#include <QDateTime>
#include <QString>

// A point in time as the suite stores it: days since 30 December 1899 in the
// integer part, the fraction of the day in the fractional part.
using TDateTime = double;

TDateTime DateTimeFromQDateTime(const QDateTime &dateTime); // local time, to the millisecond
QDateTime QDateTimeFromDateTime(TDateTime value);           // local time, to the millisecond
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0, int millisecond = 0);
TDateTime Now();

// Formats a date-time by a pattern of the suite's letters (case does not matter):
//   d dd (day)  ddd dddd (day names)  ddddd (short date)  dddddd (long date)
//   m mm (month, or minutes right after an h field)  mmm mmmm (month names)
//   yy yyyy  h hh  n nn  s ss  z zzz  t (short time)  tt (long time)  c
//   am/pm a/p ampm (12-hour clock for the h before them)  / and : (separators)
//   "text" or 'text' (literal). Everything else is copied.
// "ddd mmm dd hh:nn:ss yyyy" gives "Tue Mar 03 14:05:09 2026".
QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings);

// The engine behind FormatDateTime and FormatMicroDateTime. With
// withMicroseconds the letter x writes the microseconds, the time of day is
// taken to the microsecond and the result is cut at 256 characters.
QString FormatDateTimeFields(const QString &format, TDateTime value, const TFormatSettings &settings,
                             bool withMicroseconds);
