// The automation face of a transmit window (IVTTransmitWindow): the
// application, the transmit-list document, the hosting window and the list.
// The getters only hand out references, on the calling thread; once the
// window or its document is gone they answer empty.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QPointer>

class TXmtDocument;
class TXmtWindow;

class TAutoXmtWindow final : public TAutoIntfObjectEx<IVTTransmitWindow>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTransmitWindow")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTWindow> Window READ Window)
    Q_PROPERTY(ComPtr<IVTTransmitMessages> Messages READ Messages)

public:
    // Counted; the caller holds the first reference.
    static ComPtr<IVTTransmitWindow> create(TXmtWindow *window, TXmtDocument *document);

    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTWindow> Window() override;
    ComPtr<IVTTransmitMessages> Messages() override;

private:
    TAutoXmtWindow(TXmtWindow *window, TXmtDocument *document);
    QPointer<TXmtWindow> m_window;
    QPointer<TXmtDocument> m_document;
};
