/*
 * Shows the host's document types as rows and maps the selected row back to its type.
 * SetApplicationObject reads the types into m_types; FillList then checks them and adds rows that
 * carry an index into that list, which SelectedType follows back. Because the rows hold indices,
 * FillList has to run again whenever m_types is replaced. Selection changes and the end of
 * FillList both go through the virtual OnSelectionChanged, so a subclass can react in one place.
 */
#include "packages/dialogs/TemplateListDialog.h"

#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentSizeGrip.h"
#include "packages/dialogs/DataModuleStd.h"
#include "packages/dialogs/DocTemplateList.h"
#include "packages/dialogs/StdDialogsTexts.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFontMetrics>
#include <QGridLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The debugger output (standard error): a type that is skipped for a module or icon problem.
void DebugOutput(const QString &text) { qDebug().noquote() << text; }

// The large icons' grid: 110 x 72, wider where a word of a type's name (a name
// wraps at blanks and after hyphens) would not fit and would be cut short, as
// German compounds such as "Instrumententafel-Datei" are.
QSize LargeIconGrid(const QListWidget &list)
{
    // The lookbehind splits after a hyphen without consuming it, so "Instrumententafel-Datei" is
    // measured as "Instrumententafel-" and "Datei", the pieces as they appear when wrapped.
    static const QRegularExpression breaks(QStringLiteral("(?<=-)|\\s+"));
    const QFontMetrics metrics(list.font());
    // An empty list leaves this at 0, which gives the standard 110 x 72 grid.
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        for (const QString &word : list.item(i)->text().split(breaks, Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    // The item's frame and focus margins take a few pixels on either side.
    return {std::max(110, widest + 12), 72};
}
} // namespace

TTemplateListDialog::TTemplateListDialog(QWidget *parent, int helpContext, bool newItem)
    : TDialogFrame(parent, helpContext, true), m_bNewItem(newItem)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    TemplatesLabel = new TzentLabel(this);
    top->addWidget(TemplatesLabel, 1);
    // A QButtonGroup is exclusive by default: checking one icon button unchecks the other, so
    // SetSmallIcons needs to check just one.
    auto group = new QButtonGroup(this);
    // The loop runs over the addresses of the two members, so the assignment through b fills the
    // fields themselves.
    for (QToolButton **b : {&LargeIconsButton, &SmallIconsButton}) {
        *b = new QToolButton(this);
        (*b)->setCheckable(true);
        (*b)->setAutoRaise(true);
        group->addButton(*b);
        top->addWidget(*b);
    }
    LargeIconsButton->setObjectName(QStringLiteral("LargeIconsButton"));
    SmallIconsButton->setObjectName(QStringLiteral("SmallIconsButton"));
    LargeIconsButton->setIcon(QIcon(DataModuleStd().ListModeImage(0)));
    SmallIconsButton->setIcon(QIcon(DataModuleStd().ListModeImage(1)));
    LargeIconsButton->setToolTip(ZentGetResourceString(Veltrix_LargeIcons));
    SmallIconsButton->setToolTip(ZentGetResourceString(Veltrix_SmallIcons));
    outer->addLayout(top);
    FilesListView = new QListWidget(this);
    FilesListView->setObjectName(newItem ? QStringLiteral("ItemsListView") : QStringLiteral("FilesListView"));
    FilesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FilesListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FilesListView->setResizeMode(QListView::Adjust);
    FilesListView->setMovement(QListView::Static);
    TemplatesLabel->setBuddy(FilesListView);
    outer->addWidget(FilesListView, 1);
    DescriptionPanel = new TzentPanel(this);
    DescriptionPanel->setObjectName(QStringLiteral("DescriptionPanel"));
    DescriptionPanel->SetAlignment(taLeftJustify);
    DescriptionPanel->setMinimumHeight(28);
    outer->addWidget(DescriptionPanel);
    // Stays empty here. A subclass fills it through ExtraRows(), and its rows land between the
    // description and the buttons.
    m_extraRows = new QGridLayout;
    outer->addLayout(m_extraRows);
    auto *buttons = CreateButtonRow();
    buttons->addSpacing(12);
    outer->addLayout(buttons);
    new TzentSizeGrip(this);

    connect(LargeIconsButton, &QToolButton::clicked, this, [this] { SetSmallIcons(false); });
    connect(SmallIconsButton, &QToolButton::clicked, this, [this] { SetSmallIcons(true); });
    // The lambda calls the virtual method at signal time, so an override in a subclass is reached.
    connect(FilesListView, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    // A double click closes the dialog only if the selected row still leads to a type.
    connect(FilesListView, &QListWidget::itemDoubleClicked, this, [this] {
        if (SelectedType())
            accept();
    });
}

// Clearing first means that a host whose Documents lacks IDocuments leaves no old types behind.
// The rows are not touched here; app must not be null.
void TTemplateListDialog::SetApplicationObject(IVTApplication *app)
{
    m_app = app;
    m_types.clear();
    if (auto documents = app->Documents().as<IDocuments>())
        m_types = ReadDocTemplates(documents.get());
}

// Both branches set flow, wrapping and grid explicitly, because QListView keeps values set by the
// program when its view mode changes. setChecked() does not emit clicked(), so the button handlers
// are not entered again.
void TTemplateListDialog::SetSmallIcons(bool small)
{
    m_fSmallIcons = small;
    (small ? SmallIconsButton : LargeIconsButton)->setChecked(true);
    if (small) {
        // The new-file dialog shows the list style, the new-item dialog one row per type.
        FilesListView->setViewMode(QListView::ListMode);
        FilesListView->setIconSize(QSize(16, 16));
        FilesListView->setFlow(QListView::TopToBottom);
        FilesListView->setWrapping(!m_bNewItem);
        // An empty size switches the fixed grid off, so rows take the size of their items.
        FilesListView->setGridSize(QSize());
    } else {
        FilesListView->setViewMode(QListView::IconMode);
        FilesListView->setIconSize(QSize(32, 32));
        FilesListView->setFlow(QListView::LeftToRight);
        FilesListView->setWrapping(true);
        FilesListView->setWordWrap(true);
        // Measured from the rows present now; FillList has to set it again once it has added new
        // ones.
        FilesListView->setGridSize(LargeIconGrid(*FilesListView));
    }
}

void TTemplateListDialog::FillList()
{
    // Also checks the matching button on the first fill, as the constructor checks neither.
    SetSmallIcons(m_fSmallIcons);
    FilesListView->clear();
    for (int i = 0; i < m_types.size(); ++i) {
        IDocTemplate *type = m_types[i].get();
        QIcon icon;
        const TTemplateCheck check = CheckDocTemplate(type, !m_bNewItem, &icon);
        if (check != tlListed) {
            if (!m_bNewItem) {
                if (check == tlNoModuleName)
                    DebugOutput(QStringLiteral("Module Name of ") + type->FileNewName() + QStringLiteral(" missing!"));
                else if (check == tlModuleNotLoaded)
                    DebugOutput(QStringLiteral("Module Handle of ") + type->ModuleName() + QStringLiteral(" is 0!"));
                else if (check == tlIconNotFound)
                    DebugOutput(QStringLiteral("Icon of ") + type->ModuleName() + QStringLiteral(" not found!"));
            }
            // A type that fails the check gets no row in either dialog; the new-item dialog skips
            // it without a message.
            continue;
        }
        const QString caption = m_bNewItem ? QStringLiteral("%1 (%2)").arg(type->FileNewName(), type->DefaultExt())
                                           : type->FileNewName();
        // Passing the list to the constructor appends the item and hands over ownership, so
        // clear() above deletes the old items.
        auto *item = new QListWidgetItem(icon, caption, FilesListView);
        // Skipped types shift the rows: if type 0 is skipped, type 1 sits in row 0 but still
        // stores 1.
        item->setData(Qt::UserRole, i);
    }
    if (!m_fSmallIcons)
        FilesListView->setGridSize(LargeIconGrid(*FilesListView));
    // A wider grid keeps the three columns of the standard one: the dialog grows by what
    // they gained (once, from the size it was first shown at).
    if (m_standardWidth == 0)
        m_standardWidth = width();
    // With a widest word of 118 pixels the grid is 130 wide, so 3 * 20 = 60 pixels are gained.
    // Comparing with m_standardWidth instead of the current width stops a refill from adding the
    // 60 again, and a dialog already wide enough is left alone.
    const int gained = 3 * (LargeIconGrid(*FilesListView).width() - 110);
    if (gained > 0 && width() < m_standardWidth + gained)
        resize(m_standardWidth + gained, height());
    if (FilesListView->count()) {
        FilesListView->setCurrentRow(0);
        FilesListView->item(0)->setSelected(true);
    }
    // Called directly so that an empty list also clears the description of an earlier selection.
    OnSelectionChanged();
}

ComPtr<IDocTemplate> TTemplateListDialog::SelectedType() const
{
    const QList<QListWidgetItem *> selected = FilesListView->selectedItems();
    if (selected.isEmpty())
        return {};
    const int i = selected.first()->data(Qt::UserRole).toInt();
    // The range check turns an index that no longer fits m_types into null.
    return i >= 0 && i < m_types.size() ? m_types[i] : ComPtr<IDocTemplate>();
}

void TTemplateListDialog::OnSelectionChanged()
{
    ComPtr<IDocTemplate> type = SelectedType();
    DescriptionPanel->SetCaption(type ? type->CreationDescription() : QString());
}
