#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QLocale;

// The separators, names and date/time patterns that the formatting routines
// use. Patterns use the suite's own letters ("dd.mm.yyyy", "hh:nn:ss").
struct TFormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QString DateSeparator = QStringLiteral("/");
    QString TimeSeparator = QStringLiteral(":");
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
    QString LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // 12 entries, January first; 7 entries, Sunday first.
    QStringList ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList LongMonthNames = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
    QStringList ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

    // A default-constructed record and invariant() hold English names, US
    // patterns and '.' as decimal separator: the same text in every locale,
    // which is what files written with Format rely on.
    static TFormatSettings invariant();
    // Names, separators and patterns of a locale (for texts shown to the user).
    static TFormatSettings fromLocale(const QLocale &locale);
};

// The process-wide settings used by the routines without a settings argument.
// They start as fromLocale(QLocale::system()) with '.' and ',' as decimal and
// thousand separators, so that numbers in files never depend on the locale;
// the main program may replace them (for its decimal-separator setting).
// Not thread-safe to replace while other threads format.
const TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);

// A Qt date/time pattern ("dd.MM.yyyy HH:mm") in the suite's letters ("dd.mm.yyyy hh:nn").
QString QtPatternToFormatPattern(const QString &qtPattern);
