// The automation object of the receive/transmit window
// (IVTReceiveTransmitWindow): the application, the hosting window, the two
// lists and the split state. It outlives nothing: once the window is gone
// every member answers empty and a put does nothing.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Messages.h"

#include <QPointer>

class TRcvXmtWindow;

class TAutoRcvXmtWindow final : public TAutoIntfObjectEx<IVTReceiveTransmitWindow>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTReceiveTransmitWindow")
    Q_PROPERTY(int SplitState READ splitStateValue WRITE setSplitStateValue)

public:
    explicit TAutoRcvXmtWindow(TRcvXmtWindow *window);

    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTWindow> Window() override;
    ComPtr<IVTReceiveMessages> ReceiveMessages() override;
    ComPtr<IVTTransmitMessages> TransmitMessages() override;
    VtSplitState SplitState() override;
    // Carried to the main thread; 0, 4 and other values change nothing.
    void setSplitState(VtSplitState value) override;

    int splitStateValue() { return int(SplitState()); }
    void setSplitStateValue(int value) { setSplitState(VtSplitState(value)); }

private:
    QPointer<TRcvXmtWindow> m_window;
};
