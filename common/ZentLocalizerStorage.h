#pragma once

#include "common/ZentLanguages.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Something in a localization resource that was skipped or read in a
// repaired form, with its 1-based line.
struct TLocalizationProblem
{
    int Line = 0;
    QString Text;
};

// Reads and writes the localization resource text: an ini text with one
// section per language, named by its locale identifier ("[1031]"), and the
// English source texts in "[Resource Strings]"; values are escaped texts in
// quotes (a CR LF of the text is " \n", a backslash-n is "\\n").
//
// Encodings: UTF-16 (little- or big-endian) or UTF-8 with byte-order mark for
// the whole text; without a mark every language section is read in the ANSI
// code page of its locale (Windows-1252 for the Western languages) and
// "[Resource Strings]" in the code page of the section before it.
//
// Damaged resources are read as far as they are valid: lines outside a
// section, sections whose name is no number, repeated names and sections,
// undecodable bytes and values without their quotes are reported, never raised.
class TzentLocalizerStorage
{
public:
    // Adds the languages and source texts found from the device's position to
    // its end (the languages are not cleared first).
    static QList<TLocalizationProblem> LoadFromStream(QIODevice &stream, TzentLanguages &languages);
    static QList<TLocalizationProblem> LoadFromData(const QByteArray &data, TzentLanguages &languages);

    // ansiFormat: each language section in its locale's code page, the source
    // texts in the system's; else the whole text in UTF-16LE with byte-order mark.
    static void SaveToStream(QIODevice &stream, const TzentLanguages &languages, bool ansiFormat);
    static QByteArray SaveToData(const TzentLanguages &languages, bool ansiFormat);

    static QString EscapeValue(const QString &text);
    // A value of fewer than two characters gives an empty text.
    static QString UnescapeValue(const QString &value);
};
