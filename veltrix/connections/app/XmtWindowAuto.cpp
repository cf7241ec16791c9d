/*
 * Gives automation clients a transmit window as an object. create makes it for one window and its
 * document, and the getters lead from there to the application, the document, the host window and
 * the list. It owns neither window nor document: both are held in QPointers, which turn null when
 * their object is destroyed, and the getters that need them check first.
 */
#include "veltrix/connections/app/XmtWindowAuto.h"

#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/connections/app/XmtDocument.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Window.h"

TAutoXmtWindow::TAutoXmtWindow(TXmtWindow *window, TXmtDocument *document)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTransmitWindow), m_window(window), m_document(document)
{
}

ComPtr<IVTTransmitWindow> TAutoXmtWindow::create(TXmtWindow *window, TXmtDocument *document)
{
    auto *face = new TAutoXmtWindow(window, document);
    // Turns on reference counting before the ComPtr takes hold, so that the last release frees the
    // object.
    face->setCountedObject(true);
    return ComPtr<IVTTransmitWindow>(face);
}

ComPtr<IVTApplication> TAutoXmtWindow::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoXmtWindow::Parent()
{
    if (!m_window || !m_document)
        return nullptr;
    // The casts go by way of IVTDocument, which settles whose IDispatch is handed out.
    return ComPtr<IDispatch>(static_cast<IDispatch *>(static_cast<IVTDocument *>(m_document->AutoObject())));
}

ComPtr<IVTWindow> TAutoXmtWindow::Window()
{
    // The host window is the first TWindow above the content.
    for (QWidget *w = m_window ? m_window->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *host = qobject_cast<TWindow *>(w))
            return ComPtr<IVTWindow>(static_cast<IVTWindow *>(host->AutoObject()));
    return nullptr;
}

ComPtr<IVTTransmitMessages> TAutoXmtWindow::Messages()
{
    if (!m_window || !m_document)
        return nullptr;
    return ComPtr<IVTTransmitMessages>(static_cast<IVTTransmitMessages *>(m_window->Messages().TransmitAutoObject()));
}
