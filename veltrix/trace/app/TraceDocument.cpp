/*
 * Ties a tracer to the document framework: the document handles names, dates, questions and
 * closing, and the tracer does the file work, partly in the background. A save runs through
 * PrepareSave, which picks the way, and StoreDocument, which starts it; a background save ends in
 * LoadSaveFinished, where name, date and saved state are settled. A close asked for during a save
 * is remembered and carried out there. The tracer's settings live in the attributes of the file's
 * project item; they are read before a load and written back when they change.
 */
#include "veltrix/trace/app/TraceDocument.h"

#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerProjectItem.h"
#include "veltrix/trace/TracerProperties.h"

#include "common/AfxMessageBox.h"
#include "common/automation/Properties.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/VTAttributes.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/RecentFileList.h"

#include <QFileInfo>

#include <utility>

namespace {
// One flag for all trace documents; while it is set, PrepareSave lets even large buffers save at
// once.
bool g_closingAll = false;

// A project item's attributes as the tracer's settings read and write them.
class TItemAttributes final : public ITraceItemAttributes
{
public:
    explicit TItemAttributes(TVTAttributes &a) : m_a(a) {}
    void Clear() override { m_a.clear(); }
    std::optional<QString> String(const QString &name) const override
    {
        // The found flag keeps a missing attribute (no value) apart from one stored as empty text,
        // and likewise from 0 or false in the two readers below.
        bool found = false;
        const QString v = m_a.value(name, &found);
        return found ? std::optional<QString>(v) : std::nullopt;
    }
    std::optional<int> Int(const QString &name) const override
    {
        bool found = false;
        const int v = m_a.getIntAttribute(name, &found);
        return found ? std::optional<int>(v) : std::nullopt;
    }
    std::optional<bool> Bool(const QString &name) const override
    {
        bool found = false;
        const bool v = m_a.getBoolAttribute(name, &found);
        return found ? std::optional<bool>(v) : std::nullopt;
    }
    void SetString(const QString &name, const QString &value) override { m_a.setStringAttribute(name, value); }
    void SetInt(const QString &name, int value) override { m_a.setIntAttribute(name, value); }
    void SetBool(const QString &name, bool value) override { m_a.setBoolAttribute(name, value); }

private:
    // Only a reference, so an adapter must not outlive its project item; both users keep it as a
    // local of one call.
    TVTAttributes &m_a;
};

// The project item of a file in the open project, or null.
TVTFile *projectItemOf(const QString &fileName)
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->IsProjectOpen() || !app->ActiveProject() || fileName.isEmpty())
        return nullptr;
    return MyDekl::FindProjectFileItem(&app->ActiveProject()->items(), fileName);
}

} // namespace

TTraceDocTemplate::TTraceDocTemplate(const QString &docString)
    : TDocTemplate(docString, [](TDocuments *c) -> TDocument * { return new TTraceDocument(c); })
{
    SetType(QStringLiteral("Trace"));
    m_recentExportFiles = std::make_unique<TRecentFileList>(10, false, QStringLiteral("ExportMRU"), this);
}

TTraceDocTemplate::~TTraceDocTemplate() = default;

TTraceDocument::TTraceDocument(TDocuments *collection)
    : TDocument(collection), m_tracer(std::make_unique<TTracer>(this))
{
    m_tracer->m_onSettingsChanged = [this] { settingsChanged(); };
    m_tracer->m_chooseBus = [](uint8_t &bus) {
        const int chosen = TraceAppHosts::ChooseBus();
        // A cancelled choice comes as -1; the bus is then left as it was and the tracer is told so
        // by false. A valid choice is at most 16 and fits the byte.
        if (chosen < 1)
            return false;
        bus = uint8_t(chosen);
        return true;
    };
}

TTraceDocument::~TTraceDocument()
{
    // The face goes first: a client may hold it longer than this document, and after detaching it
    // no longer leads to the tracer, which is destroyed with the document.
    if (m_autoTracer)
        m_autoTracer->detach();
    m_tracer->AbortOperation();
    m_tracer->DoAbortOperation();
}

void TTraceDocument::SetClosingAll(bool closing) { g_closingAll = closing; }

void TTraceDocument::settingsChanged()
{
    TApplication *app = TApplication::Instance();
    // While settings are being read, each one set could report a change; without the reading flag,
    // half-read settings would be written back over the project item.
    if (!app || m_readingSettings || AppStateHas(asProjectEvent))
        return;
    // A document without a full name, such as a fresh import, is looked up by the file its tracer
    // works on.
    if (TVTFile *item = projectItemOf(FullName().isEmpty() ? m_tracer->FileName() : FullName())) {
        TItemAttributes attributes(item->attributes());
        SaveTracerToProjectItem(*m_tracer, attributes);
    }
    RefreshOwnProperties();
}

void TTraceDocument::loadSettingsFromProjectItem(const QString &fileName)
{
    TVTFile *item = projectItemOf(fileName);
    if (!item)
        return;
    m_readingSettings = true;
    const TItemAttributes attributes(item->attributes());
    LoadTracerFromProjectItem(*m_tracer, attributes,
                              [this](const QString &name) { TraceFilters::SetFilterName(*m_tracer, name); });
    m_readingSettings = false;
}

void TTraceDocument::reportLoadError(const QString &fileName) const
{
    const QString head = ZentFormat(CanLog_LoadErrorFmt, {QFileInfo(fileName).fileName()});
    const QString why = m_tracer->LoadSaveErrorText();
    // While a project loads, the error goes to the output as one line, so no message box holds up
    // the loading.
    if (AppStateHas(asProjectLoading)) {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(head + QStringLiteral(": ") + why, 3);
        return;
    }
    AfxMessageBox(head, why, mtError, MsgButtons({mbOK}));
}

void TTraceDocument::reportSaveError(const QString &target, const QString &written) const
{
    QString why = m_tracer->SaveErrorText();
    // A save at once writes a temporary file beside the target; the user knows the target.
    if (!written.isEmpty() && written != target)
        why.replace(written, target);
    // SaveAs sets the quiet flag and passes the error text to its caller, so no box appears then.
    if (!m_quietSave)
        AfxMessageBox(why, mtError, MsgButtons({mbOK}));
}

bool TTraceDocument::LoadDocument(const QString &fileName)
{
    // Read before the file, so that the stored settings are already in force when the tracer loads
    // it.
    loadSettingsFromProjectItem(fileName);
    if (m_tracer->LoadTraceFile(fileName))
        return true;
    // A bus choice the user cancelled leaves no reason: nothing to report.
    if (!m_tracer->LoadSaveErrorText().isEmpty())
        reportLoadError(fileName);
    return false;
}

void TTraceDocument::PrepareSave()
{
    // Large buffers save on the worker, unless the program is closing and saves everything.
    // The worker writes the target itself, through a save file of its own.
    m_lastSaveAsync = m_tracer->Count() > SyncSaveLimit && !g_closingAll;
    SetAsyncSave(m_lastSaveAsync);
}

bool TTraceDocument::StoreDocument(const QString &fileName)
{
    SetFileDate({});
    // Kept for LoadSaveFinished, which gives the document this name back if a background save
    // fails.
    m_nameBeforeSave = FullName();
    if (m_tracer->SaveTraceFile(fileName, m_lastSaveAsync))
        return true;
    // No background save is under way after a failed start, so the flags are reset; otherwise a
    // later finish would be taken for the end of this one.
    m_lastSaveAsync = false;
    SetAsyncSave(false);
    reportSaveError(SaveTarget(), fileName);
    UpdateFileDate();
    return false;
}

void TTraceDocument::LoadSaveFinished(bool load, bool success, bool imported)
{
    if (load) {
        if (!success) {
            reportLoadError(m_tracer->FileName());
        } else if (imported) {
            // An import is a new trace: saving it asks for a name of its own.
            _SetFullName(QString());
            SetName(QFileInfo(m_tracer->FileName()).completeBaseName());
            SetFileDate({});
            SetIsSaved(false);
        } else {
            // Files of the versions before 1.3 are written anew in the current one.
            SetIsSaved(m_tracer->FileFormat().m_version > 0x0102 || m_tracer->BufferType() == TCANLogBuffer::btFile);
        }
        if (success && !m_tracer->LoadWarningText().isEmpty())
            if (TApplication *app = TApplication::Instance())
                app->OutputMessageSafe(m_tracer->LoadWarningText(), 2);
        return;
    }
    if (!m_lastSaveAsync)
        return;  // a save at once is finished by the save road itself
    m_lastSaveAsync = false;
    SetAsyncSave(false);
    // Read and cleared in one step, so a failed save also drops the pending close and the document
    // stays open with its unsaved data.
    const bool close = std::exchange(m_closeAfterSaving, false);
    if (!success) {
        // The old file is untouched; the document keeps its name and stays modified.
        const QString target = FullName();
        _SetFullName(m_nameBeforeSave);
        UpdateFileDate();
        SetIsSaved(false);
        reportSaveError(target, QString());
        return;
    }
    UpdateFileDate();
    SetIsSaved(true);
    if (TApplication *app = TApplication::Instance())
        app->OnDocumentSave(AutoObject());
    // Queued, so the close runs only after this call and its callers have returned and cannot pull
    // the document from under them. Qt drops the call if the document is destroyed first.
    if (close)
        QMetaObject::invokeMethod(this, [this] { Close(scNo); }, Qt::QueuedConnection);
}

bool TTraceDocument::SaveModified()
{
    // The trace is paused before the base class deals with unsaved changes, so that it does not go
    // on recording meanwhile.
    if (m_tracer->IsStarted())
        m_tracer->TracePause();
    m_tracer->AbortOperation();
    return TDocument::SaveModified();
}

bool TTraceDocument::OnSaveDocument(const QString &fileName)
{
    m_tracer->AbortOperation();
    return TDocument::OnSaveDocument(fileName);
}

bool TTraceDocument::PostponeClose()
{
    if (m_tracer->State() != vtTraceSaving)
        return false;
    m_closeAfterSaving = true;  // closed when the save ends
    return true;
}

bool TTraceDocument::CanCloseWindow(QWidget *window)
{
    if (m_tracer->State() == vtTraceLoading)
        m_tracer->DoAbortOperation();
    m_tracer->AbortOperation();
    // The state is read again here and after the base call, because either step before can change
    // it. Answering false keeps the window until LoadSaveFinished closes the document.
    if (m_tracer->State() == vtTraceSaving) {
        m_closeAfterSaving = true;  // closed when the save ends
        return false;
    }
    const bool base = TDocument::CanCloseWindow(window);
    if (m_tracer->State() == vtTraceSaving) {
        m_closeAfterSaving = true;  // the answer started a background save
        return false;
    }
    return base;
}

bool TTraceDocument::FileDateChanged() const
{
    // A started or paused file-type tracer writes its own file.
    if (m_tracer->BufferType() == TCANLogBuffer::btFile &&
        (m_tracer->State() == vtTraceStarted || m_tracer->State() == vtTracePaused))
        return false;
    return TDocument::FileDateChanged();
}

ComPtr<IVTProperties> TTraceDocument::GetProperties()
{
    ComPtr<IVTProperties> set = TDocument::GetProperties();
    // Called for its side effect: it creates m_autoTracer, which is dereferenced below.
    TracerAutoObject();
    // A set of another class, or none, is passed on without the tracer's rows.
    if (auto *rows = dynamic_cast<TProperties *>(set.get()))
        TracerProperties::AddTracerRows(*rows, *m_autoTracer);
    return set;
}

ComPtr<IVTTracer> TTraceDocument::TracerAutoObject()
{
    // Built on first request and then kept, so every caller shares one face and the destructor has
    // only one to detach.
    if (!m_autoTracer) {
        auto *face = new TAutoTracer(m_tracer.get());
        face->setCountedObject(true);
        m_autoTracer = ComPtr<TAutoTracer>(face);
    }
    return ComPtr<IVTTracer>(static_cast<IVTTracer *>(m_autoTracer.get()));
}

bool TTraceDocument::SaveAs(const QString &fileName, QString &error)
{
    // The tracer reports a failure itself, with its own text.
    m_quietSave = true;
    const bool saved = SaveDocumentAsWorkFile(fileName);
    m_quietSave = false;
    if (saved)
        return true;
    error = m_tracer->LoadSaveErrorText();
    return false;
}

bool TTraceDocument::CreateBackup(QString &error) { return TDocument::CreateBackup(BackupLimit, false, &error); }
