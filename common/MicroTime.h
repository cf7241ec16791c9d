#pragma once

#include "common/DateTimeFormat.h"

// Date-time formatting with one more letter: x, xx, xxx write the first one,
// two or three digits of the microseconds within the millisecond, so the
// suite's default time format "hh:nn:ss.zzz.x" gives 12:34:56.789.1.
// An empty format is "c".
QString FormatMicroDateTime(const QString &format, TDateTime value);
QString FormatMicroDateTime(const QString &format, TDateTime value, const TFormatSettings &settings);
