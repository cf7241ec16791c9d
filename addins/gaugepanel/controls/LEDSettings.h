/*
 * Holds the look of one LED as streamable properties and tells its owner when a value really
 * changes. The public setters clamp or filter their input first and then go through the private
 * Set, so a value that ends up the same raises no change. Width, Height and Shape are second names
 * for LEDWidth, LEDHeight and LEDShape; they are not stored, so each value is saved once.
 */
#pragma once

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

// Shape, size and on/off colours of an LED, and its drawing.
class TLED : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(quint32 ColorOn READ ColorOn WRITE SetColorOn)
    Q_PROPERTY(quint32 ColorOff READ ColorOff WRITE SetColorOff)
    Q_PROPERTY(int LEDWidth READ Width WRITE SetWidth)
    Q_PROPERTY(int LEDHeight READ Height WRITE SetHeight)
    Q_PROPERTY(int LEDShape READ Shape WRITE SetShape)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(int Shape READ Shape WRITE SetShape STORED false)
    Q_CLASSINFO("kind:ColorOn", "colour")
    Q_CLASSINFO("default:ColorOn", "65280")
    Q_CLASSINFO("kind:ColorOff", "colour")
    Q_CLASSINFO("default:ColorOff", "4278190095")
    Q_CLASSINFO("default:LEDWidth", "13")
    Q_CLASSINFO("default:LEDHeight", "13")
    Q_CLASSINFO("default:LEDShape", "0")
public:
    using TPanelPersistent::TPanelPersistent;

    TColor ColorOn() const { return m_on; }
    TColor ColorOff() const { return m_off; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Shape() const { return m_shape; }
    void SetColorOn(TColor v) { Set(m_on, v); }
    void SetColorOff(TColor v) { Set(m_off, v); }
    // Clamped to 4..40.
    void SetWidth(int v) { Set(m_width, std::clamp(v, 4, 40)); }
    void SetHeight(int v) { Set(m_height, std::clamp(v, 4, 40)); }
    // Shapes 0..5 (AbProc::TLEDShape); others are ignored.
    void SetShape(int v)
    {
        // An unknown number keeps the current shape, so the cast to TLEDShape in Draw receives
        // only values in this range.
        if (v >= AbProc::sRound && v <= AbProc::sRectangle)
            Set(m_shape, v);
    }

    // Set by the LED instrument before drawing.
    AbMath::TRectEdges Rect;

    // Nothing while the owner is read from a file.
    void Draw(TAbCanvas &canvas, bool checked) const;

private:
    // Compares before assigning, after clamping: with a width of 40, SetWidth(50) becomes 40 and
    // calls no Change().
    template<typename T> void Set(T &field, T v)
    {
        if (field != v)
            field = v, Change();
    }
    // These initial values match the "default:" class infos above, where 65280 is 0x00FF00 and
    // 4278190095 is 0xFF00000F; change both together.
    TColor m_on = 0x00FF00, m_off = 0xFF00000F;
    int m_width = 13, m_height = 13, m_shape = 0;
};
