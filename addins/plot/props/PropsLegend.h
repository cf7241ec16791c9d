#pragma once
// The "Legend" page: the chart's (first) legend; its list stays hidden.

#include "addins/plot/props/PropsFrame.h"

class TLegendFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TLegendFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}

protected:
    void build() override;
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override {}
    void deleteObject(int) override {}
    bool canRemove() const override { return false; }
};
