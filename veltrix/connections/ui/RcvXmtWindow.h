// The "Receive / Transmit" window: the receive list above the transmit
// list, each a message grid with its caption strip, the split bar between
// them, the receive filter on the toolbar and an optional hex view of the
// selected message below. The split rules live in TRcvXmtLayout.
#pragma once

#include "veltrix/connections/RcvXmtLayout.h"

#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolBar;
class THexEditor;
class TMsgGridView;
class TMsgList;
class TMsgListColumns;
class TRcvMessages;

namespace RcvXmtTexts {
void ApplyLanguage(int language);
}

class TRcvXmtWindow final : public QWidget
{
    Q_OBJECT

public:
    TRcvXmtWindow(TRcvMessages &rcv, TMsgList &xmt, TMsgListColumns &rcvColumns, TMsgListColumns &xmtColumns,
                  QWidget *parent = nullptr);

    TRcvXmtLayout &splitLayout() { return m_layout; }
    void SetSplitState(int state);
    int SplitState() const { return m_layout.SplitState(); }
    // Lays the panels out; `adjust` recomputes the receive height from its share.
    void LayoutPanels(bool adjust);
    void MoveSplitBar(int rcvHeight);
    void ShowHexView(bool visible);
    bool HexViewVisible() const;
    void ShowHexData(const QString &label, const QByteArray &bytes);
    void UpdateFilterComboBox();

    // The layout section of the hosting window.
    void OnLoadLayout(const QVariantMap &values);
    QVariantMap OnSaveLayout() const;

    TMsgGridView *receiveGrid() const { return m_rcvGrid; }
    TMsgGridView *transmitGrid() const { return m_xmtGrid; }
    QWidget *receivePanel() const { return m_rcvPanel; }
    QWidget *transmitPanel() const { return m_xmtPanel; }
    QComboBox *filterBox() const { return m_filter; }
    int SharedHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makePanel(const QString &caption, TMsgGridView *grid, QLabel *&captionLabel);

    TRcvMessages &m_rcv;
    TRcvXmtLayout m_layout;
    int m_loadedState = spsNone;
    bool m_initializing = true;
    QToolBar *m_toolbar;
    QLabel *m_filterLabel;
    QComboBox *m_filter;
    TMsgGridView *m_rcvGrid, *m_xmtGrid;
    QWidget *m_rcvPanel, *m_xmtPanel, *m_splitBar, *m_hexPanel;
    QLabel *m_rcvCaption, *m_xmtCaption, *m_hexLabel;
    THexEditor *m_hex;
    int m_hexHeight = 60;
    int m_dragStart = -1, m_dragRcv = 0;
};
