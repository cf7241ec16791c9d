#pragma once
// The "Y-Axes" page: the chart's Y axes, added and removed here.

#include "addins/plot/props/PropsFrame.h"

class TYAxesFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TYAxesFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}

protected:
    void build() override;
    bool canRemove() const override;
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override;
    void deleteObject(int index) override;
    int swatchColor(const TPlotObject *object) const override;
};
