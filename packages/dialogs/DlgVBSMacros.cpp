#include "packages/dialogs/DlgVBSMacros.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/FileListParts.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/DocTemplates.h"
#include "typelibs/Veltrix6/Documents.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The text editor's document kind and the VBS macro type's reserved text.
const char *const kTextEditorKind = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
const char *const kVBSMacroReserved = "VBS Macro";

ComPtr<IVBSMacroFile> privateSide(IVTVBSMacroFile *file)
{
    return file ? ComPtr<IVTVBSMacroFile>(file).as<IVBSMacroFile>() : ComPtr<IVBSMacroFile>();
}

// The file's folder with its trailing delimiter.
QString folderOf(const QString &fullName)
{
    const qsizetype slash = std::max(fullName.lastIndexOf(u'/'), fullName.lastIndexOf(u'\\'));
    return slash >= 0 ? fullName.left(slash + 1) : QString();
}

} // namespace

TVBSMacrosDialog::TVBSMacrosDialog(QWidget *parent) : TDialogFrame(parent, 11900, true)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("VBSMacrosDialog"));
    setWindowTitle(ZentGetResourceString(DlgVBSMacros_Caption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    auto *filesLabel = new TzentLabel(ZentGetResourceString(DlgVBSMacros_MacroFiles), this);
    MacrosListBox = new QListWidget(this);
    MacrosListBox->setObjectName(QStringLiteral("MacrosListBox"));
    MacrosListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    MacrosListBox->setIconSize(QSize(16, 16));
    filesLabel->setBuddy(MacrosListBox);
    outer->addWidget(filesLabel);
    outer->addWidget(MacrosListBox, 1);

    FileListParts::AddAddRemoveRow(outer, this, ZentGetResourceString(DlgVBSMacros_AddButton),
                                   ZentGetResourceString(DlgVBSMacros_RemoveButton), AddButton, RemoveButton);

    outer->addWidget(new TzentLabel(ZentGetResourceString(DlgVBSMacros_Description), this));
    MacroDescriptionMemo = FileListParts::CreateDescription(this, QStringLiteral("MacroDescriptionMemo"), 56);
    outer->addWidget(MacroDescriptionMemo);
    FileListParts::AddLocationGroup(outer, this, ZentGetResourceString(DlgVBSMacros_Location), LocationGroupBox,
                                    LocationLabel);

    auto *buttons = new QHBoxLayout;
    HelpButton = new TzentButton(ZentGetResourceString(Veltrix_HelpButton), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    SetCaptionPicture(HelpButton, DataModuleExt().CommonButtonImage(0));
    HelpButton->setAutoDefault(false);
    HelpButton->setMinimumWidth(75);
    CloseButton = new TzentButton(ZentGetResourceString(DlgVBSMacros_CloseButton), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    CloseButton->setMinimumWidth(75);
    buttons->addWidget(HelpButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    outer->addLayout(buttons);

    connect(MacrosListBox, &QListWidget::itemSelectionChanged, this, [this] { Guard([this] { rowSelected(); }); });
    connect(AddButton, &QPushButton::clicked, this, [this] { Guard([this] { Add(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Guard([this] { Remove(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpButton, &QPushButton::clicked, this, [this] { emit DialogHelp().HelpRequested(HelpContext()); });
    setMinimumSize(sizeHint().expandedTo(QSize(450, 350)));
    resize(minimumSize());
}

TVBSMacrosDialog::~TVBSMacrosDialog() = default;

IVTVBSMacroFile *TVBSMacrosDialog::FileOf(QListWidgetItem *row) const
{
    auto it = m_rows.find(row);
    return it != m_rows.end() ? it->second.get() : nullptr;
}

void TVBSMacrosDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown)
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] {
        // The longer German captions get the room they need.
        ComPtr<IApplication> host = m_pApp ? ComPtr<IVTApplication>(m_pApp).as<IApplication>() : nullptr;
        if (host && host->GetLanguage() == 7)
            for (TzentButton *b : {AddButton, RemoveButton})
                b->setMinimumWidth(b->minimumWidth() + 20);
        readDefaultFolder();
        m_pMacroFiles = m_pApp ? m_pApp->VBSMacroFiles() : nullptr;
        FillList();
    });
}

void TVBSMacrosDialog::readDefaultFolder()
{
    m_strDefaultVBSMacrosDir.clear();
    ComPtr<IVTDocuments> docs = m_pApp ? m_pApp->Documents() : nullptr;
    ComPtr<IDocuments> types = docs ? docs.as<IDocuments>() : nullptr;
    IDocTemplate *type = types ? types->FindDocTemplate(QString::fromLatin1(kTextEditorKind),
                                                        QString::fromLatin1(kVBSMacroReserved))
                               : nullptr;
    if (!type)
        return;
    const QString folder = docs->TranslateFileName(type->DefaultPath());
    if (!folder.isEmpty())
        m_strDefaultVBSMacrosDir = folder.endsWith(u'/') ? folder : folder + u'/';
}

QListWidgetItem *TVBSMacrosDialog::appendRow(IVTVBSMacroFile *file)
{
    auto *row = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), file->DisplayName(), MacrosListBox);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(file->IsEnabled() ? Qt::Checked : Qt::Unchecked);
    m_rows[row] = ComPtr<IVTVBSMacroFile>(file);
    return row;
}

void TVBSMacrosDialog::FillList()
{
    MacrosListBox->setSortingEnabled(false);
    MacrosListBox->clear();
    m_rows.clear();
    for (int i = 1, n = m_pMacroFiles ? m_pMacroFiles->Count() : 0; i <= n; ++i) {
        ComPtr<IVTVBSMacroFile> file = m_pMacroFiles->Item(Variant(int32_t(i)));
        Q_ASSERT(file);
        ComPtr<IVBSMacroFile> priv = privateSide(file.get());
        if (!file || (priv && priv->IsProjectMacroFile()))
            continue;
        appendRow(file.get());
    }
    MacrosListBox->setSortingEnabled(true);
    MacrosListBox->sortItems();
}

void TVBSMacrosDialog::rowSelected()
{
    QListWidgetItem *row = MacrosListBox->currentItem();
    IVTVBSMacroFile *file = row && row->isSelected() ? FileOf(row) : nullptr;
    MacroDescriptionMemo->setPlainText(file ? file->Description() : QString());
    const QString path = file ? file->FullName() : QString();
    LocationLabel->setText(
        LocationLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, qMax(50, LocationGroupBox->width() - 24)));
    LocationLabel->setToolTip(path);
    // The default folder's files are listed again at the next start anyway.
    RemoveButton->setEnabled(file
                             && (m_strDefaultVBSMacrosDir.isEmpty()
                                 || folderOf(path).compare(m_strDefaultVBSMacrosDir, Qt::CaseInsensitive) != 0));
}

void TVBSMacrosDialog::Add()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Title = ZentGetResourceString(DlgVBSMacros_BrowseMacrosTitle);
    dialog.Filter = ZentGetResourceString(DlgVBSMacros_BrowseMacrosFilter);
    dialog.InitialDir = m_strDefaultVBSMacrosDir;
    dialog.Options = osMustExist | osHideReadOnly;
    if (!dialog.DoFileOpen())
        return;
    const QString path = dialog.FileName;
    if (QFileInfo(path).suffix().compare(QLatin1String("vtm"), Qt::CaseInsensitive) != 0)
        return;
    if (ComPtr<IVTVBSMacroFile> known = m_pMacroFiles ? m_pMacroFiles->Item(Variant(path)) : nullptr) {
        AfxMessageBox(ZentGetResourceString(DlgVBSMacros_ErrorMacroAlreadyLoaded) + QStringLiteral("\r\n\r\n") + path,
                      mtInformation, MsgButtons({mbOK}));
        for (const auto &[row, file] : m_rows)
            if (file.get() == known.get())
                MacrosListBox->setCurrentItem(row);
        return;
    }
    ComPtr<IVBSMacroFiles> list = m_pMacroFiles ? m_pMacroFiles.as<IVBSMacroFiles>() : nullptr;
    ComPtr<IVTVBSMacroFile> added = list ? list->AddMacro(path) : nullptr;
    if (!added)
        return;
    MacrosListBox->setCurrentItem(appendRow(added.get()));
    rowSelected();
}

void TVBSMacrosDialog::Remove()
{
    QListWidgetItem *row = MacrosListBox->currentItem();
    IVTVBSMacroFile *file = row && row->isSelected() ? FileOf(row) : nullptr;
    if (!file)
        return;
    if (AfxMessageBox(file->FullName() + QStringLiteral("\r\n\r\n")
                          + ZentGetResourceString(DlgVBSMacros_ConfirmRemoveMacro),
                      mtConfirmation, MsgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    ComPtr<IVTVBSMacroFile> keep(file);
    if (ComPtr<IVBSMacroFile> priv = privateSide(file))
        priv->RemoveEnabledState();
    if (ComPtr<IVBSMacroFiles> list = m_pMacroFiles ? m_pMacroFiles.as<IVBSMacroFiles>() : nullptr)
        list->RemoveMacro(file);
    m_rows.erase(row);
    delete row;
    rowSelected();
}

void TVBSMacrosDialog::applyMarks()
{
    for (int i = 0; i < MacrosListBox->count(); ++i) {
        QListWidgetItem *row = MacrosListBox->item(i);
        IVTVBSMacroFile *file = FileOf(row);
        if (!file)
            continue;
        // Enabling loads the file; a load error is the file's own message.
        file->setIsEnabled(row->checkState() == Qt::Checked);
        if (ComPtr<IVBSMacroFile> priv = privateSide(file))
            priv->SaveEnabledState();
    }
}

void TVBSMacrosDialog::done(int result)
{
    // The marks count however the form is closed.
    if (!m_bApplied && !HasPendingError()) {
        m_bApplied = true;
        if (!Guard([this] { applyMarks(); }))
            result = Rejected;
    }
    TDialogFrame::done(result);
}

int32_t VBSMacroManagerDialog(IVTApplication *app)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app || !app->VBSMacroFiles())
        return 0;
    TVBSMacrosDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    return ExecPackageDialog(form) == QDialog::Accepted ? -1 : 0;
}
