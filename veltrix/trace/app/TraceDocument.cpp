#include "veltrix/trace/app/TraceDocument.h"

#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerProperties.h"

#include "common/automation/Properties.h"
#include "veltrix/app/RecentFileList.h"

namespace {
bool g_closingAll = false;
}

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
    m_tracer->m_onSettingsChanged = [this] { SetIsSaved(false); };
}

TTraceDocument::~TTraceDocument()
{
    if (m_autoTracer)
        m_autoTracer->detach();
    m_tracer->AbortOperation();
    m_tracer->DoAbortOperation();
}

void TTraceDocument::SetClosingAll(bool closing) { g_closingAll = closing; }

bool TTraceDocument::LoadDocument(const QString &fileName) { return m_tracer->LoadTraceFile(fileName); }

bool TTraceDocument::StoreDocument(const QString &fileName)
{
    // Large buffers save on the worker, unless the program is closing and saves everything.
    m_lastSaveAsync = m_tracer->Count() > SyncSaveLimit && !g_closingAll;
    SetAsyncSave(m_lastSaveAsync);
    SetFileDate({});
    return m_tracer->SaveTraceFile(fileName, m_lastSaveAsync);
}

bool TTraceDocument::SaveModified()
{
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

bool TTraceDocument::CanCloseWindow(QWidget *window)
{
    if (m_tracer->State() == vtTraceLoading)
        m_tracer->DoAbortOperation();
    m_tracer->AbortOperation();
    const bool base = TDocument::CanCloseWindow(window);
    if (m_tracer->State() == vtTraceSaving) {
        m_closeAfterSaving = true;  // closed when the save ends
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
    TracerAutoObject();
    if (auto *rows = dynamic_cast<TProperties *>(set.get()))
        TracerProperties::AddTracerRows(*rows, *m_autoTracer);
    return set;
}

ComPtr<IVTTracer> TTraceDocument::TracerAutoObject()
{
    if (!m_autoTracer) {
        auto *face = new TAutoTracer(m_tracer.get());
        face->setCountedObject(true);
        m_autoTracer = ComPtr<TAutoTracer>(face);
    }
    return ComPtr<IVTTracer>(static_cast<IVTTracer *>(m_autoTracer.get()));
}

bool TTraceDocument::SaveAs(const QString &fileName, QString &error)
{
    if (SaveDocumentAs(fileName))
        return true;
    error = m_tracer->LoadSaveErrorText();
    return false;
}

bool TTraceDocument::CreateBackup(QString &error) { return TDocument::CreateBackup(5, false, &error); }
