// The private interfaces of the fonts and colours registry: every kind of
// view registers one element with its font and its display items (named
// foreground and background colours with text attributes). The options
// dialog edits clones of the elements and assigns them back.
#pragma once

#include "platform/com/ComPtr.h"
#include "common/controls/ZentColors.h"
#include "platform/com/Unknown.h"

#include <QString>

// TColor: 0x00BBGGRR, or 0xFF0000nn for the system colour nn. Two more
// values belong to the display items: -1 Default (the colour follows the
// element's item "text"), -2 no background of its own (reads like -1).
constexpr TColor clAutoColor = TColor(-1);
constexpr TColor clNotApplicable = TColor(-2);
// Bit 0 bold, bit 1 italic, bit 2 underline.
enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsMask = 7 };

struct IUIElement;

struct IDisplayItem : IUnknown
{
    virtual QString ID() = 0;
    virtual QString DisplayName() = 0;
    virtual TColor ForeColor() = 0;        // resolved
    virtual TColor BackColor() = 0;        // resolved
    virtual TColor RealForeColor() = 0;    // stored, -1 included
    virtual TColor RealBackColor() = 0;    // stored, -1 and -2 included
    virtual void SetForeColor(TColor color) = 0;
    virtual void SetBackColor(TColor color) = 0;
    virtual TColor DefaultForeColor() = 0;
    virtual TColor DefaultBackColor() = 0;
    virtual bool FontStyleEnabled() = 0;
    virtual int FontStyle() = 0;
    virtual void SetFontStyle(int style) = 0;
    virtual int DefaultFontStyle() = 0;
    virtual void UseDefaults() = 0;
};
VELTRIX_DECLARE_INTERFACE(IDisplayItem, IUnknown, "{A044ACA5-0CD3-436E-BBFD-647187661F25}")

struct IUIElement : IUnknown
{
    virtual QString DisplayName() = 0;
    virtual QString FontFace() = 0;
    virtual void SetFontFace(const QString &face) = 0;
    virtual int FontSize() = 0;
    virtual void SetFontSize(int size) = 0;
    virtual QString DefaultFontFace() = 0;
    virtual int DefaultFontSize() = 0;
    virtual bool FixedFont() = 0;
    virtual QString Kind() = 0;
    virtual ComPtr<IDisplayItem> AddDisplayItem(const QString &id, const QString &displayName, TColor fore,
                                                TColor back) = 0;
    virtual ComPtr<IDisplayItem> Item(int index) = 0;   // 1-based; null outside
    virtual int DisplayItemCount() = 0;
    virtual ComPtr<IUIElement> Clone() = 0;
    virtual void Assign(IUIElement *source) = 0;
    virtual void UseDefaults() = 0;
};
VELTRIX_DECLARE_INTERFACE(IUIElement, IUnknown, "{50C37D74-2358-43FA-BE71-820E3B5338C3}")

struct IFontsAndColors : IUnknown
{
    virtual ComPtr<IUIElement> AddElement(const QString &displayName, const QString &kind, bool fixedFont,
                                          const QString &defaultFace, int defaultSize) = 0;
    virtual ComPtr<IUIElement> FindElement(const QString &kind) = 0;
    virtual void WriteSettings() = 0;
    virtual ComPtr<IUIElement> Element(int index) = 0;   // 1-based; null outside
    virtual int ElementCount() = 0;
};
VELTRIX_DECLARE_INTERFACE(IFontsAndColors, IUnknown, "{FB8D01E8-2544-440B-8D89-03AC6DF0A5D2}")
