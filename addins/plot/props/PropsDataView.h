#pragma once
// The "Data View" page: the chart's (first) data view, its background and
// grid; its list stays hidden.

#include "addins/plot/props/PropsFrame.h"

class QComboBox;

class TDataViewFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TDataViewFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}
    void UpdateDisplay() override;
    QComboBox *GridAxisList() const { return m_axes; }

protected:
    void build() override;
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override {}
    void deleteObject(int) override {}
    bool canRemove() const override { return false; }

private:
    void fillAxes();
    QComboBox *m_axes = nullptr;
};
