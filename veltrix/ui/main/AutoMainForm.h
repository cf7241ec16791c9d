// TAutoMainForm: the main window as automation clients and scripts see it
// (IVTWindow, item 1 of the window list, Application.MainWindow). Getters
// read the window; setters run on the main thread. Once the window is gone
// every getter answers the empty value and setters do nothing.
#pragma once

#include "common/automation/ComObjEx.h"
#include "veltrix/app/AutoWindowMembers.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/Windows.h"

#include "veltrix/app/AppEvents.h"

#include <QPointer>

class TMainForm;

class TAutoMainForm final : public TAutoIntfObjectEx<IVTWindow>, public IInternalEvents
{
    Q_OBJECT
    VELTRIX_IVTWINDOW_MEMBERS

public:
    // Counted, with one reference for the main window.
    static TAutoMainForm *create(TMainForm *owner);
    void Detach() { m_owner.clear(); }
    // The hub's events go on to the window while it exists.
    void OnInternalEvent(TEventKind kind, QObject *subject, int param) override;
    // Also IVTPropertiesProvider: the main window's environment settings.
    HRESULT QueryInterface(const IID &iid, void **object) override;
    // The set: AutoSaveProjectDesktop, PlaySoundOnEvent and ShowStatusBar,
    // read and written through the window's published properties.
    static ComPtr<IVTProperties> MainWindowProperties(TMainForm *owner);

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
    // Closes the program with that save choice (1 save, 2 discard, 3 ask)
    // and answers what happened: vtSaveCanceled when it still runs.
    Q_INVOKABLE VtSaveStatus Close(const Variant &vSaveChanges) override;
    QString Type() override { return QStringLiteral("Main window"); }
    Q_INVOKABLE void SetType(const QString &) override {}
    Q_INVOKABLE ComPtr<IVTWindow> Next() override;
    Q_INVOKABLE ComPtr<IVTWindow> Previous() override;
    ComPtr<IVTDocument> Document() override { return nullptr; }
    ComPtr<IDispatch> Object() override { return nullptr; }
    QString ObjectKind() override;
    int32_t HWnd() override;
    QString Kind() override { return ObjectKind(); }
    VtWindowStyle WindowStyle() override { return VtWindowStyle(0); }
    void setWindowStyle(VtWindowStyle) override {}

    int windowStateValue() { return int(WindowState()); }
    void setWindowStateValue(int value) { setWindowState(VtWindowState(value)); }
    int windowStyleValue() { return 0; }
    void setWindowStyleValue(int) {}

private:
    explicit TAutoMainForm(TMainForm *owner);
    ~TAutoMainForm() override;
    QPointer<TMainForm> m_owner;
};
