/*
 * Shows a value as a single bar inside a bevel. Paint keeps the bevels in a cached picture and
 * draws the bar over it with the current value on each call; ParamChange raises m_generation,
 * which outdates that picture.
 */
#include "addins/gaugepanel/controls/BarGraph.h"

#include "addins/gaugepanel/controls/BarLayout.h"

#include <QPainter>

TBarGraph::TBarGraph(QWidget *parent) : TAnalogGControl(parent)
{
    resize(164, 28);
    BarSettings.SetMinWidth(25);
    BarSettings.SetMinHeight(12);
    BarSettings.SetOptions(GaugeTypes::opUnit | GaugeTypes::opValue);
}

void TBarGraph::Loaded()
{
    TAnalogGControl::Loaded();
    // Attached only after the base class has loaded; the ParamChange below then covers what was
    // set before.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&BevelOuter, &BarSettings})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    ParamChange(nullptr);
}

void TBarGraph::ParamChange(QObject *sender)
{
    TAnalogGControl::ParamChange(sender);
    BarSettings.Ppt0 = SignalSettings.GetPPT(0.0);
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

void TBarGraph::UpdateBarTexts()
{
    BarSettings.ValueUnit = SignalSettings.ValueUnit();
    BarSettings.Value = Mapping().ValueStr();
    const bool sector = Mapping().InSector(0) || Mapping().InSector(1) || Mapping().InSector(2);
    // SectorColor keeps the last sector's colour after the value has left it, so InSector decides
    // whether it applies.
    BarSettings.SectorCol = sector ? Mapping().SectorColor() : BarSettings.Color();
}

void TBarGraph::Paint(QPainter &painter)
{
    const BarLayout::TBarGraphLayout l = BarLayout::BarGraph(size(), BevelOuter, BarSettings, IsTransparent());
    if (l.MinSize != size())
        resize(l.MinSize); // a size that leaves no room for the bar grows
    const std::uint64_t generation = m_generation + BevelOuter.Generation() + BarSettings.Generation();
    // The value is not part of the key, so a new value alone can reuse the cached picture.
    const TPaintCache::TKey key{l.MinSize, generation, isEnabled(), Designing(), palette().cacheKey()};
    m_cache.Draw(painter, key, !IsTransparent(), [&](QPainter &q) {
        TAbCanvas c(q);
        AbMath::TRectEdges r = l.Outer;
        if (l.PaintOuter)
            BevelOuter.PaintFilledBevel(c, r);
        r = l.BarFrame;
        BarSettings.PaintFrame(c, r);
    });
    UpdateBarTexts();
    BarSettings.BarRect = l.Bar;
    TAbCanvas c(painter);
    BarSettings.PaintBar(c, Mapping().PPT(), isEnabled());
}

void TBarGraph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
