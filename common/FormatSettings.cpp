/*
 * Fills number, date and time settings from a Qt locale and keeps one process-wide copy of them.
 * The locale's date and time patterns are translated field by field into the suite's notation,
 * while the separators are picked out of the untranslated patterns. The shared copy is built on
 * first use; setting it overwrites that same object, so references handed out earlier see the new
 * values.
 */
#include "common/FormatSettings.h"

#include <QLocale>

namespace {

QStringList monthNames(const QLocale &locale, QLocale::FormatType type)
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, type);
    return names;
}

QStringList dayNames(const QLocale &locale, QLocale::FormatType type)
{
    // Qt counts Monday as 1 and Sunday as 7; the suite's lists start with Sunday.
    QStringList names;
    names << locale.dayName(7, type);
    for (int day = 1; day <= 6; ++day)
        names << locale.dayName(day, type);
    return names;
}

// The first run of separator characters between the fields of a pattern.
QString separatorOf(const QString &qtPattern, const QString &fieldLetters, const QString &fallback)
{
    // For "dd.MM.yyyy" the '.' is collected after the day and returned when the month letter
    // arrives. Characters before the first field are ignored, and a pattern without a second field
    // gives the fallback.
    bool seenField = false;
    QString separator;
    for (QChar c : qtPattern) {
        if (fieldLetters.contains(c)) {
            if (!separator.isEmpty())
                return separator;
            seenField = true;
        } else if (seenField && c != u'\'' && !c.isLetter()) {
            separator += c;
        }
    }
    return fallback;
}

TFormatSettings &processSettings()
{
    // Never destroyed: formatting may still run in other static destructors.
    static TFormatSettings *settings = [] {
        auto *s = new TFormatSettings(TFormatSettings::fromLocale(QLocale::system()));
        // Names and date patterns follow the system locale, but numbers start out with '.' and ','
        // whatever that locale uses.
        s->DecimalSeparator = u'.';
        s->ThousandSeparator = u',';
        return s;
    }();
    return *settings;
}

} // namespace

TFormatSettings TFormatSettings::invariant()
{
    return TFormatSettings();
}

TFormatSettings TFormatSettings::fromLocale(const QLocale &locale)
{
    TFormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    // These need the Qt patterns, not the translated ones, because the field letters passed in are
    // Qt's.
    s.DateSeparator = separatorOf(shortDate, QStringLiteral("dMy"), QStringLiteral("/"));
    s.TimeSeparator = separatorOf(shortTime, QStringLiteral("hHms"), QStringLiteral(":"));
    s.ShortDateFormat = QtPatternToFormatPattern(shortDate);
    s.LongDateFormat = QtPatternToFormatPattern(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = QtPatternToFormatPattern(shortTime);
    s.LongTimeFormat = QtPatternToFormatPattern(locale.timeFormat(QLocale::LongFormat));
    // A locale without such a text leaves the default member value in place.
    if (!locale.amText().isEmpty())
        s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.TimePMString = locale.pmText();
    s.ShortMonthNames = monthNames(locale, QLocale::ShortFormat);
    s.LongMonthNames = monthNames(locale, QLocale::LongFormat);
    s.ShortDayNames = dayNames(locale, QLocale::ShortFormat);
    s.LongDayNames = dayNames(locale, QLocale::LongFormat);
    return s;
}

const TFormatSettings &FormatSettings()
{
    return processSettings();
}

void SetFormatSettings(const TFormatSettings &settings)
{
    processSettings() = settings;
}

QString QtPatternToFormatPattern(const QString &qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern.at(i);
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern.at(i + run) == c)
            ++run;
        if (c == u'\'') {
            // Quoted text stays quoted; '' is a literal quote in Qt.
            qsizetype end = qtPattern.indexOf(u'\'', i + 1);
            // An unclosed quote runs to the end of the pattern.
            if (end < 0)
                end = qtPattern.size();
            out += u'"' + qtPattern.mid(i + 1, end - i - 1) + u'"';
            i = end + 1;
            continue;
        }
        QString field;
        // In the target notation 'm' is the month, so minutes become 'n': "dd/MM" turns into
        // "dd/mm" and "HH:mm" into "hh:nn".
        switch (c.unicode()) {
        case u'M': field = QString(run, u'm'); break;
        case u'm': field = QString(qMin<qsizetype>(run, 2), u'n'); break;
        case u'H': case u'h': field = QString(qMin<qsizetype>(run, 2), u'h'); break;
        case u'y': field = run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); break;
        case u'd': field = QString(qMin<qsizetype>(run, 4), u'd'); break;
        case u's': field = QString(qMin<qsizetype>(run, 2), u's'); break;
        case u'z': field = QStringLiteral("zzz"); break;
        // In "AP" the letters differ, so the run is only 1 and must be widened to swallow the 'P'.
        case u'A': case u'a': field = QStringLiteral("AMPM"); if (i + 1 < qtPattern.size() && qtPattern.at(i + 1).toLower() == u'p') ++run; break;
        case u't': field = QString(); break; // time zone: not part of the suite's patterns
        default: field = QString(run, c); break;
        }
        out += field;
        i += run;
    }
    // Dropping the time zone can leave a blank behind: "HH:mm:ss t" would otherwise end in a
    // space.
    return out.trimmed();
}
