#include "veltrix/stdmacros/StdMacroLanguage.h"

#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/MacroSource.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/StdMacroApply.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>

using namespace StdMacro;

namespace {

TMacro::TSelectBus &selectBus()
{
    static TMacro::TSelectBus select;
    return select;
}

TMacro::TWarn &warn()
{
    static TMacro::TWarn w;
    return w;
}

void warning(const TResStringRec &title, const TResStringRec &text)
{
    if (warn())
        warn()(ZentGetResourceString(title), ZentGetResourceString(text));
}

bool isCommentLine(QStringView line)
{
    const QStringView t = line.trimmed();
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u"//");
}

// The bus line goes into the document and into its open editor, whose
// caret stays on its line of text.
QString insertBusLine(TTextDocument *doc, const QString &text, int bus)
{
    TPlusMemo *memo = doc->Editor();
    const QTextCursor cursor = memo ? memo->textCursor() : QTextCursor();
    int caretLine = memo ? cursor.blockNumber() : 0;
    // Read before the text is replaced: the cursor follows the edit.
    const int caretColumn = memo ? cursor.positionInBlock() : 0;
    const QString result = TMacro::InsertBusLine(text, bus, caretLine);
    doc->SetText(result);
    if (memo) {
        memo->setPlainText(doc->GetText());
        memo->document()->setModified(true);   // the file does not have the line yet
        QTextCursor moved(memo->document()->findBlockByNumber(caretLine));
        moved.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                           qMin(caretColumn, moved.block().length() - 1));
        memo->setTextCursor(moved);
    }
    return result;
}

// A compiled document is saved if it is not yet (a failed save has said
// why), and its macro takes the name it was saved under; the macro box shows
// the new state either way.
bool takeSavedDocument(TTextDocument *doc, TStandardMacroFile *file, TStandardMacroFiles *files)
{
    if (!doc->IsSaved() || doc->FullName().isEmpty())
        doc->SaveDocument();
    const bool saved = doc->IsSaved() && !doc->FullName().isEmpty();
    if (saved)
        file->SetFullName(doc->FullName());
    files->ListChanged();
    return saved;
}

} // namespace

TMacro::TMacro(TTextDocument *doc) : TLanguage(doc, QString::fromLatin1(kName))
{
    for (int i = 0; i < KeywordCount; ++i)
        m_keywords << Keyword(i);
    if (doc && doc->GetIsEmpty())
        doc->SetText(NewDocumentHead(QDateTime::currentDateTime()));
}

void TMacro::Register()
{
    TLanguage::RegisterFactory(QString::fromLatin1(kName), [](TTextDocument *doc, const QString &) {
        return std::unique_ptr<TLanguage>(new TMacro(doc));
    });
}

void TMacro::SetSelectBus(TSelectBus select)
{
    selectBus() = std::move(select);
}

void TMacro::SetWarn(TWarn w)
{
    warn() = std::move(w);
}

bool TMacro::GetKeyword(int index, QString *keyword) const
{
    const bool ok = index >= 0 && index < KeywordCount;
    if (keyword)
        *keyword = ok ? Keyword(index) : QString();
    return ok;
}

bool TMacro::GetStartStopKey(int index, TStartStopKey *key) const
{
    static const TStartStopKey keys[] = {{"Comment", ";", "", false}, {"Comment", "//", "", false},
                                         {"String", "\"", "\"", false}};
    const bool ok = index >= 0 && index < 3;
    if (ok && key)
        *key = keys[index];
    return ok;
}

QString TMacro::NewDocumentHead(const QDateTime &now)
{
    const QLocale locale;
    return QStringLiteral("// Veltrix Macro File\r\n// First edited: %1 %2\r\nFormatVersion=6.0\r\n\r\n")
        .arg(locale.toString(now.date(), QLocale::ShortFormat), locale.toString(now.time(), QLocale::LongFormat));
}

QString TMacro::InsertBusLine(const QString &text, int bus, int &caretLine)
{
    // Lines end with CR LF, LF or a lone CR; the document's text has LF
    // only, a file's text may have any. The inserted line ends like the
    // text's first line does.
    QString eol = QStringLiteral("\r\n");
    int at = 0, line = 0, firstStatement = -1, statementLine = 0;
    while (at <= text.size()) {
        int end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!isCommentLine(QStringView(text).mid(at, end - at))) {
            firstStatement = at;
            statementLine = line;
            break;
        }
        if (end >= text.size())
            break;
        const int next = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
        if (line == 0)
            eol = text.mid(end, next - end);
        at = next;
        ++line;
    }
    if (firstStatement < 0) {
        // Only comments: the bus line becomes the last line, in place of an
        // empty one after the last line break.
        const bool endsWithBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
        return text + (endsWithBreak || text.isEmpty() ? QString() : eol) + QStringLiteral("Bus=%1").arg(bus);
    }
    if (statementLine == 0) {
        // The first line's end is not known yet: take the text's first.
        const qsizetype lf = text.indexOf(u'\n'), cr = text.indexOf(u'\r');
        if (cr >= 0 && (lf < 0 || cr < lf))
            eol = cr + 1 < text.size() && text[cr + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        else if (lf >= 0)
            eol = QStringLiteral("\n");
    }
    if (caretLine >= statementLine)
        ++caretLine;
    QString result = text;
    result.insert(firstStatement, QStringLiteral("Bus=%1").arg(bus) + eol);
    return result;
}

bool TMacro::Apply()
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->IsProjectOpen()) {
        const TDocuments *docs = TDocuments::Instance();
        if (!docs || !docs->CheckingFileDates())
            warning(Macro_NoProject, Macro_CreateProjectAndConnectionBeforeApplyingMacro);
        return false;
    }
    return StdMacroApply::Apply(Document());
}

QString TMacro::FileSizeRefusal(const QString &fileName, qint64 size) const { return SourceSizeRefusal(fileName, size); }

bool TMacro::Parse(TParseErrorInfo *errInfo)
{
    TTextDocument *doc = Document();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (!doc || !files)
        return false;
    IOutputTool *output = OutputTool::Current();
    if (output)
        output->ClearEditorPane();
    // A document without a file yet names its macro by the document name.
    const QString name = doc->FullName().isEmpty() ? doc->Name() : doc->FullName();
    m_file = files->FindMacroFile(name);
    if (!m_file) {
        files->Add(std::make_unique<TStandardMacroFile>(name));
        m_file = files->Item(files->Count() - 1);
    }
    QString text = doc->GetText();
    TMacroErrorInfo err;
    if (!m_file->PreCompile(text, err) && err.nType == 253) {
        IStandardMacroProgram &program = files->Program();
        if (!program.ProjectOpen()) {
            warning(Macro_NoProject, Macro_CreateProjectAndConnectionBeforeApplyingMacro);
            return false;
        }
        if (program.ConnectionCount() == 0) {
            warning(Macro_NoConnection, Macro_AddConnectionBeforeApplyingMacro);
            return false;
        }
        int bus = program.ConnectionCount() == 1 ? program.FirstConnectionBus() : -1;
        if (program.ConnectionCount() > 1 && selectBus()) {
            bus = selectBus()();
            if (bus >= 0)
                text = insertBusLine(doc, text, bus);
        }
        if (bus >= 0) {
            m_file->SetDefaultBus(bus);
            err.Clear();
        }
    }
    if (err.nType == 0)
        m_file->Compile(text, err);
    if (err.nType == 0)
        return takeSavedDocument(doc, m_file, files);
    StdMacroTexts::FormatMacroError(err);
    int line = 0, column = 0;
    TextPosition(text, err.dwIndex, line, column);
    TParseErrorInfo info;
    info.type = err.nType;
    info.index = int(err.dwIndex);
    info.length = int(err.dwLength);
    info.line = line;
    info.text = err.strText;
    if (errInfo)
        *errInfo = info;
    if (output) {
        output->AddErrorToEditorPane(name, &info);
        output->ShowTool();
    }
    return false;
}
