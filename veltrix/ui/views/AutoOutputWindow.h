// The automation face of the output window: IVTOutputWindow (the window),
// IVTOutputWindowPanes (its panes, Item by 1-based position or by name) and
// IVTOutputWindowPane (one pane). Each object stands for a model object of
// the window and is disconnected when that goes; the pane members carry
// their work to the main thread themselves.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/OutputWindow.h"

class TOutputWindow;
class TOutputWindowPane;

class TAutoOutputWindowPane final : public TAutoIntfObjectEx<IVTOutputWindowPane>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTOutputWindowPane")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:OutputString", "3")
    Q_CLASSINFO("DispId:Activate", "4")
    Q_CLASSINFO("DispId:Clear", "5")
    Q_CLASSINFO("DispId:DefineKeyword", "16")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTOutputWindowPanes> Collection READ Collection)

public:
    explicit TAutoOutputWindowPane(TOutputWindowPane *pane);
    // The pane's object, made on first use (no reference for the caller).
    static TAutoOutputWindowPane *Of(TOutputWindowPane *pane);

    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTOutputWindowPanes> Collection() override;
    Q_INVOKABLE void OutputString(const QString &szText) override;
    Q_INVOKABLE void Activate() override;
    Q_INVOKABLE void Clear() override;
    Q_INVOKABLE void DefineKeyword(const QString &bstrKeyword, int32_t foreColor, int32_t backColor,
                                   bool bWholeWord) override;

private:
    TOutputWindowPane &pane() const;
    TOutputWindowPane *m_pane;
};

class TAutoOutputWindowPanes final : public TAutoIntfObjectEx<IVTOutputWindowPanes>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTOutputWindowPanes")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Add", "4")
    Q_CLASSINFO("DispId:AddEx", "5")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    explicit TAutoOutputWindowPanes(TOutputWindow *window);
    static TAutoOutputWindowPanes *Of(TOutputWindow *window);

    // Nothing (not an error) for a position outside the panes or an unknown name.
    Q_INVOKABLE ComPtr<IVTOutputWindowPane> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IVTOutputWindowPane> Add(const QString &szName) override;
    ComPtr<IVTOutputWindowPane> AddEx(const QString &szName, VtOutputWindowPaneType paneType) override;
    // The by-name face of AddEx: the dispatch layer hands the type as a number.
    Q_INVOKABLE ComPtr<IVTOutputWindowPane> AddEx(const QString &szName, int32_t paneType)
    {
        return AddEx(szName, VtOutputWindowPaneType(paneType));
    }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    TOutputWindow &window() const;
    TOutputWindow *m_window;
};

class TAutoOutputWindow final : public TAutoIntfObjectEx<IVTOutputWindow>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTOutputWindow")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:OutputWindowPanes", "3")
    Q_CLASSINFO("DispId:ActivePane", "4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTOutputWindowPanes> OutputWindowPanes READ OutputWindowPanes)
    Q_PROPERTY(ComPtr<IVTOutputWindowPane> ActivePane READ ActivePane)

public:
    explicit TAutoOutputWindow(TOutputWindow *window);
    static TAutoOutputWindow *Of(TOutputWindow *window);

    ComPtr<IVTApplication> Application() override;
    // The window object that hosts the output window.
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTOutputWindowPanes> OutputWindowPanes() override;
    // Nothing when no tab is selected.
    ComPtr<IVTOutputWindowPane> ActivePane() override;

private:
    TOutputWindow &window() const;
    TOutputWindow *m_window;
};
