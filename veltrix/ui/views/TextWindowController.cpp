/*
 * Ties a text window's editor to its document, its status bar, its context menu and the main
 * window's menu commands. Key and mouse presses enter through the event filter, while menu
 * commands enter through a COM object that forwards them to the controller; both end in the same
 * methods, which act on the editor directly or on the document's selection. Dialogs, export, lock
 * keys and main window actions are reached through the hooks of one shared host record, and a hook
 * may be unset. The editor is held by a guarded pointer that turns null when it is destroyed, so
 * entry points test it first. Search state, the status text and the printing flag are shared
 * between the commands, the key handling and the status bar.
 */
#include "veltrix/ui/views/TextWindowController.h"

#include "veltrix/ui/editor/MemoHighlighter.h"

#include "packages/dialogs/DialogStructs.h"
#include "platform/com/ComObject.h"
#include "typelibs/VTCommands.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/views/RtfWriter.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/TextWindowRules.h"
#include "veltrix/ui/views/ViewsTexts.h"
#include "common/SaveFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QScrollBar>
#include <QTimer>

namespace {

// These values index the label array and the two tables in fitStatusFields, and they are the
// numbers FieldText takes. A new or moved field must be changed in all of these places, along with
// the literal 6 in their sizes and loops.
enum TField { fInfo, fPosition, fInsert, fReadOnly, fCaps, fNum };

// Case does not count, so "vbs macro" matches "VBS Macro".
bool is(const QString &language, const char *name)
{
    return language.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The window's face towards the main window's File and Edit menus.
class TTextWindowCommands final : public ComObject<IEditCommands, IEditCommands2, IFileCommands>
{
public:
    explicit TTextWindowCommands(TTextWindowController *c) : m_c(c) {}

    HRESULT QueryEditCommandEnabled(int32_t n, bool &enabled) override { return answer(enabled, [&] { return m_c->EditCommandEnabled(n); }); }
    HRESULT ClearAll() override { return run([&] { m_c->ClearAll(); }); }
    HRESULT Cut() override { return run([&] { m_c->Cut(shift()); }); }
    // The Shift state at the moment of the call picks the formatted variant, as it does for Cut.
    HRESULT Copy() override { return run([&] { m_c->Copy(shift()); }); }
    HRESULT Paste() override { return run([&] { m_c->Memo()->paste(); }); }
    HRESULT Delete() override { return run([&] { m_c->Memo()->textCursor().removeSelectedText(); }); }
    HRESULT Undo() override { return run([&] { m_c->Memo()->undo(); }); }
    HRESULT Redo() override { return run([&] { m_c->Memo()->redo(); }); }
    HRESULT Find() override { return run([&] { m_c->Find(); }); }
    HRESULT FindNext() override { return run([&] { m_c->FindNext(); }); }
    HRESULT FindPrevious() override { return run([&] { m_c->FindPrevious(); }); }
    HRESULT SelectAll() override { return run([&] { m_c->Memo()->selectAll(); }); }
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool extend) override { return run([&] { m_c->Home(extend); }); }

    HRESULT QueryEditCommand2Enabled(int32_t n, bool &enabled) override { return answer(enabled, [&] { return m_c->EditCommand2Enabled(n); }); }
    // The numbers passed to LineCommand here must match its switch; the Tab keys use 3 and 4
    // directly as well.
    HRESULT Comment() override { return run([&] { m_c->LineCommand(1); }); }
    HRESULT Uncomment() override { return run([&] { m_c->LineCommand(2); }); }
    HRESULT Indent() override { return run([&] { m_c->LineCommand(3); }); }
    HRESULT Unindent() override { return run([&] { m_c->LineCommand(4); }); }
    HRESULT MakeUppercase() override { return run([&] { m_c->LineCommand(5); }); }
    HRESULT MakeLowercase() override { return run([&] { m_c->LineCommand(6); }); }

    HRESULT QueryFileCommandEnabled(int32_t n, bool &enabled) override { return answer(enabled, [&] { return m_c->FileCommandEnabled(n); }); }
    // The two results are separate: S_OK with ok false means the document did not apply, while a
    // failure code means there was no editor to ask.
    HRESULT Apply(bool &ok) override { return answer(ok, [&] { return m_c->Apply(); }); }
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    // The result of Export is dropped by run, so a cancelled or failed export still answers S_OK;
    // a write error is reported through the host's showError.
    HRESULT Export() override { return run([&] { m_c->Export(); }); }
    // Goes past run and answer so that a print that did not happen becomes E_FAIL, the same code
    // as for a detached controller.
    HRESULT Print() override { return m_c && m_c->Print() ? S_OK : E_FAIL; }

    // Called from the controller's destructor. The window may hold this object longer than the
    // controller lives, and from here on the commands fail instead of reaching a dead pointer.
    void Detach() { m_c = nullptr; }

private:
    // Asks for the keyboard's present state, because a menu command carries no key event whose
    // modifiers could be read.
    static bool shift() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }
    template <class F>
    HRESULT run(F &&f)
    {
        // The controller can outlive its editor while the window is torn down, so both are tested
        // before the command touches either.
        if (!m_c || !m_c->Memo())
            return E_UNEXPECTED;
        f();
        return S_OK;
    }
    template <class F>
    HRESULT answer(bool &out, F &&f)
    {
        // Set before the test, so a caller that ignores the failure code still reads false.
        out = false;
        if (!m_c || !m_c->Memo())
            return E_UNEXPECTED;
        out = f();
        return S_OK;
    }
    TTextWindowController *m_c;
};

} // namespace

// One record for the whole program, built on first use with empty hooks. Calling an empty
// std::function throws, which is why the callers here test a hook before using it.
TTextWindowHost &TTextWindowHost::Current()
{
    static TTextWindowHost host;
    return host;
}

// The window becomes the QObject parent and so deletes the controller. It is dereferenced at once
// to get the editor and must not be null, which Attach checks.
TTextWindowController::TTextWindowController(TTextDocument *doc, TTextWindow *window)
    : QObject(window), m_document(doc), m_window(window), m_memo(window->Memo())
{
    setObjectName(QStringLiteral("TextWindowController"));
    // The bar and menu come first, since the signals connected below and UpdateStatusBar use the
    // labels and menus built here.
    buildStatusBar();
    buildContextMenu();
    TPlusMemo *memo = Memo();
    memo->installEventFilter(this);
    // The viewport is a widget of its own and receives the mouse presses, while key presses arrive
    // at the editor itself; the filter therefore needs both.
    memo->viewport()->installEventFilter(this);
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QMenu *menu = ContextMenu())
            menu->popup(Memo()->mapToGlobal(at));
    });
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &TTextWindowController::UpdateStatusBar);
    // A new window starts in the overwrite mode shared through the editor settings; the Insert key
    // reports changes back to them.
    if (TTextEditor *editor = TTextEditor::Instance())
        memo->setOverwriteMode(editor->Overtype());
    UIElementChanged();
    // The window holds the commands as long as it lives; the controller
    // holds them too, so that they can be told it went first.
    auto *commands = new TTextWindowCommands(this);
    // The object implements several COM interfaces, each with its own IUnknown base, so the cast
    // names the one to go through.
    m_commands = ComPtr<IUnknown>(static_cast<IEditCommands *>(commands));
    // The raw pointer stays valid because m_commands holds a reference until after the
    // destructor's body has run.
    m_detachCommands = [commands] { commands->Detach(); };
    AddInControlHost::AttachObject(window, m_commands);
    UpdateStatusBar();
}

TTextWindowController::~TTextWindowController()
{
    if (m_detachCommands)
        m_detachCommands();
}

// A window has at most one controller. When there is one already it is returned as it is, and doc
// is then not looked at.
TTextWindowController *TTextWindowController::Attach(TTextDocument *doc, TTextWindow *window)
{
    if (!doc || !window)
        return nullptr;
    if (TTextWindowController *existing = Of(window))
        return existing;
    return new TTextWindowController(doc, window);
}

TTextWindowController *TTextWindowController::Of(TTextWindow *window)
{
    // Searches by type among the window's direct children, which works because the constructor
    // made the window the parent. No registry of controllers has to be kept in step.
    return window ? window->findChild<TTextWindowController *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Null once the editor has been destroyed, even if the controller is still there.
TPlusMemo *TTextWindowController::Memo() const { return m_memo; }

QString TTextWindowController::language() const { return m_document ? m_document->GetLanguage() : QString(); }

// ------------------------------------------------------------------------------------
// status bar

void TTextWindowController::buildStatusBar()
{
    m_statusBar = new QStatusBar(m_window);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        m_fields[i] = new QLabel(m_statusBar);
        if (i == fInfo)
            m_statusBar->addWidget(m_fields[i], 1);
        else
            m_statusBar->addPermanentWidget(m_fields[i]);
    }
    m_fields[fInfo]->setText(ZentGetResourceString(TextWnd_Info));
    fitStatusFields();
    if (QLayout *layout = m_window->layout())
        layout->addWidget(m_statusBar);
    m_timer = new QTimer(this);
    // Caps lock, num lock and the read-only state can change without any signal reaching this
    // class, so the bar is also refreshed once a second.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TTextWindowController::UpdateStatusBar);
    m_timer->start();
}

void TTextWindowController::fitStatusFields()
{
    // A minimum width replaces the label's own, so each field gets at least
    // the width of the longest text it can show in the language in use: a
    // German "Schreibgeschützt" was cut to the English field's width.
    const int leastWidths[6] = {300, 60, 30, 50, 50, 50};
    const QStringList texts[6] = {{},
                                  {QStringLiteral("  999: 999")},
                                  {ZentGetResourceString(TextWnd_Insert), ZentGetResourceString(TextWnd_Overwrite)},
                                  {ZentGetResourceString(TextWnd_ReadOnly)},
                                  {ZentGetResourceString(TextWnd_CapsLock)},
                                  {ZentGetResourceString(TextWnd_NumLock)}};
    for (int i = 0; i < 6; ++i) {
        // Measured with the label's own font. If the read-only text needs 95 pixels, that field
        // gets 95 instead of its least 50; a text of 40 leaves it at 50.
        const QFontMetrics fm = m_fields[i]->fontMetrics();
        int width = leastWidths[i];
        for (const QString &text : texts[i])
            width = qMax(width, fm.horizontalAdvance(text));
        m_fields[i]->setMinimumWidth(width);
    }
}

// Runs on caret moves, on the timer and directly after changes the bar must show at once. It
// rewrites all the fields from current state, so it can be called at any time after the labels
// exist.
void TTextWindowController::UpdateStatusBar()
{
    TPlusMemo *memo = Memo();
    if (!memo)
        return;
    const TTextWindowHost &host = TTextWindowHost::Current();
    TTextEditor *editor = TTextEditor::Instance();
    // The shared setting wins over this editor's own mode, which counts only when there are no
    // editor settings.
    const bool overtype = editor ? editor->Overtype() : memo->overwriteMode();
    // Repeated on each refresh because the resource texts may have changed with the language since
    // the last one.
    fitStatusFields();
    m_fields[fInfo]->setText(m_strStatusText);
    m_fields[fPosition]->setText(QString::asprintf("  %3d: %3d", memo->CaretLine() + 1, memo->CaretCol() + 1));
    m_fields[fInsert]->setText(ZentGetResourceString(overtype ? TextWnd_Overwrite : TextWnd_Insert));
    m_fields[fReadOnly]->setText(m_document && m_document->IsReadOnly() ? ZentGetResourceString(TextWnd_ReadOnly) : QString());
    m_fields[fCaps]->setText(host.capsLock && host.capsLock() ? ZentGetResourceString(TextWnd_CapsLock) : QString());
    m_fields[fNum]->setText(host.numLock && host.numLock() ? ZentGetResourceString(TextWnd_NumLock) : QString());
}

QString TTextWindowController::FieldText(int field) const
{
    // A number outside 0 to 5 gives an empty text, as does a field that shows nothing at the
    // moment.
    return field >= 0 && field < 6 ? m_fields[field]->text() : QString();
}

// ------------------------------------------------------------------------------------
// keys

bool TTextWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The event's kind first: a window on its way out still sends hide and
    // child events through here, and nothing of it may be asked then.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    TPlusMemo *memo = Memo();
    if (memo && watched == memo && type == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    if (memo && type == QEvent::MouseButtonPress && watched == memo->viewport())
        RemoveSearchHighlight();
    return QObject::eventFilter(watched, event);
}

// Returns true when the key has been dealt with, which keeps it from the editor; false lets the
// editor do its usual work. Combinations not named here, such as Ctrl+Home, take the second way.
bool TTextWindowController::handleKey(QKeyEvent *key)
{
    // Any key press ends the marking of hits and drops a message such as "not found". The info
    // field itself follows at the next status bar refresh.
    RemoveSearchHighlight();
    m_strStatusText.clear();
    TTextSelection *selection = m_document ? m_document->Selection() : nullptr;
    // Keys on the number pad carry an extra modifier; without removing it, Home or Enter there
    // would fail the comparisons with NoModifier.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods == Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Shift extends the selection and no modifier moves the caret. With other modifiers, or
        // without a document selection, the editor handles the key.
        if (!selection || (mods != Qt::NoModifier && !shift))
            return false;
        if (key->key() == Qt::Key_PageUp)
            selection->PageUp(shift, 1);
        else
            selection->PageDown(shift, 1);
        return true;
    case Qt::Key_Home:
        if (mods != Qt::NoModifier && !shift)
            return false;
        Home(shift);
        return true;
    case Qt::Key_Insert:
        // Only the bare key toggles the mode, so Shift+Insert and Ctrl+Insert keep their clipboard
        // meaning in the editor.
        if (mods != Qt::NoModifier)
            return false;
        Memo()->setOverwriteMode(!Memo()->overwriteMode());
        // The settings must hear of the change before the refresh below, since UpdateStatusBar
        // reads the mode from them and would otherwise show the old one.
        if (TTextEditor *editor = TTextEditor::Instance())
            editor->OvertypeChanged(Memo()->overwriteMode());
        UpdateStatusBar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With auto indent off, or in a read-only editor, this is false and the editor inserts the
        // plain line break.
        return mods == Qt::NoModifier && autoIndent();
    case Qt::Key_Backspace:
        return mods == Qt::NoModifier && backUnindent();
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (Memo()->isReadOnly() || (mods != Qt::NoModifier && !shift))
            return false;
        // Shift+Tab may arrive as Backtab or as Tab with Shift, and both unindent. In a read-only
        // editor the key was left to the editor above.
        LineCommand(key->key() == Qt::Key_Backtab || shift ? 4 : 3);
        return true;
    default:
        return false;
    }
}

bool TTextWindowController::autoIndent()
{
    TTextEditor *editor = TTextEditor::Instance();
    TPlusMemo *memo = Memo();
    if (!editor || !editor->AutoIndent || memo->isReadOnly())
        return false;
    QTextCursor c = memo->textCursor();
    // Only the text up to the caret counts: with the caret at column 2 of a line that starts with
    // four spaces, the indent is taken from the first two characters.
    const QString before = c.block().text().left(c.positionInBlock());
    // The break and the indent go in with one insertion, so a single undo removes both. Qt turns
    // the newline into a new block.
    c.insertText(QStringLiteral("\n") + TextWindowRules::LeadingBlanks(before));
    memo->setTextCursor(c);
    memo->ensureCursorVisible();
    return true;
}

// Lets Backspace go back a whole indent step. When it answers false the editor's own Backspace
// runs, which deletes one character or the selection.
bool TTextWindowController::backUnindent()
{
    TTextEditor *editor = TTextEditor::Instance();
    TPlusMemo *memo = Memo();
    QTextCursor c = memo->textCursor();
    if (!editor || !editor->BackUnindent || memo->isReadOnly() || c.hasSelection())
        return false;
    // Decided from the text left of the caret and the tab stops. A count of 0 or less means there
    // is no indent to take back here.
    const int count = TextWindowRules::UnindentCount(c.block().text().left(c.positionInBlock()), memo->TabStops());
    if (count <= 0)
        return false;
    // Keeping the anchor selects the count characters before the caret, which are then removed as
    // one undo step.
    c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, count);
    c.removeSelectedText();
    memo->setTextCursor(c);
    return true;
}

void TTextWindowController::Home(bool extend)
{
    TPlusMemo *memo = Memo();
    const int line = memo->CaretLine();
    memo->MoveCaret(line, TextWindowRules::HomeColumn(memo->Line(line), memo->CaretCol()), extend);
    // Done after the move, because moving the caret may scroll sideways to show it; the line's
    // beginning should be in view.
    memo->horizontalScrollBar()->setValue(0);
}

// ------------------------------------------------------------------------------------
// commands

bool TTextWindowController::EditCommandEnabled(int command) const
{
    TPlusMemo *memo = Memo();
    const bool selected = memo->textCursor().hasSelection();
    switch (command) {
    case 0:
        return false;
    case 2:
    case 3:
    case 5:
        return selected;
    case 4:
        // Takes both the clipboard's content and a read-only editor into account.
        return memo->canPaste();
    case 6:
        return memo->document()->isUndoAvailable();
    case 7:
        return memo->document()->isRedoAvailable();
    case 9:
    case 10:
        // Repeating a search needs a text from an earlier one, stored by SetSearch.
        return !m_strSearch.isEmpty();
    default:
        // Leaves 1, 8, 11 and 12 enabled at all times; 13, or a negative number, is disabled.
        return command > 0 && command <= 12;
    }
}

bool TTextWindowController::EditCommand2Enabled(int command) const
{
    // The case and comment commands need a selection to be offered, while indent and unindent are
    // offered without one.
    const bool selected = Memo()->textCursor().hasSelection();
    switch (command) {
    case 1:
    case 2:
    case 5:
    case 6:
        return selected;
    case 3:
    case 4:
        return true;
    default:
        return false;
    }
}

bool TTextWindowController::FileCommandEnabled(int command) const
{
    switch (command) {
    case 1:
        return m_document && m_document->CanApply();
    case 4:
        return true;
    case 5:
        // While the document prints, its print road must take the print
        // view rather than come back here.
        return !m_printing;
    default:
        return false;
    }
}

void TTextWindowController::LineCommand(int command)
{
    TTextSelection *selection = m_document ? m_document->Selection() : nullptr;
    if (!selection)
        return;
    const QString marker = TextWindowRules::CommentMarker(language());
    TTextEditor *editor = TTextEditor::Instance();
    // Indents with tabs when there are no editor settings to say otherwise.
    const bool tabs = editor ? editor->IndentWithTabs : true;
    switch (command) {
    case 1: selection->Comment(marker); break;
    case 2: selection->Uncomment(marker); break;
    case 3: selection->Indent(tabs); break;
    case 4: selection->Unindent(tabs); break;
    case 5: selection->MakeUppercase(); break;
    case 6: selection->MakeLowercase(); break;
    default: break;
    }
}

// With a selection it removes just that, without asking. Otherwise it empties the whole document
// after a confirmation; when no confirm hook is set, it goes ahead unasked.
void TTextWindowController::ClearAll()
{
    TPlusMemo *memo = Memo();
    if (memo->textCursor().hasSelection()) {
        memo->textCursor().removeSelectedText();
        return;
    }
    const TTextWindowHost &host = TTextWindowHost::Current();
    const QString name = m_document ? m_document->Name() : QString();
    if (host.confirm && !host.confirm(ZentGetResourceString(TextWnd_ClearAll), ZentFormat(TextWnd_ClearAllInfoFmt, {name})))
        return;
    // One undo step, so the user can take the clearing back.
    QTextCursor all(memo->document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    memo->document()->setModified(true);
}

void TTextWindowController::putOnClipboard(bool asHtml)
{
    const QTextCursor cursor = Memo()->textCursor();
    if (asHtml)
        Memo()->Highlighter()->HighlightPending(); // the colours go along
    auto *data = new QMimeData;
    const QTextDocumentFragment fragment = cursor.selection();
    // The plain text is put there in either case, so programs that take no HTML can still paste.
    data->setText(fragment.toPlainText());
    if (asHtml)
        data->setHtml(fragment.toHtml());
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void TTextWindowController::Cut(bool asHtml)
{
    if (!asHtml) {
        Memo()->cut();
        return;
    }
    // The clipboard is filled first, since it reads the selection that the next line removes.
    putOnClipboard(true);
    Memo()->textCursor().removeSelectedText();
}

void TTextWindowController::Copy(bool asHtml)
{
    if (asHtml)
        putOnClipboard(true);
    else
        Memo()->copy();
}

bool TTextWindowController::Apply()
{
    // Saving comes only after a successful apply, and only when the host asks for it and the
    // document has unsaved changes.
    if (!m_document || !m_document->Apply())
        return false;
    const TTextWindowHost &host = TTextWindowHost::Current();
    if (host.saveOnApply && host.saveOnApply() && !m_document->IsSaved())
        m_document->SaveDocument();
    return true;
}

bool TTextWindowController::Print()
{
    // Printing the document can lead back to this command. The flag turns such a nested call away
    // and also makes FileCommandEnabled answer false for 5 meanwhile.
    if (!m_document || m_printing)
        return false;
    m_printing = true;
    // The result is kept in a variable so that the flag can be cleared before returning; left set,
    // it would block later prints.
    const bool printed = m_document->Print();
    m_printing = false;
    return printed;
}

bool TTextWindowController::Export()
{
    const TTextWindowHost &host = TTextWindowHost::Current();
    if (!host.exportFile || !m_document)
        return false;
    const QString filters = ZentGetResourceString(TextWnd_TextExportFilter);
    // Drops the last extension only: "a.b.txt" proposes "a.b".
    const QString baseName = QFileInfo(m_document->Name()).completeBaseName();
    // Filters count from 1. This is the default handed to the dialog, which overwrites it with the
    // user's choice.
    int filter = 1;
    const QString typed = host.exportFile(baseName, filters, &filter);
    if (typed.isEmpty())
        return false;
    const QString extension = TextWindowRules::FilterExtension(filters, filter);
    if (extension == QLatin1String(".*") || extension.isEmpty())
        return false; // "All files" names no format to write
    const QString file = TextWindowRules::ExportFileName(typed, extension);
    QString content;
    // The first filter means RTF and the others HTML, so the order in the filter resource must fit
    // this test.
    if (filter == 1) {
        Memo()->Highlighter()->HighlightPending(); // the colours go along
        content = TRtfWriter::Write(*Memo()->document(), Memo()->font());
    } else {
        // A separate document carries the title and the default font, so the one being edited is
        // not changed by the export.
        QTextDocument copy;
        copy.setDefaultFont(Memo()->font());
        copy.setPlainText(Memo()->toPlainText());
        copy.setMetaInformation(QTextDocument::DocumentTitle, baseName);
        content = copy.toHtml();
    }
    // Written beside the target and renamed over it: a failed export keeps the old file.
    TSaveFile out(file);
    // The order matters: commit is reached only after opening and writing have succeeded, and a
    // failure at any of the three steps ends in the same message.
    if (!out.open(QIODevice::WriteOnly) || out.write(content.toUtf8()) < 0 || !out.commit()) {
        if (host.showError)
            host.showError(QStringLiteral("%1: %2").arg(file, out.errorString()));
        return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------
// parse errors and fonts

bool TTextWindowController::ShowError(const TParseErrorInfo &error, bool beep)
{
    TPlusMemo *memo = Memo();
    if (!memo || error.type == 0)
        return false;
    if (beep && (error.index != 0 || error.length != 0))
        if (const auto &sound = TTextWindowHost::Current().beep)
            sound();
    // Kept only for errors that are shown; a call with type 0 leaves the previous record in place.
    m_ErrInfo = error;
    return TextWindowRules::ShowError(memo, error);
}

void TTextWindowController::UIElementChanged()
{
    TPlusMemo *memo = Memo();
    TUIElement *element = TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTextEditor)) : nullptr;
    if (!memo || !element)
        return;
    const QFont font = element->Font();
    // This also runs when other settings of the element changed. Leaving early avoids a new layout
    // when family and size are the same.
    if (font.family() == memo->font().family() && font.pointSize() == memo->font().pointSize())
        return;
    // A new font lays the text out again, which can move the view, so the scroll position is read
    // before and put back after.
    const int top = memo->verticalScrollBar()->value();
    memo->setFont(font);
    memo->verticalScrollBar()->setValue(top);
}

// ------------------------------------------------------------------------------------
// search

void TTextWindowController::SetSearch(const QString &text, bool matchCase, bool wholeWord, bool searchUp)
{
    // Only stores the settings; moving to a hit is left to DoSearch.
    m_strSearch = text;
    m_bMatchCase = matchCase;
    m_bWholeWord = wholeWord;
    m_bSearchUp = searchUp;
}

void TTextWindowController::Find()
{
    const TTextWindowHost &host = TTextWindowHost::Current();
    if (!host.findDialog)
        return;
    TFindStruct find;
    // Tells the dialog which choices to offer: match case, whole word and direction.
    find.Options = foMatchCase | foWholeWord | foDirection;
    TTextEditor *editor = TTextEditor::Instance();
    const QString word = Memo()->WordAtCaret();
    // The word at the caret is proposed if the settings allow it or are missing; with no word
    // there, the last search text comes back.
    find.bstrFindText = (!editor || editor->FindTextAtCursor) && !word.isEmpty() ? word : m_strSearch;
    // The structure uses COM truth values, where true is -1. The results are read back as "not 0".
    find.bMatchCase = m_bMatchCase ? -1 : 0;
    find.bWholeWord = m_bWholeWord ? -1 : 0;
    find.bSearchUp = m_bSearchUp ? -1 : 0;
    // A cancelled dialog leaves the earlier search untouched, so it can still be repeated.
    if (!host.findDialog(find))
        return;
    SetSearch(find.bstrFindText, find.bMatchCase != 0, find.bWholeWord != 0, find.bSearchUp != 0);
    if (!m_strSearch.isEmpty())
        DoSearch(!m_bSearchUp);
}

void TTextWindowController::FindNext() { DoSearch(!m_bSearchUp); }
void TTextWindowController::FindPrevious() { DoSearch(false); }

// Marks the hits in the whole document, then moves to the next one in the given direction. An
// empty search text does nothing and leaves existing marks alone.
bool TTextWindowController::DoSearch(bool forward)
{
    if (m_strSearch.isEmpty())
        return false;
    TPlusMemo *memo = Memo();
    // Every occurrence is marked, honouring case and whole word.
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument::FindFlags flags;
    if (m_bMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (m_bWholeWord)
        flags |= QTextDocument::FindWholeWords;
    const QTextCharFormat format = SearchResultFormat();
    // Each search starts behind the previous hit, so the loop ends and hits do not overlap: "aa"
    // in "aaaa" is marked twice, not three times. A null cursor means no further hit.
    for (QTextCursor c = memo->document()->find(m_strSearch, 0, flags); !c.isNull();
         c = memo->document()->find(m_strSearch, c, flags))
        marks.append({c, format});
    // Extra selections are drawn over the text and leave the document and its undo history
    // unchanged. Setting them replaces those of the search before.
    memo->setExtraSelections(marks);
    m_bSearchKeywordActive = true;
    // The editor's Find takes "up" where this method takes "forward", hence the negation.
    if (memo->Find(m_strSearch, !forward, m_bWholeWord, m_bMatchCase))
        return true;
    // Stays in the info field until the next key press in the editor clears it.
    m_strStatusText = ZentGetResourceString(TextWnd_NotFound);
    if (const auto &beep = TTextWindowHost::Current().beep)
        beep();
    UpdateStatusBar();
    return false;
}

QTextCharFormat TTextWindowController::SearchResultFormat()
{
    QTextCharFormat format;
    TUIElement *element = TFontsAndColors::Instance() ? TFontsAndColors::Find(QLatin1String(StandardElements::kTextEditor)) : nullptr;
    TDisplayItem *item = element ? element->FindDisplayItem(QStringLiteral("searchresult")) : nullptr;
    if (!item) {
        // Used when the settings or the item are missing, so that hits stay visible without them.
        format.setBackground(QColor(255, 229, 153));
        return format;
    }
    // Automatic colours leave the text's own colouring as it is.
    if (item->RealForeColor() != clAutoColor)
        format.setForeground(FontsColors::ToQColor(item->ForeColor()));
    if (item->RealBackColor() != clAutoColor)
        format.setBackground(FontsColors::ToQColor(item->BackColor()));
    // The style is a set of bits, so bold, italic and underline can apply together.
    if (item->FontStyleEnabled()) {
        const int style = item->FontStyle();
        if (style & fsBold)
            format.setFontWeight(QFont::Bold);
        if (style & fsItalic)
            format.setFontItalic(true);
        if (style & fsUnderline)
            format.setFontUnderline(true);
    }
    return format;
}

void TTextWindowController::RemoveSearchHighlight()
{
    // Called on each key and mouse press; the flag keeps that cheap and avoids clearing extra
    // selections when no search has set them.
    if (!m_bSearchKeywordActive)
        return;
    m_bSearchKeywordActive = false;
    if (TPlusMemo *memo = Memo())
        memo->setExtraSelections({});
}

// ------------------------------------------------------------------------------------
// context menu

void TTextWindowController::buildContextMenu()
{
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("TextWindowMenu"));
    m_toggleMarks = new QMenu(ZentGetResourceString(TextWnd_ToggleBookmarks), m_menu);
    m_gotoMarks = new QMenu(ZentGetResourceString(TextWnd_GotoBookmarks), m_menu);
    // Ten bookmarks, 0 to 9. The actions are added in that order, and updateContextMenu relies on
    // an action's index being its bookmark number.
    for (int n = 0; n < 10; ++n) {
        const QString caption = ZentFormat(TextWnd_BookmarkFmt, {QString::number(n)});
        QAction *toggle = m_toggleMarks->addAction(caption);
        toggle->setCheckable(true);
        connect(toggle, &QAction::triggered, this, [this, n] {
            TPlusMemo *memo = Memo();
            if (memo->Bookmarks().contains(n))
                memo->ClearBookmark(n);
            else
                memo->SetBookmark(n, memo->textCursor().block().position());
        });
        QAction *go = m_gotoMarks->addAction(caption);
        connect(go, &QAction::triggered, this, [this, n] {
            TPlusMemo *memo = Memo();
            const auto marks = memo->Bookmarks();
            // Goto entries are not disabled for missing bookmarks, so the choice may find nothing
            // to go to.
            if (!marks.contains(n))
                return;
            QTextCursor c = memo->textCursor();
            c.setPosition(marks.value(n));
            memo->setTextCursor(c);
            memo->ensureCursorVisible();
        });
    }
    // Not the menu's own: clearing the menu on every opening must not free it.
    m_deactivate = new QAction(ZentGetResourceString(TextWnd_Deactivate), this);
    connect(m_deactivate, &QAction::triggered, this, &TTextWindowController::Deactivate);
}

void TTextWindowController::updateContextMenu()
{
    // The bookmark submenus survive this, because their entries belong to the submenus themselves;
    // they are added again below.
    m_menu->clear();
    const TTextWindowHost &host = TTextWindowHost::Current();
    auto main = [&](const char *name) -> QAction * {
        return host.mainAction ? host.mainAction(QLatin1String(name)) : nullptr;
    };
    auto add = [&](QAction *a) {
        // A main window action that is missing is left out of the menu. Separators that then meet
        // are drawn as one by Qt.
        if (a)
            m_menu->addAction(a);
    };
    add(main("FileApply"));
    m_menu->addSeparator();
    add(main("Cut"));
    add(main("Copy"));
    add(main("Paste"));
    m_menu->addSeparator();
    const bool symbols = is(language(), "CAN Symbols");
    const bool vbs = is(language(), "VBS Macro");
    if (symbols) {
        add(main("EditWithSymbolEditor"));
        m_menu->addAction(m_deactivate);
    }
    // The list holds borrowed pointers to main window actions and is rebuilt on each opening, so
    // none from an earlier one remain.
    m_macroEntries.clear();
    if (vbs)
        for (const char *name : {"MacroAdd", "MacroReloadFile"})
            if (QAction *a = main(name)) {
                m_menu->addAction(a);
                m_macroEntries << a;
            }
    m_menu->addSeparator();
    const auto marks = Memo()->Bookmarks();
    const QList<QAction *> toggles = m_toggleMarks->actions();
    for (int n = 0; n < toggles.size(); ++n)
        toggles[n]->setChecked(marks.contains(n));
    m_menu->addMenu(m_gotoMarks);
    m_menu->addMenu(m_toggleMarks);
    m_menu->addSeparator();
    add(main("ShowProperties"));
}

QMenu *TTextWindowController::ContextMenu()
{
    if (!Memo())
        return nullptr;
    if (m_window)
        m_window->activateWindow();
    // Done on each request, since the language, the bookmarks and the main window's actions may
    // have changed since the last one.
    updateContextMenu();
    return m_menu;
}

void TTextWindowController::Deactivate()
{
    const TTextWindowHost &host = TTextWindowHost::Current();
    if (!m_document || !host.symbolsUsers)
        return;
    const QStringList users = host.symbolsUsers(m_document->FullName());
    // With no connection using this file there is nothing to take away, so the user is not asked.
    if (users.isEmpty())
        return;
    // The message names the document, then after a blank line lists the connections, one per line.
    const QString text = ZentFormat(TextWnd_SymbolsFileInUseByConnectionsFmt, {m_document->Name()}) +
                         QStringLiteral("\n\n") + users.join(u'\n');
    // A missing confirm hook counts as consent, as in ClearAll.
    if (host.confirm && !host.confirm(ZentGetResourceString(TextWnd_DeactivateSymbols), text))
        return;
    if (host.deactivateSymbols)
        host.deactivateSymbols(m_document->FullName());
}
