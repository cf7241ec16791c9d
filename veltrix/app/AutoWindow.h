// TAutoWindow: the automation object of one window (IVTWindow). Read members
// answer on the calling thread, the empty value once the window is gone;
// writes and actions run on the main thread and wait there.
#pragma once

#include "common/automation/ComObjEx.h"
#include "veltrix/app/AutoWindowMembers.h"
#include "typelibs/Veltrix6/HostPrivate.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QPointer>

class TWindow;

class TAutoWindow final : public TAutoIntfObjectEx<IVTWindow, IWindow>
{
    Q_OBJECT
    VELTRIX_IVTWINDOW_MEMBERS

public:
    // Counted, with one reference for the window.
    static TAutoWindow *create(TWindow *owner);
    void Detach() { m_owner.clear(); }
    // Also IVTPropertiesProvider: the window's property set.
    HRESULT QueryInterface(const IID &iid, void **object) override;
    TWindow *Owner() const { return m_owner; }

    QString Caption() override;
    void setCaption(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTWindows> Collection() override;
    bool IsVisible() override;
    void setIsVisible(bool value) override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    int32_t Height() override;
    void setHeight(int32_t value) override;
    int32_t Width() override;
    void setWidth(int32_t value) override;
    int32_t Left() override;
    void setLeft(int32_t value) override;
    int32_t Top() override;
    void setTop(int32_t value) override;
    VtWindowState WindowState() override;
    void setWindowState(VtWindowState value) override;
    Q_INVOKABLE VtSaveStatus Close(const Variant &vSaveChanges) override;
    QString Type() override;
    Q_INVOKABLE void SetType(const QString &bstrType) override;
    Q_INVOKABLE ComPtr<IVTWindow> Next() override;
    Q_INVOKABLE ComPtr<IVTWindow> Previous() override;
    ComPtr<IVTDocument> Document() override;
    ComPtr<IDispatch> Object() override;
    QString ObjectKind() override;
    int32_t HWnd() override;
    QString Kind() override;
    // IWindow: the runtime packages' private side.
    void UpdateCaption() override;
    VtWindowStyle WindowStyle() override;
    void setWindowStyle(VtWindowStyle value) override;

    int windowStateValue() { return int(WindowState()); }
    void setWindowStateValue(int value) { setWindowState(VtWindowState(value)); }
    int windowStyleValue() { return int(WindowStyle()); }
    void setWindowStyleValue(int value) { setWindowStyle(VtWindowStyle(value)); }

    static ComPtr<IVTWindow> autoOf(TWindow *window);

private:
    explicit TAutoWindow(TWindow *owner);

    QPointer<TWindow> m_owner;
};
