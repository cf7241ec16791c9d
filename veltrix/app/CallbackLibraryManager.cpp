#include "veltrix/app/CallbackLibraryManager.h"

#include "veltrix/app/CallbackLibraryDocument.h"

#include "veltrix/app/AddInTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"

#include <QFileInfo>


namespace {


TCallbackLibraryManager *g_manager = nullptr;

} // namespace

TCallbackLibraryManager::TCallbackLibraryManager()
{
    m_reporter = [](const QString &text) {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(text, 3);
    };
}

TCallbackLibraryManager::~TCallbackLibraryManager() { Clear(); }

TCallbackLibraryManager *TCallbackLibraryManager::Instance() { return g_manager; }

void TCallbackLibraryManager::Initialize()
{
    if (g_manager)
        return;
    g_manager = new TCallbackLibraryManager;
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prCallbackLibraries, g_manager);
    TCallbackLibraryDocument::Register();
}

void TCallbackLibraryManager::Cleanup()
{
    if (!g_manager)
        return;
    TCallbackLibraryDocument::Unregister();
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prCallbackLibraries, nullptr);
    delete g_manager;
    g_manager = nullptr;
}

void TCallbackLibraryManager::Install()
{
    TManagerSlot slot;
    slot.initialize = &TCallbackLibraryManager::Initialize;
    slot.cleanup = &TCallbackLibraryManager::Cleanup;
    TApplication::SetManager(mkCallbackLibraries, std::move(slot));
}

bool TCallbackLibraryManager::IsLibraryFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".so"), Qt::CaseInsensitive);
}

void TCallbackLibraryManager::Update()
{
    BeginUpdate();
    Clear();
    if (m_project) {
        m_fOpening = true;
        m_project->items().forEach([this](TProjectItem *item) {
            const TVTFile *file = item->objectAs<TVTFile>();
            if (!file || !IsLibraryFile(file->fullName()))
                return;
            auto library = std::make_unique<TCallbackLibrary>(this, file->fullName());
            library->BeginUpdate();
            library->ReadSettings(item);
            library->EndUpdate();
            // A library switched off in the project is never loaded.
            if (library->IsEnabled() && !library->Load())
                m_reporter(ZentFormat(CallbackLibrary_ErrorLoadingFmt, {library->GetName(), library->LoadError()}));
            m_libraries.push_back(std::move(library));
        });
        m_fOpening = false;
    }
    EndUpdate();
}

void TCallbackLibraryManager::Clear()
{
    m_libraries.clear();
    m_flags.fill(false);
}

TCallbackLibrary *TCallbackLibraryManager::Find(const QString &fileName) const
{
    const QString full = QFileInfo(fileName).absoluteFilePath();
    for (const auto &l : m_libraries)
        if (l->FileName().compare(full, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

void TCallbackLibraryManager::OnProjectOpen()
{
    Update();
    OnEnable();
}

void TCallbackLibraryManager::OnProjectClose()
{
    OnDisable();
    Clear();
}

void TCallbackLibraryManager::OnProjectAddFile(const QString &fileName)
{
    if (!IsLibraryFile(fileName) || Find(fileName))
        return;
    auto library = std::make_unique<TCallbackLibrary>(this, fileName);
    if (!library->Load())
        m_reporter(ZentFormat(CallbackLibrary_ErrorLoadingFmt, {library->GetName(), library->LoadError()}));
    m_libraries.push_back(std::move(library));
    UpdateFlags();
}

void TCallbackLibraryManager::OnProjectRemoveFile(const QString &fileName)
{
    if (!IsLibraryFile(fileName))
        return;
    TCallbackLibrary *library = Find(fileName);
    for (auto it = m_libraries.begin(); it != m_libraries.end(); ++it)
        if (it->get() == library) {
            m_libraries.erase(it);
            break;
        }
    UpdateFlags();
}

void TCallbackLibraryManager::EndUpdate()
{
    if (--m_nUpdateCount <= 0) {
        m_nUpdateCount = 0;
        UpdateFlags();
    }
}

void TCallbackLibraryManager::UpdateFlags()
{
    if (m_nUpdateCount > 0)
        return;
    for (int e = ceOnBeforeTransmit; e < ceCount; ++e) {
        bool any = false;
        for (const auto &l : m_libraries)
            any = any || l->HasFunction(e);
        m_flags[size_t(e)] = any;
    }
}

void TCallbackLibraryManager::callAll(int event, IUnknown *argument)
{
    // The count is taken at the start: a library switched off on the way
    // stays in the list, and none is added while the exports run.
    const size_t count = m_libraries.size();
    for (size_t i = 0; i < count && i < m_libraries.size(); ++i) {
        TCallbackLibrary *library = m_libraries[i].get();
        if (!library->CanCall(event))
            continue;
        CallLibrary(library, event, event <= ceOnDisable ? library->GetEventObject() : argument);
    }
}

void TCallbackLibraryManager::CallLibrary(TCallbackLibrary *library, int event, IUnknown *argument)
{
    if (event < 0) {
        m_reporter(ZentFormat(CallbackLibrary_ErrorLoadingFmt, {library->GetName(), library->LoadError()}));
        return;
    }
    // OnDisable runs for a library that is being switched off.
    if (!library->CanCall(event) && !(event == ceOnDisable && library->IsResolved(event)))
        return;
    QString error;
    if (library->CallExport(event, argument, &error))
        return;
    m_reporter(ZentFormat(CallbackLibrary_ErrorInFunctionFmt,
                          {library->GetFunctionName(event), CallbackEventName(event), error}));
    // A library that fails is switched off until the user switches it on
    // again; a failing OnDisable leaves it as it is.
    if (event != ceOnDisable)
        library->SetIsEnabled(false);
}

void TCallbackLibraryManager::TakeProject(TProject *project)
{
    m_project = project;
    OnProjectOpen();
}

void TCallbackLibraryManager::ReleaseProject()
{
    OnProjectClose();
    m_project = nullptr;
}

void TCallbackLibraryManager::FileAdded(const QString &fullName) { OnProjectAddFile(fullName); }
void TCallbackLibraryManager::FileRemoved(const QString &fullName) { OnProjectRemoveFile(fullName); }
