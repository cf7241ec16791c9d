/*
 * Exposes the output window, its pane list and its single panes to automation clients through
 * three wrapper classes over the model objects. Calls that need the model go through pane() or
 * window(), which check the connection before touching the raw model pointer. Results travel back
 * as further wrappers, found through the Of() functions. A client walks down from the window to
 * its panes and back up through Collection and Parent, and the three classes share the small
 * helpers at the top for the application, index and pane results.
 */
#include "veltrix/ui/views/AutoOutputWindow.h"

#include "common/automation/AutoObjectIn.h"

#include "common/automation/Enum_Impl.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "typelibs/Veltrix6/Windows.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Window.h"
#include "veltrix/ui/views/OutputWindow.h"
#include "veltrix/ui/views/OutputWindowPane.h"

#include <QVariant>

namespace {

// Without a TApplication instance the result is an empty pointer, so the Application members never
// call through null.
ComPtr<IVTApplication> application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

// The automation index as the collection's lookup takes it: a variant held
// in a variant is read as text (a non-zero integer text is a position).
QVariant paneIndex(const Variant &index, bool *byRefText)
{
    *byRefText = index.vt() == (VT_BYREF | VT_VARIANT);
    // From here on v is the inner value, so the by-reference flag has to come from index itself.
    const Variant v = index.dereferenced();
    // The integer 2 held by reference becomes the text "2", while a direct VT_I4 of 2 stays a
    // number. The flag tells ItemByIndex which reading applies. A value that cannot be turned into
    // text gives an invalid key instead of an exception.
    if (*byRefText) {
        try {
            return v.toString();
        } catch (const std::exception &) {
            return {};
        }
    }
    switch (v.vt()) {
    case VT_I2:
    case VT_I4:
        return v.toInt();
    case VT_BSTR:
        return v.toString();
    // Other types, such as a double, also give an invalid key, and the decision about it is left
    // to ItemByIndex.
    default:
        return {};
    }
}

// Of() hands out no reference for the caller, so the ComPtr made here holds the one that goes back
// to the client.
ComPtr<IVTOutputWindowPane> paneObject(TOutputWindowPane *pane)
{
    return ComPtr<IVTOutputWindowPane>(TAutoOutputWindowPane::Of(pane));
}

} // namespace

// ------------------------------------------------------------------------------------
// one pane

TAutoOutputWindowPane::TAutoOutputWindowPane(TOutputWindowPane *pane)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTOutputWindowPane), m_pane(pane)
{
}

TAutoOutputWindowPane *TAutoOutputWindowPane::Of(TOutputWindowPane *pane)
{
    return AutoObjectIn<TAutoOutputWindowPane>(pane);
}

// A client can hold this object longer than the pane lives, so the check has to come before m_pane
// is dereferenced. Members that need the pane should go through here and not use m_pane directly.
TOutputWindowPane &TAutoOutputWindowPane::pane() const
{
    checkConnected();
    return *m_pane;
}

QString TAutoOutputWindowPane::Name() { return pane().Name(); }
ComPtr<IVTApplication> TAutoOutputWindowPane::Application() { return application(); }

ComPtr<IVTOutputWindowPanes> TAutoOutputWindowPane::Collection()
{
    return ComPtr<IVTOutputWindowPanes>(TAutoOutputWindowPanes::Of(pane().Window()));
}

void TAutoOutputWindowPane::OutputString(const QString &szText) { pane().OutputString(szText); }
void TAutoOutputWindowPane::Activate() { pane().Activate(); }
void TAutoOutputWindowPane::Clear() { pane().Clear(); }

void TAutoOutputWindowPane::DefineKeyword(const QString &bstrKeyword, int32_t foreColor, int32_t backColor,
                                          bool bWholeWord)
{
    pane().DefineKeyword(bstrKeyword, foreColor, backColor, bWholeWord);
}

// ------------------------------------------------------------------------------------
// the pane collection

TAutoOutputWindowPanes::TAutoOutputWindowPanes(TOutputWindow *window)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTOutputWindowPanes), m_window(window)
{
}

TAutoOutputWindowPanes *TAutoOutputWindowPanes::Of(TOutputWindow *window)
{
    // TAutoOutputWindow hangs on the same window, so the collection also passes panesAutomation()
    // to be kept apart from it.
    return window ? AutoObjectIn<TAutoOutputWindowPanes>(window, window->panesAutomation()) : nullptr;
}

TOutputWindow &TAutoOutputWindowPanes::window() const
{
    checkConnected();
    return *m_window;
}

ComPtr<IVTOutputWindowPane> TAutoOutputWindowPanes::Item(const Variant &index)
{
    bool byRefText = false;
    // The key is computed in a statement of its own because the order in which call arguments are
    // evaluated is not fixed. Inside the ItemByIndex call, byRefText could be read before
    // paneIndex has set it.
    const QVariant key = paneIndex(index, &byRefText);
    return paneObject(window().Panes().ItemByIndex(key, byRefText));
}

ComPtr<IVTApplication> TAutoOutputWindowPanes::Application() { return application(); }

ComPtr<IDispatch> TAutoOutputWindowPanes::Parent()
{
    return ComPtr<IDispatch>(TAutoOutputWindow::Of(&window())->dispatch());
}

int32_t TAutoOutputWindowPanes::Count() { return window().Panes().Count(); }

ComPtr<IVTOutputWindowPane> TAutoOutputWindowPanes::Add(const QString &szName)
{
    return AddEx(szName, vtOutputWindowPaneDefault);
}

// Only vtOutputWindowPaneEditable makes the pane editable. Any other value, including an unknown
// number cast by the int32_t overload, gives an ordinary pane.
ComPtr<IVTOutputWindowPane> TAutoOutputWindowPanes::AddEx(const QString &szName, VtOutputWindowPaneType paneType)
{
    // Added panes show the tab image 4.
    return paneObject(window().AddPane(szName, nullptr, 4, paneType == vtOutputWindowPaneEditable));
}

ComPtr<IUnknown> TAutoOutputWindowPanes::NewEnum()
{
    // The wrappers are collected from a snapshot before the enumerator is made, so it receives a
    // finished list and not the live pane collection.
    QList<ComPtr<IUnknown>> items;
    for (TOutputWindowPane *pane : window().Panes().Snapshot())
        items << paneObject(pane).as<IUnknown>();
    return ComPtr<IUnknown>(new TEnumVariant(static_cast<IVTOutputWindowPanes *>(this), items));
}

// ------------------------------------------------------------------------------------
// the window

TAutoOutputWindow::TAutoOutputWindow(TOutputWindow *window)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTOutputWindow), m_window(window)
{
}

TAutoOutputWindow *TAutoOutputWindow::Of(TOutputWindow *window)
{
    return AutoObjectIn<TAutoOutputWindow>(window);
}

TOutputWindow &TAutoOutputWindow::window() const
{
    checkConnected();
    return *m_window;
}

ComPtr<IVTApplication> TAutoOutputWindow::Application() { return application(); }

ComPtr<IDispatch> TAutoOutputWindow::Parent()
{
    // The search starts above the output window and passes over parents of other classes until the
    // nearest TWindow. Without such an ancestor the client gets nothing.
    for (QObject *o = window().parent(); o; o = o->parent())
        if (auto *host = qobject_cast<TWindow *>(o))
            return ComPtr<IDispatch>(static_cast<IVTWindow *>(host->AutoObject()));
    return nullptr;
}

ComPtr<IVTOutputWindowPanes> TAutoOutputWindow::OutputWindowPanes()
{
    return ComPtr<IVTOutputWindowPanes>(TAutoOutputWindowPanes::Of(&window()));
}

ComPtr<IVTOutputWindowPane> TAutoOutputWindow::ActivePane() { return paneObject(window().ActivePane()); }
