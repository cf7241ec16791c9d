#pragma once
// The "X-Axis" page: the chart's (first) X axis.

#include "addins/plot/props/PropsFrame.h"

class TXAxisFrame final : public TPropsFrame
{
    Q_OBJECT

public:
    explicit TXAxisFrame(QWidget *parent = nullptr) : TPropsFrame(parent) {}
    QObject *Target() const override;

protected:
    void build() override;
};
