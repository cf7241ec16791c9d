#pragma once
// TAutoTraceWindow: a trace window as automation clients see it (IVTTraceWindow), reached
// as the host window's Object. It names the application, the trace document, the host
// window and the tracer; after the window is gone each member answers none.

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QPointer>

class TTraceDocument;
class TTraceWindow;

class TAutoTraceWindow final : public TAutoIntfObjectEx<IVTTraceWindow, ITraceWindowSelect>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTraceWindow")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTWindow> Window READ Window)
    Q_PROPERTY(ComPtr<IVTTracer> Tracer READ Tracer)

public:
    // Counted; the caller holds the first reference.
    static ComPtr<IVTTraceWindow> create(TTraceWindow *window, TTraceDocument *document);

    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTWindow> Window() override;
    ComPtr<IVTTracer> Tracer() override;
    // ITraceWindowSelect: the plotter's look-up of a time; E_INVALIDARG outside the lines.
    HRESULT SelectEntry(int32_t index) override;

private:
    TAutoTraceWindow(TTraceWindow *window, TTraceDocument *document);
    QPointer<TTraceWindow> m_window;
    QPointer<TTraceDocument> m_document;
};
