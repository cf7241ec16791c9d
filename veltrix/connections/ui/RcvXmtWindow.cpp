#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ui/MsgGridView.h"

#include "common/controls/HexEditor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace {

ZENT_RESOURCESTRING(RcvXmt_Caption, "Receive / Transmit");
ZENT_RESOURCESTRING(RcvXmt_Receive, "Receive");
ZENT_RESOURCESTRING(RcvXmt_Transmit, "Transmit");
ZENT_RESOURCESTRING(RcvXmt_FilterLabel, "Filter:");
ZENT_RESOURCESTRING(RcvXmt_FilterComboBoxHint, "Filter");
ZENT_RESOURCESTRING(RcvXmt_FilterNone, "(none)");
ZENT_RESOURCESTRING(RcvXmt_HexViewLabel, "Hex View");

const TGermanText kGerman[] = {
    {&RcvXmt_Caption, "Empfangen / Senden"}, {&RcvXmt_Receive, "Empfangen"},  {&RcvXmt_Transmit, "Senden"},
    {&RcvXmt_FilterLabel, "Filter:"},        {&RcvXmt_FilterComboBoxHint, "Filter"},
    {&RcvXmt_FilterNone, "(keiner)"},        {&RcvXmt_HexViewLabel, "Hex-Ansicht"},
};

void addStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGerman)
        s.Add(*g.record);
}

constexpr int kSplitBarHeight = 5;
constexpr int kCaptionWidth = 22;
constexpr int kHexHeaderHeight = 20;

// The vertical caption strip along a list's left edge.
class TCaptionStrip final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window().color().darker(108));
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

} // namespace

namespace RcvXmtTexts {
void ApplyLanguage(int language) { ApplyGermanTexts(kGerman, addStrings, language); }
} // namespace RcvXmtTexts

TRcvXmtWindow::TRcvXmtWindow(TRcvMessages &rcv, TMsgList &xmt, TMsgListColumns &rcvColumns,
                             TMsgListColumns &xmtColumns, QWidget *parent)
    : QWidget(parent), m_rcv(rcv)
{
    setWindowTitle(ZentGetResourceString(RcvXmt_Caption));
    m_toolbar = new QToolBar(this);
    m_filterLabel = new QLabel(ZentGetResourceString(RcvXmt_FilterLabel), m_toolbar);
    m_filterLabel->setContentsMargins(4, 0, 4, 0);
    m_filter = new QComboBox(m_toolbar);
    m_filter->setToolTip(ZentGetResourceString(RcvXmt_FilterComboBoxHint));
    m_filter->setMinimumContentsLength(16);
    m_toolbar->addWidget(m_filterLabel);
    m_toolbar->addWidget(m_filter);
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        m_rcv.SetFilterName(index <= 0 ? QString() : m_filter->itemText(index));
    });
    m_rcvGrid = new TMsgGridView(rcv, rcvColumns);
    m_xmtGrid = new TMsgGridView(xmt, xmtColumns);
    m_rcvPanel = makePanel(ZentGetResourceString(RcvXmt_Receive), m_rcvGrid, m_rcvCaption);
    m_xmtPanel = makePanel(ZentGetResourceString(RcvXmt_Transmit), m_xmtGrid, m_xmtCaption);
    m_splitBar = new QWidget(this);
    m_splitBar->setCursor(Qt::SplitVCursor);
    m_splitBar->installEventFilter(this);
    m_hexPanel = new QWidget(this);
    m_hexLabel = new QLabel(ZentGetResourceString(RcvXmt_HexViewLabel), m_hexPanel);
    m_hex = new THexEditor(m_hexPanel);
    m_hexPanel->hide();
    for (TMsgGridView *grid : {m_rcvGrid, m_xmtGrid})
        grid->installEventFilter(this);
    UpdateFilterComboBox();
}

QWidget *TRcvXmtWindow::makePanel(const QString &caption, TMsgGridView *grid, QLabel *&captionLabel)
{
    auto *panel = new QWidget(this);
    captionLabel = new TCaptionStrip(caption.left(20), panel);
    grid->setParent(panel);
    return panel;
}

int TRcvXmtWindow::SharedHeight() const
{
    int h = height() - m_toolbar->sizeHint().height() - kSplitBarHeight;
    if (HexViewVisible())
        h -= m_hexHeight + kSplitBarHeight;
    return h;
}

bool TRcvXmtWindow::HexViewVisible() const { return !m_hexPanel->isHidden(); }

void TRcvXmtWindow::SetSplitState(int state)
{
    if (!m_layout.SetSplitState(state))
        return;
    LayoutPanels(true);
    if (state == spsReceive)
        m_rcvGrid->setFocus();
    else if (state == spsTransmit)
        m_xmtGrid->setFocus();
}

void TRcvXmtWindow::LayoutPanels(bool adjust)
{
    if (m_initializing || height() == 0)
        return;
    const int h = SharedHeight();
    const int rcv = m_layout.ReceiveHeight(h, adjust, m_rcvPanel->height());
    if (rcv < 0)
        return;  // too small to lay out; the share stays as it was
    const int top = m_toolbar->sizeHint().height();
    const int w = width();
    m_toolbar->setGeometry(0, 0, w, top);
    const TSplitState state = m_layout.SplitState();
    const int rcvHeight = state == spsReceive ? h + kSplitBarHeight : rcv;
    m_rcvPanel->setGeometry(0, top, w, rcvHeight);
    m_rcvPanel->setVisible(state != spsTransmit);
    m_splitBar->setGeometry(0, top + rcvHeight, w, kSplitBarHeight);
    m_splitBar->setVisible(state == spsBoth);
    const int xmtTop = top + rcvHeight + (state == spsBoth ? kSplitBarHeight : 0);
    const int xmtHeight = state == spsReceive ? 0 : h + kSplitBarHeight - rcvHeight - (state == spsBoth ? kSplitBarHeight : 0);
    m_xmtPanel->setGeometry(0, xmtTop, w, std::max(xmtHeight, 0));
    m_xmtPanel->setVisible(state != spsReceive);
    for (auto [panel, caption, grid] : {std::tuple{m_rcvPanel, m_rcvCaption, m_rcvGrid},
                                        std::tuple{m_xmtPanel, m_xmtCaption, m_xmtGrid}}) {
        caption->setGeometry(0, 0, kCaptionWidth, panel->height());
        grid->setGeometry(kCaptionWidth, 0, w - kCaptionWidth, panel->height());
        // The column set's widths over the grid's width (fixed columns first).
        TMsgListColumns &columns = grid->gridModel().columns();
        columns.CorrectColumnPermille();
        const std::vector<int> widths = columns.FitWidths(grid->viewport()->width());
        for (int i = 0; i < int(widths.size()); ++i)
            grid->setColumnWidth(i, widths[size_t(i)]);
    }
    if (HexViewVisible()) {
        const int hexTop = height() - m_hexHeight;
        m_hexPanel->setGeometry(0, hexTop, w, m_hexHeight);
        m_hexLabel->setGeometry(4, 0, w - 8, kHexHeaderHeight);
        m_hex->setGeometry(0, kHexHeaderHeight, w, m_hexHeight - kHexHeaderHeight);
    }
}

void TRcvXmtWindow::MoveSplitBar(int rcvHeight)
{
    const int h = SharedHeight();
    m_layout.SplitBarMoved(rcvHeight, h);
    if (m_layout.SplitState() == spsBoth)
        m_rcvPanel->resize(m_rcvPanel->width(), rcvHeight);
    LayoutPanels(m_layout.SplitState() != spsBoth);
}

void TRcvXmtWindow::ShowHexView(bool visible)
{
    m_hexPanel->setVisible(visible);
    LayoutPanels(true);
}

void TRcvXmtWindow::ShowHexData(const QString &label, const QByteArray &bytes)
{
    m_hexLabel->setText(label);
    m_hex->SetData(bytes);
}

void TRcvXmtWindow::UpdateFilterComboBox()
{
    TMessageFilters *filters = TMessageFilters::Instance();
    const bool open = ConnectionsHost().ActiveProject() != nullptr;
    m_filter->clear();
    m_filter->addItem(ZentGetResourceString(RcvXmt_FilterNone));
    for (int i = 0; filters && i < filters->Count(); ++i)
        m_filter->addItem(filters->Item(i)->Name());
    const int current = m_rcv.Filter() ? m_filter->findText(m_rcv.FilterName()) : 0;
    m_filter->setCurrentIndex(current < 0 ? 0 : current);
    m_filter->setEnabled(open);
}

void TRcvXmtWindow::OnLoadLayout(const QVariantMap &values)
{
    m_layout.SetRcvSize(values.value(QStringLiteral("RcvSize"), 500).toInt());
    m_hexHeight = values.value(QStringLiteral("HexViewSize"), 60).toInt();
    m_hexPanel->setVisible(values.value(QStringLiteral("HexViewVisible"), false).toBool());
    m_loadedState = values.value(QStringLiteral("SplitState"), int(m_layout.SplitState())).toInt();
}

QVariantMap TRcvXmtWindow::OnSaveLayout() const
{
    return {{QStringLiteral("RcvSize"), m_layout.RcvSize()},
            {QStringLiteral("SplitState"), int(m_layout.SplitState())},
            {QStringLiteral("HexViewSize"), m_hexHeight},
            {QStringLiteral("HexViewVisible"), HexViewVisible()}};
}

void TRcvXmtWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_initializing)
        return;
    m_layout.SetSplitState(m_loadedState);
    if (m_layout.SplitState() == spsNone)
        m_layout.SetSplitState(spsBoth);
    m_initializing = false;
    LayoutPanels(true);
}

void TRcvXmtWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutPanels(true);
}

bool TRcvXmtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_splitBar) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragStart = int(mouse->globalPosition().y());
            m_dragRcv = m_rcvPanel->height();
        } else if (event->type() == QEvent::MouseMove && m_dragStart >= 0) {
            MoveSplitBar(m_dragRcv + int(mouse->globalPosition().y()) - m_dragStart);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragStart = -1;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Plus) {
            SetSplitState(watched == m_rcvGrid ? spsReceive : spsTransmit);
            return true;
        }
        if (key == Qt::Key_Minus) {
            SetSplitState(spsBoth);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
