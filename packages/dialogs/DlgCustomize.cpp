#include "packages/dialogs/DlgCustomize.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "packages/dialogs/ToolbarCustomizer.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The captions of the two separator rows, taken when a form is made.
QString g_separatorCaption, g_blankSeparatorCaption;

constexpr int ItemRole = Qt::UserRole + 1;

QAction *itemOfRow(const QListWidgetItem *row)
{
    return row ? reinterpret_cast<QAction *>(row->data(ItemRole).value<quintptr>()) : nullptr;
}

// The command list: drags its rows to the toolbars and takes items back.
class TCommandsList : public QListWidget
{
public:
    TCommandsList(TCustomizeDialog *dialog, TToolbarCustomizer *customizer)
        : QListWidget(dialog), m_dialog(dialog), m_customizer(customizer)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        const int row = currentRow();
        QAction *item = m_dialog->DragStart(row);
        if (!item)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(m_customizer->CreateDragData(item));
        drag->exec(Qt::MoveAction);
        QObject *target = drag->target();
        m_dialog->DragEnd(row, target && target != this && target != viewport());
    }
    void dragEnterEvent(QDragEnterEvent *event) override { acceptIf(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { acceptIf(event); }
    void dropEvent(QDropEvent *event) override
    {
        QAction *item = m_customizer->ItemOfDragData(event->mimeData());
        if (!item)
            return;
        m_dialog->DropOnCommands(item, event->source() == this);
        event->acceptProposedAction();
    }

private:
    void acceptIf(QDropEvent *event)
    {
        if (m_customizer->ItemOfDragData(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    TCustomizeDialog *m_dialog;
    TToolbarCustomizer *m_customizer;
};

// The picture's outline filled with one colour.
QPixmap ShadowOf(const QPixmap &picture, const QColor &color)
{
    QPixmap shadow(picture.size());
    shadow.setDevicePixelRatio(picture.devicePixelRatio());
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.drawPixmap(0, 0, picture);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), color);
    return shadow;
}

// Separator rows centred; command rows with their picture and caption.
class TCommandsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base));
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
        const QString caption = index.data(Qt::DisplayRole).toString();
        if (index.data(Qt::UserRole).toBool()) {
            p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, caption);
            return;
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const int h = option.rect.height();
        if (!icon.isNull()) {
            const QPixmap pm = icon.pixmap(16, 16);
            const QPoint at(option.rect.left() + 2, option.rect.top() + (h - 16) / 2);
            if (selected) {
                // Lifted off the row: its shadow below right, the picture above left.
                p->drawPixmap(at + QPoint(1, 1), ShadowOf(pm, option.palette.color(QPalette::Shadow)));
                p->drawPixmap(at - QPoint(1, 1), pm);
            } else {
                p->drawPixmap(at, pm);
            }
        }
        p->drawText(option.rect.adjusted(2 + h, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString(caption).remove(QLatin1Char('&')));
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 20);
    }
};

} // namespace

TCustomizeDialog::TCustomizeDialog(TToolbarCustomizer *customizer, QWidget *parent, bool embedded)
    : TDialogFrame(parent, HelpContextId, true), m_customizer(customizer)
{
    setObjectName(QStringLiteral("CustomizeDialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMinimumSize(355, 355);
    g_separatorCaption = ZentGetResourceString(DlgCustomize_Separator);
    g_blankSeparatorCaption = ZentGetResourceString(DlgCustomize_BlankSeparator);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(0);
    PageTabs = new QTabBar(this);
    PageTabs->addTab(ZentGetResourceString(DlgCustomize_ToolbarsTab));
    PageTabs->addTab(ZentGetResourceString(DlgCustomize_CommandsTab));
    PageTabs->setDrawBase(false);
    outer->addWidget(PageTabs);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(PageControl);
    outer->addWidget(frame, 1);

    lbToolbars = new QListWidget;
    lbToolbars->setObjectName(QStringLiteral("lbToolbars"));
    PageControl->addWidget(lbToolbars);
    auto *commands = new QWidget;
    auto *cl = new QVBoxLayout(commands);
    cl->setContentsMargins(0, 0, 0, 0);
    lbCommands = new TCommandsList(this, customizer);
    lbCommands->setObjectName(QStringLiteral("lbCommands"));
    lbCommands->setItemDelegate(new TCommandsDelegate(lbCommands));
    cl->addWidget(lbCommands, 1);
    CommandsHintLabel = new TzentLabel(ZentGetResourceString(DlgCustomize_CommandsHint), commands);
    CommandsHintLabel->setWordWrap(true);
    cl->addWidget(CommandsHintLabel);
    PageControl->addWidget(commands);
    PageControl->addWidget(new QWidget); // the options page: no tab, no content
    ClosePanel = new QWidget(this);
    ClosePanel->setFixedHeight(35);
    auto *bottom = new QHBoxLayout(ClosePanel);
    bottom->setContentsMargins(4, 4, 4, 4);
    ResetButton = new TzentButton(ZentGetResourceString(DlgCustomize_ResetButton), ClosePanel);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    ResetButton->setAutoDefault(false);
    CloseButton = new TzentButton(ZentGetResourceString(Veltrix_CloseButton), ClosePanel);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    for (TzentButton *b : {ResetButton, CloseButton})
        b->setMinimumWidth(75);
    bottom->addWidget(ResetButton);
    bottom->addStretch(1);
    bottom->addWidget(CloseButton);
    outer->addWidget(ClosePanel);
    ClosePanel->setVisible(!embedded);
    setWindowTitle(ZentGetResourceString(DlgCustomize_Caption));
    resize(347, 365);

    connect(PageTabs, &QTabBar::currentChanged, this, [this](int tab) { PageControl->setCurrentIndex(tab); });
    connect(ResetButton, &QPushButton::clicked, this, [this] {
        m_customizer->Reset();
        DoFillCommands();
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(lbToolbars, &QListWidget::itemChanged, this, [this](QListWidgetItem *row) {
        if (m_bFilling)
            return;
        const int i = lbToolbars->row(row);
        if (i >= 0 && i < m_customizer->Toolbars().size())
            m_customizer->Toolbars()[i]->setVisible(row->checkState() == Qt::Checked);
    });
    qApp->installEventFilter(this);
    m_customizer->SetCustomizing(true);
    DoFillCommands();
}

TCustomizeDialog::~TCustomizeDialog()
{
    qApp->removeEventFilter(this);
    m_customizer->SetCustomizing(false);
}

int TCustomizeDialog::SeparatorRows() const { return m_customizer->OffersBlankSeparators() ? 2 : 1; }

void TCustomizeDialog::DoFillCommands()
{
    m_bFilling = true;
    lbToolbars->clear();
    for (QToolBar *t : m_customizer->Toolbars()) {
        auto *row = new QListWidgetItem(t->windowTitle(), lbToolbars);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(t->isHidden() ? Qt::Unchecked : Qt::Checked);
        row->setSizeHint(QSize(0, 20));
    }
    if (lbToolbars->count())
        lbToolbars->setCurrentRow(0);
    lbCommands->clear();
    auto separatorRow = [this](const QString &caption) {
        auto *row = new QListWidgetItem(caption, lbCommands);
        row->setData(Qt::UserRole, true);
    };
    separatorRow(g_separatorCaption);
    if (m_customizer->OffersBlankSeparators())
        separatorRow(g_blankSeparatorCaption);
    for (QAction *a : m_customizer->ItemContainer()) {
        auto *row = new QListWidgetItem(a->icon(), a->text(), lbCommands);
        row->setData(ItemRole, QVariant::fromValue(quintptr(a)));
    }
    m_bFilling = false;
}

int TCustomizeDialog::ActivePage() const { return PageControl->currentIndex(); }

void TCustomizeDialog::SetActivePage(int page)
{
    PageControl->setCurrentIndex(page);
    if (page < PageTabs->count()) {
        const QSignalBlocker block(PageTabs);
        PageTabs->setCurrentIndex(page);
    }
}

void TCustomizeDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (!event->spontaneous())
        SetActivePage(pgToolbars);
}

QAction *TCustomizeDialog::DragStart(int row)
{
    if (row < 0 || row >= lbCommands->count())
        return nullptr;
    if (row < SeparatorRows()) {
        const bool blank = row == 1;
        QList<QAction *> &free = blank ? m_customizer->FreeBlankSeparators() : m_customizer->FreeSeparators();
        if (free.isEmpty())
            free.append(m_customizer->CreateUniqueSeparator(blank));
        return free.first();
    }
    return itemOfRow(lbCommands->item(row));
}

void TCustomizeDialog::DragEnd(int row, bool overOtherControl)
{
    if (!overOtherControl || row < 0 || row >= lbCommands->count())
        return;
    if (row < SeparatorRows()) {
        QList<QAction *> &free = row == 1 ? m_customizer->FreeBlankSeparators() : m_customizer->FreeSeparators();
        if (!free.isEmpty())
            free.removeFirst();
        return;
    }
    delete lbCommands->takeItem(row);
}

void TCustomizeDialog::DropOnCommands(QAction *item, bool fromList)
{
    if (fromList || !item)
        return;
    m_customizer->DropOnContainer(item);
    if (!TToolbarCustomizer::IsSeparator(item)) {
        auto *row = new QListWidgetItem(item->icon(), item->text(), lbCommands);
        row->setData(ItemRole, QVariant::fromValue(quintptr(item)));
    }
}

bool TCustomizeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: Ctrl+Tab and Ctrl+Shift+Tab move between the pages, the
    // hidden options page included.
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (w && w->window() == this && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const int last = PageControl->count() - 1, page = ActivePage();
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (back)
                SetActivePage(page == 0 ? 1 : page - 1);
            else
                SetActivePage(page == last ? last - 1 : page + 1);
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}
