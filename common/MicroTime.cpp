#include "common/MicroTime.h"

QString FormatMicroDateTime(const QString &format, TDateTime value)
{
    return FormatMicroDateTime(format, value, FormatSettings());
}

QString FormatMicroDateTime(const QString &format, TDateTime value, const TFormatSettings &settings)
{
    return FormatDateTimeFields(format, value, settings, true);
}
