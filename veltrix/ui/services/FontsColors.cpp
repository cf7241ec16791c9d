/*
 * Keeps the fonts and colours of the program's display elements and stores them in the registry.
 * One shared TFontsAndColors, alive between Initialize and Cleanup, holds the elements; each
 * element holds its font and a list of items with colours and a style. An item without a colour of
 * its own takes that of the element's "text" item. Elements are copied with Clone and Assign, and
 * ReadSettings and WriteSettings move their values from and to a key named after their kind.
 */
#include "veltrix/ui/services/FontsColors.h"

#include "platform/registry/Registry.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Holds one reference, taken in Initialize and given back in Cleanup. Null outside that span.
TFontsAndColors *g_registry = nullptr;

// Either marker means that the item has no colour of its own and ForeColor or BackColor must
// resolve one.
bool isDefault(TColor c) { return c == clAutoColor || c == clNotApplicable; }

} // namespace

// Handles two kinds of value. With a top byte of FF, the low byte selects a role of the
// application palette, so 0xFF000005 gives the Base colour. Otherwise the bytes are blue, green,
// red from high to low: 0x000080FF is red 255, green 128, blue 0.
QColor FontsColors::ToQColor(TColor color)
{
    const quint32 raw = quint32(color);
    if ((raw & 0xFF000000u) == 0xFF000000u) {
        // The palette is read at each call, so a converted colour does not follow a later palette
        // change; it has to be converted again.
        const QPalette palette = QGuiApplication::palette();
        switch (raw & 0xFF) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 13:
        case 29: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);
        case 18: return palette.color(QPalette::ButtonText);
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);
        default: return palette.color(QPalette::WindowText);
        }
    }
    return QColor(int(raw & 0xFF), int((raw >> 8) & 0xFF), int((raw >> 16) & 0xFF));
}

// The reverse for plain colours: red 255, green 128, blue 0 gives 0xFF | 0x8000 = 0x80FF. Alpha is
// dropped, and a palette colour sent through ToQColor comes back as a fixed colour that no longer
// follows the palette.
TColor FontsColors::FromQColor(const QColor &color)
{
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

// ---- TDisplayItem ----

TDisplayItem::TDisplayItem(TUIElement *parent, const QString &id, const QString &displayName, TColor fore, TColor back,
                           bool styleEnabled, int style)
    : m_parent(parent), m_strID(id), m_strDisplayName(displayName), m_clForeColor(fore), m_clBackColor(back),
      m_clDefaultForeColor(fore), m_clDefaultBackColor(back), m_fFontStyleEnabled(styleEnabled),
      m_FontStyle(style & fsMask), m_DefaultFontStyle(style & fsMask)
{
}

// Returns the own colour if there is one, else a fixed system colour for "selectedtext" and
// "text", else the colour of the parent's "text" item. The result is never a marker.
TColor TDisplayItem::ForeColor()
{
    using namespace ZentColors;
    if (!isDefault(m_clForeColor))
        return m_clForeColor;
    if (m_strID.compare(QLatin1String("selectedtext"), Qt::CaseInsensitive) == 0)
        return clHighlightText;
    if (m_strID.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return clWindowText;
    // The recursion goes one level deep at most: the "text" item has returned above, since both
    // the lookup and the test there ignore case.
    TDisplayItem *text = m_parent ? m_parent->FindDisplayItem(QStringLiteral("text")) : nullptr;
    return text && text != this ? text->ForeColor() : clWindowText;
}

// Resolved like ForeColor but independently of it, so an item can have its own text colour on an
// inherited background.
TColor TDisplayItem::BackColor()
{
    using namespace ZentColors;
    if (!isDefault(m_clBackColor))
        return m_clBackColor;
    if (m_strID.compare(QLatin1String("selectedtext"), Qt::CaseInsensitive) == 0)
        return clHighlight;
    if (m_strID.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return clWindow;
    TDisplayItem *text = m_parent ? m_parent->FindDisplayItem(QStringLiteral("text")) : nullptr;
    return text && text != this ? text->BackColor() : clWindow;
}

// Goes back to the values given to the constructor. A default may itself be a marker, in which
// case the colour is again resolved from the "text" item.
void TDisplayItem::UseDefaults()
{
    m_clForeColor = m_clDefaultForeColor;
    m_clBackColor = m_clDefaultBackColor;
    m_FontStyle = m_DefaultFontStyle;
}

// ---- TUIElement ----

TUIElement::TUIElement(const QString &displayName, const QString &kind, bool fixedFont, const QString &defaultFace,
                       int defaultSize)
    : m_strDisplayName(displayName), m_strKind(kind), m_strFontFace(defaultFace), m_strDefaultFontFace(defaultFace),
      m_nFontSize(defaultSize), m_nDefaultFontSize(defaultSize), m_fFixedFont(fixedFont)
{
}

void TUIElement::changed()
{
    if (m_OnChanged)
        m_OnChanged(this);
}

// An equal face returns early, so that the change handler does not run for nothing. SetFontSize
// does the same.
void TUIElement::SetFontFace(const QString &face)
{
    if (face == m_strFontFace)
        return;
    m_strFontFace = face;
    changed();
}

void TUIElement::SetFontSize(int size)
{
    if (size == m_nFontSize)
        return;
    m_nFontSize = size;
    changed();
}

// m_items holds the reference and the caller gets a borrowed pointer, good until Assign clears the
// list. Ids are not checked for duplicates; FindDisplayItem returns the first match.
TDisplayItem *TUIElement::AddDisplayItem(const QString &id, const QString &displayName, TColor fore, TColor back,
                                         bool styleEnabled, int style)
{
    m_items.push_back(makeComObject<TDisplayItem>(this, id, displayName, fore, back, styleEnabled, style));
    return m_items.back().get();
}

ComPtr<IDisplayItem> TUIElement::AddDisplayItem(const QString &id, const QString &displayName, TColor fore, TColor back)
{
    return ComPtr<IDisplayItem>(AddDisplayItem(id, displayName, fore, back, false, 0));
}

// Counts from 1: index 1 is m_items[0], while 0 or one past the count gives null.
ComPtr<IDisplayItem> TUIElement::Item(int index)
{
    return index >= 1 && index <= DisplayItemCount() ? ComPtr<IDisplayItem>(m_items[size_t(index - 1)].get()) : nullptr;
}

TDisplayItem *TUIElement::FindDisplayItem(const QString &id) const
{
    for (const auto &i : m_items)
        if (i->ID().compare(id, Qt::CaseInsensitive) == 0)
            return i.get();
    return nullptr;
}

// Starts from an empty element and lets Assign fill it. Assign does not copy m_OnChanged, so
// changes to the copy do not reach the original's handler.
ComPtr<IUIElement> TUIElement::Clone()
{
    ComPtr<TUIElement> copy = makeComObject<TUIElement>(QString(), QString(), false, QString(), 0);
    copy->Assign(this);
    return ComPtr<IUIElement>(copy.get());
}

// Makes new items instead of sharing the source's, so later changes to one element leave the other
// alone. A null source is ignored without notice; assigning an element to itself only notifies.
void TUIElement::Assign(IUIElement *source)
{
    if (!source)
        return;
    if (source != this) {
        // Read everything before the own items go: the source may share them.
        std::vector<ComPtr<IDisplayItem>> from;
        for (int i = 1; i <= source->DisplayItemCount(); ++i)
            from.push_back(source->Item(i));
        m_strDisplayName = source->DisplayName();
        m_strKind = source->Kind();
        m_strFontFace = source->FontFace();
        m_strDefaultFontFace = source->DefaultFontFace();
        m_nFontSize = source->FontSize();
        m_nDefaultFontSize = source->DefaultFontSize();
        m_fFixedFont = source->FixedFont();
        m_items.clear();
        for (const auto &s : from) {
            // The constructor takes its colours and style as the defaults, so it gets the source's
            // defaults first and the current values are set afterwards. Passing the current values
            // here would make them what UseDefaults returns to.
            TDisplayItem *item = AddDisplayItem(s->ID(), s->DisplayName(), s->DefaultForeColor(), s->DefaultBackColor(),
                                                s->FontStyleEnabled(), s->DefaultFontStyle());
            // ForeColor would hand over the resolved colour, and the copied item would then stop
            // following its "text" item.
            item->SetForeColor(s->RealForeColor());
            item->SetBackColor(s->RealBackColor());
            item->SetFontStyle(s->FontStyle());
        }
    }
    // Views redraw after every assignment, changed or not.
    changed();
}

// Sends no change notice, unlike the font setters; views learn of it only through a later
// notification.
void TUIElement::UseDefaults()
{
    m_strFontFace = m_strDefaultFontFace;
    m_nFontSize = m_nDefaultFontSize;
    for (const auto &i : m_items)
        i->UseDefaults();
}

QString TUIElement::RegistryKey() const { return TFontsAndColors::RegistryRoot() + u'\\' + m_strKind; }

// Overwrites only what the registry holds, so the element must already have its items and
// defaults. No change notice is sent.
void TUIElement::ReadSettings()
{
    TRegistry reg(KEY_READ);
    // The subkeys below are tried even when this key cannot be opened.
    if (reg.OpenKeyReadOnly(RegistryKey())) {
        if (reg.GetDataType(QStringLiteral("FontFace")) == TRegDataType::rdString)
            m_strFontFace = reg.ReadString(QStringLiteral("FontFace"));
        if (reg.GetDataType(QStringLiteral("FontSize")) == TRegDataType::rdInteger)
            m_nFontSize = reg.ReadInteger(QStringLiteral("FontSize"));
    }
    // A value of another type is skipped; a missing one leaves the built-in value.
    auto readEach = [this](const char *subkey, const std::function<void(TDisplayItem *, TColor)> &take) {
        TRegistry sub(KEY_READ);
        if (!sub.OpenKeyReadOnly(RegistryKey() + u'\\' + QLatin1String(subkey)))
            return;
        // The item's id is the value name, so changing an id cuts the item off from its stored
        // colours and style.
        for (const auto &i : m_items)
            if (sub.GetDataType(i->ID()) == TRegDataType::rdInteger)
                take(i.get(), TColor(sub.ReadInteger(i->ID())));
    };
    readEach("ForeColors", [](TDisplayItem *i, TColor v) { i->SetForeColor(v); });
    readEach("BackColors", [](TDisplayItem *i, TColor v) { i->SetBackColor(v); });
    readEach("Styles", [](TDisplayItem *i, TColor v) { i->SetFontStyle(int(v)); });
}

// Creates missing keys. If the main key cannot be opened, nothing is written; if a subkey fails,
// only that group is skipped.
void TUIElement::WriteSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(RegistryKey(), true))
        return;
    reg.WriteString(QStringLiteral("FontFace"), m_strFontFace);
    reg.WriteInteger(QStringLiteral("FontSize"), m_nFontSize);
    auto writeEach = [this](const char *subkey, const std::function<qint32(TDisplayItem *)> &give) {
        TRegistry sub;
        if (!sub.OpenKey(RegistryKey() + u'\\' + QLatin1String(subkey), true))
            return;
        for (const auto &i : m_items)
            sub.WriteInteger(i->ID(), give(i.get()));
    };
    // Going through qint32 keeps the bits: 0xFF000005 is stored as -16777211 and reads back as the
    // same colour value.
    writeEach("ForeColors", [](TDisplayItem *i) { return qint32(i->RealForeColor()); });
    writeEach("BackColors", [](TDisplayItem *i) { return qint32(i->RealBackColor()); });
    writeEach("Styles", [](TDisplayItem *i) { return qint32(i->FontStyle()); });
}

// A size of 0 or less, which the registry may deliver, leaves Qt's default size, as setPointSize
// needs a positive value. The monospace hint matters only when the face is not found and Qt picks
// a substitute.
QFont TUIElement::Font() const
{
    QFont font(m_strFontFace);
    if (m_nFontSize > 0)
        font.setPointSize(m_nFontSize);
    if (m_fFixedFont)
        font.setStyleHint(QFont::Monospace);
    return font;
}

// ---- TFontsAndColors ----

QString TFontsAndColors::RegistryRoot() { return QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\FontsAndColors"); }

// A second call does nothing, so elements already registered stay.
void TFontsAndColors::Initialize()
{
    if (!g_registry) {
        g_registry = new TFontsAndColors;
        g_registry->AddRef();
    }
}

void TFontsAndColors::Cleanup()
{
    if (TFontsAndColors *r = g_registry) {
        // Cleared before the release, so that code running during destruction sees no instance
        // instead of a dying one. Another holder of a reference keeps the object alive.
        g_registry = nullptr;
        r->Release();
    }
}

TFontsAndColors *TFontsAndColors::Instance() { return g_registry; }

// Returns null before Initialize and after Cleanup, so callers must test the result. The list
// holds references, so the pointer stays valid when the vector grows.
TUIElement *TFontsAndColors::AddElementTo(const QString &displayName, const QString &kind, bool fixedFont,
                                          const QString &defaultFace, int defaultSize)
{
    if (!g_registry)
        return nullptr;
    g_registry->m_elements.push_back(makeComObject<TUIElement>(displayName, kind, fixedFont, defaultFace, defaultSize));
    return g_registry->m_elements.back().get();
}

// Ignores case and returns the first match. Null means either an unknown kind or no registry.
TUIElement *TFontsAndColors::Find(const QString &kind)
{
    if (!g_registry)
        return nullptr;
    for (const auto &e : g_registry->m_elements)
        if (e->Kind().compare(kind, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

// Works on this object, where AddElementTo goes through the shared instance. Kinds are not checked
// for duplicates; two elements of one kind would share a registry key.
ComPtr<IUIElement> TFontsAndColors::AddElement(const QString &displayName, const QString &kind, bool fixedFont,
                                               const QString &defaultFace, int defaultSize)
{
    m_elements.push_back(makeComObject<TUIElement>(displayName, kind, fixedFont, defaultFace, defaultSize));
    return ComPtr<IUIElement>(m_elements.back().get());
}

ComPtr<IUIElement> TFontsAndColors::FindElement(const QString &kind)
{
    for (const auto &e : m_elements)
        if (e->Kind().compare(kind, Qt::CaseInsensitive) == 0)
            return ComPtr<IUIElement>(e.get());
    return nullptr;
}

void TFontsAndColors::WriteSettings()
{
    for (const auto &e : m_elements)
        e->WriteSettings();
}

// Counts from 1 like TUIElement::Item: index 1 is m_elements[0], and an index out of range gives
// null.
ComPtr<IUIElement> TFontsAndColors::Element(int index)
{
    return index >= 1 && index <= ElementCount() ? ComPtr<IUIElement>(m_elements[size_t(index - 1)].get()) : nullptr;
}
