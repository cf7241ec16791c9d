/*
 * Ties trace documents and windows to the program's tables and to the trace manager's host hooks.
 * A request for a new tracer goes through the document list, which makes the document, and comes
 * back as that document's tracer. The open windows are collected afresh on each call, for the
 * manager and the event listener alike, so no list can go stale. Initialize and Cleanup are a
 * pair; the document type is registered separately and stays when Cleanup runs.
 */
#include "veltrix/trace/app/TraceWindowRegistration.h"

#include "veltrix/trace/app/AutoTraceWindow.h"
#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/app/TraceWindowStyle.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"

namespace {

const QString kTraceType = QStringLiteral("Trace");

QWidget *createTraceWindow(TWindow *owner)
{
    // The tracer comes from the document, so the owner must have its trace document before its
    // content is made.
    auto *doc = dynamic_cast<TTraceDocument *>(owner->Document());
    if (!doc)
        throw ENoDocument("no trace document for the trace window");
    auto *window = new TTraceWindow(doc->Tracer(), TraceAppHosts::WindowHost(doc), owner);
    AddInControlHost::AttachObject(window, TAutoTraceWindow::create(window, doc).as<IUnknown>());
    TraceWindowStyle::Apply(*window);
    return window;
}

// A new trace document with its window, as "start new tracer" wants it.
TTracer *newTraceDocument()
{
    TDocuments *documents = TDocuments::Instance();
    TDocument *doc = documents ? documents->Add(WindowKind::TraceWindow, QString()) : nullptr;
    auto *trace = dynamic_cast<TTraceDocument *>(doc);
    // Covers a missing document list, a failed Add and a document of another class; no window is
    // made then.
    if (!trace)
        return nullptr;
    trace->CreateNewWindow();
    return trace->Tracer();
}

std::vector<ITraceWindowCommands *> traceWindows()
{
    std::vector<ITraceWindowCommands *> list;
    if (!TWindows::WindowsExist())
        return list;
    // Windows without content and those of other kinds both end as null in the cast and drop out.
    for (TWindow *w : TWindows::Instance()->Windows())
        if (auto *trace = qobject_cast<TTraceWindow *>(w ? w->Content() : nullptr))
            list.push_back(trace);
    return list;
}

// The program's changes the open trace windows follow (symbols and connections come
// through the trace manager, filters through the windows' own check).
class TTraceWindowEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        if (kind != evOnOptionsChanged && kind != evOnTimeFormatChanged && kind != evOnStyleChanged)
            return;
        // A style change touches only the hex caption here, because the fonts and colours elements
        // report their own changes through TraceWindowStyle::Follow.
        for (ITraceWindowCommands *w : traceWindows())
            if (auto *window = dynamic_cast<TTraceWindow *>(w))
                kind == evOnStyleChanged ? TraceWindowStyle::ApplyHexCaption(*window) : window->OptionsChanged();
    }
};
TTraceWindowEvents g_windowEvents;

} // namespace

namespace TraceWindowRegistration {

void RegisterDocumentType()
{
    TDocuments::SetBuiltInDocTemplateFactory(
        kTraceType, [](const QString &docString) -> TDocTemplate * { return new TTraceDocTemplate(docString); });
}

void Initialize(TTraceManager &manager)
{
    TWindowKinds::Register({WindowKind::TraceWindow, QStringLiteral("TTraceWindow"), createTraceWindow, {}, true});
    TTraceManagerHost &host = manager.Host();
    host.newTraceDocument = newTraceDocument;
    host.traceWindows = traceWindows;
    TraceAppHosts::InstallAutomationHost();
    TraceFilters::Install();
    TraceWindowStyle::Follow();
    TAppEvents::RegisterInternalEvents(&g_windowEvents);
}

void Cleanup()
{
    TWindowKinds::Unregister(WindowKind::TraceWindow);
    TraceAppHosts::RemoveAutomationHost();
    TraceFilters::Remove();
    TraceWindowStyle::Unfollow();
    TAppEvents::UnregisterInternalEvents(&g_windowEvents);
    // The manager may be gone by now. If it is still there, its hooks are emptied so that it no
    // longer calls into this module.
    if (TTraceManager *m = TTraceManager::Instance()) {
        m->Host().newTraceDocument = nullptr;
        m->Host().traceWindows = nullptr;
    }
}

} // namespace TraceWindowRegistration
