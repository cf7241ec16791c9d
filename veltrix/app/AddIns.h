// TAddIns: the program's list of add-ins. Each add-in has a subkey below the
// list key "Software\Zent\Veltrix\6.0\AddIns" of the current user, named by
// its ProgID. At start the list is built from the subkeys and the switched-on
// add-ins are connected; when the list key is missing, or its value
// "CheckNew" is set, the program's "AddIns" folder is scanned for modules
// (*.so) that are not yet listed, which are registered through the
// AddInRegistrar program and taken into the list. The add-in manager dialog
// changes the list through the calls of IAddIns; scripts see IVTAddIns.
#pragma once

#include "common/automation/ComObjEx.h"
#include "platform/com/Guid.h"
#include "typelibs/Veltrix6/AddIns.h"
#include "veltrix/app/AddIn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QKeySequence;
class TAddInAction;

class TAddIns final : public TAutoIntfObjectEx<IVTAddIns, IAddIns>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTAddIns")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    static inline const QString kListKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\AddIns");

    // The program's list (between Initialize and Cleanup).
    static TAddIns *Instance();
    static bool AddInsExist() { return Instance() != nullptr; }
    static void Initialize();
    // Disconnects every add-in (last time false) and frees the list.
    static void Cleanup();
    // Registers the manager kind (start-up step of the add-ins) and the
    // application's AddIns object.
    static void Install();

    // IVTAddIns
    Q_INVOKABLE ComPtr<IVTAddIn> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override { return int32_t(m_addIns.size()); }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // Start: builds the list from the registry, connects the switched-on
    // add-ins and scans the folder when asked to.
    void InitializeAddIns();
    // IAddIns
    // The folder scan: drops add-ins whose module is gone, registers new
    // modules. With showProgress the splash screen, when it is up, else the
    // waiting dialog names each module being registered.
    void UpdateAddIns(const QString &folder, bool showProgress, bool switchOn) override;
    ComPtr<IVTAddIn> RegisterAddIn(const QString &fileName, bool switchOn) override;
    bool UnregisterAddIn(const QString &fileName) override;
    void SetAddInEnabled(const QString &fileName, bool on) override;
    void BeginUpdate() override { ++m_nUpdateCount; }
    void EndUpdate() override;
    // How long the progress stays up after a scan that showed it (2 s).
    static void SetProgressPause(int ms);

    TAddIn *Add();
    void Remove(TAddIn *addIn);
    TAddIn *GetItem(int index) const { return index >= 0 && index < m_addIns.size() ? m_addIns.at(index) : nullptr; }
    int FindAddInIndex(const QString &text) const;
    TAddIn *FindAddIn(int32_t cookie) const;
    TAddIn *FindAddInByFile(const QString &fileName) const;
    TAddIn *FindAddIn(const CLSID &clsid) const;
    // The first add-in command of that name (any case), or whose keyboard-map
    // command id (its tag, when not 0) is commandId.
    TAddInAction *FindAddInAction(const QString &name) const;
    TAddInAction *FindAddInAction(int commandId) const;
    // Whether a command of an add-in takes the key as one of its shortcuts.
    bool IsShortCut(const QKeySequence &key) const;
    // The smallest cookie from 1 on that no add-in holds.
    int32_t NextFreeCookie() const;
    QString GetTypeLibConstants() const;
    // The type libraries a VBS macro run is given: those of the connected
    // add-ins that are no .NET assemblies, in list order.
    std::vector<const TypeLib *> ScriptTypeLibraries() const;
    void GetTypeLibConstantsNames(QStringList &names) const;

    // J1939 may be used only with the J1939 add-in registered and switched on.
    bool CheckJ1939Allowed() const;
    bool GetJ1939AddInLoaded() const;

    // Called by the add-ins.
    void NotifyEnabled(TAddIn *addIn, bool on);
    void NotifyDisconnected(TAddIn *addIn);

    // Where the main window rebuilds its add-in toolbars and menu entries
    // (the main window sets it); tests read how often it ran.
    static void SetAddInsChanged(std::function<void()> changed);
    // The folder scanned for new add-ins; by default "AddIns/" beside the program.
    static void SetAddInsFolder(const QString &folder);
    static QString AddInsFolder();
    // Removes the document type an add-in registered (the document list sets
    // it); called when the user switches the add-in off.
    static void SetDocumentTypeRemover(std::function<void(int32_t cookie)> remover);
    // The registrar program; by default "AddInRegistrar" beside the program.
    static void SetRegistrarPath(const QString &path);
    static QString RegistrarPath();
    // The registrar's time limit; past it the registrar is ended and the
    // registration counts as failed.
    static constexpr int kRegistrarTimeoutMs = 60000;

    // Runs the registrar; false with the error text.
    static bool RunRegistrar(const QString &fileName, TAssemblyType type, bool registering, QString *error);
    // The add-in class that the registry names for a module: its server path
    // is the module and its ProgID contains "VTAddIn".
    static bool FindAddInClass(const QString &fileName, CLSID *clsid, QString *progId);

private:
    TAddIns();
    ~TAddIns() override;
    void changed();
    TAddIn *createAddIn(const QString &fileName, const CLSID &clsid, TAssemblyType type, bool switchOn,
                        const QString &progId);

    QList<TAddIn *> m_addIns;
    int m_nUpdateCount = 0;
    bool m_fModified = false;
};
