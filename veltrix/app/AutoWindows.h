// TAutoWindows: the automation collection of the windows (IVTWindows). The
// main window is its first item (Item(1)), the listed windows follow; Item
// also takes a caption or a kind. Every member answers without error once
// the list is gone.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Windows.h"

class TWindows;
class TWindow;

class TAutoWindows final : public TAutoIntfObjectEx<IVTWindows>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTWindows")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Arrange", "4")
    Q_CLASSINFO("DispId:Add", "5")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    static TAutoWindows *create(TWindows *owner);
    void Detach() { m_owner = nullptr; }

    Q_INVOKABLE ComPtr<IVTWindow> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE void Arrange(const Variant &vArrangeStyle) override;
    Q_INVOKABLE ComPtr<IVTWindow> Add(const QString &kind, const Variant &vtReserved) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // How a window made by Add is hosted (the main window's MDI area); by
    // default it stays a plain tabbed window of the list.
    using TAddHost = std::function<void(TWindow *window)>;
    static void SetAddHost(TAddHost host);

private:
    explicit TAutoWindows(TWindows *owner);
    ComPtr<IVTWindow> resolve(const Variant &index) const;
    static ComPtr<IVTWindow> mainWindow();

    TWindows *m_owner;
};
