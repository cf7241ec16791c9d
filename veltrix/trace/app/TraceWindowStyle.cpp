/*
 * Carries the program's fonts, colours and style into trace windows, by two routes. Apply gives
 * one window the whole look, while Follow hooks applyToAll to the two elements so that a later
 * change of either reaches the open windows. The hex caption takes its colours from the program's
 * style instead, so no element change refreshes it and ApplyHexCaption must be called after a
 * style change.
 */
#include "veltrix/trace/app/TraceWindowStyle.h"

#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/app/AppWindows.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

namespace {

// Null while the fonts and colours service does not exist, so each caller tests the result.
TUIElement *traceElement() { return TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTrace)) : nullptr; }
TUIElement *hintElement()
{
    return TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTraceHint)) : nullptr;
}

// The data hint: face and size of the element, "text" for the values, "title" for the strip.
void applyHintElement(TTraceWindow &window, TUIElement &element)
{
    // An item the element lacks leaves its two colours as TTraceHintLook starts them.
    TTraceHintLook look;
    look.font = element.Font();
    if (TDisplayItem *d = element.FindDisplayItem(QStringLiteral("text"))) {
        look.textColour = FontsColors::ToQColor(d->ForeColor());
        look.textBackground = FontsColors::ToQColor(d->BackColor());
    }
    if (TDisplayItem *d = element.FindDisplayItem(QStringLiteral("title"))) {
        look.titleColour = FontsColors::ToQColor(d->ForeColor());
        look.titleBackground = FontsColors::ToQColor(d->BackColor());
    }
    window.ApplyHintStyle(look);
}

void applyElement(TTraceWindow &window, TUIElement &element)
{
    static const struct {
        const char *id;
        TTraceLineColour kind;
    } kItems[] = {{"text", lcView},          {"timingerror", lcTimingError}, {"warning", lcWarning},
                  {"error", lcError},        {"errorcounter", lcErrorCounter}, {"event", lcEvent},
                  {"comment", lcComment},    {"command", lcCommand}};
    // Holds only the items that were found, so it may have fewer than the eight pairs of the
    // table; the font is passed on in any case.
    std::vector<std::pair<TTraceLineColour, TTraceColourPair>> colours;
    for (const auto &item : kItems)
        if (TDisplayItem *d = element.FindDisplayItem(QLatin1String(item.id)))
            colours.push_back({item.kind, {FontsColors::ToQColor(d->ForeColor()), FontsColors::ToQColor(d->BackColor())}});
    window.ApplyStyle(element.Font(), colours);
}

// Serves as the change callback of both elements and tells them apart by comparing the pointer
// with the hint element.
void applyToAll(TUIElement *element)
{
    if (!element || !TWindows::WindowsExist())
        return;
    for (TWindow *w : TWindows::Instance()->Windows())
        if (auto *trace = qobject_cast<TTraceWindow *>(w ? w->Content() : nullptr))
            element == hintElement() ? applyHintElement(*trace, *element) : applyElement(*trace, *element);
}

} // namespace

namespace TraceWindowStyle {

void ApplyHexCaption(TTraceWindow &window)
{
    // The style colours of the dock captions' inactive look (inactive top, bottom,
    // separator and text); the dark style draws no line.
    TAppWindows *windows = TAppWindows::Instance();
    // Without the application windows object the light style's colours are taken.
    const bool dark = windows && windows->DarkStyle();
    auto colour = [dark](int index) { return FontsColors::ToQColor(StyleColors::GetStyleColor(index, dark)); };
    window.ApplyHexCaptionStyle(colour(10), colour(11), colour(14), dark ? QColor() : colour(12));
}

void Apply(TTraceWindow &window)
{
    ApplyHexCaption(window);
    if (TUIElement *e = traceElement())
        applyElement(window, *e);
    if (TUIElement *e = hintElement())
        applyHintElement(window, *e);
}

void Follow()
{
    // An element that does not exist yet is skipped and stays unfollowed until Follow runs again.
    // Windows already open are not restyled here.
    for (TUIElement *e : {traceElement(), hintElement()})
        if (e)
            e->SetOnChanged(applyToAll);
}

void Unfollow()
{
    for (TUIElement *e : {traceElement(), hintElement()})
        if (e)
            e->SetOnChanged({});
}

} // namespace TraceWindowStyle
