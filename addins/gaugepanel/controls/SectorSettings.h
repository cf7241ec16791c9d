/*
 * Keeps the coloured ranges in one fixed array and publishes every colour and bound as a Qt
 * property of its own. Single values are written through SetField and whole ranges through
 * SetSector; both call Change only when something differs. CheckSectorColor reads the same array
 * to turn a position into a colour.
 */
#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <algorithm>

// Three coloured permille ranges of an analog instrument. The stream
// defaults differ from the constructor values on purpose (files written so
// far rely on it): most bounds are always written, and a bound equal to its
// stream default reads back as the constructor value.
class TSectorSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(quint32 Sector1Color READ Sector1Color WRITE SetSector1Color)
    Q_PROPERTY(int Sector1From READ Sector1From WRITE SetSector1From)
    Q_PROPERTY(int Sector1To READ Sector1To WRITE SetSector1To)
    Q_PROPERTY(quint32 Sector2Color READ Sector2Color WRITE SetSector2Color)
    Q_PROPERTY(int Sector2From READ Sector2From WRITE SetSector2From)
    Q_PROPERTY(int Sector2To READ Sector2To WRITE SetSector2To)
    Q_PROPERTY(quint32 Sector3Color READ Sector3Color WRITE SetSector3Color)
    Q_PROPERTY(int Sector3From READ Sector3From WRITE SetSector3From)
    Q_PROPERTY(int Sector3To READ Sector3To WRITE SetSector3To)
    Q_PROPERTY(int Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(int WidthOffset READ WidthOffset WRITE SetWidthOffset)
    Q_CLASSINFO("kind:Sector1Color", "colour")
    Q_CLASSINFO("kind:Sector2Color", "colour")
    Q_CLASSINFO("kind:Sector3Color", "colour")
    Q_CLASSINFO("default:Sector1Color", "65535")
    Q_CLASSINFO("default:Sector1From", "0")
    Q_CLASSINFO("default:Sector1To", "33333")
    Q_CLASSINFO("default:Sector2Color", "32768")
    Q_CLASSINFO("default:Sector2From", "33334")
    Q_CLASSINFO("default:Sector2To", "66666")
    Q_CLASSINFO("default:Sector3Color", "255")
    Q_CLASSINFO("default:Sector3From", "66667")
    Q_CLASSINFO("default:Sector3To", "100000")
public:
    // The properties, accessors and initial values are written out for three sectors, so another
    // count needs all of them extended.
    static constexpr int Count = 3;

    explicit TSectorSettings(const QString &propName = {}, const TControlState *state = nullptr,
                             QObject *parent = nullptr);

    // Both bounds belong to the sector. A sector whose From is above its To holds no position and
    // never matches.
    struct TSector
    {
        TColor Color;
        int From, To;
    };
    // Counts from 0, so Sector(0) is what the properties call Sector1. The reference shows later
    // changes.
    const TSector &Sector(int index) const { return m_sectors[index]; }
    void SetSector(int index, const TSector &sector);

    TColor Sector1Color() const { return m_sectors[0].Color; }
    int Sector1From() const { return m_sectors[0].From; }
    int Sector1To() const { return m_sectors[0].To; }
    TColor Sector2Color() const { return m_sectors[1].Color; }
    int Sector2From() const { return m_sectors[1].From; }
    int Sector2To() const { return m_sectors[1].To; }
    TColor Sector3Color() const { return m_sectors[2].Color; }
    int Sector3From() const { return m_sectors[2].From; }
    int Sector3To() const { return m_sectors[2].To; }
    int Offset() const { return m_offset; }
    int WidthOffset() const { return m_widthOffset; }

    void SetSector1Color(TColor v) { SetField(m_sectors[0].Color, v); }
    // Bounds are stored as given, neither clamped nor compared, so sectors may overlap or leave
    // gaps.
    void SetSector1From(int v) { SetField(m_sectors[0].From, v); }
    void SetSector1To(int v) { SetField(m_sectors[0].To, v); }
    void SetSector2Color(TColor v) { SetField(m_sectors[1].Color, v); }
    void SetSector2From(int v) { SetField(m_sectors[1].From, v); }
    void SetSector2To(int v) { SetField(m_sectors[1].To, v); }
    void SetSector3Color(TColor v) { SetField(m_sectors[2].Color, v); }
    void SetSector3From(int v) { SetField(m_sectors[2].From, v); }
    void SetSector3To(int v) { SetField(m_sectors[2].To, v); }
    // Limited to a widget's size range.
    void SetOffset(int v) { SetField(m_offset, std::clamp(v, -32767, 32767)); }
    void SetWidthOffset(int v) { SetField(m_widthOffset, std::clamp(v, -32767, 32767)); }

    // True with the colour of the first sector holding ppt (bounds inclusive).
    bool CheckSectorColor(int ppt, TColor &color) const;

    // Copies colours and bounds, not the offsets.
    void Assign(const TSectorSettings &other);

    // A plain member: it is not a property, Assign leaves it out and writing it does not call
    // Change.
    bool LogScale = false;

private:
    // Returning early on an equal value keeps repeated assignments from reporting changes.
    template<typename T> void SetField(T &field, T v)
    {
        if (field == v)
            return;
        field = v;
        Change();
    }

    // The bounds meet without a gap for whole numbers: 333 is in the first sector and 334 in the
    // second. Positions below 0 or above 1000 are in none.
    TSector m_sectors[Count] = {{0x00FFFF, 0, 333}, {0x008000, 334, 666}, {0x0000FF, 667, 1000}};
    int m_offset = 0;
    int m_widthOffset = 0;
};
