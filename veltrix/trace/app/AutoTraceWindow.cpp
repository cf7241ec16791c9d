/*
 * Answers automation calls on one trace window through two guarded pointers, one to the window and
 * one to its document. Qt clears them when their object is destroyed, so a client may keep its
 * face longer than either, and the methods test the pointers before they use them. Selecting an
 * entry goes on to the window's line view, whose model gives the valid range.
 */
#include "veltrix/trace/app/AutoTraceWindow.h"

#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/ui/TraceLineView.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include <algorithm>

#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Window.h"

TAutoTraceWindow::TAutoTraceWindow(TTraceWindow *window, TTraceDocument *document)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTraceWindow), m_window(window), m_document(document)
{
}

ComPtr<IVTTraceWindow> TAutoTraceWindow::create(TTraceWindow *window, TTraceDocument *document)
{
    auto *face = new TAutoTraceWindow(window, document);
    face->setCountedObject(true);
    return ComPtr<IVTTraceWindow>(face);
}

ComPtr<IVTApplication> TAutoTraceWindow::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoTraceWindow::Parent()
{
    if (!m_window || !m_document)
        return nullptr;
    return ComPtr<IDispatch>(static_cast<IDispatch *>(static_cast<IVTDocument *>(m_document->AutoObject())));
}

ComPtr<IVTWindow> TAutoTraceWindow::Window()
{
    // The host window is the first TWindow above the content.
    for (QWidget *w = m_window ? m_window->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *host = qobject_cast<TWindow *>(w))
            return ComPtr<IVTWindow>(static_cast<IVTWindow *>(host->AutoObject()));
    return nullptr;
}

ComPtr<IVTTracer> TAutoTraceWindow::Tracer()
{
    return m_window && m_document ? m_document->TracerAutoObject() : nullptr;
}

HRESULT TAutoTraceWindow::SelectEntry(int32_t index)
{
    // A vanished window answers another code than a bad index, so a client can tell the two apart.
    if (!m_window)
        return RPC_E_DISCONNECTED;
    TTraceLineView *view = m_window->View();
    if (!view || index < 0 || !view->model() || index >= view->model()->rowCount())
        return E_INVALIDARG;
    view->SetSelLine(index);
    if (index < view->TopIndex() || index >= view->TopIndex() + view->VisibleLines())
        view->SetTopIndex(std::max(0, index - view->VisibleLines() / 2));
    return S_OK;
}
