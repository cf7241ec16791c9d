/*
 * Finds the plotter windows whose plot covers a time and pairs each with a callback that shows the
 * time there. The callback may run after its window has closed, so it holds a guarded pointer and
 * tests the window's kind afresh.
 */
#include "veltrix/trace/app/PlotterLookup.h"

#include "veltrix/app/Document.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"

#include <QPointer>

namespace PlotterLookup {

const QLatin1String kPlotterKind("{31191CEB-5D42-4D0B-944D-5DC876238C35}");

namespace {

// The class of the plotter add-in's window content: its document windows carry it as their kind.
const QLatin1String kPlotterClass("{EAC09C48-783B-4132-B4E6-C4F4D74665FC}");

IPlotterEx *plotterOf(const TWindow *window)
{
    if (!window)
        return nullptr;
    const QString kind = window->ObjectKind();
    // Either identifier marks a plotter, and letter case in the GUID does not matter.
    if (kind.compare(kPlotterKind, Qt::CaseInsensitive) != 0 && kind.compare(kPlotterClass, Qt::CaseInsensitive) != 0)
        return nullptr;
    return window->ToolInterface<IPlotterEx>();
}

void showIn(const QPointer<TWindow> &window, double dateTime)
{
    IPlotterEx *plotter = plotterOf(window.data());
    bool shown = false;
    // A closed window gives a null plotter, so the window is not touched in that case.
    if (plotter && SUCCEEDED(plotter->ShowTime(dateTime, &shown)) && shown)
        window->UserActivate();
}

} // namespace

std::vector<TTracePlotterTarget> Targets(double dateTime)
{
    std::vector<TTracePlotterTarget> targets;
    if (!TWindows::WindowsExist())
        return targets;
    for (TWindow *window : TWindows::Instance()->Windows()) {
        IPlotterEx *plotter = plotterOf(window);
        bool holds = false;
        // A failed call counts as not holding the time.
        if (!plotter || FAILED(plotter->ContainsTime(dateTime, &holds)) || !holds)
            continue;
        const TDocument *doc = window->Document();
        QPointer<TWindow> guarded(window);
        targets.push_back({doc ? doc->Name() : window->Caption(), [guarded, dateTime] { showIn(guarded, dateTime); }});
    }
    return targets;
}

} // namespace PlotterLookup
