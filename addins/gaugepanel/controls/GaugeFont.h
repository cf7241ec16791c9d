#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QFont>

// The font of an instrument or of one of its settings objects, streamed as
// a nested object (Charset, Color, Height, Name, Style). Height is the
// character height in pixels as a negative number (a positive one is the
// cell height); Size follows it at 96 pixels per inch.
class TGaugeFont : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_CLASSINFO("kind:Color", "colour")
public:
    enum TFontCharset {
        ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, MAC_CHARSET = 77, SHIFTJIS_CHARSET = 128,
        HANGEUL_CHARSET = 129, JOHAB_CHARSET = 130, GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136,
        GREEK_CHARSET = 161, TURKISH_CHARSET = 162, VIETNAMESE_CHARSET = 163, HEBREW_CHARSET = 177,
        ARABIC_CHARSET = 178, BALTIC_CHARSET = 186, RUSSIAN_CHARSET = 204, THAI_CHARSET = 222,
        EASTEUROPE_CHARSET = 238, OEM_CHARSET = 255
    };
    Q_ENUM(TFontCharset)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    TGaugeFont(const QString &name, int size, TColor color, const QString &propName = {},
               const TControlState *state = nullptr, QObject *parent = nullptr);

    TFontCharset Charset() const { return m_charset; }
    TColor Color() const { return m_color; }
    int Height() const { return m_height; }
    QString Name() const { return m_name; }
    TFontStyles Style() const { return m_style; }
    int Size() const;

    void SetCharset(TFontCharset v) { Set(m_charset, v); }
    void SetColor(TColor v) { Set(m_color, v); }
    // Limited to a readable range, so a broken file cannot ask for a
    // font of millions of pixels.
    void SetHeight(int v);
    void SetName(const QString &v) { Set(m_name, v); }
    void SetStyle(TFontStyles v) { Set(m_style, v); }
    void SetSize(int points);

    // Copies all five and notifies once.
    void Assign(const TGaugeFont &other);

    // The font to paint with; the stock Windows faces map to the installed
    // metric-compatible families.
    const QFont &Font() const;
    static QString Family(const QString &name);

private:
    template<typename T> void Set(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        m_dirty = true;
        Change();
    }

    TFontCharset m_charset = DEFAULT_CHARSET;
    TColor m_color = 0;
    int m_height = -11;
    QString m_name;
    TFontStyles m_style;
    mutable QFont m_font;
    mutable bool m_dirty = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TGaugeFont::TFontStyles)
