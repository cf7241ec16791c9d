// What the variables dialog keeps between runs, under the current user's
// "Dialogs\EditVariables" key: its place and size, the hex view's bytes per
// column and row, how value-table lists are built and whether the Tab key
// walks the values. A missing or unusable value keeps the default.
#pragma once

#include <QRect>
#include <QString>

struct TVariablesSettings {
    static const char *const kKey;

    bool hasBounds = false;   // "Width" and "Height" were stored
    QRect bounds;
    int bytesPerColumn = 1;   // 1, 2 or 4
    int bytesPerRow = 8;      // 8, 10 or 16
    bool showNumbers = true;
    int sortMode = 1;         // TEnumSortMode: 0 defined, 1 by number, 2 by text
    bool tabKeyNavigates = false;

    void Read();
    void Write() const;

    // Stored bounds moved so that they lie on the desktop: the left edge not
    // left of it, the right edge not past it (the left edge wins when the
    // dialog is wider than the desktop); the same for top and bottom.
    static QRect FitInto(const QRect &bounds, const QRect &desktop);
};
