// TAutoWindow: the automation object of one window (IVTWindow). Read members
// answer on the calling thread, the empty value once the window is gone;
// writes and actions run on the main thread and wait there.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/HostPrivate.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QPointer>

class TWindow;

class TAutoWindow final : public TAutoIntfObjectEx<IVTWindow, IWindow>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTWindow")
    Q_CLASSINFO("DispId:Caption", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:IsVisible", "3")
    Q_CLASSINFO("DispId:IsActive", "4")
    Q_CLASSINFO("DispId:Height", "5")
    Q_CLASSINFO("DispId:Width", "6")
    Q_CLASSINFO("DispId:Left", "7")
    Q_CLASSINFO("DispId:Top", "8")
    Q_CLASSINFO("DispId:WindowState", "9")
    Q_CLASSINFO("DispId:Close", "10")
    Q_CLASSINFO("DispId:Type", "11")
    Q_CLASSINFO("DispId:SetType", "12")
    Q_CLASSINFO("DispId:Next", "13")
    Q_CLASSINFO("DispId:Previous", "14")
    Q_CLASSINFO("DispId:Document", "15")
    Q_CLASSINFO("DispId:Object", "16")
    Q_CLASSINFO("DispId:ObjectKind", "17")
    Q_CLASSINFO("DispId:HWnd", "18")
    Q_CLASSINFO("DispId:Kind", "19")
    Q_CLASSINFO("DispId:WindowStyle", "20")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTWindows> Collection READ Collection)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)
    Q_PROPERTY(bool IsActive READ IsActive WRITE setIsActive)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int WindowState READ windowStateValue WRITE setWindowStateValue)
    Q_PROPERTY(QString Type READ Type)
    Q_PROPERTY(ComPtr<IVTDocument> Document READ Document)
    Q_PROPERTY(ComPtr<IDispatch> Object READ Object)
    Q_PROPERTY(QString ObjectKind READ ObjectKind)
    Q_PROPERTY(int HWnd READ HWnd)
    Q_PROPERTY(QString Kind READ Kind)
    Q_PROPERTY(int WindowStyle READ windowStyleValue WRITE setWindowStyleValue)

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
