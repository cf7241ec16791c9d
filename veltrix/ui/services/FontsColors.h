// The process-wide registry of UI elements (TFontsAndColors) with their
// fonts and display items. A view's manager registers its element at
// start-up (AddElement, optionally a current face, AddDisplayItem for each
// item, ReadSettings, then OnChanged, so that the start fires no event) and
// redraws when the element reports a change. Settings live below
// "Software\Zent\Veltrix\6.0\FontsAndColors\<kind>".
#pragma once

#include "platform/com/ComObject.h"
#include "veltrix/ui/services/FontsColorsIntf.h"

#include <QColor>
#include <QFont>

#include <functional>
#include <vector>

class TUIElement;

class TDisplayItem final : public ComObject<IDisplayItem>
{
public:
    TDisplayItem(TUIElement *parent, const QString &id, const QString &displayName, TColor fore, TColor back,
                 bool styleEnabled, int style);

    QString ID() override { return m_strID; }
    QString DisplayName() override { return m_strDisplayName; }
    TColor ForeColor() override;
    TColor BackColor() override;
    TColor RealForeColor() override { return m_clForeColor; }
    TColor RealBackColor() override { return m_clBackColor; }
    void SetForeColor(TColor color) override { m_clForeColor = color; }
    void SetBackColor(TColor color) override { m_clBackColor = color; }
    TColor DefaultForeColor() override { return m_clDefaultForeColor; }
    TColor DefaultBackColor() override { return m_clDefaultBackColor; }
    bool FontStyleEnabled() override { return m_fFontStyleEnabled; }
    int FontStyle() override { return m_FontStyle; }
    void SetFontStyle(int style) override { m_FontStyle = style & fsMask; }
    int DefaultFontStyle() override { return m_DefaultFontStyle; }
    void UseDefaults() override;

    void setDefaultStyle(int style) { m_DefaultFontStyle = style & fsMask; }

private:
    TUIElement *m_parent;
    QString m_strID;
    QString m_strDisplayName;
    TColor m_clForeColor, m_clBackColor;
    TColor m_clDefaultForeColor, m_clDefaultBackColor;
    bool m_fFontStyleEnabled;
    int m_FontStyle, m_DefaultFontStyle;
};

class TUIElement final : public ComObject<IUIElement>
{
public:
    using TUINotifyEvent = std::function<void(TUIElement *element)>;

    TUIElement(const QString &displayName, const QString &kind, bool fixedFont, const QString &defaultFace,
               int defaultSize);

    QString DisplayName() override { return m_strDisplayName; }
    QString FontFace() override { return m_strFontFace; }
    void SetFontFace(const QString &face) override;
    int FontSize() override { return m_nFontSize; }
    void SetFontSize(int size) override;
    QString DefaultFontFace() override { return m_strDefaultFontFace; }
    int DefaultFontSize() override { return m_nDefaultFontSize; }
    bool FixedFont() override { return m_fFixedFont; }
    QString Kind() override { return m_strKind; }
    ComPtr<IDisplayItem> AddDisplayItem(const QString &id, const QString &displayName, TColor fore,
                                        TColor back) override;
    ComPtr<IDisplayItem> Item(int index) override;
    int DisplayItemCount() override { return int(m_items.size()); }
    ComPtr<IUIElement> Clone() override;
    void Assign(IUIElement *source) override;
    void UseDefaults() override;

    TDisplayItem *AddDisplayItem(const QString &id, const QString &displayName, TColor fore, TColor back,
                                 bool styleEnabled, int style);
    TDisplayItem *FindDisplayItem(const QString &id) const;   // without regard to case
    void Clear() { m_items.clear(); }
    void ReadSettings();
    void WriteSettings();
    QString RegistryKey() const;
    void SetOnChanged(TUINotifyEvent handler) { m_OnChanged = std::move(handler); }
    // The element's font as a QFont.
    QFont Font() const;

private:
    void changed();

    QString m_strDisplayName;
    QString m_strKind;
    QString m_strFontFace, m_strDefaultFontFace;
    int m_nFontSize, m_nDefaultFontSize;
    bool m_fFixedFont;
    std::vector<ComPtr<TDisplayItem>> m_items;
    TUINotifyEvent m_OnChanged;
};

class TFontsAndColors final : public ComObject<IFontsAndColors>
{
public:
    static void Initialize();
    static void Cleanup();
    static TFontsAndColors *Instance();
    // On the one registry; null without it.
    static TUIElement *AddElementTo(const QString &displayName, const QString &kind, bool fixedFont,
                                    const QString &defaultFace, int defaultSize);
    static TUIElement *Find(const QString &kind);

    ComPtr<IUIElement> AddElement(const QString &displayName, const QString &kind, bool fixedFont,
                                  const QString &defaultFace, int defaultSize) override;
    ComPtr<IUIElement> FindElement(const QString &kind) override;
    void WriteSettings() override;
    ComPtr<IUIElement> Element(int index) override;
    int ElementCount() override { return int(m_elements.size()); }

    static QString RegistryRoot();   // "\Software\Zent\Veltrix\6.0\FontsAndColors"

private:
    std::vector<ComPtr<TUIElement>> m_elements;
};

namespace FontsColors {

// A colour of the registry on the screen (system colours from the palette).
QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);

} // namespace FontsColors
