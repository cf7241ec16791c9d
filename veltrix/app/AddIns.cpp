/*
 * Keeps the program's list of add-ins: loads it from the registry at start, connects the enabled
 * ones, scans a folder for new modules and answers lookups by name, file, cookie or class.
 * Initialize makes the one instance in g_addIns; Cleanup disconnects the add-ins and gives the
 * instance up. A new module goes from UpdateAddIns through RegisterAddIn, with RunRegistrar where
 * no class is registered yet, to createAddIn. The list holds one reference to each entry, so a
 * removal has to be followed by ObjRelease. Changes reach g_changed through changed(), which
 * BeginUpdate and EndUpdate gather into one call.
 */
#include "veltrix/app/AddIns.h"

#include "common/Debug.h"
#include "common/ZentLanguage.h"
#include "veltrix/app/AddInTexts.h"
#include "common/automation/Enum_Impl.h"
#include "common/vtcore/ModuleInfo.h"
#include "common/vtcore/VTJ1939.h"
#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/ServerLoaders.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/InitAddInsDialog.h"
#include "veltrix/app/SplashScreen.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QKeySequence>
#include <QFileInfo>

#include <memory>


namespace {


TAddIns *g_addIns = nullptr;
std::function<void()> g_changed;
QString g_registrar;
QString g_folder;
std::function<void(int32_t)> g_documentTypeRemover;
int g_progressPauseMs = 2000;

// Where a folder scan names the module it registers: the splash screen when
// it is up, else the waiting dialog, which lives as long as the scan. Both
// appear with the first module to register, so a scan that finds nothing
// new shows nothing and does not pause.
class TScanProgress
{
public:
    // Without a QApplication there can be no windows, so a scan in such a program shows no
    // progress.
    explicit TScanProgress(bool show)
        : m_wanted(show && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {}
    ~TScanProgress()
    {
        if (!m_shown)
            return;
        // The last message stays long enough to be read, while start-up goes
        // on: the splash screen (or the waiting dialog) lets go of it later
        // instead of the program standing still for that time.
        auto held = std::make_shared<THeld>(THeld{m_splash, std::move(m_dialog)});
        // The holder is shared by the timer and the quit handler below. Whichever comes first
        // empties it; the second call finds both members null and does nothing.
        if (g_progressPauseMs <= 0) {
            held->letGo();
            return;
        }
        QTimer::singleShot(g_progressPauseMs, qApp, [held] { held->letGo(); });
        // A program that ends sooner (asked to, or by a signal) lets go while
        // the application still stands: a window must not outlive it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [held] { held->letGo(); },
                         Qt::SingleShotConnection);
    }
    void Message(const QString &text)
    {
        if (!m_wanted)
            return;
        if (!m_shown) {
            m_shown = true;
            m_splash = TSplashScreen::Instance();
            // A splash screen that exists but is hidden cannot show the text, so the dialog takes
            // over.
            if (m_splash && !m_splash->isVisible())
                m_splash = nullptr;
            // The splash screen stays up while the scan names its modules,
            // also when its own time runs out meanwhile.
            if (m_splash)
                m_splash->AddReference();
            else
                m_dialog = std::make_unique<TInitAddInsDialog>();
        }
        if (m_splash)
            m_splash->ShowMessage(text, 1);
        else
            m_dialog->ShowMessage(text);
    }

private:
    // What the last message holds on to until it has been read.
    struct THeld
    {
        // A QPointer, as the splash screen can be deleted elsewhere before the pause is over;
        // letGo then skips it.
        QPointer<TSplashScreen> splash;
        std::unique_ptr<TInitAddInsDialog> dialog;
        void letGo()
        {
            if (splash) {
                splash->ClearMessage();
                splash->ReleaseReference();
            }
            splash = nullptr;
            dialog.reset();
        }
    };

    const bool m_wanted;
    bool m_shown = false;
    QPointer<TSplashScreen> m_splash;
    std::unique_ptr<TInitAddInsDialog> m_dialog;
};

// The name a module is registered under in the progress: its display name,
// else its file name.
QString moduleDisplayName(const QFileInfo &file)
{
    // A module whose information cannot be read must not stop the scan, so an Exception leads on
    // to the file name.
    try {
        const TModuleInfo info = TModuleInfo::FromFile(file.absoluteFilePath());
        const QString name = info.Text(QStringLiteral("DisplayName"),
                                       ModuleInfoLanguage(ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN));
        if (!name.isEmpty())
            return name;
    } catch (const Exception &) {
    }
    return file.fileName();
}

bool debugLog()
{
    TApplication *app = TApplication::Instance();
    return app && app->DebugLogEnabled();
}

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath resolves symbolic links but is empty for a file that does not exist; the
    // absolute path then still allows a comparison.
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

QString joined(const QString &file, const QString &text, const QString &detail = QString())
{
    QString out = file + QStringLiteral("\n\n") + text;
    if (!detail.isEmpty())
        out += QStringLiteral("\n\n") + detail;
    return out;
}

QString defaultValue(TRegistry &reg)
{
    // The unnamed value is read when it is a string; a missing one or one of another type counts
    // as empty.
    return reg.ValueExists(QString()) && reg.GetDataType(QString()) == TRegDataType::rdString ? reg.ReadString(QString())
                                                                                               : QString();
}

} // namespace

TAddIns::TAddIns() : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTAddIns) {}

TAddIns::~TAddIns()
{
    // Entries removed earlier were released by the code that removed them; this gives back the
    // list's reference to the rest.
    for (TAddIn *a : std::as_const(m_addIns))
        a->ObjRelease();
}

TAddIns *TAddIns::Instance() { return g_addIns; }

void TAddIns::Initialize()
{
    if (g_addIns)
        return;
    // The reference added here belongs to g_addIns and is given back by Cleanup, so automation
    // clients that release their own do not destroy the list.
    g_addIns = new TAddIns;
    g_addIns->setCountedObject(true);
    g_addIns->ObjAddRef();
    // The provider reads g_addIns when it is called instead of capturing the pointer, and answers
    // null without a list.
    TAppObjects::Register(TAppObjectKind::AddIns, [] {
        return g_addIns ? ComPtr<IUnknown>(static_cast<IVTAddIns *>(g_addIns)) : nullptr;
    });
    // The J1939 add-in's loader takes the module the list registered.
    ServerLoaders::SetJ1939AddInFinder([]() -> std::optional<QString> {
        TAddIn *j1939 = g_addIns ? g_addIns->FindAddIn(J1939AddInCLSID) : nullptr;
        if (!j1939)
            return std::nullopt;
        return j1939->FileName();
    });
    // Comes last: add-ins connect in here and can already reach the list through Instance and the
    // registered object.
    g_addIns->InitializeAddIns();
}

void TAddIns::Cleanup()
{
    if (!g_addIns)
        return;
    // Access from outside ends first, and g_addIns is null before the add-ins disconnect, so
    // Instance answers null to code that runs meanwhile. The local pointer keeps the list
    // reachable for the loop. The entries themselves are released later, by the destructor.
    TAppObjects::Unregister(TAppObjectKind::AddIns);
    ServerLoaders::SetJ1939AddInFinder(nullptr);
    TAddIns *list = g_addIns;
    g_addIns = nullptr;
    for (TAddIn *a : std::as_const(list->m_addIns))
        a->Disconnect(false);
    list->ObjRelease();
}

void TAddIns::Install()
{
    TManagerSlot slot;
    slot.initialize = &TAddIns::Initialize;
    slot.cleanup = &TAddIns::Cleanup;
    TApplication::SetManager(mkAddIns, std::move(slot));
}

void TAddIns::SetAddInsChanged(std::function<void()> changed) { g_changed = std::move(changed); }
void TAddIns::SetRegistrarPath(const QString &path) { g_registrar = path; }
void TAddIns::SetAddInsFolder(const QString &folder) { g_folder = folder; }
void TAddIns::SetDocumentTypeRemover(std::function<void(int32_t)> remover) { g_documentTypeRemover = std::move(remover); }

QString TAddIns::AddInsFolder()
{
    return g_folder.isEmpty() ? TApplication::GetProgramDir() + QStringLiteral("AddIns/") : g_folder;
}

QString TAddIns::RegistrarPath()
{
    return g_registrar.isEmpty() ? TApplication::GetProgramDir() + QStringLiteral("AddInRegistrar") : g_registrar;
}

ComPtr<IVTAddIn> TAddIns::Item(const Variant &index)
{
    auto at = [this](int position) -> ComPtr<IVTAddIn> {
        // Positions from automation start at 1, the list at 0. A name that is not found gives -1 +
        // 1 = 0 and so asks GetItem for -1, which is expected to answer null.
        TAddIn *a = GetItem(position - 1);
        return a ? ComPtr<IVTAddIn>(static_cast<IVTAddIn *>(a)) : nullptr;
    };
    auto byName = [&](const QString &text) { return at(FindAddInIndex(text) + 1); };
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        // A variant inside a variant is taken as text: a non-zero number is
        // a position, anything else a name.
        const Variant inner = index.dereferenced();
        // Text "2" means the second add-in; "0" and "abc" are looked up as names.
        QString text;
        try {
            text = inner.toString();
        } catch (const std::exception &) {
            return nullptr;
        }
        bool number = false;
        const int n = text.toInt(&number);
        return number && n != 0 ? at(n) : byName(text);
    }
    const Variant v = index.dereferenced();
    if (v.vt() == VT_I2 || v.vt() == VT_I4)
        return at(v.toInt());
    if (v.vt() == VT_BSTR)
        return byName(v.toString());
    return nullptr;
}

ComPtr<IVTApplication> TAddIns::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAddIns::Parent()
{
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

ComPtr<IUnknown> TAddIns::NewEnum()
{
    QList<ComPtr<IUnknown>> items;
    for (TAddIn *a : std::as_const(m_addIns))
        items << ComPtr<IUnknown>(static_cast<IVTAddIn *>(a)).as<IUnknown>();
    return ComPtr<IUnknown>(new TEnumVariant(static_cast<IVTAddIns *>(this), items));
}

TAddIn *TAddIns::Add()
{
    // No ObjAddRef follows, so the reference that the list later releases is the one that came
    // with create.
    TAddIn *a = TAddIn::create(this);
    m_addIns.append(a);
    return a;
}

// Takes the entry out without releasing it; the callers here do that with ObjRelease afterwards,
// while they still hold the pointer.
void TAddIns::Remove(TAddIn *addIn) { m_addIns.removeOne(addIn); }

int32_t TAddIns::NextFreeCookie() const
{
    // The smallest free number is taken, so with 1 and 3 in use the answer is 2, and the cookie of
    // a removed add-in can come back.
    for (int32_t cookie = 1;; ++cookie)
        if (!FindAddIn(cookie))
            return cookie;
}

int TAddIns::FindAddInIndex(const QString &text) const
{
    for (int i = 0; i < m_addIns.size(); ++i) {
        const TAddIn *a = m_addIns.at(i);
        // The first entry whose display name, file name or ProgID equals the text wins. The file
        // name is compared in full as it is stored, so a bare name does not match a stored path.
        if (a->DisplayName().compare(text, Qt::CaseInsensitive) == 0
            || a->FileName().compare(text, Qt::CaseInsensitive) == 0
            || const_cast<TAddIn *>(a)->ProgID().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TAddIn *TAddIns::FindAddIn(int32_t cookie) const
{
    for (TAddIn *a : m_addIns)
        if (a->Cookie() == cookie)
            return a;
    return nullptr;
}

TAddIn *TAddIns::FindAddInByFile(const QString &fileName) const
{
    // Two passes: first the same file after resolving links, then the bare file name without
    // regard to case. Through the second pass a listed "/old/X.so" answers for "/new/x.so", so
    // UpdateAddIns does not register a copy of a listed module again.
    const QString wanted = canonical(fileName);
    for (TAddIn *a : m_addIns)
        if (!a->FileName().isEmpty() && canonical(a->FileName()) == wanted)
            return a;
    const QString name = QFileInfo(fileName).fileName();
    for (TAddIn *a : m_addIns)
        if (QFileInfo(a->FileName()).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

TAddIn *TAddIns::FindAddIn(const CLSID &clsid) const
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    // Goes by way of the registry, since entries are compared by ProgID: the class's ProgID is
    // read and then searched in the list. A class without one cannot be found.
    if (!reg.OpenKeyReadOnly(QStringLiteral("CLSID\\") + clsid.toString() + QStringLiteral("\\ProgID")))
        return nullptr;
    const QString progId = defaultValue(reg);
    if (progId.isEmpty())
        return nullptr;
    for (TAddIn *a : m_addIns)
        if (a->ProgID().compare(progId, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

TAddInAction *TAddIns::FindAddInAction(const QString &name) const { return TAddInCommands::Find(name); }

TAddInAction *TAddIns::FindAddInAction(int commandId) const
{
    QList<QAction *> actions;
    for (TAddInAction *a : TAddInCommands::Actions())
        actions << a;
    return static_cast<TAddInAction *>(ICommandSource::FindById(actions, commandId));
}

bool TAddIns::IsShortCut(const QKeySequence &key) const
{
    if (key.isEmpty())
        return false;
    const QList<TAddInAction *> actions = TAddInCommands::Actions();
    // An action counts when its cookie belongs to an add-in that is still in the list.
    for (const TAddIn *a : m_addIns)
        for (const TAddInAction *action : actions)
            if (action->cookie() == a->Cookie() && action->shortcuts().contains(key))
                return true;
    return false;
}

QString TAddIns::GetTypeLibConstants() const
{
    QStringList parts;
    for (TAddIn *a : m_addIns)
        if (a->IsConnected() && !a->TypeLibConstants().isEmpty())
            parts << a->TypeLibConstants();
    return parts.join(u'\n');
}

std::vector<const TypeLib *> TAddIns::ScriptTypeLibraries() const
{
    std::vector<const TypeLib *> libs;
    // Assemblies are left out here, although GetTypeLibConstants does not test for them.
    for (TAddIn *a : m_addIns)
        if (a->IsConnected() && !a->IsAssembly() && a->TypeLibrary())
            libs.push_back(a->TypeLibrary());
    return libs;
}

void TAddIns::GetTypeLibConstantsNames(QStringList &names) const
{
    for (TAddIn *a : m_addIns)
        if (a->IsConnected())
            names << a->TypeLibConstantsNames();
}

bool TAddIns::CheckJ1939Allowed() const
{
    // Allowed means switched on in the list; GetJ1939AddInLoaded asks for an actual connection
    // instead.
    const TAddIn *j1939 = FindAddIn(J1939AddInCLSID);
    return j1939 && j1939->Enabled();
}

bool TAddIns::GetJ1939AddInLoaded() const
{
    TAddIn *j1939 = FindAddIn(J1939AddInCLSID);
    return j1939 && j1939->IsConnected();
}

void TAddIns::changed()
{
    // Between BeginUpdate and EndUpdate the change is just noted; the outermost EndUpdate then
    // reports it once.
    if (m_nUpdateCount > 0) {
        m_fModified = true;
        return;
    }
    if (g_changed)
        g_changed();
}

void TAddIns::EndUpdate()
{
    if (m_nUpdateCount > 0)
        --m_nUpdateCount;
    if (m_nUpdateCount == 0 && m_fModified) {
        // Cleared before the callback, so an update round started inside it does not report the
        // same change again.
        m_fModified = false;
        if (g_changed)
            g_changed();
    }
}

void TAddIns::NotifyEnabled(TAddIn *, bool) { changed(); }
void TAddIns::NotifyDisconnected(TAddIn *addIn)
{
    // The remover runs before changed(), so a listener is called after the add-in's document types
    // have been dealt with. The cookie tells which types are meant.
    if (g_documentTypeRemover)
        g_documentTypeRemover(addIn->Cookie());
    changed();
}

void TAddIns::InitializeAddIns()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Decides on the folder scan: yes without the list key, no when the key lacks CheckNew, else
    // by the value, as an integer or as text; "1" gives true, "0" and "abc" give false.
    bool checkNew = true;
    QStringList names;
    if (reg.OpenKeyReadOnly(kListKey)) {
        names = reg.GetKeyNames();
        const QString flag = QStringLiteral("CheckNew");
        if (reg.ValueExists(flag))
            checkNew = reg.GetDataType(flag) == TRegDataType::rdInteger ? reg.ReadInteger(flag) != 0
                                                                          : reg.ReadString(flag).toInt() != 0;
        else
            checkNew = false;
        reg.CloseKey();
    }
    if (debugLog())
        DebugOut(QStringLiteral("AddIns.InitializeAddIns"),
                 QStringLiteral("CheckNew=") + (checkNew ? QStringLiteral("True") : QStringLiteral("False")));
    QStringList crashed;
    for (const QString &progId : std::as_const(names)) {
        TAddIn *a = Add();
        // The entry stays in the list even when its data are incomplete or it is disabled; it is
        // just not connected.
        const bool complete = a->InitializeFromRegistry(progId, NextFreeCookie());
        if (!complete || !a->Enabled())
            continue;
        if (a->CrashedWhileConnecting()) {
            // Switched off, so that this start is not ended the same way.
            crashed << a->DisplayName() + QStringLiteral(" (") + a->FileName() + u')';
            a->SetEnabled(false);
            a->fail(ZentGetResourceString(AddIns_CrashedReason));
            continue;
        }
        if (!a->Connect()) {
            if (debugLog())
                DebugOut(QStringLiteral("AddIn.InitializeFromRegistry"),
                         a->FileName() + QStringLiteral(": Unknown error while connecting Add-in"));
            // A .NET add-in is listed with its reason only: nothing failed.
            if (!a->IsAssembly())
                TApplication::ShowMessage(TMsgKind::Error, a->DisplayName(),
                                          joined(ZentGetResourceString(AddIns_ErrorConnectingAddIn), a->FileName(),
                                                 a->FailureReason()));
        }
    }
    if (!crashed.isEmpty())
        TApplication::ShowMessage(TMsgKind::Error, QString(), ZentFormat(AddIns_ErrorCrashedFmt, {crashed.join(u'\n')}));
    if (checkNew) {
        // CheckNew is deleted after the scan: a start that ends during the scan leaves the value
        // for the next one, while a finished scan is not repeated as long as the list key exists.
        UpdateAddIns(AddInsFolder(), true, true);
        TRegistry w;
        w.SetRootKey(HKEY_CURRENT_USER);
        if (w.OpenKey(kListKey, true))
            w.DeleteValue(QStringLiteral("CheckNew"));
    }
}

void TAddIns::SetProgressPause(int ms) { g_progressPauseMs = ms; }

void TAddIns::UpdateAddIns(const QString &folder, bool showProgress, bool switchOn)
{
    if (debugLog())
        DebugOut(QStringLiteral("AddIns.UpdateAddIns"), QStringLiteral("FilePath=") + folder);
    TScanProgress progress(showProgress);
    // From here to EndUpdate, registrations and removals lead to one notification at most.
    BeginUpdate();
    // Add-ins whose module is gone leave the list, one warning each.
    for (bool again = true; again;) {
        // Removing an entry changes the list under the running loop, so the inner loop is left
        // after a removal and starts over until a pass finds nothing.
        again = false;
        for (TAddIn *a : std::as_const(m_addIns)) {
            if (a->FileName().isEmpty() || QFileInfo::exists(a->FileName()))
                continue;
            TApplication::ShowMessage(TMsgKind::Warning, QString(),
                                      joined(a->FileName(), ZentGetResourceString(AddIns_ErrorAddInMissing)));
            // Asked before Disconnect, which can change the answer; the event is fired just for an
            // add-in that was connected.
            const bool wasConnected = a->IsConnected();
            a->Disconnect(false);
            a->RemoveRegistryInformation();
            if (wasConnected) {
                TAppEvents::FireOnAddInDisabled(a);
                m_fModified = true;
            }
            Remove(a);
            a->ObjRelease();
            again = true;
            break;
        }
    }
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().left(8).compare(QLatin1String("Interop."), Qt::CaseInsensitive) == 0)
            continue;
        if (FindAddInByFile(entry.absoluteFilePath()))
            continue;
        progress.Message(ZentFormat(AddIns_RegisteringAddInFmt, {moduleDisplayName(entry)}));
        RegisterAddIn(canonical(entry.absoluteFilePath()), switchOn);
    }
    EndUpdate();
}

bool TAddIns::RunRegistrar(const QString &fileName, TAssemblyType type, bool registering, QString *error)
{
    platform::ChildProcess process;
    // The registrar gets the file, the assembly type as a number and the direction. It runs in a
    // process of its own, so its crash ends up as an error text here and does not end this
    // program.
    const QStringList arguments{fileName, QString::number(int(type)),
                                registering ? QStringLiteral("/register") : QStringLiteral("/unregister")};
    if (!process.start(RegistrarPath(), arguments, TApplication::GetProgramDir())) {
        *error = process.errorString();
        return false;
    }
    // Blocks the caller until the registrar ends or the limit is reached; a registrar that
    // overruns is killed, not left running.
    if (!process.waitForExit(kRegistrarTimeoutMs)) {
        process.kill();
        *error = ZentFormat(AddIns_RegistrarTimedOutFmt, {kRegistrarTimeoutMs / 1000});
        return false;
    }
    // A negative code stands for a process ended by a signal.
    if (process.exitCode() != 0) {
        *error = process.exitCode() < 0 ? QStringLiteral("The registrar crashed (signal %1).").arg(process.crashSignal())
                                        : ZentFormat(AddIns_RegistrarExitCodeFmt, {process.exitCode()});
        return false;
    }
    return true;
}

bool TAddIns::FindAddInClass(const QString &fileName, CLSID *clsid, QString *progId)
{
    const QString wanted = canonical(fileName);
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKeyReadOnly(QStringLiteral("CLSID")))
        return false;
    // The key names are read out first and the key is closed, since the same reader opens the
    // subkeys in the loop.
    const QStringList keys = reg.GetKeyNames();
    reg.CloseKey();
    for (const QString &key : keys) {
        GUID guid;
        if (!GUID::tryParse(key, guid))
            continue;
        if (!reg.OpenKeyReadOnly(QStringLiteral("CLSID\\") + key + QStringLiteral("\\InprocServer32")))
            continue;
        const QString server = defaultValue(reg);
        reg.CloseKey();
        if (server.isEmpty() || canonical(server) != wanted)
            continue;
        if (!reg.OpenKeyReadOnly(QStringLiteral("CLSID\\") + key + QStringLiteral("\\ProgID")))
            continue;
        const QString id = defaultValue(reg);
        reg.CloseKey();
        // Classes of the module with another kind of ProgID are passed over. The first one that
        // fits wins, and the outputs stay untouched until then.
        if (!id.contains(QLatin1String("VTAddIn"), Qt::CaseInsensitive))
            continue;
        *clsid = guid;
        *progId = id;
        return true;
    }
    return false;
}

ComPtr<IVTAddIn> TAddIns::RegisterAddIn(const QString &fileName, bool switchOn)
{
    if (FindAddInByFile(fileName)) {
        TApplication::ShowMessage(TMsgKind::Warning, QString(),
                                  joined(fileName, ZentGetResourceString(AddIns_ErrorAddInAlreadyRegistered)));
        return nullptr;
    }
    CLSID clsid{};
    QString progId;
    // A module whose class is in the registry already is taken as it is. Otherwise the registrar
    // runs and the search is repeated: an exit code of 0 is not enough, an add-in class must be
    // there too. An empty error in the branch means that this second search failed.
    if (!FindAddInClass(fileName, &clsid, &progId)) {
        QString error;
        if (!RunRegistrar(fileName, atNone, true, &error) || !FindAddInClass(fileName, &clsid, &progId)) {
            if (error.isEmpty())
                error = QStringLiteral("The module registers no class whose ProgID contains \"VTAddIn\".");
            TApplication::ShowMessage(TMsgKind::Error, QString(),
                                      joined(fileName, ZentGetResourceString(AddIns_ErrorDllRegisterServer), error));
            return nullptr;
        }
    }
    TAddIn *a = createAddIn(fileName, clsid, atNone, switchOn, progId);
    return a ? ComPtr<IVTAddIn>(static_cast<IVTAddIn *>(a)) : nullptr;
}

TAddIn *TAddIns::createAddIn(const QString &fileName, const CLSID &clsid, TAssemblyType type, bool switchOn,
                             const QString &progId)
{
    TAddIn *a = Add();
    a->SetCookie(NextFreeCookie());
    // On failure the entry is taken back out and released, so a half-made add-in does not stay in
    // the list.
    if (!a->InitializeByFileName(progId, clsid, fileName, type)) {
        Remove(a);
        a->ObjRelease();
        TApplication::ShowMessage(TMsgKind::Error, QString(),
                                  joined(fileName, ZentGetResourceString(AddIns_ErrorInitializingAddIn)));
        return nullptr;
    }
    // Enabled() is asked afterwards instead of switchOn, so the report follows the state the
    // add-in ended in.
    a->SetEnabled(switchOn);
    if (a->Enabled())
        changed();
    return a;
}

bool TAddIns::UnregisterAddIn(const QString &fileName)
{
    TAddIn *a = FindAddInByFile(fileName);
    if (!a)
        return false;
    // Switched off first, because an add-in that is still connected must keep its registration:
    // the function then gives up and leaves it in the list.
    SetAddInEnabled(fileName, false);
    if (a->IsConnected())
        return false;
    QString error;
    if (!RunRegistrar(a->FileName(), a->AssemblyType(), false, &error)) {
        TApplication::ShowMessage(TMsgKind::Error, QString(),
                                  joined(a->FileName(), ZentGetResourceString(AddIns_ErrorUnregisteringAddIn), error));
        return false;
    }
    a->RemoveRegistryInformation();
    Remove(a);
    a->ObjRelease();
    return true;
}

void TAddIns::SetAddInEnabled(const QString &fileName, bool on)
{
    TAddIn *a = FindAddInByFile(fileName);
    // Both states have to match for the work to be skipped. An add-in that is enabled but failed
    // to connect passes with on = true and gets another SetEnabled call.
    if (!a || (a->Enabled() == on && a->IsConnected() == on))
        return;
    BeginUpdate();
    a->SetEnabled(on);
    m_fModified = true;
    EndUpdate();
}
