/*
 * Keeps the list of open windows and the records of closed ones. Initialize makes the single
 * instance and Cleanup ends it; in between, windows enter through Add and leave through
 * RemoveAndReleaseWindow. Searches, showing, hiding and closing all walk m_windows, and names,
 * captions and kinds are compared without regard to case. SaveWindowData puts a closing window's
 * record into m_closed, which OnSaveLayout and OnLoadLayout carry over to the next run through the
 * layout file. Automation clients reach the list through one object, made on first demand.
 */
#include "veltrix/app/Windows.h"

#include "typelibs/VTCommands.h"
#include "veltrix/app/AddInControlHost.h"

#include "common/Debug.h"
#include "common/IniFile.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/StorageFile.h"
#include "common/WindowContentIntf.h"
#include "veltrix/app/AutoWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowData.h"
#include "veltrix/app/WindowKinds.h"

namespace {

TWindows *g_windows = nullptr;

const QString kRoot = QStringLiteral("Root");
const QString kClosedCount = QStringLiteral("ClosedWindowsCount");

QString closedSection(int index) { return QStringLiteral("Closed%1").arg(index); }

} // namespace

void TWindows::Initialize()
{
    if (g_windows)
        return;
    g_windows = new TWindows;
    // The application's Windows member answers the list while it exists.
    TAppObjects::Register(TAppObjectKind::Windows, [] {
        // Reads g_windows at each request and captures nothing, so it cannot hold on to a list
        // that is gone.
        return g_windows ? ComPtr<IUnknown>(static_cast<IVTWindows *>(g_windows->AutoObject())) : nullptr;
    });
}

void TWindows::Cleanup()
{
    TWindows *windows = g_windows;
    if (!windows)
        return;
    TAppObjects::Unregister(TAppObjectKind::Windows);
    // The order counts: automation is cut off first, then the flag is set, and g_windows is
    // cleared only after the windows are destroyed, so Instance still answers while they go.
    windows->m_fShuttingDown = true;
    windows->DestroyAllWindows();
    g_windows = nullptr;
    delete windows;
}

bool TWindows::WindowsExist() { return g_windows != nullptr; }

TWindows *TWindows::Instance() { return g_windows; }

TWindows::~TWindows()
{
    if (m_AutoObject) {
        TAutoWindows *object = m_AutoObject;
        // The member is cleared before the object is let go, so an AutoObjectGone call during the
        // release finds nothing to do. Detach comes first because clients may hold references of
        // their own and keep the object beyond the list.
        m_AutoObject = nullptr;
        object->Detach();
        object->ObjRelease();
    }
}

void TWindows::Add(TWindow *window)
{
    if (!m_windows.contains(window))
        m_windows.append(window);
}

void TWindows::RemoveAndReleaseWindow(TWindow *window)
{
    // References are released only if the window was in the list, so a second call for the same
    // window does nothing.
    if (m_windows.removeAll(window) > 0)
        window->ReleaseReferences();
}

TWindow *TWindows::Find(const QString &kindOrCaption)
{
    if (!g_windows)
        return nullptr;
    for (TWindow *w : std::as_const(g_windows->m_windows))
        if (w->Caption().compare(kindOrCaption, Qt::CaseInsensitive) == 0 ||
            w->ObjectKind().compare(kindOrCaption, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

TWindow *TWindows::FindName(const QString &name) const
{
    for (TWindow *w : m_windows)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

TWindow *TWindows::GetNext(TWindow *window) const
{
    const int i = m_windows.indexOf(window);
    // Wraps around: after the last of three windows, (2 + 1) % 3 gives the first. A lone window is
    // its own neighbour, and one not in the list gives null.
    return i < 0 ? nullptr : m_windows.at((i + 1) % m_windows.size());
}

TWindow *TWindows::GetPrevious(TWindow *window) const
{
    const int i = m_windows.indexOf(window);
    // The size is added before the 1 is taken off, so index 0 does not turn negative: with three
    // windows, (0 + 3 - 1) % 3 is 2.
    return i < 0 ? nullptr : m_windows.at((i + m_windows.size() - 1) % m_windows.size());
}

bool TWindows::CheckNewInstanceAllowed(const QString &kind) const
{
    if (kind.isEmpty())
        return true;
    const TWindowKindClass *kindClass = TWindowKinds::FindWindowKindClass(kind);
    // A kind missing from the table is not limited. For a single-instance kind, Find also looks at
    // captions, so a window whose caption equals the kind string blocks a new one too.
    return !kindClass || kindClass->multipleInstances || !Find(kind);
}

bool TWindows::IsUniqueName(const QString &name, const TWindow *except) const
{
    for (TWindow *w : m_windows)
        if (w != except && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

QString TWindows::FindUniqueWindowName(const QString &typeName) const
{
    // Takes the part between the first and second underscore: "A_Trace" gives "Trace", and the
    // first free name is then "Window1_Trace". A type name without an underscore is used whole.
    const QString field = typeName.contains(u'_') ? typeName.section(u'_', 1, 1) : typeName;
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Window%1_%2").arg(n).arg(field);
        if (IsUniqueName(name))
            return name;
    }
}

void TWindows::CloseAll(unsigned actions, TWindow *keepWindow)
{
    // Windows are gathered first and closed in a second loop, since deleting them may change
    // m_windows during the walk.
    QList<TWindow *> noted;
    for (TWindow *w : std::as_const(m_windows)) {
        // Keeping goes before forcing: a window spared here survives even with caaForceCloseAll.
        const bool keep = ((actions & caaKeepStartPage) &&
                           w->ObjectKind().compare(WindowKind::StartPageWindow, Qt::CaseInsensitive) == 0) ||
                          ((actions & caaKeepToolWindows) && w->WindowStyle() != wsTabbed) || w == keepWindow;
        if (keep)
            continue;
        // Only content without a document is hidden; ShowContainedTools shows it again.
        if (!w->Document() && w->Content())
            w->Content()->hide();
        noted.append(w);
    }
    // A full-screen tool window that is only hidden would leave the screen
    // filled with nothing.
    TApplication *app = TApplication::Instance();
    if (IMainWindow *main = app ? app->GetMainWnd() : nullptr; main && noted.contains(main->FullScreenWindow()))
        main->CancelFullScreenWindow();
    for (TWindow *w : std::as_const(noted)) {
        // Without the force flag only tabbed windows are destroyed. Others are just hidden and
        // stay in the list, ready to be shown again.
        if ((actions & caaForceCloseAll) || w->WindowStyle() == wsTabbed) {
            // The document hears of the closing while its window still exists.
            if (TDocument *doc = w->Document())
                doc->UserClosesWindow();
            w->CloseWindow(2);
            delete w;
        } else {
            w->hide();
        }
    }
}

void TWindows::ShowToolWindow(TWindow *window, bool visible)
{
    TApplication *app = TApplication::Instance();
    IMainWindow *main = app ? app->GetMainWnd() : nullptr;
    // The main window has the first say; the window's own visibility is set only when there is no
    // main window or it declines.
    if (!main || !main->ShowToolWindow(window, visible))
        window->setVisible(visible);
}

void TWindows::ShowContainedTools()
{
    for (TWindow *w : std::as_const(m_windows))
        if (w->Content())
            w->Content()->show();
}

void TWindows::ShowAllDocked()
{
    // Brings back only windows marked as initially visible; HideAllFloating makes no such
    // distinction.
    for (TWindow *w : std::as_const(m_windows))
        if (w->IsToolWindow() && w->InitiallyVisible() && w->IsDocked())
            ShowToolWindow(w, true);
}

void TWindows::ShowAllFloating()
{
    for (TWindow *w : std::as_const(m_windows))
        if (w->IsToolWindow() && w->InitiallyVisible() && !w->IsDocked())
            ShowToolWindow(w, true);
}

void TWindows::HideAllFloating()
{
    for (TWindow *w : std::as_const(m_windows))
        if (w->IsToolWindow() && !w->IsDocked())
            ShowToolWindow(w, false);
}

void TWindows::DestroyAllWindows()
{
    TApplication *app = TApplication::Instance();
    if (app && app->DebugLogEnabled())
        DebugOut(QStringLiteral("Windows"), QStringLiteral("DestroyAllWindows"),
                 QStringLiteral("Destroying %1 windows").arg(m_windows.size()));
    // Walks a copy, as a window may take itself out of m_windows while it is deleted.
    const QList<TWindow *> copy = m_windows;
    for (TWindow *w : copy)
        delete w;
}

// ---------------------------------------------------------------------------------
// remembered closed windows

void TWindows::SaveWindowData(TWindow *window)
{
    if (window->Ident().isEmpty())
        return;
    // The old record of the same identity goes and the new one joins at the end, so the list runs
    // from oldest to newest and the limit below drops the oldest.
    std::erase_if(m_closed, [&](const auto &r) { return r->Ident().compare(window->Ident(), Qt::CaseInsensitive) == 0; });
    auto record = std::make_unique<TWindowData>(window->Ident());
    record->SaveData(window);
    m_closed.push_back(std::move(record));
    while (int(m_closed.size()) > MaxClosedWindows)
        m_closed.erase(m_closed.begin());
}

void TWindows::ClearClosedWindowData() { m_closed.clear(); }

TWindowData *TWindows::GetWindowData(const QString &ident) const
{
    // The record stays owned by m_closed: the pointer is good only until that record is replaced,
    // dropped or cleared.
    for (const auto &r : m_closed)
        if (r->Ident().compare(ident, Qt::CaseInsensitive) == 0)
            return r.get();
    return nullptr;
}

void TWindows::OnLoadLayout(const TMemIniFile &ini)
{
    m_closed.clear();
    // Never more are written; a damaged count must not make us walk billions.
    const int count = qBound(0, ini.ReadInteger(kRoot, kClosedCount, 0), MaxClosedWindows);
    for (int i = 0; i < count; ++i) {
        if (!ini.SectionExists(closedSection(i)))
            continue;
        auto record = std::make_unique<TWindowData>(QString());
        record->Read(ini, closedSection(i));
        // Records without an identity could never be found again and are left out. Gaps close up:
        // if Closed1 of three is missing, the other two are saved next time as Closed0 and
        // Closed1.
        if (!record->Ident().isEmpty())
            m_closed.push_back(std::move(record));
    }
}

void TWindows::OnSaveLayout(TMemIniFile &ini) const
{
    ini.WriteInteger(kRoot, kClosedCount, int(m_closed.size()));
    for (int i = 0; i < int(m_closed.size()); ++i)
        m_closed[i]->Write(ini, closedSection(i));
    // Clears what a longer list left behind: with two records, the sections from Closed2 up to the
    // limit go.
    for (int i = int(m_closed.size()); i < MaxClosedWindows; ++i)
        ini.EraseSection(closedSection(i));
}

// ---------------------------------------------------------------------------------
// automation

TAutoWindows *TWindows::AutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoWindows::create(this);
    return m_AutoObject;
}

void TWindows::AutoObjectGone(TAutoWindows *object)
{
    if (m_AutoObject == object)
        m_AutoObject = nullptr;
}

void TWindows::SaveAllWindowsSettings() const
{
    const QString file = TAppWindows::GetLayoutFileName();
    if (file.isEmpty())
        return;
    TMemIniFile ini(file);
    // The file is loaded before anything is written, so settings of windows that are not open now
    // are kept.
    ini.Load();
    for (TWindow *window : m_windows) {
        auto *persistent = window->ToolInterface<IPersistentWindow>();
        const QString category = persistent ? persistent->GetSettingsCategory() : QString();
        // Content that does not save settings, or names no category, is passed over.
        if (category.isEmpty())
            continue;
        ComPtr<IStorageFile> storage(new TStorageFileWrapper(&ini, category));
        persistent->OnSaveSettings(storage.get());
    }
    QString error;
    if (!ini.UpdateFile(&error))
        DebugOut(QStringLiteral("Windows"), QStringLiteral("SaveAllWindowsSettings"), error);
}

void TWindows::ResetTransmitLists(int bus) const
{
    // Windows without content, or whose content offers no transmit list, are skipped.
    for (TWindow *w : m_windows)
        if (IXmtList *list = w->Content() ? AddInControlHost::Query<IXmtList>(w->Content()) : nullptr)
            list->ResetBus(bus);
}
