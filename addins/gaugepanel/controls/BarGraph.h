#pragma once

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/PaintCache.h"

// The bare bar graph: outer bevel, the bar and its value text. It grows on
// its next paint when it is too small for the bar.
class TBarGraph : public TAnalogGControl
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Bar")
    Q_PROPERTY(QObject *BarSettings READ BarSettingsObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
public:
    explicit TBarGraph(QWidget *parent = nullptr);

    TBarSettings BarSettings{QStringLiteral("BarSettings"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};

    void Loaded() override;
    void ParamChange(QObject *sender) override;

    // The picture at the current value: the cached static part, then the bar.
    void Paint(QPainter &painter);
    const TPaintCache &Cache() const { return m_cache; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QObject *BarSettingsObject() const { return const_cast<TBarSettings *>(&BarSettings); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    void UpdateBarTexts();

    TPaintCache m_cache;
    std::uint64_t m_generation = 0;
};
