#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QDateTime>

#include <functional>

// The tracked minimum and maximum of a display instrument with their times.
// The sentinels say that no value has been seen yet.
class TMinMax : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(double Max READ Max WRITE SetMax STORED false)
    Q_PROPERTY(QDateTime MaxDateTime READ MaxDateTime STORED false)
    Q_PROPERTY(double Min READ Min WRITE SetMin STORED false)
    Q_PROPERTY(QDateTime MinDateTime READ MinDateTime STORED false)
    Q_PROPERTY(quint32 MaxColor READ MaxColor WRITE SetMaxColor)
    Q_PROPERTY(quint32 MinColor READ MinColor WRITE SetMinColor)
    Q_PROPERTY(bool UseSectorCol READ UseSectorCol WRITE SetUseSectorCol)
    Q_PROPERTY(bool MinVisible READ MinVisible WRITE SetMinVisible)
    Q_PROPERTY(bool MaxVisible READ MaxVisible WRITE SetMaxVisible)
    Q_CLASSINFO("kind:MaxColor", "colour")
    Q_CLASSINFO("kind:MinColor", "colour")
    Q_CLASSINFO("default:MaxColor", "16776960")
    Q_CLASSINFO("default:MinColor", "16776960")
    Q_CLASSINFO("default:UseSectorCol", "True")
    Q_CLASSINFO("default:MinVisible", "True")
    Q_CLASSINFO("default:MaxVisible", "True")
public:
    static constexpr double NoMin = 9999999.0;
    static constexpr double NoMax = -9999999.0;

    explicit TMinMax(const QString &propName = {}, const TControlState *state = nullptr,
                     QObject *parent = nullptr);

    double Max() const { return m_max; }
    double Min() const { return m_min; }
    // Milliseconds since the epoch, UTC.
    qint64 MaxTime() const { return m_maxTime; }
    qint64 MinTime() const { return m_minTime; }
    QDateTime MaxDateTime() const { return QDateTime::fromMSecsSinceEpoch(m_maxTime); }
    QDateTime MinDateTime() const { return QDateTime::fromMSecsSinceEpoch(m_minTime); }
    TColor MaxColor() const { return m_maxColor; }
    TColor MinColor() const { return m_minColor; }
    bool UseSectorCol() const { return m_useSectorCol; }
    bool MinVisible() const { return m_minVisible; }
    bool MaxVisible() const { return m_maxVisible; }

    // Store a changed extreme, stamp the current time and Change.
    void SetMax(double v);
    void SetMin(double v);
    // The fields alone, for the value path (no Change, no clock read).
    void StoreMax(double v, qint64 time) { m_max = v, m_maxTime = time; }
    void StoreMin(double v, qint64 time) { m_min = v, m_minTime = time; }
    void SetMaxColor(TColor v);
    void SetMinColor(TColor v);
    void SetUseSectorCol(bool v);
    void SetMinVisible(bool v);
    void SetMaxVisible(bool v);

    // The owner repaints when a mark is shown or hidden.
    std::function<void()> OnInvalidate;

private:
    double m_max = NoMax;
    double m_min = NoMin;
    qint64 m_maxTime, m_minTime;
    TColor m_maxColor = 0x00FFFF00;
    TColor m_minColor = 0x00FFFF00;
    bool m_useSectorCol = true;
    bool m_minVisible = true;
    bool m_maxVisible = true;
};
