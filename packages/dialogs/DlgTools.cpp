/*
 * Lets the user edit the host's list of external tools on a clone, which replaces the host's list
 * only when OK gets through the checks. The first show takes the clone and fills the list box;
 * from then on the current row decides the current tool, which the fields show and write to. Rows
 * count from zero and the tool collection from one, so conversions between them run through the
 * code. Adding, deleting and moving change the clone first, then rebuild the row texts, then set
 * the row again. OK commits the fields, checks the tools, assigns the clone to the host and saves
 * it.
 */
#include "packages/dialogs/DlgTools.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/HostPrivate.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// A null application gives a null pointer, so callers test the result instead of the argument.
ComPtr<IApplication> hostOf(IVTApplication *app)
{
    return app ? ComPtr<IVTApplication>(app).as<IApplication>() : ComPtr<IApplication>();
}

// Null when there is no host. The first show, the close query and the entry function each test for
// that before they use the list.
ComPtr<IUserTools> hostTools(IVTApplication *app)
{
    ComPtr<IApplication> host = hostOf(app);
    return host ? host->GetUserTools().as<IUserTools>() : ComPtr<IUserTools>();
}

// A button without text gets a fixed 24 by 22 size and a plain picture; one with text gets a
// caption picture and keeps a free size, which the constructor widens. A negative disabledImage
// means that no disabled picture is set.
TzentButton *imageButton(QWidget *parent, const char *name, int image, int disabledImage, const QString &text = {})
{
    auto *b = new TzentButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Otherwise Qt could make the focused button the dialog's default, and Enter would press it
    // instead of OK.
    b->setAutoDefault(false);
    if (text.isEmpty()) {
        b->SetPicture(DataModuleExt().CommonButtonImage(image));
        if (disabledImage >= 0)
            b->SetDisabledPicture(DataModuleExt().CommonButtonImage(disabledImage));
        b->setFixedSize(24, 22);
    } else {
        SetCaptionPicture(b, DataModuleExt().CommonButtonImage(image));
        if (disabledImage >= 0)
            b->SetDisabledPicture(DataModuleExt().CommonButtonImage(disabledImage));
    }
    return b;
}

// Removes the accelerator marks from a menu title but keeps escaped ampersands. The doubled ones
// are parked as a control character first, or the removal would take them too: "R&&D &Tool"
// becomes "R\x01D &Tool", then "R\x01D Tool", then "R&D Tool".
QString cleanTitle(QString title) { return title.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&'); }

} // namespace

TToolsDialog::TToolsDialog(QWidget *parent) : TDialogFrame(parent, 12300, false)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("ToolsDialog"));
    setWindowTitle(ZentGetResourceString(DlgTools_Caption));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    auto *menuLabel = new TzentLabel(ZentGetResourceString(DlgTools_MenuContents), this);
    outer->addWidget(menuLabel);
    auto *top = new QHBoxLayout;
    ToolsListBox = new QListWidget(this);
    ToolsListBox->setObjectName(QStringLiteral("ToolsListBox"));
    ToolsListBox->setUniformItemSizes(true);
    ToolsListBox->setMinimumHeight(150);
    ToolsListBox->installEventFilter(this);
    menuLabel->setBuddy(ToolsListBox);
    top->addWidget(ToolsListBox, 1);
    auto *side = new QVBoxLayout;
    AddButton = imageButton(this, "AddButton", 1, -1, ZentGetResourceString(DlgTools_AddButton));
    DeleteButton = imageButton(this, "DeleteButton", 2, 3, ZentGetResourceString(DlgTools_DeleteButton));
    MoveUpButton = imageButton(this, "MoveUpButton", 4, 5, ZentGetResourceString(DlgTools_MoveUpButton));
    MoveDownButton = imageButton(this, "MoveDownButton", 6, 7, ZentGetResourceString(DlgTools_MoveDownButton));
    for (TzentButton *b : {AddButton, DeleteButton, MoveUpButton, MoveDownButton}) {
        b->setMinimumWidth(100);
        side->addWidget(b);
    }
    side->addStretch(1);
    top->addLayout(side);
    outer->addLayout(top, 1);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // Creates the edit itself and stores it through the pointer, while a button must already exist
    // when it is passed in. A null button leaves the third column of that row empty.
    auto addRow = [&](int row, const TResStringRec &text, TzentEdit **edit, const char *name, TzentButton *button) {
        auto *label = new TzentLabel(ZentGetResourceString(text), this);
        *edit = new TzentEdit(this);
        (*edit)->setObjectName(QLatin1String(name));
        label->setBuddy(*edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(*edit, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        (*edit)->installEventFilter(this);
    };
    CommandBrowseButton = imageButton(this, "CommandBrowseButton", 8, -1);
    ArgsButton = imageButton(this, "ArgsButton", 9, 10);
    DirButton = imageButton(this, "DirButton", 9, 10);
    addRow(0, DlgTools_Title, &TitleEdit, "TitleEdit", nullptr);
    addRow(1, DlgTools_Command, &CommandEdit, "CommandEdit", CommandBrowseButton);
    addRow(2, DlgTools_Arguments, &ArgsEdit, "ArgsEdit", ArgsButton);
    addRow(3, DlgTools_InitialDir, &DirEdit, "DirEdit", DirButton);
    AskArgumentBox = new TzentCheckBox(ZentGetResourceString(DlgTools_AskArgument), this);
    AskArgumentBox->setObjectName(QStringLiteral("AskArgumentBox"));
    MultipleInstancesCheckBox = new TzentCheckBox(ZentGetResourceString(DlgTools_MultipleInstances), this);
    MultipleInstancesCheckBox->setObjectName(QStringLiteral("MultipleInstancesCheckBox"));
    grid->addWidget(AskArgumentBox, 4, 1, 1, 2);
    grid->addWidget(MultipleInstancesCheckBox, 5, 1, 1, 2);
    outer->addLayout(grid);
    outer->addSpacing(6);
    outer->addLayout(CreateButtonRow());
    // OK runs the close query instead of accepting at once.
    disconnect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(Accepted); });

    // The menus come after the addRow calls because their actions capture the edit pointer by
    // value; built earlier, they would capture a pointer that is not set yet.
    ArgsPopup = buildMenu(ToolVariables::ArgumentsMenu(), ArgsEdit, "ArgsPopup");
    DirPopup = buildMenu(ToolVariables::DirectoryMenu(), DirEdit, "DirPopup");

    connect(ToolsListBox, &QListWidget::currentRowChanged, this, [this] { Guard([this] { toolSelected(); }); });
    connect(AddButton, &QPushButton::clicked, this, [this] { Guard([this] { AddTool(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { Guard([this] { DeleteTool(); }); });
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { Guard([this] { MoveTool(-1); }); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { Guard([this] { MoveTool(1); }); });
    connect(CommandBrowseButton, &QPushButton::clicked, this, [this] { Guard([this] { Browse(); }); });
    auto popup = [this](TzentButton *button, QMenu *menu) {
        connect(button, &QPushButton::clicked, this,
                [button, menu] { menu->popup(button->mapToGlobal(QPoint(button->width(), 0))); });
    };
    popup(ArgsButton, ArgsPopup);
    popup(DirButton, DirPopup);
    // The title goes into the tool at each change, so that its list row follows the typing. The
    // other three edits are stored when editing finishes, which is why commitEdits leaves the
    // title out.
    connect(TitleEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_pCurrentTool)
            return;
        Guard([&] {
            m_pCurrentTool->SetDisplayName(text);
            if (QListWidgetItem *item = ToolsListBox->currentItem())
                item->setText(cleanTitle(text));
        });
    });
    for (TzentEdit *e : {CommandEdit, ArgsEdit, DirEdit})
        connect(e, &QLineEdit::editingFinished, this, [this] { Guard([this] { commitEdits(); }); });
    // The clicked signal comes only from the user, not from setChecked, so toolSelected can load
    // both check boxes without blocking their signals.
    connect(AskArgumentBox, &QCheckBox::clicked, this, [this](bool on) {
        if (m_pCurrentTool)
            Guard([&] { m_pCurrentTool->SetAskArgument(on); });
    });
    connect(MultipleInstancesCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (m_pCurrentTool)
            Guard([&] { m_pCurrentTool->SetMultipleInstances(on); });
    });
    ToolsListBox->setMinimumWidth(300);
    // Measured last, when the layout holds all its widgets. The size is the larger of hint and
    // minimum in each direction: a hint of 430 by 400 gives 449 by 400.
    setFixedSize(sizeHint().expandedTo(QSize(449, 374)));
}

TToolsDialog::~TToolsDialog() = default;

// Turns the flat item list into a menu with one level of submenus: an end item leads back to the
// root, not to an enclosing submenu. The menu belongs to the dialog, and each variable's action
// inserts into the edit given here.
QMenu *TToolsDialog::buildMenu(const QVector<TToolVariableItem> &items, TzentEdit *edit, const char *name)
{
    auto *root = new QMenu(this);
    root->setObjectName(QLatin1String(name));
    QMenu *menu = root;
    for (const TToolVariableItem &item : items) {
        switch (item.Kind) {
        case TToolVariableItem::ikSeparator: menu->addSeparator(); break;
        case TToolVariableItem::ikSubmenuBegin: menu = root->addMenu(ZentGetResourceString(*item.Text)); break;
        case TToolVariableItem::ikSubmenuEnd: menu = root; break;
        case TToolVariableItem::ikVariable: {
            QAction *a = menu->addAction(ZentGetResourceString(*item.Text));
            a->setData(item.Number);
            const int number = item.Number;
            connect(a, &QAction::triggered, this, [this, edit, number] { Guard([&] { InsertVariable(edit, number); }); });
            break;
        }
        }
    }
    return root;
}

void TToolsDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // A dialog hidden and shown again gets another show event; a second clone would then discard
    // the edits made so far.
    if (m_bShown)
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] {
        ComPtr<IUserTools> host = hostTools(m_pApp);
        // All editing works on this copy, so Cancel has nothing to undo in the host. Without a
        // host the list stays empty.
        m_pTools = host ? host->Clone() : nullptr;
        refreshRows();
        selectRow(ToolsListBox->count() > 0 ? 0 : -1);
    });
}

// Matches the number of rows to the tools and rewrites their texts, reusing existing rows. Signals
// are blocked, so the current row can change here unnoticed; each caller must set the row
// afterwards.
void TToolsDialog::refreshRows()
{
    const int count = m_pTools ? m_pTools->Count() : 0;
    QSignalBlocker block(ToolsListBox);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    while (ToolsListBox->count() > count)
        delete ToolsListBox->takeItem(ToolsListBox->count() - 1);
    while (ToolsListBox->count() < count)
        ToolsListBox->addItem(QString());
    for (int i = 0; i < count; ++i) {
        ComPtr<IUserTool> t = m_pTools->Item(Variant(int32_t(i + 1)));
        ToolsListBox->item(i)->setText(t ? cleanTitle(t->GetDisplayName()) : QString());
        ToolsListBox->item(i)->setSizeHint(QSize(0, 18));
    }
}

// Loads the tool exactly once, even if the row number stays the same. After a deletion the same
// row can stand for another tool, and the list box would not signal a change. A row of -1 clears
// the selection and empties the fields.
void TToolsDialog::selectRow(int row)
{
    {
        QSignalBlocker block(ToolsListBox);
        ToolsListBox->setCurrentRow(row);
        if (row < 0)
            ToolsListBox->clearSelection();
    }
    toolSelected();
}

void TToolsDialog::toolSelected()
{
    // Row 0 is item 1 of the collection. A row outside the collection leaves no current tool,
    // which disables and empties the fields.
    const int row = ToolsListBox->currentRow();
    const bool has = m_pTools && row >= 0 && row < m_pTools->Count();
    m_pCurrentTool = has ? m_pTools->Item(Variant(int32_t(row + 1))) : nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{TitleEdit, CommandEdit, ArgsEdit, DirEdit, CommandBrowseButton,
                                                       ArgsButton, DirButton, AskArgumentBox, MultipleInstancesCheckBox})
        w->setEnabled(bool(m_pCurrentTool));
    // Showing a tool is no change of it.
    QSignalBlocker b1(TitleEdit), b2(CommandEdit), b3(ArgsEdit), b4(DirEdit);
    // The current tool is already the new one here, so an unblocked textChanged would write the
    // title straight back into it.
    TitleEdit->setText(m_pCurrentTool ? m_pCurrentTool->GetDisplayName() : QString());
    CommandEdit->setText(m_pCurrentTool ? m_pCurrentTool->GetCommand() : QString());
    ArgsEdit->setText(m_pCurrentTool ? m_pCurrentTool->GetArgs() : QString());
    DirEdit->setText(m_pCurrentTool ? m_pCurrentTool->GetDirectory() : QString());
    AskArgumentBox->setChecked(m_pCurrentTool && m_pCurrentTool->GetAskArgument());
    MultipleInstancesCheckBox->setChecked(m_pCurrentTool && m_pCurrentTool->GetMultipleInstances());
    DeleteButton->setEnabled(bool(m_pCurrentTool));
    updateMoveButtons();
}

void TToolsDialog::updateMoveButtons()
{
    const int row = ToolsListBox->currentRow();
    const int rows = ToolsListBox->count();
    // With three rows, row 0 can only go down, row 2 only up and row 1 both ways. Without a
    // current row, -1, both buttons are off.
    MoveUpButton->setEnabled(row > 0 && row < rows);
    MoveDownButton->setEnabled(row >= 0 && row < rows - 1);
}

void TToolsDialog::commitEdits()
{
    if (!m_pCurrentTool)
        return;
    // Only a text that differs is a change: leaving a field untouched must
    // not subject the tool to the checks at OK.
    if (CommandEdit->text() != m_pCurrentTool->GetCommand())
        m_pCurrentTool->SetCommand(CommandEdit->text());
    if (ArgsEdit->text() != m_pCurrentTool->GetArgs())
        m_pCurrentTool->SetArgs(ArgsEdit->text());
    if (DirEdit->text() != m_pCurrentTool->GetDirectory())
        m_pCurrentTool->SetDirectory(DirEdit->text());
}

void TToolsDialog::AddTool()
{
    if (!m_pTools)
        return;
    // The new row's selection reloads the fields, so text still pending for the old tool must be
    // stored first.
    commitEdits();
    m_pTools->Add();
    refreshRows();
    selectRow(ToolsListBox->count() - 1);
    TitleEdit->setFocus();
}

void TToolsDialog::DeleteTool()
{
    if (!m_pCurrentTool)
        return;
    // Read before the removal, and counted from one. With three tools, deleting index 2 leaves two
    // rows and selects row 1; deleting index 3 selects none, since 2 is not below 2.
    const int index = m_pCurrentTool->GetIndex();
    m_pTools->Remove(index);
    m_pCurrentTool = nullptr;
    refreshRows();
    // The row that now shows the following tool; none after the last.
    selectRow(index - 1 < ToolsListBox->count() ? index - 1 : -1);
}

void TToolsDialog::MoveTool(int delta)
{
    const int row = ToolsListBox->currentRow();
    const int to = row + delta;
    // The Alt keys get here without regard to the button states, so the limits are checked again.
    if (!m_pCurrentTool || row < 0 || to < 0 || to >= m_pTools->Count())
        return;
    commitEdits();
    // Moving row 2 up turns index 3 into 2, and the tool is then shown in row 1. The current tool
    // remains the same object, so the fields need no reload and the row is set with signals
    // blocked.
    m_pCurrentTool->SetIndex(m_pCurrentTool->GetIndex() + delta);
    refreshRows();
    QSignalBlocker block(ToolsListBox);
    ToolsListBox->setCurrentRow(to);
    updateMoveButtons();
}

void TToolsDialog::Browse()
{
    if (!m_pCurrentTool)
        return;
    TOpenSaveFileDialog dialog(this);
    dialog.Title = ZentGetResourceString(DlgTools_BrowseToolsTitle);
    dialog.Filter = ZentGetResourceString(DlgTools_BrowseToolsFilter);
    QString initial = CommandEdit->text();
    // Drops all trailing separators: "/opt/tools//" becomes "/opt/tools", and a lone "/" becomes
    // empty.
    while (initial.endsWith(u'/') || initial.endsWith(u'\\'))
        initial.chop(1);
    dialog.FileName = initial;
    dialog.Options = osMustExist | osHideReadOnly;
    if (!dialog.DoFileOpen())
        return;
    CommandEdit->setText(dialog.FileName);
    // setText does not emit editingFinished, so the command is stored directly.
    m_pCurrentTool->SetCommand(dialog.FileName);
}

void TToolsDialog::InsertVariable(TzentEdit *edit, int number)
{
    if (!m_pCurrentTool)
        return;
    ComPtr<IApplication> host = hostOf(m_pApp);
    if (!host)
        return;
    const QString name = host->GetArgumentVariableName(number);
    // Insert receives the caret by address and can move it. The position is put back at the end,
    // because setText leaves the cursor behind the last character.
    int caret = edit->cursorPosition();
    const bool args = edit == ArgsEdit;
    const QString current = args ? m_pCurrentTool->GetArgs() : m_pCurrentTool->GetDirectory();
    // The edit's text is the tool's, unless the user typed and has not left the field yet.
    const QString text = ToolVariables::Insert(edit->text() != current ? edit->text() : current, &caret, name);
    if (args)
        m_pCurrentTool->SetArgs(text);
    else
        m_pCurrentTool->SetDirectory(text);
    edit->setText(text);
    edit->setCursorPosition(caret);
}

// "make" is tried as a file first and then on the search path, while "bin/make" has to be a file.
// A folder does not count as one.
bool TToolsDialog::commandExists(const QString &command) const
{
    if (command.isEmpty())
        return false;
    const QFileInfo file(command);
    if (file.isFile())
        return true;
    // A bare program name is found on the search path, as the start does.
    return !command.contains(u'/') && !QStandardPaths::findExecutable(command).isEmpty();
}

// Walks the tools that are not marked as saved and stops at the first one the user wants to
// correct. A missing title always stops it; for a command or folder not found, Yes returns to the
// field and No goes on, so one tool can raise both questions.
bool TToolsDialog::checkTools()
{
    for (int i = 1, n = m_pTools ? m_pTools->Count() : 0; i <= n; ++i) {
        ComPtr<IUserTool> t = m_pTools->Item(Variant(int32_t(i)));
        if (!t || t->IsSaved())
            continue;
        if (t->GetDisplayName().isEmpty()) {
            // Makes the faulty tool current, so that the field receiving the focus belongs to it.
            // The previous fields are overwritten, which is harmless because CloseQuery has
            // committed them.
            selectRow(i - 1);
            AfxMessageBox(ZentGetResourceString(DlgTools_TitleRequired), mtInformation, MsgButtons({mbOK}));
            TitleEdit->setFocus();
            return false;
        }
        if (!commandExists(t->GetCommand())) {
            selectRow(i - 1);
            if (AfxMessageBox(ZentFormat(DlgTools_InvalidCommandFmt, {t->GetCommand(), t->GetDisplayName()}), mtWarning,
                              MsgButtons({mbYes, mbNo})) == mrYes) {
                CommandEdit->setFocus();
                return false;
            }
        }
        // A folder with variables is known only when the tool runs.
        const QString dir = t->GetDirectory();
        if (!dir.isEmpty() && !ToolVariables::HasVariable(dir) && !QFileInfo(dir).isDir()) {
            selectRow(i - 1);
            if (AfxMessageBox(ZentFormat(DlgTools_InvalidDirFmt, {dir, t->GetDisplayName()}), mtWarning,
                              MsgButtons({mbYes, mbNo})) == mrYes) {
                DirEdit->setFocus();
                return false;
            }
        }
    }
    return true;
}

bool TToolsDialog::CloseQuery()
{
    // What the focused field holds counts, as if it had been left.
    commitEdits();
    if (!checkTools())
        return false;
    ComPtr<IUserTools> host = hostTools(m_pApp);
    if (host && m_pTools) {
        // Assign must come before saving, or the host would save its old list.
        host->Assign(m_pTools.get());
        host->SaveToRegistry();
    }
    return true;
}

void TToolsDialog::done(int result)
{
    // Only OK runs the close query. Cancel goes straight to the frame and drops the clone, and so
    // does OK with a pending error, without storing anything. If Guard returns false or the query
    // refuses, the dialog stays open.
    if (result == Accepted && !HasPendingError()) {
        bool close = false;
        if (!Guard([&] { close = CloseQuery(); }))
            return;
        if (!close)
            return;
    }
    TDialogFrame::done(result);
}

bool TToolsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ToolsListBox && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->modifiers() == Qt::AltModifier;
        if (alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Guard([&] { MoveTool(key->key() == Qt::Key_Up ? -1 : 1); });
            // Consumes the key, so the list box does not also move its current row.
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            Guard([this] { DeleteTool(); });
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

// Returns true only if the dialog was accepted. Without an application or its tool list it returns
// false and shows no dialog.
bool ExternalToolsDialog(IVTApplication *app)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app || !hostTools(app))
        return false;
    TToolsDialog form(QApplication::activeWindow());
    // Has to precede the execution, since the show event reads the tools through this application.
    form.SetApplication(app);
    return ExecPackageDialog(form) == QDialog::Accepted;
}
