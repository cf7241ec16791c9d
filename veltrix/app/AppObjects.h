// The objects of other subsystems that the application object hands out
// (IVTApplication.Windows, .Connections, IApplication.GetTraceManager, ...).
// Each subsystem registers a provider for its object when it is built; until
// then asking for it raises a clear error that names the member, instead of
// handing out nothing as if the part were empty.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/OleException.h"

#include <QString>

#include <functional>

enum class TAppObjectKind : int {
    Windows, Documents, MainWindow, ActiveDocument, ActiveWindow, Connections, MessageFilters, SymbolsManager,
    TextEditor, Signals, AddIns, VBSMacroFiles, ReceiveMessages, TransmitMessages,
    KeyboardMap, Commands, FontsAndColors, StandardMacroFiles, TraceManager, UserTools,
    OutputWindow, WatchWindow, ConnectionsWindow, WatchTool,
    Count
};

class TAppObjects
{
public:
    // The provider may answer null: there is no such object right now (no
    // active window, no main window).
    using Provider = std::function<ComPtr<IUnknown>()>;

    static void Register(TAppObjectKind kind, Provider provider);
    static void Unregister(TAppObjectKind kind);
    static bool IsRegistered(TAppObjectKind kind);

    // The member of the application that gives the object ("Windows").
    static QString MemberName(TAppObjectKind kind);

    // The object, or null when the provider has none. Raises EOleSysError
    // E_NOTIMPL when no provider is registered.
    static ComPtr<IUnknown> Get(TAppObjectKind kind);

    // The object as interface I; raises EOleSysError E_NOINTERFACE when the
    // registered object does not answer it.
    template <class I>
    static ComPtr<I> As(TAppObjectKind kind)
    {
        ComPtr<IUnknown> object = Get(kind);
        if (!object)
            return nullptr;
        ComPtr<I> typed = object.as<I>();
        if (!typed)
            throw EOleSysError(E_NOINTERFACE, QStringLiteral("Application.%1: the object does not answer the "
                                                             "interface %2")
                                                  .arg(MemberName(kind), iidOf<I>().toString()));
        return typed;
    }
};
