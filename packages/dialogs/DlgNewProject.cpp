#include "packages/dialogs/DlgNewProject.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentSizeGrip.h"
#include "packages/dialogs/DataModuleStd.h"
#include "packages/dialogs/DialogImages.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QListWidget>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const NewProjectSmallIconsValue = "ProjectNewSmallIcons";
}

QStringList FindProjectTemplates(const QString &dataDirectory)
{
    QStringList files;
    if (dataDirectory.isEmpty())
        return files;
    const QDir templates(QDir(dataDirectory).filePath(QStringLiteral("Templates")));
    for (const QString &folder : templates.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (folder.startsWith(QLatin1Char('.')))
            continue;
        const QDir sub(templates.filePath(folder));
        const QStringList projects = sub.entryList({QStringLiteral("*.vtproj")}, QDir::Files, QDir::Name);
        if (!projects.isEmpty())
            files << sub.filePath(projects.first());
    }
    return files;
}

TNewProjectDialog::TNewProjectDialog(QWidget *parent) : TDialogFrame(parent, HelpContextId, true)
{
    setObjectName(QStringLiteral("NewProjectDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    auto *label = new TzentLabel(ZentGetResourceString(DlgNewProject_Templates), this);
    top->addWidget(label, 1);
    auto *group = new QButtonGroup(this);
    for (QToolButton **b : {&LargeIconsButton, &SmallIconsButton}) {
        *b = new QToolButton(this);
        (*b)->setCheckable(true);
        (*b)->setAutoRaise(true);
        group->addButton(*b);
        top->addWidget(*b);
    }
    LargeIconsButton->setIcon(QIcon(DataModuleStd().ListModeImage(0)));
    SmallIconsButton->setIcon(QIcon(DataModuleStd().ListModeImage(1)));
    LargeIconsButton->setToolTip(ZentGetResourceString(Veltrix_LargeIcons));
    SmallIconsButton->setToolTip(ZentGetResourceString(Veltrix_SmallIcons));
    outer->addLayout(top);
    FilesListView = new QListWidget(this);
    FilesListView->setObjectName(QStringLiteral("FilesListView"));
    FilesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FilesListView->setResizeMode(QListView::Adjust);
    FilesListView->setMovement(QListView::Static);
    label->setBuddy(FilesListView);
    outer->addWidget(FilesListView, 1);
    auto *description = new TzentPanel(this);
    description->setMinimumHeight(28);
    outer->addWidget(description);
    auto *rows = new QGridLayout;
    auto *nameLabel = new TzentLabel(ZentGetResourceString(DlgNewProject_Name), this);
    NameEdit = new TzentEdit(this);
    nameLabel->setBuddy(NameEdit);
    auto *locationLabel = new TzentLabel(ZentGetResourceString(DlgNewProject_Location), this);
    LocationEdit = new TzentEdit(this);
    locationLabel->setBuddy(LocationEdit);
    auto *browse = new TzentButton(ZentGetResourceString(DlgNewProject_BrowseButton), this);
    browse->setAutoDefault(false);
    rows->addWidget(nameLabel, 0, 0);
    rows->addWidget(NameEdit, 0, 1, 1, 2);
    rows->addWidget(locationLabel, 1, 0);
    rows->addWidget(LocationEdit, 1, 1);
    rows->addWidget(browse, 1, 2);
    rows->setColumnStretch(1, 1);
    outer->addLayout(rows);
    auto *buttons = CreateButtonRow();
    buttons->addSpacing(12);
    outer->addLayout(buttons);
    new TzentSizeGrip(this);
    setWindowTitle(ZentGetResourceString(DlgNewProject_Caption));
    resize(443, 401);

    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(VeltrixGeneralKey)))
        m_fSmallIcons = reg.ReadBoolDef(QString::fromLatin1(NewProjectSmallIconsValue), false);

    connect(LargeIconsButton, &QToolButton::clicked, this, [this] { SetSmallIcons(false); });
    connect(SmallIconsButton, &QToolButton::clicked, this, [this] { SetSmallIcons(true); });
    connect(FilesListView, &QListWidget::itemSelectionChanged, this,
            [this] { OKButton->setEnabled(!FilesListView->selectedItems().isEmpty()); });
    connect(FilesListView, &QListWidget::itemDoubleClicked, this, [this] {
        if (!FilesListView->selectedItems().isEmpty())
            accept();
    });
}

TNewProjectDialog::~TNewProjectDialog()
{
    try {
        TRegistry reg;
        if (reg.KeyExists(QString::fromLatin1(VeltrixGeneralKey)) && reg.OpenKey(QString::fromLatin1(VeltrixGeneralKey), false))
            reg.WriteBool(QString::fromLatin1(NewProjectSmallIconsValue), m_fSmallIcons);
    } catch (const ERegistryException &) {
    }
}

void TNewProjectDialog::SetSmallIcons(bool small)
{
    m_fSmallIcons = small;
    (small ? SmallIconsButton : LargeIconsButton)->setChecked(true);
    FilesListView->setViewMode(small ? QListView::ListMode : QListView::IconMode);
    FilesListView->setIconSize(small ? QSize(16, 16) : QSize(32, 32));
    FilesListView->setGridSize(small ? QSize() : QSize(110, 72));
    FilesListView->setWordWrap(!small);
}

void TNewProjectDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    SetSmallIcons(m_fSmallIcons);
    Guard([this] { FillList(); });
}

void TNewProjectDialog::FillList()
{
    const QStringList files = FindProjectTemplates(m_pApp->ApplicationDataDirectory());
    auto host = ComPtr<IVTApplication>(m_pApp).as<IApplication>();
    QIcon icon;
    icon.addPixmap(DialogImages::Picture(DialogImages::piProject, 32));
    icon.addPixmap(DialogImages::Picture(DialogImages::piProject, 16));
    for (const QString &file : files) {
        ComPtr<IVTProject> project = host ? host->CreateProject().as<IVTProject>() : ComPtr<IVTProject>();
        if (!project)
            continue;
        project->Open(file);
        new QListWidgetItem(icon, project->Name(), FilesListView);
    }
    if (FilesListView->count()) {
        FilesListView->setCurrentRow(0);
        FilesListView->item(0)->setSelected(true);
    }
}

bool NewProjectDialog(IVTApplication *app)
{
    if (!app)
        return false;
    TNewProjectDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    return ExecPackageDialog(form) == QDialog::Accepted;
}
