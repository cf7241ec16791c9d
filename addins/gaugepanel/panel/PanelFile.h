#pragma once

#include <QByteArray>
#include <QString>

class TInstrumentsPanel;

// The panel file: the header object, then every scene with its
// instruments, in component text. Reading converts files below format 3
// (old class names) within the one load; the class table is the whitelist
// of what a file may create.
class TPanelFile
{
public:
    static constexpr qsizetype MaxSize = qsizetype(64) << 20;

    struct TResult
    {
        bool Ok = false;
        // The reader's message with line and column; empty for a refused
        // format version.
        QString Error;
        bool OldFormat = false;
    };

    static QByteArray Write(TInstrumentsPanel &panel);
    static TResult Read(TInstrumentsPanel &panel, const QByteArray &bytes);
    // "Error: %s" or "Incorrect file format!" in the panel's message box.
    static void ShowError(const TResult &result);
    // The lines of a file below format 3 with the old class names replaced.
    static QByteArray RenameOldClasses(const QByteArray &text);
};
