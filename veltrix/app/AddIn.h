// TAddIn: one add-in of the add-in list, an in-process automation server
// (.so) that implements IVTExtensibility. Its registry subkey below the list
// key (named by its ProgID) says whether it is switched on and names its
// module. Connecting creates the add-in's object and calls OnConnection;
// while connected the add-in owns commands, a toolbar, images and constants.
//
// A module that kills the process while it connects cannot be caught: a
// marker ("Connecting") is written into the subkey before OnConnection and
// removed after it, so the next start finds it and leaves that add-in off.
#pragma once

#include "common/automation/ComObjEx.h"
#include "platform/com/Guid.h"
#include "typelibs/Veltrix6/AddIns.h"
#include "typelibs/Veltrix6/Extensibility.h"

#include <QString>
#include <QStringList>

class TAddIns;
class TypeLib;

// The same numbers are the type argument of the registrar.
enum TAssemblyType : int { atNone = 0, atNET20 = 1, atNET40 = 2 };

class TAddIn final : public TAutoIntfObjectEx<IVTAddIn, IAddIn>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTAddIn")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:FullName", "3")
    Q_CLASSINFO("DispId:ProgID", "4")
    Q_CLASSINFO("DispId:Guid", "5")
    Q_CLASSINFO("DispId:IsConnected", "6")
    Q_CLASSINFO("DispId:Description", "7")
    Q_CLASSINFO("DispId:Version", "8")
    Q_CLASSINFO("DispId:ExtensibilityObject", "9")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTAddIns> Collection READ Collection)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString ProgID READ ProgID)
    Q_PROPERTY(QString Guid READ Guid)
    Q_PROPERTY(bool IsConnected READ IsConnected)
    Q_PROPERTY(QString Description READ Description)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(ComPtr<IUnknown> ExtensibilityObject READ ExtensibilityObject)

public:
    // Made by the list, which holds the reference it starts with.
    static TAddIn *create(TAddIns *owner);
    ~TAddIn() override;

    // IVTAddIn
    QString Name() override { return m_strDisplayName; }
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTAddIns> Collection() override;
    QString FullName() override { return m_strFileName; }
    QString ProgID() override { return m_strProgID; }
    QString Guid() override { return m_CLSID.toString(); }
    bool IsConnected() override { return m_pExtensibility != nullptr; }
    QString Description() override { return m_strDescription; }
    QString Version() override;
    ComPtr<IUnknown> ExtensibilityObject() override;
    // IAddIn
    bool GetEnabled() override { return m_fEnabled && IsConnected(); }
    bool GetIsAssembly() override { return IsAssembly(); }

    // Reads the subkey; true when display name, description and file name
    // are all given.
    bool InitializeFromRegistry(const QString &progId, int32_t cookie);
    // For a module found by file: the subkey when it is complete, else the
    // texts of the module's information section (written to the subkey).
    bool InitializeByFileName(const QString &progId, const CLSID &clsid, const QString &fileName,
                              TAssemblyType type);
    void WriteRegistry();
    void RemoveRegistryInformation();
    QString SubKey() const;

    // Connects; true when connected. Failures of the module (it cannot be
    // loaded, it refuses, it throws) leave it not connected with a reason.
    bool Connect();
    // lastTime: the user switched it off (true), or the program ends or a
    // connection attempt is abandoned (false).
    void Disconnect(bool lastTime);
    void SetEnabled(bool on);

    bool Enabled() const { return m_fEnabled; }
    int32_t Cookie() const { return m_nCookie; }
    void SetCookie(int32_t cookie) { m_nCookie = cookie; }
    const QString &DisplayName() const { return m_strDisplayName; }
    const QString &ShortName() const { return m_strShortName; }
    const QString &FileName() const { return m_strFileName; }
    bool FirstTime() const { return m_fFirstTime; }
    bool IsAssembly() const { return m_AssemblyType != atNone || !m_strAssemblyTypeText.isEmpty(); }
    TAssemblyType AssemblyType() const { return m_AssemblyType; }
    // Why the add-in is not connected (empty when it is, or was never tried).
    const QString &FailureReason() const { return m_strFailure; }
    // A marker left by a start that ended while this add-in connected.
    bool CrashedWhileConnecting() const { return m_fCrashMarker; }
    QString GetToolbarCaption() const { return m_strShortName.isEmpty() ? m_strDisplayName : m_strShortName; }
    QString GetToolbarName() const;
    const QString &TypeLibConstants() const { return m_strConstants; }
    const QStringList &TypeLibConstantsNames() const { return m_constantNames; }
    // The add-in module's type library while it is connected (the module
    // stays loaded that long), else null.
    const TypeLib *TypeLibrary() const { return m_pExtensibility ? m_typeLib : nullptr; }

    static constexpr const char *kConnectingMarker = "Connecting";

private:
    // The display name and description in the program's language, from the module.
    void readModuleTexts();
    explicit TAddIn(TAddIns *owner);
    void setMarker(bool on);
    void readConstants();
    void fail(const QString &reason) { m_strFailure = reason; }
    friend class TAddIns;

    TAddIns *m_owner;
    ComPtr<IVTExtensibility> m_pExtensibility;
    QString m_strProgID;
    ::GUID m_LIBID{};
    CLSID m_CLSID{};
    QString m_strDisplayName, m_strDescription, m_strShortName, m_strFileName;
    bool m_fEnabled = false;
    int32_t m_nCookie = 0;
    bool m_fFirstTime = true;
    QString m_strConstants;
    QStringList m_constantNames;
    const TypeLib *m_typeLib = nullptr;
    TAssemblyType m_AssemblyType = atNone;
    // "AssemblyType" as read, written back unchanged.
    QString m_strAssemblyTypeText;
    QString m_strFailure;
    bool m_fCrashMarker = false;
};
