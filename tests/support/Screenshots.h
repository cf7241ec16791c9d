// What every screenshot program of the suite does the same way: read
// "<output folder> <en|de>" from its command line, make the folder, and
// write a widget's picture once its pending events have settled.
#pragma once

#include <QString>

#include <optional>

class QWidget;

struct TScreenshotArgs {
    QString out;     // the output folder, made
    bool german = false;
    QString Lang() const { return german ? QStringLiteral("de") : QStringLiteral("en"); }
    QString Locale() const { return german ? QStringLiteral("deu") : QStringLiteral("enu"); }
    int LanguageCode() const { return german ? 7 : 9; }
    QString Path(const QString &name) const;   // name in the output folder
};

// The arguments, or none after a usage line naming the program on stderr.
std::optional<TScreenshotArgs> ScreenshotArgs(int argc, char **argv, const char *program);

// Lets pending layout and paint events run, then writes the picture and
// prints its path; false (with a line on stderr) when it cannot be written.
bool SaveScreenshot(QWidget *widget, const QString &path);
