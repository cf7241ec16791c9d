// The commands that connected add-ins give the application
// (IVTApplication.SetAddInInfo, AddCommand, AddCommandBarButton). Each
// command is an action of the program's command list: ExecuteCommand,
// AddKeybinding and the menus find it by name, and running it invokes the
// add-in's method by name on the command dispatch the add-in handed over.
//
// These members are for add-ins only: the add-in list makes an add-in known
// by its cookie while it connects (RegisterAddIn) and forgets it, with its
// commands, when it disconnects.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "veltrix/app/CommandSource.h"

#include <QAction>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// One add-in command.
class TAddInAction final : public QAction
{
public:
    TAddInAction(const QString &name, int32_t cookie, IDispatch *dispatch, DISPID dispId, const QString &method,
                 int32_t commandId);

    const QString &methodName() const { return m_strMethod; }
    int32_t cookie() const { return m_nCookie; }
    int32_t commandId() const { return m_nCommandId; }
    bool beginsGroup() const { return m_fBeginGroup; }
    void setBeginsGroup(bool value) { m_fBeginGroup = value; }

    // Asks the add-in for the command's state first (the add-in may update
    // what the command works on), then invokes the method (no arguments, no
    // result); a failed call raises EOleSysError with the add-in's error text.
    void Execute();
    // Asks the add-in for enabled (bit 0) and latched (bit 1) and shows them.
    void QueryStatus();

private:
    ComPtr<IDispatch> m_pDispatch;
    DISPID m_nDispId;
    QString m_strMethod;
    int32_t m_nCookie;
    int32_t m_nCommandId;
    bool m_fBeginGroup = false;
};

class TAddInCommands
{
public:
    // moduleName: the module's file name without ".so", which names its
    // command images ":/addins/<module name>/<graphics id>.png".
    static void RegisterAddIn(int32_t cookie, const QString &displayName, struct IVTExtensibility *extensibility = nullptr,
                              const QString &moduleName = QString());
    // Drops the add-in with its commands and toolbar buttons.
    static void UnregisterAddIn(int32_t cookie);
    static bool IsRegistered(int32_t cookie);
    // Whether the add-in called SetAddInInfo (it must, while connecting).
    static bool InfoGiven(int32_t cookie);

    // Nothing happens for a cookie that no add-in holds.
    static void SetAddInInfo(int32_t instanceHandle, IDispatch *commandDispatch, int32_t graphicsResource,
                             int32_t graphicsOffset, int32_t cookie);
    // commandText: name|caption|hint|long hint (the name is required and
    // unique among all add-in commands, in any letter case). Raises
    // EOleSysError for a cookie that no add-in holds; false when the name is
    // missing or taken, when the add-in gave no command dispatch (with an
    // error message) or the dispatch has no method of that name.
    static bool AddCommand(const QString &commandText, const QString &methodName, int32_t graphicsOffset,
                           int32_t cookie);
    // An empty name makes the next button begin a group.
    static void AddCommandBarButton(const QString &commandName, int32_t cookie);

    static TAddInAction *Find(const QString &name);
    static QList<TAddInAction *> Actions();
    static QList<TAddInAction *> ToolbarActions(int32_t cookie);
    // Runs the add-in command of that name; false when there is none.
    static bool Execute(const QString &name);

    // The images cut from the add-in's strip (empty without one).
    static QList<QImage> Images(int32_t cookie);
    // The main window's command image size, used for a strip whose width is
    // no whole multiple of its height.
    static void SetCommandImageSize(int size);
    static int CommandImageSize();
    // The keyboard map's command id of a command name (0 for none), which
    // becomes the action's tag (its data); the keyboard map sets it.
    static void SetCommandIdLookup(std::function<int(const QString &)> lookup);
    // Told of each new add-in command once it is complete, so that the
    // keyboard map gives it the user's key (the keyboard map sets it).
    static void SetCommandAdded(std::function<void(QAction *)> added);
    // The idle pass: each add-in command asks its add-in for its state
    // (QueryCommandStatus): bit 0 enabled, bit 1 latched.
    static void UpdateStatus();

    // The add-in commands as the application's command source of add-ins.
    static ICommandSource *Source();
};
