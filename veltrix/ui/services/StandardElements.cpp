/*
 * Holds a table of the built-in fonts, colours and display items of the program's views and enters
 * it into the fonts and colours registry. Register walks the table through def, creates an element
 * for each kind not yet known, gives it its items and then lets it read its settings. The registry
 * must be initialized before that, and the text language chosen, because names are resolved while
 * registering.
 */
#include "veltrix/ui/services/StandardElements.h"

#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <vector>

namespace {

// Packs red into the lowest byte and blue into the third, so rgb(255, 102, 102) gives 0x6666FF.
constexpr TColor rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor A = clAutoColor, N = clNotApplicable;

// One row of an element's items. The name is a pointer to the resource, so its text is looked up
// at registration and not when the table is built.
struct TItemDef {
    const char *id;
    const TResStringRec *name;
    TColor fore, back;
    bool styleEnabled;
};

// One element with its items. The face and size are handed over when the element is created; fixed
// goes along with them.
struct TElementDef {
    const char *kind;
    const TResStringRec *name;
    const char *face;
    int size;
    bool fixed;
    bool consolas;   // current face set to "Consolas" 10 before the settings are read
    std::vector<TItemDef> items;
};

// The trace windows' error background: 60 % red mixed into white.
constexpr TColor kLightRed = rgb(255, 102, 102);

// Returns row i of the table, with i from 0 to 7. The index is not checked, so callers must stay
// in that range.
const TElementDef &def(int i)
{
    using namespace ZentColors;
    // Built at the first call and kept until the program ends, so the references handed out stay
    // valid. The order of the rows is the order of registration.
    static const TElementDef kDefs[] = {
        {StandardElements::kWatch, &Watch_UIElement, "Segoe UI", 9, false, false,
         {{"text", &TextEditor_DisplayItemText, A, A, false}, {"meter", &Watch_DisplayItemMeter, rgb(156, 170, 193), N, false}}},
        {StandardElements::kOutput, &OutputWnd_UIElement, "Segoe UI", 9, false, false,
         {{"messagestext", &OutputWnd_DisplayItemMessagesText, A, A, false},
          {"messageswarningtext", &OutputWnd_DisplayItemMessagesWarningText, rgb(0, 128, 255), A, false},
          {"messageserrortext", &OutputWnd_DisplayItemMessagesErrorText, rgb(255, 0, 0), A, false},
          {"editortext", &OutputWnd_DisplayItemEditorText, A, A, false},
          {"macrostext", &OutputWnd_DisplayItemMacrosText, A, A, false}}},
        {StandardElements::kConnections, &ConnWnd_UIElement, "Segoe UI", 9, false, false,
         {{"text", &TextEditor_DisplayItemText, A, A, false},
          {"busloadmeter", &ConnWnd_DisplayItemBusLoadMeter, rgb(80, 80, 255), rgb(255, 255, 255), false},
          {"busloadpeak", &ConnWnd_DisplayItemBusLoadPeak, rgb(255, 0, 0), N, false}}},
        {StandardElements::kTextEditor, &TextEditor_UIElement, "Courier New", 10, true, true,
         {{"text", &TextEditor_DisplayItemText, rgb(0, 0, 0), A, false},
          {"selectedtext", &TextEditor_DisplayItemSelectedText, A, A, false},
          {"keyword", &TextEditor_DisplayItemKeyword, rgb(0, 0, 255), A, true},
          {"constant", &TextEditor_DisplayItemConstant, rgb(43, 145, 175), A, true},
          {"comment", &TextEditor_DisplayItemComment, rgb(0, 128, 0), A, true},
          {"symbol", &TextEditor_DisplayItemSymbol, rgb(255, 0, 0), A, true},
          {"section", &TextEditor_DisplayItemSection, rgb(128, 128, 128), A, true},
          {"string", &TextEditor_DisplayItemString, rgb(128, 0, 0), A, true},
          {"operator", &TextEditor_DisplayItemOperator, A, A, true},
          {"searchresult", &TextEditor_DisplayItemSearchResult, A, rgb(255, 229, 153), true}}},
        {StandardElements::kTrace, &Tracer_UIElementTraceWindows, "Courier New", 10, true, true,
         {{"text", &TextEditor_DisplayItemText, A, A, false},
          {"timingerror", &Tracer_DisplayItemTimingError, rgb(255, 0, 0), A, false},
          {"warning", &Tracer_DisplayItemWarning, A, rgb(255, 255, 0), false},
          {"error", &Tracer_DisplayItemError, rgb(255, 255, 255), kLightRed, false},
          {"errorcounter", &Tracer_DisplayItemErrorCounter, A, A, false},
          {"event", &Tracer_DisplayItemEvent, rgb(0, 68, 204), A, false},
          {"comment", &Tracer_DisplayItemComment, rgb(0, 128, 0), A, false},
          {"command", &Tracer_DisplayItemCommand, rgb(255, 0, 255), A, false}}},
        {StandardElements::kTraceHint, &Tracer_UIElementTraceHintWindow, "Courier New", 10, true, true,
         {{"text", &TextEditor_DisplayItemText, A, clWindow, false},
          {"title", &Tracer_DisplayItemTitle, clHighlightText, clMenuHighlight, false}}},
        {StandardElements::kRcvXmt, &RcvXmt_UIElement, "Segoe UI", 9, false, false,
         {{"text", &TextEditor_DisplayItemText, A, A, true}, {"selectedtext", &TextEditor_DisplayItemSelectedText, A, A, true}}},
        {StandardElements::kMacroStatus, &Macro_UIElementMacroStatusWindow, "Segoe UI", 9, false, false,
         {{"text", &TextEditor_DisplayItemText, A, A, false},
          {"comment", &TextEditor_DisplayItemComment, rgb(0, 128, 0), A, false},
          {"error", &Macro_DisplayItemError, rgb(255, 0, 0), A, false}}},
    };
    return kDefs[i];
}

} // namespace

void StandardElements::Register()
{
    // The bound is the number of rows in def's table; a row added or removed there needs the same
    // change here.
    for (int i = 0; i < 8; ++i) {
        const TElementDef &d = def(i);
        // An element already present keeps its font, items and settings, which makes a repeated
        // call harmless to it.
        if (TFontsAndColors::Find(QLatin1String(d.kind)))
            continue;
        TUIElement *e = TFontsAndColors::AddElementTo(ZentGetResourceString(*d.name), QLatin1String(d.kind), d.fixed,
                                                      QLatin1String(d.face), d.size);
        // No element ends the whole registration, not just this row; the rows after it are not
        // tried.
        if (!e)
            return;
        // The element was created with the table's face, Courier New in these rows; only its
        // current font becomes Consolas 10. This has to precede ReadSettings, or it would
        // overwrite a font the user had stored.
        if (d.consolas) {
            e->SetFontFace(QStringLiteral("Consolas"));
            e->SetFontSize(10);
        }
        for (const TItemDef &item : d.items)
            e->AddDisplayItem(QLatin1String(item.id), ZentGetResourceString(*item.name), item.fore, item.back,
                              item.styleEnabled, 0);
        // Comes last, so that the font and all the display items are in place when the stored
        // values are read.
        e->ReadSettings();
    }
}
