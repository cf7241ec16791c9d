#pragma once
// The "Layout" page: the chart's blocks in the layout viewer, with a menu
// on them (swap X and Y, add a label, delete, show or hide, edit on its page).

#include "addins/plot/props/PropsFrame.h"

class QMenu;
class TPlotLayoutViewer;

class TLayoutFrame final : public TPropsFrame
{
    Q_OBJECT

public:
    explicit TLayoutFrame(QWidget *parent = nullptr) : TPropsFrame(parent) {}
    QObject *Target() const override { return nullptr; }
    void UpdateDisplay() override {}
    int GetPageIndex(int) override { return -1; }

    TPlotLayoutViewer *Viewer() const { return m_viewer; }
    // The menu for the block under the last press (made anew; the caller owns it).
    QMenu *CreateMenu(QWidget *parent);

protected:
    void build() override;

private:
    void editBlock(TPlotObject *block);

    TPlotLayoutViewer *m_viewer = nullptr;
};
