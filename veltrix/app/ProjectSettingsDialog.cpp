#include "veltrix/app/ProjectSettingsDialog.h"

#include "common/vtcore/GetProperties.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/WindowTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int g_rememberedPage = 0;

const QString kSizeKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Dialogs\\ProjectSettings");
constexpr int MinWidth = 650;
constexpr int MinHeight = 400;
constexpr int DesignedHeight = 374;

QString text(const TResStringRec &record) { return ZentGetResourceString(record); }

// The property set, or null when its object cannot be had.
ComPtr<IVTProperties> fetch(const std::function<ComPtr<IVTProperties>()> &source)
{
    if (!source)
        return nullptr;
    try {
        return source();
    } catch (...) {
        return nullptr;
    }
}

QString readString(IVTProperties *props, const char *name)
{
    ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name)));
    return p ? p->AsString() : QString();
}

bool readBool(IVTProperties *props, const char *name)
{
    ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name)));
    return p && p->AsBoolean();
}

void writeString(IVTProperties *props, const char *name, const QString &value)
{
    if (ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name))))
        p->setAsString(value);
}

void writeBool(IVTProperties *props, const char *name, bool value)
{
    if (ComPtr<IVTProperty> p = props->Item(Variant(QString::fromLatin1(name))))
        p->setAsBoolean(value);
}

} // namespace

TProjectSettingsSources TProjectSettingsSources::FromApplication()
{
    TProjectSettingsSources sources;
    sources.project = []() -> ComPtr<IVTProperties> {
        TApplication *app = TApplication::Instance();
        if (!app || !app->IsProjectOpen())
            return nullptr;
        ComPtr<IDispatch> project = ComPtr<IVTApplication>(app->AutomationObject())->ActiveProject();
        return GetProperties(project.get());
    };
    sources.connections = []() -> ComPtr<IVTProperties> {
        ComPtr<IUnknown> connections = TAppObjects::Get(TAppObjectKind::Connections);
        return GetProperties(connections.get());
    };
    return sources;
}

TProjectSettingsDialog::TProjectSettingsDialog(TProjectSettingsSources sources, QWidget *parent)
    : QDialog(parent), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("ProjectSettingsDialog"));
    setWindowTitle(text(DlgProjectSettings_Caption));
    setMinimumSize(MinWidth, MinHeight);
    resize(MinWidth, DesignedHeight);

    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(170);
    m_pages = new QStackedWidget;
    m_generalPage = buildGeneralPage();
    m_canPage = buildCANPage();
    m_pages->addWidget(m_generalPage);
    m_pages->addWidget(m_canPage);
    m_pages->addWidget(buildHintPage(text(DlgProjectSettings_SelectConnectionLabel)));
    m_pages->addWidget(buildHintPage(text(DlgProjectSettings_SelectTracerLabel)));
    addNode(text(DlgProjectSettings_PageGeneral), pspGeneral);
    addNode(text(DlgProjectSettings_PageCAN), pspCAN);
    addNode(text(DlgProjectSettings_PageConnections), pspConnections);
    addNode(text(DlgProjectSettings_PageTracers), pspTracers);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item)
            return;
        m_pages->setCurrentIndex(item->data(0, Qt::UserRole + 1).toInt());
        g_rememberedPage = item->data(0, Qt::UserRole).toInt();
    });

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(text(DlgProjectSettings_OKButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(DlgProjectSettings_CancelButton), QDialogButtonBox::RejectRole);
    buttons->addButton(text(DlgProjectSettings_HelpButton), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        WritePages();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
}

TProjectSettingsDialog::~TProjectSettingsDialog() { saveSize(); }

QTreeWidgetItem *TProjectSettingsDialog::addNode(const QString &caption, int page)
{
    auto *item = new QTreeWidgetItem(m_tree, {caption});
    item->setData(0, Qt::UserRole, page);
    item->setData(0, Qt::UserRole + 1, m_tree->topLevelItemCount() - 1);
    return item;
}

QWidget *TProjectSettingsDialog::buildGeneralPage()
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *form = new QVBoxLayout(page);
    m_editName = new QLineEdit;
    m_editDescription = new QLineEdit;
    m_editPostLoad = new QLineEdit;
    for (auto [label, edit] : {std::pair{&DlgProjectSettings_ProjectNameLabel, m_editName},
                               std::pair{&DlgProjectSettings_DescriptionLabel, m_editDescription},
                               std::pair{&DlgProjectSettings_PostLoadCommandLabel, m_editPostLoad}}) {
        form->addWidget(new QLabel(text(*label)));
        form->addWidget(edit);
    }
    auto *hint = new QLabel(text(DlgProjectSettings_HintLabel));
    hint->setWordWrap(true);
    form->addWidget(hint);
    form->addStretch();
    return page;
}

QWidget *TProjectSettingsDialog::buildCANPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *rtr = new QGroupBox(text(DlgProjectSettings_RTR));
    auto *rtrLayout = new QVBoxLayout(rtr);
    m_chkProcessRTR = new QCheckBox(text(DlgProjectSettings_ProcessRTR));
    m_chkIgnoreRTRLength = new QCheckBox(text(DlgProjectSettings_IgnoreRTRLength));
    rtrLayout->addWidget(m_chkProcessRTR);
    rtrLayout->addWidget(m_chkIgnoreRTRLength);
    auto *errors = new QGroupBox(text(DlgProjectSettings_ErrorWarnings));
    auto *errorsLayout = new QVBoxLayout(errors);
    m_chkAutoReset = new QCheckBox(text(DlgProjectSettings_AutoReset));
    errorsLayout->addWidget(m_chkAutoReset);
    layout->addWidget(rtr);
    layout->addWidget(errors);
    layout->addStretch();
    return page;
}

QWidget *TProjectSettingsDialog::buildHintPage(const QString &hint)
{
    auto *page = new QGroupBox(text(DlgProjectSettings_Settings));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(hint);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

void TProjectSettingsDialog::ReadPages()
{
    m_projectProps = fetch(m_sources.project);
    m_connectionProps = fetch(m_sources.connections);
    m_generalPage->setEnabled(m_projectProps.get() != nullptr);
    m_canPage->setEnabled(m_connectionProps.get() != nullptr);
    if (m_projectProps) {
        m_editName->setText(readString(m_projectProps.get(), "Name"));
        m_editDescription->setText(readString(m_projectProps.get(), "Description"));
        m_editPostLoad->setText(readString(m_projectProps.get(), "PostLoadCommand"));
    }
    if (m_connectionProps) {
        m_chkProcessRTR->setChecked(readBool(m_connectionProps.get(), "ProcessRTR"));
        m_chkIgnoreRTRLength->setChecked(readBool(m_connectionProps.get(), "IgnoreRTRLength"));
        m_chkAutoReset->setChecked(readBool(m_connectionProps.get(), "AutoReset"));
    }
}

void TProjectSettingsDialog::WritePages()
{
    if (m_projectProps) {
        writeString(m_projectProps.get(), "Name", m_editName->text());
        writeString(m_projectProps.get(), "Description", m_editDescription->text());
        writeString(m_projectProps.get(), "PostLoadCommand", m_editPostLoad->text());
    }
    if (m_connectionProps) {
        writeBool(m_connectionProps.get(), "ProcessRTR", m_chkProcessRTR->isChecked());
        writeBool(m_connectionProps.get(), "IgnoreRTRLength", m_chkIgnoreRTRLength->isChecked());
        writeBool(m_connectionProps.get(), "AutoReset", m_chkAutoReset->isChecked());
    }
}

bool TProjectSettingsDialog::PageEnabled(int page) const
{
    if (page == pspGeneral)
        return m_generalPage->isEnabled();
    if (page == pspCAN)
        return m_canPage->isEnabled();
    return true;
}

int TProjectSettingsDialog::CurrentPage() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TProjectSettingsDialog::SelectPage(int page)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == page) {
            m_tree->setCurrentItem(m_tree->topLevelItem(i));
            return;
        }
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void TProjectSettingsDialog::showEvent(QShowEvent *event)
{
    if (!m_sizeLoaded) {
        m_sizeLoaded = true;
        ReadPages();
        SelectPage(g_rememberedPage);
        loadSize();
    }
    QDialog::showEvent(event);
}

void TProjectSettingsDialog::loadSize()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(kSizeKey) || !reg.ValueExists(QStringLiteral("Width")) ||
        !reg.ValueExists(QStringLiteral("Height")))
        return;
    resize(reg.ReadInteger(QStringLiteral("Width")), reg.ReadInteger(QStringLiteral("Height")));
}

void TProjectSettingsDialog::saveSize() const
{
    if (!m_sizeLoaded)
        return;
    TRegistry reg;
    if (!reg.OpenKey(kSizeKey, true))
        return;
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
}

int TProjectSettingsDialog::RememberedPage() { return g_rememberedPage; }
void TProjectSettingsDialog::SetRememberedPage(int page) { g_rememberedPage = page; }

bool TProjectSettingsDialog::ShowProjectSettingsDialog(const TProjectSettingsSources &sources, int page, QWidget *parent)
{
    if (!sources.project && !sources.connections)
        return false;
    TProjectSettingsDialog dialog(sources, parent);
    if (page >= 0)
        g_rememberedPage = page;
    return dialog.exec() == QDialog::Accepted;
}
