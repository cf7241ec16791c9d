/*
 * Keeps a text file as lines in m_Text and moves the text between file, editor and language.
 * Loading fills m_Text, and fillEditor copies it into the memo of the attached window; from then
 * on edits live in the editor until Apply or StoreDocument brings them back. All access to the
 * editor goes through Editor(), which is null while no window is attached. wireWindow makes the
 * connections that carry modification and closing from the window to the document.
 */
#include "veltrix/app/TextDocument.h"

#include "veltrix/app/TextWindowWiring.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "common/ZentResourceStrings.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Negative means unread, 0 off and 1 on; SetUTF8AutoCheck fills it too, after which the registry
// is not consulted.
int g_autoCheck = -1;   // not read yet
int g_defaultTabSize = 4;

} // namespace

bool TTextDocument::UTF8AutoCheck()
{
    if (g_autoCheck < 0) {
        TRegistry reg(KEY_READ);
        const QString key = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");
        g_autoCheck = reg.KeyExists(key) && reg.OpenKeyReadOnly(key)
                          ? reg.ReadBoolDef(QStringLiteral("UTF8AutoCheck"), true)
                          : 1;
    }
    return g_autoCheck != 0;
}

void TTextDocument::SetUTF8AutoCheck(bool value) { g_autoCheck = value ? 1 : 0; }

void TTextDocument::SetDefaultTabSize(int size) { g_defaultTabSize = size > 0 ? size : 4; }

TTextDocument::TTextDocument(TDocuments *collection)
    : TDocument(collection), m_selection(std::make_unique<TTextSelection>(this))
{
    // No window exists yet, so this call just sets the tab size.
    TTextDocument::OnSettingsChanged();
    connect(this, &TDocument::reloaded, this, [this] { fillEditor(); });
}

TTextDocument::~TTextDocument()
{
    // The selection points back to this document, so it goes first, while the other members still
    // exist.
    m_selection.reset();
}

// Reads m_Text, which can lag behind an open editor. There is no break after the last line even
// where the file had one: finalBreak records that, and TextFile::Encode puts it back.
QString TTextDocument::GetText() const { return m_Text.lines.join(u'\n'); }

void TTextDocument::SetText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_Text.lines = t.isEmpty() ? QStringList() : t.split(u'\n');
    SetValid(false);
}

QString TTextDocument::GetLanguage() const { return m_language ? m_language->Name() : QStringLiteral("None"); }

void TTextDocument::AssignLanguage(const QString &name)
{
    if (m_language && m_language->Name().compare(name, Qt::CaseInsensitive) == 0)
        return;
    // This destroys the former language, so a pointer taken earlier from Language() is invalid
    // from here on.
    m_language = TLanguage::Create(this, name);
    if (TPlusMemo *memo = Editor()) {
        memo->Highlighter()->Clear();
        if (m_language)
            m_language->ConfigurePlusMemoSyntaxHighlighing(memo);
        else
            memo->Highlighter()->rehighlight();
    }
}

void TTextDocument::ChangeTabSize(int n)
{
    if (n == m_nTabSize || n <= 0)
        return;
    m_nTabSize = n;
    if (TPlusMemo *memo = Editor())
        memo->SetTabStops(n);
}

int TTextDocument::FindFirstNonCommentLine() const
{
    // The result counts from zero and a blank line ends the search: for "; a", "// b", "x" it is
    // 2. Text of comments alone gives 0, as does an empty document.
    for (int i = 0; i < m_Text.lines.size(); ++i) {
        const QString t = m_Text.lines[i].trimmed();
        if (t.isEmpty() || !(t.startsWith(u';') || t.startsWith(QLatin1String("//"))))
            return i;
    }
    return 0;
}

void TTextDocument::OnSettingsChanged()
{
    // A size set with ChangeTabSize is lost here, since the default replaces it.
    m_nTabSize = g_defaultTabSize;
    if (TPlusMemo *memo = Editor()) {
        if (auto *t = dynamic_cast<TTextDocTemplate *>(Template()))
            memo->SetLineNumbers(t->EditorLineNumbers());
        memo->SetTabStops(m_nTabSize);
    }
}

void TTextDocument::DeleteContents()
{
    TDocument::DeleteContents();
    // Encoding and line break in m_Text keep their values; just the lines go.
    m_Text.lines.clear();
    m_language.reset();
}

bool TTextDocument::Apply()
{
    TParseErrorInfo info;
    try {
        // The parser must see what is on screen, so the editor's text is taken first. It stays in
        // m_Text even when parsing then fails.
        if (TPlusMemo *memo = Editor())
            SetText(memo->toPlainText());
        if (!m_language)
            return false;
        if (m_language->Parse(&info))
            return m_language->Apply();
        // The window shows the error where it is; without the views the
        // editor at least selects it.
        if (!TextWindowWiring::ShowError(m_window, info, true))
            if (TPlusMemo *memo = Editor())
                memo->SetSelection(info.index, info.length);
        return false;
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        DebugOut(QStringLiteral("TextDocument"), QStringLiteral("Apply"), text);
        AfxMessageBox(text, mtError, MsgButtons({mbOK}));
        return false;
    }
}

bool TTextDocument::LoadDocument(const QString &fileName)
{
    if (m_language) {
        // The language is asked before the file is read, so an oversized file costs no reading.
        const QString refusal = m_language->FileSizeRefusal(fileName, QFileInfo(fileName).size());
        if (!refusal.isEmpty()) {
            AfxMessageBox(refusal, mtError, MsgButtons({mbOK}));
            return false;
        }
    }
    TTextFileContent content;
    QString error;
    if (!TextFile::Read(fileName, UTF8AutoCheck(), &content, &error)) {
        // Read reports "name: reason". Cutting the name and two more characters leaves the reason:
        // for "a.txt: binary data" the cut is at 7. The ending tested here must match the text
        // that Decode sets.
        const bool binary = error.endsWith(QLatin1String("binary data"));
        AfxMessageBox(binary ? ZentFormat(Document_BinaryFileFmt, {fileName})
                             : ZentFormat(Document_ReadFailedFmt, {fileName, error.mid(fileName.size() + 2)}),
                      mtError, MsgButtons({mbOK}));
        return false;
    }
    // The editor lays out a line of megabytes for many seconds with the
    // whole program waiting; such a file is no text to edit.
    for (qsizetype i = 0; i < content.lines.size(); ++i)
        if (content.lines[i].size() > MaxLineLength) {
            AfxMessageBox(ZentFormat(Document_LineTooLongFmt, {fileName, int(i + 1)}), mtError, MsgButtons({mbOK}));
            return false;
        }
    // The document changes only after the checks have passed, so a refused file leaves the earlier
    // text in place.
    m_Text = std::move(content);
    SetValid(false);
    SetIsSaved(true);
    return true;
}

bool TTextDocument::StoreDocument(const QString &fileName)
{
    // Works on a copy, so a failed write leaves m_Text as it was.
    TTextFileContent content = m_Text;
    if (TPlusMemo *memo = Editor()) {
        const QString text = memo->toPlainText();
        content.lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    }
    if (content.encoding == TTextFileEncoding::Ansi && TextFile::NeedsUnicode(content.lines.join(u'\n')))
        content.encoding = TTextFileEncoding::Utf8Bom;   // marked, so it reads back as UTF-8 whatever the setting
    QString error;
    // A failed write is reported by exception, not by a false result, so callers must be ready to
    // catch it.
    if (!TextFile::Write(fileName, content, &error))
        throw std::runtime_error(error.toStdString());
    m_Text = std::move(content);
    // Clearing the flag emits modificationChanged if the text was modified, and the connection
    // made in wireWindow then marks the document as saved.
    if (TPlusMemo *memo = Editor())
        memo->document()->setModified(false);
    return true;
}

TPlusMemo *TTextDocument::Editor() const { return m_window ? m_window->Memo() : nullptr; }

void TTextDocument::fillEditor()
{
    TPlusMemo *memo = Editor();
    if (!memo)
        return;
    memo->setPlainText(GetText());
    // Filling is no edit by the user, so the modified flag is cleared after it.
    memo->document()->setModified(false);
    memo->setReadOnly(IsReadOnly());
}

QWidget *TTextDocument::CreateNewWindow()
{
    if (ActiveWindow())
        return ActiveWindow();
    if (QWidget *w = TDocument::CreateNewWindow()) {
        // The window list's frame holds the text window as its content.
        auto *text = qobject_cast<TTextWindow *>(w);
        if (!text)
            text = w->findChild<TTextWindow *>();
        if (text)
            AttachWindow(text, w);
        return w;
    }
    // Widgets need a QApplication; in a process with just a core application the document stays
    // without a window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto *window = new TTextWindow;
    // Qt deletes the window on close, and the QPointer in m_window then turns null by itself.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Name());
    SetActiveWindow(window);
    wireWindow(window, window);
    window->show();
    return window;
}

void TTextDocument::AttachWindow(TTextWindow *window, QWidget *frame)
{
    // Wiring the same window twice would double its connections, and closing would run twice.
    if (window && window != m_window)
        wireWindow(window, frame);
}

void TTextDocument::wireWindow(TTextWindow *window, QWidget *frame)
{
    // Must come first: OnSettingsChanged and fillEditor reach the memo through m_window.
    m_window = window;
    OnSettingsChanged();
    fillEditor();
    if (m_language)
        m_language->ConfigurePlusMemoSyntaxHighlighing(window->Memo());
    // Connected after the fill, so that the first filling does not change the saved state.
    connect(window->Memo()->document(), &QTextDocument::modificationChanged, this,
            [this](bool modified) { SetIsSaved(!modified); });
    // Only a window that is its own frame gets its title from here.
    if (frame == window)
        connect(this, &TDocument::captionChanged, window,
                [this, window] { window->setWindowTitle(Name() + (IsSaved() ? QString() : QStringLiteral(" *"))); });
    connect(window, &TTextWindow::closing, this, [this, frame](bool *accept) {
        // A refusal must leave before UserClosesWindow and Close, as the document stays open with
        // its window.
        if (!CanCloseWindow(frame)) {
            *accept = false;
            return;
        }
        UserClosesWindow();
        Close(scNo);
    });
    TextWindowWiring::Notify(this, window);
}
