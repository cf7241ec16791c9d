/*
 * Answers automation calls about one receive/transmit window by forwarding them to that window.
 * The window is held in a QPointer, which turns null by itself when the window is destroyed, so
 * the methods that need it test it first. The two split state methods do their work on the main
 * thread.
 */
#include "veltrix/connections/ui/RcvXmtWindowAuto.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/TypeLib.h"

TAutoRcvXmtWindow::TAutoRcvXmtWindow(TRcvXmtWindow *window)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTReceiveTransmitWindow), m_window(window)
{
}

// Comes from the connections host, so it does not depend on m_window.
ComPtr<IVTApplication> TAutoRcvXmtWindow::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IDispatch> TAutoRcvXmtWindow::Parent()
{
    ComPtr<IVTWindow> w = Window();
    return w ? ComPtr<IDispatch>(static_cast<IDispatch *>(w.get())) : nullptr;
}

ComPtr<IVTWindow> TAutoRcvXmtWindow::Window() { return m_window ? m_window->hostWindow() : nullptr; }

ComPtr<IVTReceiveMessages> TAutoRcvXmtWindow::ReceiveMessages()
{
    return m_window ? ComPtr<IVTReceiveMessages>(m_window->receiveList().AutoObject()) : nullptr;
}

ComPtr<IVTTransmitMessages> TAutoRcvXmtWindow::TransmitMessages()
{
    if (!m_window)
        return nullptr;
    // The program's transmit list answers through its own automation object;
    // a plain list (tests, documents) has no transmit face.
    auto *list = dynamic_cast<TXmtMessages *>(&m_window->transmitList());
    return list ? ComPtr<IVTTransmitMessages>(static_cast<IVTTransmitMessages *>(list->TransmitAutoObject())) : nullptr;
}

VtSplitState TAutoRcvXmtWindow::SplitState()
{
    int state = 0;
    // The lambda writes the local by reference, so this relies on run() returning only after the
    // lambda has finished. Testing m_window inside it keeps test and use on the thread that owns
    // the widget.
    platform::MainThread::run([&] { state = m_window ? m_window->SplitState() : 0; });
    return VtSplitState(state);
}

void TAutoRcvXmtWindow::setSplitState(VtSplitState value)
{
    platform::MainThread::run([&] {
        if (m_window)
            m_window->SetSplitState(int(value));
    });
}
