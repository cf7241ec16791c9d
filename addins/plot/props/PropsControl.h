#pragma once
// The "Plotter" page: the chart as a whole (clipboard format, automatic
// update, frame rate, outer margins, title, background, print settings, CSV
// export options and the defaults of new annotations).

#include "addins/plot/props/PropsFrame.h"

class QRadioButton;

class TControlFrame final : public TPropsFrame
{
    Q_OBJECT

public:
    explicit TControlFrame(QWidget *parent = nullptr) : TPropsFrame(parent) {}
    QObject *Target() const override;
    // Reloads the "Title" sub-page (the Labels page calls it when the title label changed).
    void UpdateTitleEdit();

protected:
    void build() override;
    void applied() override;
};
