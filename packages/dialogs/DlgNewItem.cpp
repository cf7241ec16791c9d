#include "packages/dialogs/DlgNewItem.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleStd.h"
#include "packages/dialogs/DocTemplateList.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"
#include "common/vtcore/SelectDirectory.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QShowEvent>

namespace {
const char *const SettingsName = "NewItem";

QString withoutTrailingDelimiter(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}
} // namespace

TNewItemCheck CheckNewItem(bool typeSelected, const QString &name, const QString &location,
                           const QString &defaultExt, QString *fileName)
{
    if (!typeSelected)
        return niSelectTemplate;
    if (name.trimmed().isEmpty())
        return niEnterName;
    // A name with a folder would place the file outside the chosen location.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return niNameHasPath;
    if (location.trimmed().isEmpty())
        return niSelectLocation;
    const QString folder = withoutTrailingDelimiter(location.trimmed());
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return niCannotCreateFolder;
    const QString path = folder + QLatin1Char('/') + name + defaultExt;
    if (fileName)
        *fileName = path;
    return QFileInfo::exists(path) ? niFileExists : niOk;
}

TNewItemDialog::TNewItemDialog(QWidget *parent) : TTemplateListDialog(parent, HelpContextId, true)
{
    setObjectName(QStringLiteral("NewItemDialog"));
    QGridLayout *rows = ExtraRows();
    NameLabel = new TzentLabel(this);
    NameEdit = new TzentEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameLabel->setBuddy(NameEdit);
    LocationLabel = new TzentLabel(this);
    LocationEdit = new TzentEdit(this);
    LocationEdit->setObjectName(QStringLiteral("LocationEdit"));
    LocationLabel->setBuddy(LocationEdit);
    BrowseButton = new TzentButton(this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    BrowseButton->SetPicture(DataModuleStd().CommonButtonImage(1));
    BrowseButton->setAutoDefault(false);
    BrowseButton->setFixedSize(30, 25);
    rows->addWidget(NameLabel, 0, 0);
    rows->addWidget(NameEdit, 0, 1, 1, 2);
    rows->addWidget(LocationLabel, 1, 0);
    rows->addWidget(LocationEdit, 1, 1);
    rows->addWidget(BrowseButton, 1, 2);
    rows->setColumnStretch(1, 1);

    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(DialogSettingsKey(SettingsName)))
        m_fSmallIcons = reg.ReadBoolDef(QStringLiteral("SmallIcons"), false);
    setWindowTitle(ZentGetResourceString(DlgNewItem_Caption));
    TemplatesLabel->setText(ZentGetResourceString(DlgNewItem_Templates));
    NameLabel->setText(ZentGetResourceString(DlgNewItem_Name));
    NameEdit->SetTextHint(ZentGetResourceString(DlgNewItem_EnterName));
    LocationLabel->setText(ZentGetResourceString(DlgNewItem_Location));
    BrowseButton->setToolTip(ZentGetResourceString(DlgNewItem_Browse));
    resize(500, 372);
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        QString folder = LocationEdit->text();
        if (SelectDirectory(QString(), folder, this))
            LocationEdit->setText(QDir::toNativeSeparators(folder));
    });
}

TNewItemDialog::~TNewItemDialog()
{
    try {
        TRegistry reg;
        if (reg.OpenKey(DialogSettingsKey(SettingsName), true))
            reg.WriteBool(QStringLiteral("SmallIcons"), m_fSmallIcons);
    } catch (const ERegistryException &) {
    }
}

void TNewItemDialog::showEvent(QShowEvent *event)
{
    TTemplateListDialog::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] {
        FillList();
        if (auto project = m_app->ActiveProject().as<IVTProject>()) {
            const QString full = project->FullName();
            LocationEdit->setText(full.isEmpty() ? QString() : withoutTrailingDelimiter(QFileInfo(full).absolutePath()));
        }
    });
}

bool TNewItemDialog::Validate(QString &fileName)
{
    ComPtr<IDocTemplate> type = SelectedType();
    const TNewItemCheck check = CheckNewItem(bool(type), NameEdit->text().trimmed(), LocationEdit->text(),
                                             type ? type->DefaultExt() : QString(), &fileName);
    auto warn = [](const TResStringRec &text) {
        QApplication::beep();
        AfxMessageBox(ZentGetResourceString(text), mtWarning, MsgButtons({mbOK}));
    };
    switch (check) {
    case niOk:
        return true;
    case niSelectTemplate:
        warn(DlgNewItem_SelectTemplate);
        return false;
    case niEnterName:
        warn(DlgNewItem_EnterValidName);
        NameEdit->setFocus();
        return false;
    case niNameHasPath:
        QApplication::beep();
        AfxMessageBox(ZentFormat(DlgNewItem_NameHasPathFmt, {NameEdit->text().trimmed()}), mtWarning, MsgButtons({mbOK}));
        NameEdit->setFocus();
        return false;
    case niSelectLocation:
        warn(DlgNewItem_SelectLocation);
        LocationEdit->setFocus();
        return false;
    case niCannotCreateFolder:
        QApplication::beep();
        AfxMessageBox(ZentGetResourceString(DlgNewItem_ErrorCreatingDirectory) + QStringLiteral("\r\n\r\n") +
                          withoutTrailingDelimiter(LocationEdit->text().trimmed()),
                      mtError, MsgButtons({mbOK}));
        return false;
    case niFileExists:
        // The new empty document would replace the file: only when the user says so.
        return AfxMessageBox(ZentFormat(DlgNewItem_FileExistsFmt, {QDir::toNativeSeparators(fileName)}), mtConfirmation,
                             MsgButtons({mbYes, mbNo})) == mrYes;
    }
    return false;
}

void TNewItemDialog::CreateItem(const QString &fileName)
{
    ComPtr<IDocTemplate> type = SelectedType();
    ComPtr<IVTDocument> doc = m_app->Documents()->Add(type->Kind().toString(), Variant(type->Reserved()));
    if (!doc)
        return;
    doc->setIsSaved(false);
    if (doc->Save(Variant(QDir::toNativeSeparators(fileName)), Variant(false)) == vtSaveSucceeded) {
        if (auto project = m_app->ActiveProject().as<IVTProject>())
            if (ComPtr<IVTProjectItem> item = project->AddItem(doc->FullName(), QString::fromLatin1(FileProjectItemKind)))
                m_result = ComPtr<IDispatch>(item.get());
        if (ComPtr<IVTWindow> window = doc->ActiveWindow())
            if (auto w = window.as<IWindow>())
                w->UpdateCaption();
    } else {
        doc->Close(Variant(int32_t(vtSaveChangesNo)));
    }
}

void TNewItemDialog::accept()
{
    QString fileName;
    if (!Validate(fileName))
        return;
    if (Guard([&] { CreateItem(fileName); }))
        TTemplateListDialog::accept();
}

ComPtr<IDispatch> AddNewItemDialog(IVTApplication *app)
{
    if (!app || !app->ActiveProject())
        return {};
    TNewItemDialog form(QApplication::activeWindow());
    form.SetApplicationObject(app);
    return ExecPackageDialog(form) == QDialog::Accepted ? form.Result() : ComPtr<IDispatch>();
}
