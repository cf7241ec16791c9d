#include "veltrix/trace/app/TraceWindowStyle.h"

#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

namespace {

TUIElement *traceElement() { return TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTrace)) : nullptr; }

void applyElement(TTraceWindow &window, TUIElement &element)
{
    static const struct {
        const char *id;
        TTraceLineColour kind;
    } kItems[] = {{"text", lcView},          {"timingerror", lcTimingError}, {"warning", lcWarning},
                  {"error", lcError},        {"errorcounter", lcErrorCounter}, {"event", lcEvent},
                  {"comment", lcComment},    {"command", lcCommand}};
    std::vector<std::pair<TTraceLineColour, TTraceColourPair>> colours;
    for (const auto &item : kItems)
        if (TDisplayItem *d = element.FindDisplayItem(QLatin1String(item.id)))
            colours.push_back({item.kind, {FontsColors::ToQColor(d->ForeColor()), FontsColors::ToQColor(d->BackColor())}});
    window.ApplyStyle(element.Font(), colours);
}

void applyToAll(TUIElement *element)
{
    if (!element || !TWindows::WindowsExist())
        return;
    for (TWindow *w : TWindows::Instance()->Windows())
        if (auto *trace = qobject_cast<TTraceWindow *>(w ? w->Content() : nullptr))
            applyElement(*trace, *element);
}

} // namespace

namespace TraceWindowStyle {

void Apply(TTraceWindow &window)
{
    if (TUIElement *e = traceElement())
        applyElement(window, *e);
}

void Follow()
{
    if (TUIElement *e = traceElement())
        e->SetOnChanged(applyToAll);
}

void Unfollow()
{
    if (TUIElement *e = traceElement())
        e->SetOnChanged({});
}

} // namespace TraceWindowStyle
