#pragma once

#include <QByteArray>
#include <QString>

#include <QList>

class QWidget;
class TInstrumentsPanel;
class TScene;

// The panel file: the header object, then every scene with its
// instruments, in component text. Reading converts files below format 3
// (old class names) within the one load; the class table is the whitelist
// of what a file may create.
class TPanelFile
{
public:
    static constexpr qsizetype MaxSize = qsizetype(64) << 20;
    // The most instruments one scene may hold. Measured on one core: 1000
    // value edits (the costliest kind) read and paint in about 1 s with
    // some 90 MB, meters in a quarter of that; 50,000 never finish. A file
    // with more is refused before anything of the scene is made.
    static constexpr int MaxSceneInstruments = 1000;
    // The most instruments of all scenes together: every scene's instruments
    // are made when the file is read, shown or not, so 1500 value edits in
    // two scenes take some 1.5 s and 125 MB, and 150 scenes of 1000 labels
    // took 2 GB. A file with more is refused before any scene is made.
    static constexpr int MaxPanelInstruments = 1500;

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
    // The text of a failed read ("Error: %s" or the refused format's).
    static QString ErrorText(const TResult &result);
    // The lines of a file below format 3 with the old class names replaced.
    static QByteArray RenameOldClasses(const QByteArray &text);

    // One instrument as an "object" block of component text (the clipboard
    // and the undo step).
    static QByteArray WriteInstrument(QWidget *instrument);
    // The instruments of the text's object blocks, created on the scene
    // (hidden, not named anew); a class the table lacks is skipped. False
    // when the text is no component text.
    static bool ReadInstruments(TScene *scene, const QByteArray &text, QList<QWidget *> &created);
};
