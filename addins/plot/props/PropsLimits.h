#pragma once
// The "Limits" page: the chart's limit lines and bands.

#include "addins/plot/props/PropsFrame.h"

class QComboBox;

class TLimitsFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TLimitsFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}
    // A new limit, from here or elsewhere, can be moved by the user.
    void ObjectInserted(TPlotObject *object) override;
    void UpdateDisplay() override;

protected:
    void build() override;
    bool updatesAll() const override { return false; }
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override;
    void deleteObject(int index) override;
    int swatchColor(const TPlotObject *object) const override;

private:
    void fillAxes();
    QComboBox *m_axes = nullptr;
};
