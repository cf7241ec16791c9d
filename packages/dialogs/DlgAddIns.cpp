#include "packages/dialogs/DlgAddIns.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/FileListParts.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "typelibs/Veltrix6/Application.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

ComPtr<IAddIn> privateSide(IVTAddIn *addIn)
{
    return addIn ? ComPtr<IVTAddIn>(addIn).as<IAddIn>() : ComPtr<IAddIn>();
}

bool isLoaded(IVTAddIn *addIn)
{
    ComPtr<IAddIn> p = privateSide(addIn);
    return p && p->GetEnabled();
}

bool isAssembly(IVTAddIn *addIn)
{
    ComPtr<IAddIn> p = privateSide(addIn);
    return p && p->GetIsAssembly();
}

} // namespace

TAddInManagerDialog::TAddInManagerDialog(QWidget *parent) : TDialogFrame(parent, 11800, false)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("AddInManagerDialog"));
    setWindowTitle(ZentGetResourceString(DlgAddInManager_Caption));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    AddInsListView = new QTreeWidget(this);
    AddInsListView->setObjectName(QStringLiteral("AddInsListView"));
    AddInsListView->setRootIsDecorated(false);
    AddInsListView->setUniformRowHeights(true);
    AddInsListView->setAllColumnsShowFocus(true);
    AddInsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    AddInsListView->setHeaderLabels({ZentGetResourceString(DlgAddInManager_AvailableAddIns),
                                     ZentGetResourceString(DlgAddInManager_Version),
                                     ZentGetResourceString(DlgAddInManager_Status)});
    AddInsListView->header()->setSectionsClickable(false);
    AddInsListView->header()->setStretchLastSection(true);
    AddInsListView->setColumnWidth(0, 250);
    AddInsListView->setColumnWidth(1, 90);
    AddInsListView->setMinimumHeight(170);
    outer->addWidget(AddInsListView, 1);

    FileListParts::AddAddRemoveRow(outer, this, ZentGetResourceString(DlgAddInManager_AddButton),
                                   ZentGetResourceString(DlgAddInManager_RemoveButton), AddButton, RemoveButton);
    AddButton->setToolTip(ZentGetResourceString(DlgAddInManager_AddButtonHint));
    RemoveButton->setToolTip(ZentGetResourceString(DlgAddInManager_RemoveButtonHint));

    outer->addWidget(new TzentLabel(ZentGetResourceString(DlgAddInManager_Description), this));
    DescriptionMemo = FileListParts::CreateDescription(this, QStringLiteral("DescriptionMemo"), 60);
    outer->addWidget(DescriptionMemo);
    FileListParts::AddLocationGroup(outer, this, ZentGetResourceString(DlgAddInManager_Location), LocationGroupBox,
                                    LocationLabel);
    LocationLabel->setMinimumWidth(100);

    QHBoxLayout *buttons = CreateButtonRow();
    ApplyButton = new TzentButton(ZentGetResourceString(DlgAddInManager_ApplyButton), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    ApplyButton->setAutoDefault(false);
    ApplyButton->setMinimumWidth(75);
    ApplyButton->setEnabled(false);
    buttons->addWidget(ApplyButton);
    outer->addLayout(buttons);

    connect(AddInsListView, &QTreeWidget::itemSelectionChanged, this, [this] { Guard([this] { rowSelected(); }); });
    connect(AddInsListView, &QTreeWidget::itemChanged, this, [this] {
        if (!m_bFilling)
            Guard([this] { listChanged(); });
    });
    connect(AddButton, &QPushButton::clicked, this, [this] { Guard([this] { Add(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Guard([this] { Remove(); }); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { Guard([this] { Apply(); }); });
    setFixedSize(sizeHint().expandedTo(QSize(525, 379)));
}

TAddInManagerDialog::~TAddInManagerDialog() = default;

ComPtr<IVTAddIns> TAddInManagerDialog::addIns() const
{
    return m_pApp ? m_pApp->AddIns() : nullptr;
}

ComPtr<IAddIns> TAddInManagerDialog::privateAddIns() const
{
    ComPtr<IVTAddIns> list = addIns();
    return list ? list.as<IAddIns>() : nullptr;
}

IVTAddIn *TAddInManagerDialog::AddInOf(QTreeWidgetItem *row) const
{
    auto it = m_rows.find(row);
    return it != m_rows.end() ? it->second.get() : nullptr;
}

void TAddInManagerDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown)
        return;
    m_bShown = true;
    CenterOnMainForm();
    // Filled once the form is visible, through its own event queue.
    QTimer::singleShot(0, this, [this] { Guard([this] { FillList(); }); });
}

QTreeWidgetItem *TAddInManagerDialog::appendRow(IVTAddIn *addIn, bool select)
{
    auto *row = new QTreeWidgetItem(AddInsListView);
    m_rows[row] = ComPtr<IVTAddIn>(addIn);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setText(0, addIn->Name());
    row->setCheckState(0, isLoaded(addIn) ? Qt::Checked : Qt::Unchecked);
    row->setText(1, addIn->Version());
    if (select)
        AddInsListView->setCurrentItem(row);
    return row;
}

void TAddInManagerDialog::FillList()
{
    m_bFilling = true;
    AddInsListView->clear();
    m_rows.clear();
    ComPtr<IVTAddIns> list = addIns();
    for (int i = 1, n = list ? list->Count() : 0; i <= n; ++i) {
        ComPtr<IVTAddIn> addIn = list->Item(Variant(int32_t(i)));
        Q_ASSERT(addIn);
        if (addIn)
            appendRow(addIn.get(), false);
    }
    if (AddInsListView->topLevelItemCount() > 0)
        AddInsListView->setCurrentItem(AddInsListView->topLevelItem(0));
    updateStatuses();
    m_bFilling = false;
    ApplyButton->setEnabled(false);
}

void TAddInManagerDialog::updateStatuses()
{
    const bool filling = std::exchange(m_bFilling, true);
    for (int i = 0; i < AddInsListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = AddInsListView->topLevelItem(i);
        IVTAddIn *addIn = AddInOf(row);
        const bool loaded = isLoaded(addIn);
        row->setText(2, ZentGetResourceString(loaded ? DlgAddInManager_AddInLoaded : DlgAddInManager_AddInNotLoaded));
        row->setCheckState(0, loaded ? Qt::Checked : Qt::Unchecked);
        // An assembly cannot be switched on here; the row says why.
        if (isAssembly(addIn)) {
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
            row->setToolTip(0, ZentGetResourceString(DlgAddInManager_NotHostable));
            row->setToolTip(2, ZentGetResourceString(DlgAddInManager_NotHostable));
        }
    }
    m_bFilling = filling;
}

void TAddInManagerDialog::rowSelected()
{
    QTreeWidgetItem *row = AddInsListView->currentItem();
    const bool selected = row && row->isSelected();
    IVTAddIn *addIn = selected ? AddInOf(row) : nullptr;
    QString description = addIn ? addIn->Description() : QString();
    if (addIn && isAssembly(addIn))
        description += (description.isEmpty() ? QString() : QStringLiteral("\n\n"))
                       + ZentGetResourceString(DlgAddInManager_NotHostable);
    DescriptionMemo->setPlainText(description);
    m_location = addIn ? addIn->FullName() : QString();
    LocationLabel->setText(LocationLabel->fontMetrics().elidedText(m_location, Qt::ElideRight,
                                                                   qMax(50, LocationGroupBox->width() - 24)));
    LocationLabel->setToolTip(m_location);
    RemoveButton->setEnabled(selected);
}

void TAddInManagerDialog::listChanged()
{
    // Never disables Apply: checking and unchecking a row again still offers it.
    for (int i = 0; i < AddInsListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = AddInsListView->topLevelItem(i);
        IVTAddIn *addIn = AddInOf(row);
        if (addIn && (row->checkState(0) == Qt::Checked) != addIn->IsConnected()) {
            ApplyButton->setEnabled(true);
            return;
        }
    }
}

void TAddInManagerDialog::setButtonsEnabled(bool on)
{
    for (TzentButton *b : {AddButton, RemoveButton, OKButton, ApplyButton, CancelButton})
        b->setEnabled(on);
    if (!on)
        repaint();
}

void TAddInManagerDialog::Add()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Title = ZentGetResourceString(DlgAddInManager_BrowseAddInsTitle);
    dialog.Filter = ZentGetResourceString(DlgAddInManager_BrowseAddInsFilter);
    dialog.Options = osMustExist | osHideReadOnly;
    if (!dialog.DoFileOpen()) {
        setButtonsEnabled(true);
        return;
    }
    setButtonsEnabled(false);
    struct TEnableAgain {
        TAddInManagerDialog *form;
        ~TEnableAgain() { form->setButtonsEnabled(true); }
    } again{this};
    const QString path = dialog.FileName;
    ComPtr<IVTAddIns> list = addIns();
    if (ComPtr<IVTAddIn> known = list ? list->Item(Variant(path)) : nullptr) {
        for (int i = 0; i < AddInsListView->topLevelItemCount(); ++i)
            if (AddInOf(AddInsListView->topLevelItem(i)) == known.get())
                AddInsListView->setCurrentItem(AddInsListView->topLevelItem(i));
        AddInsListView->setFocus();
        AfxMessageBox(ZentGetResourceString(DlgAddInManager_ErrorAddInAlreadyRegistered) + QStringLiteral("\r\n\r\n")
                          + path,
                      mtWarning, MsgButtons({mbOK}));
        return;
    }
    ComPtr<IAddIns> host = privateAddIns();
    ComPtr<IVTAddIn> added = host ? host->RegisterAddIn(path, true) : nullptr;
    if (!added)
        return;   // the host has said why
    QTreeWidgetItem *row = appendRow(added.get(), true);
    updateStatuses();
    m_bFilling = true;
    row->setCheckState(0, Qt::Checked);
    m_bFilling = false;
    AddInsListView->setFocus();
}

void TAddInManagerDialog::Remove()
{
    QTreeWidgetItem *row = AddInsListView->currentItem();
    IVTAddIn *addIn = row && row->isSelected() ? AddInOf(row) : nullptr;
    if (!addIn)
        return;
    setButtonsEnabled(false);
    struct TEnableAgain {
        TAddInManagerDialog *form;
        ~TEnableAgain() { form->setButtonsEnabled(true); }
    } again{this};
    ComPtr<IAddIns> host = privateAddIns();
    if (host && host->UnregisterAddIn(addIn->FullName())) {
        m_rows.erase(row);
        delete row;
        rowSelected();
    }
    // Refused: the row stays; Apply is enabled again with the other buttons.
}

void TAddInManagerDialog::Apply()
{
    ComPtr<IAddIns> host = privateAddIns();
    if (!host)
        return;
    host->BeginUpdate();
    struct TEnd {
        IAddIns *host;
        ~TEnd() { host->EndUpdate(); }
    } end{host.get()};
    for (int i = 0; i < AddInsListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = AddInsListView->topLevelItem(i);
        if (IVTAddIn *addIn = AddInOf(row))
            host->SetAddInEnabled(addIn->FullName(), row->checkState(0) == Qt::Checked);
    }
    updateStatuses();
    ApplyButton->setEnabled(false);
}

void TAddInManagerDialog::done(int result)
{
    if (result == Accepted && !HasPendingError())
        if (!Guard([this] { Apply(); }))
            return;
    TDialogFrame::done(result);
}

bool AddInManagerDialog(IVTApplication *app)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app)
        return false;
    TAddInManagerDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    return ExecPackageDialog(form) == QDialog::Accepted;
}
