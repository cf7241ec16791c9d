/*
 * Shows the user tools in one of two stacked views, an icon list for three of the styles and a
 * tree for the details, and starts the tool of an activated row. SetViewStyle sets up the views
 * and ends in Refill, which fills only the visible one and records each row's command in m_tools.
 * StartRow goes from the row through that command back to the tool, so view rows and m_tools must
 * stay in step. Column widths live in the tree while the details show and in m_ReportColumnWidths
 * otherwise.
 */
#include "veltrix/ui/services/ToolsWnd.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TToolsWindow::TToolsWindow(TUserTools *tools, QAction *externalTools, QWidget *parent)
    : TToolClient(parent), m_userTools(tools)
{
    setObjectName(QStringLiteral("ToolsWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    if (externalTools)
        m_toolBar->addAction(externalTools);
    m_viewGroup = new QActionGroup(this);
    // The icons and names here, the texts in ApplyTexts and m_viewActions are all indexed by the
    // TViewStyle value, so their order must follow the enumeration.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView,
                                            QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView};
    const char *names[] = {"ViewLargeIcons", "ViewSmallIcons", "ViewList", "ViewDetails"};
    for (int i = 0; i < 4; ++i) {
        QAction *a = m_toolBar->addAction(style()->standardIcon(icons[i]), QString());
        a->setObjectName(QLatin1String(names[i]));
        a->setCheckable(true);
        m_viewGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { SetViewStyle(i); });
        m_viewActions[i] = a;
    }
    layout->addWidget(m_toolBar);
    m_stack = new QStackedWidget(this);
    m_list = new QListWidget(m_stack);
    m_list->setObjectName(QStringLiteral("ToolsListView"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setResizeMode(QListView::Adjust);
    m_details = new QTreeWidget(m_stack);
    m_details->setRootIsDecorated(false);
    m_details->setColumnCount(3);
    m_details->header()->setSectionsClickable(false);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_details);
    layout->addWidget(m_stack);
    // With this policy Qt builds the context menu from the widget's own actions, here just the
    // command that edits the list. Both views need it, as either can be the visible one.
    if (externalTools) {
        m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_list->addAction(externalTools);
        m_details->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_details->addAction(externalTools);
    }
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { StartRow(m_list->row(item)); });
    connect(m_details, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { StartRow(m_details->indexOfTopLevelItem(item)); });
    // Any change of the tool list rebuilds the rows. Qt drops the connection when either object is
    // destroyed.
    if (m_userTools)
        connect(m_userTools, &TUserTools::ToolsChanged, this, &TToolsWindow::Refill);
    // These two come last because they use the actions and both views; SetViewStyle also does the
    // first filling.
    ApplyTexts();
    SetViewStyle(vsLargeIcons);
}

TToolsWindow::~TToolsWindow()
{
    // Done here and not left to a base destructor, where virtual calls no longer reach this
    // class's overrides. The child widgets still exist at this point, so the column widths can be
    // read for saving.
    notifyWindowDestroying();
}

QString TToolsWindow::RegistryKey()
{
    return QStringLiteral("\\%1\\ToolsWnd").arg(QLatin1String(kRegistryRoot));
}

// Sets only captions and touches no rows, so it can be called again when the language changes.
void TToolsWindow::ApplyTexts()
{
    setWindowTitle(ZentGetResourceString(ToolsWnd_Caption));
    const TResStringRec *texts[] = {&ToolsWnd_LargeIcons, &ToolsWnd_SmallIcons, &ToolsWnd_List, &ToolsWnd_Details};
    for (int i = 0; i < 4; ++i) {
        m_viewActions[i]->setText(ZentGetResourceString(*texts[i]));
        m_viewActions[i]->setToolTip(ZentGetResourceString(*texts[i]));
    }
    m_details->setHeaderLabels({ZentGetResourceString(ToolsWnd_ColumnName), ZentGetResourceString(ToolsWnd_ColumnVersion),
                                ZentGetResourceString(ToolsWnd_ColumnDate)});
}

QAction *TToolsWindow::ViewAction(int style) const
{
    return style >= 0 && style < 4 ? m_viewActions[style] : nullptr;
}

// Switches the view and rebuilds the rows. A value outside the enumeration, such as 7 from the
// registry, falls back to large icons.
void TToolsWindow::SetViewStyle(int style)
{
    if (style < vsLargeIcons || style > vsDetails)
        style = vsLargeIcons;
    // Saves the tree's widths before m_style changes, so that a later return to the details can
    // restore what the user dragged.
    if (m_style == vsDetails)
        for (int c = 0; c < 3; ++c)
            m_ReportColumnWidths[c] = m_details->columnWidth(c);
    m_style = TViewStyle(style);
    m_bLargeIcons = m_style == vsLargeIcons;
    const int extent = QApplication::style()->pixelMetric(m_bLargeIcons ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
    m_list->setIconSize(QSize(extent, extent));
    m_details->setIconSize(QSize(extent, extent));
    // Only large icons stand above their names; small icons sit left of
    // them, in rows (the grid of those is fitted to the names in Refill).
    m_list->setViewMode(m_style == vsLargeIcons ? QListView::IconMode : QListView::ListMode);
    // The list style runs down and continues in a new column; the two icon styles run across and
    // continue in a new row.
    m_list->setFlow(m_style == vsList ? QListView::TopToBottom : QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setWordWrap(m_style == vsLargeIcons);
    // An empty QSize removes the fixed grid. For small icons Refill sets a fitted one once the
    // names are known.
    m_list->setGridSize(m_style == vsLargeIcons ? QSize(120, 84) : QSize());
    // Items must not be dragged about, since their order stands for the order of m_tools.
    m_list->setMovement(QListView::Static);
    m_stack->setCurrentWidget(m_style == vsDetails ? static_cast<QWidget *>(m_details) : m_list);
    if (m_style == vsDetails)
        for (int c = 0; c < 3; ++c)
            m_details->setColumnWidth(c, m_ReportColumnWidths[c]);
    // setChecked does not emit triggered, so this does not call SetViewStyle again.
    m_viewActions[m_style]->setChecked(true);
    // Needed even when the tools are unchanged, because only the visible view holds rows and the
    // icon size may differ.
    Refill();
}

void TToolsWindow::Refill()
{
    // Both views and m_tools are emptied together, so no row is left that points to an older list.
    // Without a tool list the window stays empty.
    m_list->clear();
    m_details->clear();
    m_tools.clear();
    if (!m_userTools)
        return;
    QFileIconProvider provider;
    const QLocale locale;
    // The blank icon has the full icon size, so that a name without a picture lines up with the
    // others.
    QPixmap empty(m_list->iconSize());
    empty.fill(Qt::transparent);
    const QIcon blank(empty);
    for (int i = 0; i < m_userTools->GetCount(); ++i) {
        const TUserTool &t = m_userTools->Tool(i);
        QString caption = t.DisplayName;
        // The ampersand marks a menu letter; in a list it would show as a plain character, so
        // "&Editor" appears as "Editor".
        caption.remove(u'&');
        const QFileInfo program(t.Command);
        // A row without a picture keeps its place in the grid.
        const QIcon icon = program.exists() ? provider.icon(program) : blank;
        m_tools << t.Command;
        if (m_style == vsDetails) {
            // ELF files carry no version, so that column stays empty.
            const QString date = program.exists()
                                     ? locale.toString(program.lastModified(), QLocale::ShortFormat)
                                     : QString();
            // Giving the view as parent appends the row, which keeps it at the same index as the
            // command just added to m_tools.
            auto *row = new QTreeWidgetItem(m_details, {caption, QString(), date});
            row->setIcon(0, icon);
        } else {
            auto *row = new QListWidgetItem(icon, caption, m_list);
            if (m_style == vsLargeIcons)
                row->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    // Must follow the loop, as it measures the names of the rows.
    if (m_style == vsSmallIcons)
        fitSmallIconGrid();
}

void TToolsWindow::fitSmallIconGrid()
{
    // One cell width for all, that of the longest name, so that no name
    // runs into the next one; one line high, as high as picture or text.
    const QFontMetrics fm = m_list->fontMetrics();
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = qMax(widest, fm.horizontalAdvance(m_list->item(i)->text()));
    const QSize icon = m_list->iconSize();
    // With 16-pixel icons, a longest name of 90 and a font height of 18, each cell is 16 + 90 + 16
    // = 122 wide and 18 + 6 = 24 high.
    m_list->setGridSize(QSize(icon.width() + widest + 16, qMax(icon.height(), fm.height()) + 6));
}

// Asks the visible view, since the other one has no rows. Without a current item the result is -1,
// which StartRow rejects.
int TToolsWindow::currentRow() const
{
    return m_style == vsDetails ? m_details->indexOfTopLevelItem(m_details->currentItem()) : m_list->currentRow();
}

bool TToolsWindow::StartRow(int row)
{
    if (!m_userTools || row < 0 || row >= m_tools.size())
        return false;
    // Two tools with one program both start the first of them.
    const int tool = m_userTools->Find(m_tools[row]);
    // The tool may have left the list since the rows were filled. A true result below means that
    // the tool was handed over to run, not that its program started.
    if (tool < 0)
        return false;
    m_userTools->RunAndReport(tool, QString());
    return true;
}

bool TToolsWindow::OnTranslateAccelerator(QKeyCombination key)
{
    // The whole combination is compared, so F5 with Ctrl or Shift does not refresh.
    if (key == QKeyCombination(Qt::Key_F5)) {
        Refill();
        return true;
    }
    // Without a current row, or when its tool is gone, the key counts as unhandled and
    // keyPressEvent passes it to the base class.
    if (key == QKeyCombination(Qt::Key_Return) || key == QKeyCombination(Qt::Key_Enter))
        return currentRow() >= 0 && StartRow(currentRow());
    return false;
}

void TToolsWindow::keyPressEvent(QKeyEvent *event)
{
    if (OnTranslateAccelerator(event->keyCombination()))
        event->accept();
    else
        TToolClient::keyPressEvent(event);
}

void TToolsWindow::ReadSettings()
{
    TRegistry reg(KEY_READ);
    int style = vsLargeIcons;
    if (reg.OpenKeyReadOnly(RegistryKey())) {
        const char *names[] = {"NameColumn", "VersionColumn", "DateColumn"};
        // A value that is missing or not an integer leaves the present width. Others are brought
        // into 10 to 2000, so a stored 3 becomes 10 and the column stays visible.
        for (int c = 0; c < 3; ++c)
            if (reg.GetDataType(QLatin1String(names[c])) == TRegDataType::rdInteger)
                m_ReportColumnWidths[c] = std::clamp(int(reg.ReadInteger(QLatin1String(names[c]))), 10, 2000);
        if (reg.GetDataType(QStringLiteral("ViewStyle")) == TRegDataType::rdInteger)
            style = reg.ReadInteger(QStringLiteral("ViewStyle"));
    }
    m_style = vsLargeIcons;   // the widths read stand, not those of the list
    SetViewStyle(style);
}

void TToolsWindow::WriteSettings() const
{
    TRegistry reg;
    if (!reg.OpenKey(RegistryKey(), true))
        return;
    const char *names[] = {"NameColumn", "VersionColumn", "DateColumn"};
    // In the details the tree has the latest widths; in the other styles the array holds those
    // saved on leaving the details.
    for (int c = 0; c < 3; ++c)
        reg.WriteInteger(QLatin1String(names[c]), m_style == vsDetails ? m_details->columnWidth(c) : m_ReportColumnWidths[c]);
    reg.WriteInteger(QStringLiteral("ViewStyle"), m_style);
}
