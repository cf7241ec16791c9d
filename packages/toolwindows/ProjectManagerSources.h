// What the project manager asks of the application beside the project: the
// state of connections and message filters, the active symbol files with
// their symbols, the signals, the Subs of VBS macro files, the icons of
// document types and the selection hand-over to the properties window. The
// program fills it at start; every member may stay empty (nothing listed).
#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QObject;
class TProjectItem;

struct TPrjMngrSymbolEntry
{
    struct TMux
    {
        QString name;
        int muxLength = 0;
        QObject *object = nullptr;
        QStringList variables;
        // Per variable, in the order above (either list may be shorter): its
        // automation object, and the name of the program's signal of its
        // qualified name, empty when there is none.
        QList<QObject *> variableObjects;
        QStringList variableSignals;
    };
    QString name;
    int direction = 3;  // 1 send, 2 receive, 3 both
    int muxLength = 0;  // bits of the multiplexer selector
    QString document;   // name of the symbols' document without extension
    std::uint32_t canId = 0;
    std::uint32_t canIdHi = 0;
    bool extended = false;
    QObject *object = nullptr;
    QList<TMux> multiplexers;
};

struct TPrjMngrActiveSymbols
{
    QString title;
    QString fileName; // full name of the symbols' document
    QString comment;
    int count = 0;
    QObject *object = nullptr;
};

struct TPrjMngrSignal
{
    QString shortName;
    QString name;
    QString longName;
    bool hasSource = false;
    QObject *object = nullptr;
};

struct TPrjMngrCommand
{
    QString caption;
    QString description;
};

struct TProjectManagerSources
{
    // Image of a connection by name: 6 unknown or usable, 8 not valid, 9
    // disabled, 10 enabled with an enabled filter.
    std::function<int(const QString &name)> connectionImage;
    // Image of a message filter by name: 2 unknown or enabled, 4 disabled.
    std::function<int(const QString &name)> messageFilterImage;
    std::function<QList<TPrjMngrActiveSymbols>()> activeSymbols;
    std::function<QList<TPrjMngrSymbolEntry>(QObject *symbols)> symbolsOf;
    // Files whose symbols the application holds (the file tree's markers).
    std::function<bool(const QString &fileName)> hasSymbolsFor;
    // The signals, filled by the signals module when it is present.
    std::function<QList<TPrjMngrSignal>()> signalList;
    // 0 short name, 1 name, 2 long name.
    std::function<int()> signalNameDisplayMode;
    // The macro commands of a VBS macro file, by its full name; none when
    // the application does not know the file.
    std::function<QList<TPrjMngrCommand>(const QString &macroFile)> macroCommands;
    // The icon of the document type of an extension (with the dot).
    std::function<QIcon(const QString &extension)> documentTypeIcon;
    // Whether the program shows its dark style (the flat tab bar).
    std::function<bool()> darkStyle;
    // Creates and binds a new project (files dropped while none is open).
    std::function<void()> newProject;
    // Shows the properties of a selected node: a project item's (by its
    // kind: the application's connection or filter of that name, else the
    // item's object) or an application object's; both null clear.
    std::function<void(QObject *object, TProjectItem *item)> selectObject;
};
