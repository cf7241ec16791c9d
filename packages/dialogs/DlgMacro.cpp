/*
 * Lists the macros of the enabled macro files and lets the user run, edit or create them. Choosing
 * a file refills the macro list through fileChanged, and the name field and the list follow each
 * other. Combo box entries match m_files and list rows match m_commands by index, so each pair has
 * to be filled together. Run does not start the macro: it stores a queued call and closes the
 * dialog, and MacroDialog posts that call to the event loop. The last chosen file is remembered by
 * its display name for the next dialog.
 */
#include "packages/dialogs/DlgMacro.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentSizeGrip.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/DlgNewMacro.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "typelibs/Veltrix6/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Display name of the file chosen last, shared by all dialogs of the process and not stored beyond
// it. fileChanged sets it and FillFileList looks it up.
QString g_lastSelectedFile;

// Gives an empty pointer for a null file, so callers can pass ChosenFile() straight in and test
// the result.
ComPtr<IVBSMacroFile> privateSide(IVTVBSMacroFile *file)
{
    return file ? ComPtr<IVTVBSMacroFile>(file).as<IVBSMacroFile>() : ComPtr<IVBSMacroFile>();
}

TzentButton *sideButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new TzentButton(text, parent);
    b->setObjectName(name);
    // An auto-default button would become the default when it gets the focus. With this off, Enter
    // in the dialog stays with the Run button.
    b->setAutoDefault(false);
    b->setMinimumWidth(85);
    return b;
}

// The chosen Sub of the chosen file, started once the dialog is gone.
struct TQueuedRun {
    // Its own reference and copied strings, because the dialog with its file list and widgets is
    // destroyed before the macro starts.
    ComPtr<IVBSMacroFile> file;
    QString subName;
    QString fileName;
};

void startQueued(const TQueuedRun &run)
{
    // A missing file, a false result and an exception all end in the same warning, which names the
    // Sub and the file.
    bool started = false;
    try {
        started = run.file && run.file->RunMacro(run.subName);
    } catch (const std::exception &) {
        started = false;   // the file is gone meanwhile
    }
    if (!started)
        AfxMessageBox(ZentFormat(DlgMacro_CannotRunFmt, {run.subName, run.fileName}), mtWarning, MsgButtons({mbOK}));
}

} // namespace

TMacroDialog::TMacroDialog(QWidget *parent) : TDialogFrame(parent, 11000, true)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("MacroDialog"));
    setWindowTitle(ZentGetResourceString(DlgMacro_Caption));
    // Help has its own button in the right column, so the title bar needs none.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);

    auto *left = new QVBoxLayout;
    auto *nameLabel = new TzentLabel(ZentGetResourceString(DlgMacro_MacroName), this);
    MacroNameEdit = new TzentEdit(this);
    MacroNameEdit->setObjectName(QStringLiteral("MacroNameEdit"));
    nameLabel->setBuddy(MacroNameEdit);
    MacroComboBox = new QListWidget(this);
    MacroComboBox->setObjectName(QStringLiteral("MacroComboBox"));
    MacroComboBox->setSelectionMode(QAbstractItemView::SingleSelection);
    MacroComboBox->installEventFilter(this);
    auto *descriptionLabel = new TzentLabel(ZentGetResourceString(DlgMacro_Description), this);
    DescriptionMemo = new QPlainTextEdit(this);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    DescriptionMemo->setReadOnly(true);
    DescriptionMemo->setFixedHeight(52);
    QPalette pal = DescriptionMemo->palette();
    // The read-only description gets the button colour, to look different from a field that takes
    // input.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    DescriptionMemo->setPalette(pal);
    auto *fileLabel = new TzentLabel(ZentGetResourceString(DlgMacro_MacroFile), this);
    FileComboBox = new QComboBox(this);
    FileComboBox->setObjectName(QStringLiteral("FileComboBox"));
    FileComboBox->setEditable(false);
    fileLabel->setBuddy(FileComboBox);
    left->addWidget(nameLabel);
    left->addWidget(MacroNameEdit);
    left->addWidget(MacroComboBox, 1);
    left->addWidget(descriptionLabel);
    left->addWidget(DescriptionMemo);
    left->addWidget(fileLabel);
    left->addWidget(FileComboBox);
    grid->addLayout(left, 0, 0);

    auto *right = new QVBoxLayout;
    // Moves the buttons down by the height of the name label and the gap below it, so Run starts
    // level with the name field: a label of 16 and a gap of 6 give 22 pixels.
    right->addSpacing(nameLabel->sizeHint().height() + left->spacing());
    RunButton = sideButton(QStringLiteral("RunButton"), ZentGetResourceString(DlgMacro_RunButton), this);
    RunButton->setDefault(true);
    EditButton = sideButton(QStringLiteral("EditButton"), ZentGetResourceString(DlgMacro_EditButton), this);
    NewFileButton = sideButton(QStringLiteral("NewFileButton"), ZentGetResourceString(DlgMacro_NewFileButton), this);
    CloseButton = sideButton(QStringLiteral("CloseButton"), ZentGetResourceString(DlgMacro_CloseButton), this);
    HelpButton = sideButton(QStringLiteral("HelpButton"), ZentGetResourceString(Veltrix_HelpButton), this);
    SetCaptionPicture(HelpButton, DataModuleExt().CommonButtonImage(0));
    for (TzentButton *b : {RunButton, EditButton, NewFileButton, CloseButton})
        right->addWidget(b);
    right->addSpacing(12);
    right->addWidget(HelpButton);
    right->addStretch(1);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    new TzentSizeGrip(this);

    // This signal also comes from changes made in code, so FillFileList has to block it while it
    // rebuilds the list.
    connect(FileComboBox, &QComboBox::currentIndexChanged, this, [this] { Guard([this] { fileChanged(); }); });
    // Clicking the row that is already current sends no currentRowChanged, so clicks are handled
    // as well. After typing "openall", which selects "OpenAll", a click on that row puts the
    // listed spelling into the name field.
    connect(MacroComboBox, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QSignalBlocker block(MacroNameEdit);
        MacroNameEdit->setText(item->text());
        showDescription();
    });
    connect(MacroComboBox, &QListWidget::currentRowChanged, this, [this] {
        // A row can become current without being selected, for instance when the list gets the
        // focus. The typed name is then left alone.
        if (QListWidgetItem *item = MacroComboBox->currentItem(); item && item->isSelected()) {
            const QSignalBlocker block(MacroNameEdit);
            MacroNameEdit->setText(item->text());
        }
        showDescription();
    });
    connect(MacroComboBox, &QListWidget::itemDoubleClicked, this, [this] { Guard([this] { Run(); }); });
    // textEdited is sent for typing, not for setText, so names filled in from the list do not come
    // back through nameEdited.
    connect(MacroNameEdit, &QLineEdit::textEdited, this, [this](const QString &text) { nameEdited(text); });
    connect(RunButton, &QPushButton::clicked, this, [this] { Guard([this] { Run(); }); });
    connect(EditButton, &QPushButton::clicked, this, [this] { Guard([this] { Edit(); }); });
    connect(NewFileButton, &QPushButton::clicked, this, [this] { Guard([this] { NewFile(); }); });
    // Closing accepts the dialog as Run does. The caller therefore looks at the queued call, not
    // at the dialog result, to see whether a macro is to start.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpButton, &QPushButton::clicked, this, [this] { emit DialogHelp().HelpRequested(HelpContext()); });
    resize(sizeHint().expandedTo(QSize(320, 305)));
    setMinimumSize(minimumSizeHint());
}

TMacroDialog::~TMacroDialog() = default;

QString TMacroDialog::LastSelectedFile() { return g_lastSelectedFile; }
void TMacroDialog::ClearLastSelectedFile() { g_lastSelectedFile.clear(); }

void TMacroDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown)
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] {
        // Read once, at the first show, so SetApplication must have been called by then. Without
        // an application the file list stays empty.
        m_pMacroFiles = m_pApp ? m_pApp->VBSMacroFiles() : nullptr;
        FillFileList();
    });
}

bool TMacroDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Escape pressed in the list closes the dialog here, before the list can handle the key
    // itself.
    if (watched == MacroComboBox && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TDialogFrame::eventFilter(watched, event);
}

// The pointer is borrowed from m_files and ends with the next FillFileList unless someone else
// holds the file. Null when no file is chosen.
IVTVBSMacroFile *TMacroDialog::ChosenFile() const
{
    const int i = FileComboBox->currentIndex();
    return i >= 0 && size_t(i) < m_files.size() ? m_files[size_t(i)].get() : nullptr;
}

void TMacroDialog::FillFileList()
{
    {
        // While the list is rebuilt the combo box and m_files do not match, so the signal is held
        // back until both are complete.
        const QSignalBlocker block(FileComboBox);
        FileComboBox->clear();
        m_files.clear();
        // The collection counts from 1 and disabled files are left out. With A, a disabled B and
        // C, entries 0 and 1 stand for items 1 and 3, which is why m_files is needed to get back
        // to the file.
        for (int i = 1, n = m_pMacroFiles ? m_pMacroFiles->Count() : 0; i <= n; ++i) {
            ComPtr<IVTVBSMacroFile> file = m_pMacroFiles->Item(Variant(int32_t(i)));
            if (file && file->IsEnabled()) {
                FileComboBox->addItem(file->DisplayName());
                m_files.push_back(file);
            }
        }
        if (!m_files.empty()) {
            // Looks for the remembered name as a whole, ignoring case. If it is empty or no longer
            // listed, the first file is chosen.
            int chosen = g_lastSelectedFile.isEmpty()
                             ? -1
                             : FileComboBox->findText(g_lastSelectedFile, Qt::MatchFixedString);
            FileComboBox->setCurrentIndex(chosen >= 0 ? chosen : 0);
        }
    }
    // Called once by hand in place of the blocked signals, and also with no files, so that old
    // macros leave the list.
    fileChanged();
}

void TMacroDialog::fileChanged()
{
    fillMacroList();
    // With no file to choose, the name remembered earlier is kept.
    if (FileComboBox->currentIndex() >= 0)
        g_lastSelectedFile = FileComboBox->currentText();
}

void TMacroDialog::fillMacroList()
{
    // Keeps the rebuild from reaching the currentRowChanged handler, so the text in the name field
    // survives a change of file.
    const QSignalBlocker block(MacroComboBox);
    MacroComboBox->clear();
    m_commands.clear();
    m_pCurrentCommands = nullptr;
    ComPtr<IVBSMacroFile> file = privateSide(ChosenFile());
    if (file)
        m_pCurrentCommands = file->GetCommands();
    for (int i = 1, n = m_pCurrentCommands ? m_pCurrentCommands->Count() : 0; i <= n; ++i) {
        ComPtr<ICommand> command = m_pCurrentCommands->Item(Variant(int32_t(i)));
        // A null command still gets a row with an empty name and an entry in m_commands; skipping
        // it in one of them would shift every later index.
        MacroComboBox->addItem(command ? command->Name() : QString());
        m_commands.push_back(command);
    }
    // No macro is selected after a fill, so Run asks for a choice first.
    MacroComboBox->setCurrentRow(-1);
    DescriptionMemo->clear();
}

// Row of the macro that is both current and selected, or -1. Run and Edit use it to decide whether
// a listed macro is meant.
int TMacroDialog::selectedMacro() const
{
    QListWidgetItem *item = MacroComboBox->currentItem();
    return item && item->isSelected() ? MacroComboBox->row(item) : -1;
}

void TMacroDialog::showDescription()
{
    const int i = selectedMacro();
    ICommand *command = i >= 0 && size_t(i) < m_commands.size() ? m_commands[size_t(i)].get() : nullptr;
    DescriptionMemo->setPlainText(command ? command->Description() : QString());
}

void TMacroDialog::nameEdited(const QString &text)
{
    // Typing a listed name selects it; any other text is the name of a new macro.
    const QSignalBlocker block(MacroComboBox);
    // Compares the whole name ignoring case, and the first match wins.
    const QList<QListWidgetItem *> found = MacroComboBox->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        MacroComboBox->setCurrentRow(-1);
        MacroComboBox->clearSelection();
    } else {
        MacroComboBox->setCurrentItem(found.first());
    }
    showDescription();
}

void TMacroDialog::Run()
{
    // Once a run is queued, further calls do nothing, so a second click or key cannot replace it
    // while the dialog closes.
    if (m_fRunning)
        return;
    const int i = selectedMacro();
    if (i < 0) {
        AfxMessageBox(ZentGetResourceString(DlgMacro_SelectMacro), mtWarning, MsgButtons({mbOK}));
        return;
    }
    IVTVBSMacroFile *file = ChosenFile();
    if (!file)
        return;
    // Collected now, while the list and the file are still there. The shared pointer lets copies
    // of the stored function use the same data.
    auto run = std::make_shared<TQueuedRun>(
        TQueuedRun{privateSide(file), MacroComboBox->item(i)->text(), file->DisplayName()});
    m_fRunning = true;
    m_queuedRun = [run] { startQueued(*run); };
    accept();
}

void TMacroDialog::Edit()
{
    IVTVBSMacroFile *file = ChosenFile();
    ComPtr<IVBSMacroFile> priv = privateSide(file);
    if (!priv)
        return;
    const int i = selectedMacro();
    // With no macro selected the typed name is offered for a new macro. Cancelling or leaving the
    // name blank returns here with the dialog still open.
    if (i < 0) {
        QString name = MacroNameEdit->text().trimmed(), description;
        if (!NewMacroDialog(m_pApp, 0, name, description) || name.trimmed().isEmpty())
            return;
        priv->AddNewMacro(name, description);
        accept();
        return;
    }
    // The dialog closes only if the macro could be opened.
    if (priv->OpenMacroForEditing(MacroComboBox->item(i)->text()))
        accept();
}

void TMacroDialog::NewFile()
{
    // The dialog for a new macro serves here under another title, as a file needs the same name
    // and description.
    TNewMacroDialog ask(this);
    ask.setWindowTitle(ZentGetResourceString(DlgNewMacro_NewMacroFile));
    ask.CenterOnMainForm();
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString name = ask.NameEdit->text();
    const QString description = ask.DescriptionMemo->toPlainText();
    ComPtr<IVBSMacroFiles> list = m_pMacroFiles ? m_pMacroFiles.as<IVBSMacroFiles>() : nullptr;
    if (name.trimmed().isEmpty() || !list)
        return;
    ComPtr<IVTVBSMacroFile> created = list->NewMacroFile(name, description);
    if (!created)
        return;
    // Must come before FillFileList, which leaves out files that are not enabled.
    created->setIsEnabled(true);
    FillFileList();
    // Finds the new file by its pointer, so another file with the same display name cannot be
    // taken for it.
    for (size_t k = 0; k < m_files.size(); ++k)
        if (m_files[k].get() == created.get()) {
            FileComboBox->setCurrentIndex(int(k));   // tells fileChanged
            fileChanged();
            break;
        }
}

void MacroDialog(IVTApplication *app)
{
    ExtDialogsTexts::FollowHost(app);
    // Without an application or its macro files no dialog appears.
    if (!app || !app->VBSMacroFiles())
        return;
    // The dialog lives until this function returns. The queued call goes to the application object
    // instead, as a call posted to the dialog would be dropped with it.
    TMacroDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    ExecPackageDialog(form);
    // The macro starts on the main thread once the modal loop is over.
    if (std::function<void()> run = form.QueuedRun())
        QMetaObject::invokeMethod(qApp, run, Qt::QueuedConnection);
}
