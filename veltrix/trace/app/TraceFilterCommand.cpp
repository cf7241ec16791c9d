/*
 * Makes a filtered copy of a resting trace. Run creates an empty trace document, hooks the end of
 * the source's next operation and lets the source filter its entries into the new document's
 * tracer. Name and window follow once the filter operation has ended.
 */
#include "veltrix/trace/app/TraceFilterCommand.h"

#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerExport.h"

#include "veltrix/app/Documents.h"
#include "veltrix/app/WindowKinds.h"

#include <QPointer>

namespace TraceFilterCommand {

TTracer *Run(TTracer &source, ITraceFilter *chosen)
{
    ITraceFilter *filter = chosen ? chosen : source.Filter();
    const bool resting = source.IsStopped() || source.State() == vtTracePaused;
    if (!filter || !resting || source.IsEmpty())
        return nullptr;
    TDocuments *documents = TDocuments::Instance();
    auto *copy = dynamic_cast<TTraceDocument *>(documents ? documents->Add(WindowKind::TraceWindow, QString()) : nullptr);
    if (!copy)
        return nullptr;
    const auto *sourceDoc = dynamic_cast<const TTraceDocument *>(source.Document());
    const TTraceManager *manager = TTraceManager::Instance();
    const QString name = GetFilteredTraceName(sourceDoc ? sourceDoc->Name() : QString(), filter->Name(),
                                              manager && manager->AppendFilterName());
    // A large buffer is still being copied when Run returns, so the new document may be gone
    // before the end is reported.
    QPointer<TTraceDocument> keep(copy);
    TTracer *s = &source;
    auto previous = source.m_afterOperation;
    source.m_afterOperation = [s, keep, name, previous](TCANLogBuffer::TOperation op, bool) {
        s->m_afterOperation = previous;
        if (op != TCANLogBuffer::opFilter || !keep)
            return;
        keep->SetName(name);
        keep->CreateNewWindow();
    };
    // The hook is already set here because a small buffer is filtered within this call.
    if (!source.ApplyMessageFilter(filter, copy->Tracer())) {
        source.m_afterOperation = previous;
        copy->Close(scNo);
        return nullptr;
    }
    return keep ? keep->Tracer() : nullptr;
}

} // namespace TraceFilterCommand
