/*
 * Takes an add-in from its registry entry or module file to a live COM object and back. The
 * Initialize methods fill in the texts, file name and cookie and have to run before Connect.
 * Connect creates the object through its class factory, registers its command record, calls
 * OnConnection and then collects the module's constants; Disconnect undoes this. SetEnabled drives
 * both and stores the outcome in the registry. A non-null m_pExtensibility marks a live connection
 * throughout, and the cookie ties the add-in to its record in TAddInCommands.
 */
#include "veltrix/app/AddIn.h"

#include "platform/win/VersionInfo.h"

#include "common/Debug.h"
#include "common/ZentLanguage.h"
#include "veltrix/app/AddInTexts.h"
#include "common/vtcore/ModuleInfo.h"
#include "platform/com/ComRuntime.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppTypeLib.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>


namespace {


bool debugLog()
{
    TApplication *app = TApplication::Instance();
    return app && app->DebugLogEnabled();
}

// The export of an add-in module that gives its type library, for the
// constants that macros may use.
using TTypeLibExport = const TypeLib *(*)();
// The lookup by dlsym takes this text literally, so a module has to export the function under
// exactly this unmangled name. A module without it still connects and just offers no constants.
constexpr const char *kTypeLibExport = "VeltrixAddInTypeLib";

} // namespace

TAddIn::TAddIn(TAddIns *owner) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTAddIn), m_owner(owner) {}

// The object is switched to reference counting first, and then one reference is taken, which the
// returned pointer carries for the caller.
TAddIn *TAddIn::create(TAddIns *owner)
{
    auto *addIn = new TAddIn(owner);
    addIn->setCountedObject(true);
    addIn->ObjAddRef();
    return addIn;
}

// Passing false keeps the owner out of it: NotifyDisconnected is called only for true, so the list
// is not handed an object that is being destroyed.
TAddIn::~TAddIn() { Disconnect(false); }

ComPtr<IVTApplication> TAddIn::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IVTAddIns> TAddIn::Collection()
{
    return m_owner ? ComPtr<IVTAddIns>(static_cast<IVTAddIns *>(m_owner)) : nullptr;
}

QString TAddIn::Version()
{
    try {
        const QStringList parts = TModuleInfo::FromFile(m_strFileName).Text(QStringLiteral("FileVersion")).split(u'.');
        // A module that names no version of its own has the suite's.
        if (parts.size() < 3)
            return platform::VersionInfo::fileVersionText(m_strFileName, 3);
        return QStringLiteral("%1.%2.%3").arg(parts[0].toInt()).arg(parts[1].toInt()).arg(parts[2].toInt());
    } catch (const Exception &) {
        return {};
    }
}

ComPtr<IUnknown> TAddIn::ExtensibilityObject()
{
    return m_pExtensibility ? m_pExtensibility.as<IUnknown>() : nullptr;
}

QString TAddIn::SubKey() const { return TAddIns::kListKey + QLatin1Char('\\') + m_strProgID; }

// Keeps only ASCII letters and digits, so "CAN-Tool 2" becomes "CANTool2". If nothing is left, the
// cookie makes the name: "AddIn7" for cookie 7.
QString TAddIn::GetToolbarName() const
{
    QString name;
    for (QChar c : m_strDisplayName)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
    return name.isEmpty() ? QStringLiteral("AddIn%1").arg(m_nCookie) : name;
}

// Clears the old texts first, so a missing key does not leave the data of an earlier call behind.
// True means that display name, description and file name are all present; the short name may be
// empty.
bool TAddIn::InitializeFromRegistry(const QString &progId, int32_t cookie)
{
    m_strProgID = progId;
    m_nCookie = cookie;
    m_AssemblyType = atNone;
    m_strDisplayName.clear();
    m_strDescription.clear();
    m_strFileName.clear();
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(SubKey()))
        return false;
    // Checks the type before reading, so a value that is missing or is not a plain string counts
    // as empty.
    auto text = [&reg](const char *name) {
        const QString n = QString::fromLatin1(name);
        return reg.ValueExists(n) && reg.GetDataType(n) == TRegDataType::rdString ? reg.ReadString(n) : QString();
    };
    const QString state = text("");
    // Only the exact text 1 means enabled. Anything else leaves the add-in off and makes its next
    // connection count as the first.
    m_fEnabled = state == QLatin1String("1");
    m_fFirstTime = !m_fEnabled;
    m_strDisplayName = text("DisplayName");
    m_strDescription = text("Description");
    m_strShortName = text("ShortName");
    m_strFileName = text("Filename");
    m_strAssemblyTypeText = text("AssemblyType");
    // An unknown type text leaves atNone, but the text itself stays in m_strAssemblyTypeText, from
    // which WriteRegistry puts it back unchanged.
    if (m_strAssemblyTypeText.compare(QLatin1String("NETv2.0"), Qt::CaseInsensitive) == 0)
        m_AssemblyType = atNET20;
    else if (m_strAssemblyTypeText.compare(QLatin1String("NETv4.0"), Qt::CaseInsensitive) == 0)
        m_AssemblyType = atNET40;
    // Connect sets this value and removes it when it finishes, so finding it here means that an
    // earlier attempt did not get that far.
    m_fCrashMarker = reg.ValueExists(QString::fromLatin1(kConnectingMarker));
    // Runs before the completeness check, so texts from the module can fill in for ones the
    // registry lacks.
    readModuleTexts();
    return !m_strDisplayName.isEmpty() && !m_strDescription.isEmpty() && !m_strFileName.isEmpty();
}

void TAddIn::readModuleTexts()
{
    // The registry keeps the texts of the language the add-in was registered
    // in; the module carries them in every language the program speaks.
    if (m_strFileName.isEmpty() || !QFileInfo::exists(m_strFileName))
        return;
    try {
        const TModuleInfo info = TModuleInfo::FromFile(m_strFileName);
        const int lang = ModuleInfoLanguage(ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN);
        const QString name = info.Text(QStringLiteral("DisplayName"), lang);
        const QString description = info.Text(QStringLiteral("Description"), lang);
        // An empty text from the module does not replace the one from the registry, and an
        // exception leaves both as they were.
        if (!name.isEmpty())
            m_strDisplayName = name;
        if (!description.isEmpty())
            m_strDescription = description;
    } catch (const Exception &e) {
        if (debugLog())
            DebugOut(QStringLiteral("AddIn.LoadAddInStringResources"), e.message());
    }
}

// Prefers an existing registry entry and takes only the file name from the caller then. Otherwise
// the module's own texts are read and a new entry is written.
bool TAddIn::InitializeByFileName(const QString &progId, const CLSID &clsid, const QString &fileName,
                                  TAssemblyType type)
{
    m_strProgID = progId;
    m_CLSID = clsid;
    m_AssemblyType = type;
    if (InitializeFromRegistry(progId, m_nCookie)) {
        m_strFileName = fileName;
        return true;
    }
    // Set a second time because the failed InitializeFromRegistry has cleared the file name and
    // the type.
    m_strFileName = fileName;
    m_AssemblyType = type;
    try {
        const TModuleInfo info = TModuleInfo::FromFile(fileName);
        const int lang = ModuleInfoLanguage(ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN);
        m_strDisplayName = info.Text(QStringLiteral("DisplayName"), lang);
        m_strDescription = info.Text(QStringLiteral("Description"), lang);
        m_strShortName = info.Text(QStringLiteral("ShortName"), lang);
    } catch (const Exception &e) {
        if (debugLog())
            DebugOut(QStringLiteral("AddIn.LoadAddInStringResources"), e.message());
        return false;
    }
    if (!m_strDisplayName.isEmpty() && !m_strDescription.isEmpty()) {
        m_fFirstTime = true;
        WriteRegistry();
    }
    return !m_strProgID.isEmpty() && !m_strDisplayName.isEmpty() && !m_strDescription.isEmpty()
           && !m_strFileName.isEmpty();
}

void TAddIn::WriteRegistry()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(SubKey(), true))
        return;
    reg.WriteString(QString(), m_fEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    m_fFirstTime = true;
    // Empty texts are skipped rather than written, so a value already in the key stays as it is.
    auto write = [&reg](const char *name, const QString &value) {
        if (!value.isEmpty())
            reg.WriteString(QString::fromLatin1(name), value);
    };
    write("DisplayName", m_strDisplayName);
    write("Description", m_strDescription);
    write("ShortName", m_strShortName);
    write("Filename", m_strFileName);
    // What was read is kept as it stood, so another installation that can
    // run .NET add-ins finds the value unchanged.
    if (!m_strAssemblyTypeText.isEmpty())
        reg.WriteString(QStringLiteral("AssemblyType"), m_strAssemblyTypeText);
    else if (m_AssemblyType == atNone)
        reg.DeleteValue(QStringLiteral("AssemblyType"));
    else
        reg.WriteString(QStringLiteral("AssemblyType"),
                        m_AssemblyType == atNET20 ? QStringLiteral("NETv2.0") : QStringLiteral("NETv4.0"));
}

void TAddIn::RemoveRegistryInformation()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    reg.DeleteKey(SubKey());
}

// Opens the key without creating it. If the add-in has no key, neither the registry nor
// m_fCrashMarker changes.
void TAddIn::setMarker(bool on)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(SubKey(), false))
        return;
    if (on)
        reg.WriteString(QString::fromLatin1(kConnectingMarker), QStringLiteral("1"));
    else
        reg.DeleteValue(QString::fromLatin1(kConnectingMarker));
    m_fCrashMarker = on;
}

// Calling this while connected is harmless to the connection: it skips the setup and only reads
// the constants again.
bool TAddIn::Connect()
{
    if (!m_pExtensibility) {
        m_strFailure.clear();
        if (IsAssembly()) {
            fail(ZentGetResourceString(AddIns_ErrorNETAddIn));
            return false;
        }
        if (FAILED(CLSIDFromProgID(m_strProgID, &m_CLSID))) {
            fail(QStringLiteral("The class %1 is not registered.").arg(m_strProgID));
            return false;
        }
        // Set before any code of the add-in is loaded. Each way out below clears it, so it
        // survives only if the program ends in between.
        setMarker(true);
        ComPtr<IClassFactory> factory;
        HRESULT hr = CoGetClassObject(m_CLSID, CLSCTX_INPROC_SERVER, IID_IClassFactory, factory.putVoid());
        if (FAILED(hr)) {
            if (debugLog())
                DebugOut(QStringLiteral("AddIn.Connect"),
                         QStringLiteral("Error in CoGetClassObject for Add-in %1, CLSID = %2: %3")
                             .arg(m_strProgID, m_CLSID.toString(), hresultText(hr)));
            fail(hresultText(hr));
            setMarker(false);
            return false;
        }
        ComPtr<IVTExtensibility> extensibility;
        hr = factory->CreateInstance(nullptr, IID_IVTExtensibility, extensibility.putVoid());
        if (FAILED(hr) || !extensibility) {
            if (debugLog())
                DebugOut(QStringLiteral("AddIn.Connect"),
                         QStringLiteral("Error while creating Add-in %1: %2").arg(m_strProgID, hresultText(hr)));
            fail(hresultText(hr));
            setMarker(false);
            return false;
        }
        m_pExtensibility = extensibility;
        // The record has to exist before OnConnection, because InfoGiven is asked about this
        // cookie as soon as that call returns.
        TAddInCommands::RegisterAddIn(m_nCookie, m_strDisplayName, m_pExtensibility.get(),
                                      QFileInfo(m_strFileName).completeBaseName());
        bool accepted = false;
        try {
            IDispatch *app = TApplication::Instance() ? TApplication::Instance()->AutomationObject() : nullptr;
            accepted = m_pExtensibility->OnConnection(app, m_fFirstTime, m_nCookie);
        } catch (const std::exception &e) {
            // Not connected everywhere: the reference goes, so no later call
            // sees an add-in that the user was told failed.
            const QString message = dynamic_cast<const Exception *>(&e)
                                        ? static_cast<const Exception &>(e).message()
                                        : QString::fromLocal8Bit(e.what());
            // Cleans up directly and not through Disconnect, so OnDisconnection is not called on
            // an add-in whose OnConnection threw.
            TAddInCommands::UnregisterAddIn(m_nCookie);
            m_pExtensibility = nullptr;
            setMarker(false);
            fail(message);
            TApplication::ShowMessage(TMsgKind::Error, m_strDisplayName, message);
            return false;
        }
        setMarker(false);
        // Accepting is not enough: an add-in that gave no information is disconnected again with a
        // message. One that refused is disconnected without a message box here.
        if (accepted && !TAddInCommands::InfoGiven(m_nCookie)) {
            Disconnect(false);
            const QString text = ZentFormat(AddIns_ErrorSetAddInInfoFmt, {m_strDisplayName});
            fail(text);
            TApplication::ShowMessage(TMsgKind::Error, QString(), text);
        } else if (!accepted) {
            Disconnect(false);
            fail(QStringLiteral("The add-in refused to connect."));
        }
    }
    // Both rejections above have reset the pointer through Disconnect, so constants are read only
    // for an add-in that stayed connected.
    if (m_pExtensibility)
        readConstants();
    return m_pExtensibility != nullptr;
}

void TAddIn::readConstants()
{
    m_strConstants.clear();
    m_constantNames.clear();
    m_typeLib = nullptr;
    // The module is loaded already (it made the add-in); this only finds it.
    void *module = dlopen(QFile::encodeName(m_strFileName).constData(), RTLD_NOW | RTLD_NOLOAD);
    // With RTLD_NOLOAD a module that is not in memory gives null instead of being loaded, and the
    // lists stay empty.
    if (!module)
        return;
    auto typeLib = reinterpret_cast<TTypeLibExport>(dlsym(module, kTypeLibExport));
    if (const TypeLib *lib = typeLib ? typeLib() : nullptr) {
        QStringList lines;
        AddTypeLibConstants(*lib, lines);
        // The full lines are joined into one text, while each name is what stands between the
        // sixth character and the first equals sign: "Const vtA=1" gives "vtA".
        m_strConstants = lines.join(u'\n');
        for (const QString &line : lines)
            m_constantNames << line.mid(6).section(u'=', 0, 0);
        m_LIBID = lib->libid();
        m_typeLib = lib;
    }
    // A successful dlopen counts a reference even with RTLD_NOLOAD, and this gives it back. The
    // module stays loaded through its earlier references, on which the pointer in m_typeLib
    // depends.
    dlclose(module);
}

void TAddIn::Disconnect(bool lastTime)
{
    if (!m_pExtensibility)
        return;
    if (debugLog())
        DebugOut(QStringLiteral("AddIn.Disconnect"),
                 lastTime ? QStringLiteral("Deactivating ") + m_strDisplayName : m_strDisplayName);
    // A second reference keeps the object alive during the call, even if something it triggers
    // resets m_pExtensibility.
    ComPtr<IVTExtensibility> extensibility = m_pExtensibility;
    try {
        extensibility->OnDisconnection(lastTime);
    } catch (const std::exception &e) {
        if (debugLog())
            DebugOut(QStringLiteral("AddIn.Disconnect"),
                     m_strFileName + QStringLiteral(": Error while disconnecting Add-in: ") + QString::fromLocal8Bit(e.what()));
    }
    // The commands, their menu entries and toolbar buttons go with the record.
    TAddInCommands::UnregisterAddIn(m_nCookie);
    if (lastTime && m_owner)
        m_owner->NotifyDisconnected(this);
    m_pExtensibility = nullptr;
    m_typeLib = nullptr;
    m_strConstants.clear();
    m_constantNames.clear();
}

void TAddIn::SetEnabled(bool on)
{
    // Switching off what is already off does nothing. Switching on returns early only if the
    // add-in is also connected; one that is enabled but failed to connect is tried again.
    if (on == m_fEnabled && (on == IsConnected() || !on))
        return;
    if (on) {
        // Switching on clears what a start that ended while connecting left.
        setMarker(false);
        if (Connect()) {
            m_fEnabled = true;
            TAppEvents::FireOnAddInEnabled(this);
            if (m_owner)
                m_owner->NotifyEnabled(this, true);
        } else {
            if (debugLog())
                DebugOut(QStringLiteral("AddIn.SetEnabled"), m_strFileName + QStringLiteral(": Unknown error while connecting Add-in"));
            TApplication::ShowMessage(TMsgKind::Warning, QString(),
                                      m_strFileName + QStringLiteral("\n\n") + ZentGetResourceString(AddIns_ErrorConnectingAddIn)
                                          + (m_strFailure.isEmpty() ? QString() : QStringLiteral("\n\n") + m_strFailure));
        }
    } else {
        // The true value marks a deliberate switch-off, which also reaches the owner through
        // NotifyDisconnected. The flags follow afterwards, so the next connection counts as the
        // first.
        Disconnect(true);
        m_fFirstTime = true;
        m_fEnabled = false;
        TAppEvents::FireOnAddInDisabled(this);
        if (m_owner)
            m_owner->NotifyEnabled(this, false);
    }
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Runs after a failed Connect as well and then writes the old state: an add-in that was
    // enabled before stays at 1. The key is not created if it is gone.
    if (reg.OpenKey(SubKey(), false))
        reg.WriteString(QString(), m_fEnabled ? QStringLiteral("1") : QStringLiteral("0"));
}
