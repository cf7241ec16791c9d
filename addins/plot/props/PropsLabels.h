#pragma once
// The "Labels" page: the chart's text labels; the first is the chart title,
// which is not removed and whose edits reach the Plotter page's title.

#include "addins/plot/props/PropsFrame.h"

class TLabelsFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TLabelsFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}
    void UpdateDisplay() override;

protected:
    void build() override;
    void applied() override;
    bool updatesAll() const override { return false; }
    bool canRemove() const override;
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override;
    void deleteObject(int index) override;
};
