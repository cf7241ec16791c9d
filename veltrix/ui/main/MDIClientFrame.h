// TMDIClientFrame: the frame around the MDI area under the tab strip. Its
// border is drawn from ten small pieces per look (four corners, four edges,
// the piece under the selected tab and a square top-left corner for a first
// tab at the strip's left edge), so that the selected tab seems to open into
// the document below it. The pieces are made here from the look's colours.
#pragma once

#include "veltrix/ui/main/MDITabsModel.h"

#include <QImage>
#include <QList>
#include <QWidget>

class TMDITabSet;

namespace MDIBorder {

enum TPiece : int {
    bpTopLeft, bpTop, bpTopRight, bpRight, bpBottomRight, bpBottom, bpBottomLeft, bpLeft, bpUnderTab,
    bpTopLeftSquare, bpPieceCount
};

// The ten pieces of a look; a piece the look has none of is a null image.
QList<QImage> Pieces(TMDITabSetStyle style);
// The frame's thickness: 5, 4 (2010) or 3 (2012).
int BorderWidth(TMDITabSetStyle style);
// Whether the left and right edges are drawn (the two older looks only).
bool HasSideEdges(TMDITabSetStyle style);

} // namespace MDIBorder

class TMDIClientFrame : public QWidget
{
    Q_OBJECT

public:
    TMDIClientFrame(TMDITabSet *tabs, QWidget *parent = nullptr);
    // Puts the area inside the frame.
    void SetClient(QWidget *client);
    void SetStyle(TMDITabSetStyle style);
    // Off in full screen: the client then fills the frame without border.
    void SetBorderShown(bool shown);
    int BorderWidth() const { return m_shown ? MDIBorder::BorderWidth(m_style) : 0; }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void applyMargins();

    TMDITabSet *m_tabs;
    QList<QImage> m_pieces;
    TMDITabSetStyle m_style = stVS2008;
    bool m_shown = true;
};
