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

#include <QLocale>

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
    QStringList lines = text.split(QStringLiteral("\r\n"));
    int at = 0;
    while (at < lines.size() && isCommentLine(lines[at]))
        ++at;
    lines.insert(at, QStringLiteral("Bus=%1").arg(bus));
    if (caretLine >= at)
        ++caretLine;
    return lines.join(QStringLiteral("\r\n"));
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

bool TMacro::Parse(TParseErrorInfo *errInfo)
{
    TTextDocument *doc = Document();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (!doc || !files)
        return false;
    IOutputTool *output = OutputTool::Current();
    if (output)
        output->ClearEditorPane();
    const QString name = doc->FullName();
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
            if (bus >= 0) {
                int caret = 0;
                text = InsertBusLine(text, bus, caret);
                doc->SetText(text);
            }
        }
        if (bus >= 0) {
            m_file->SetDefaultBus(bus);
            err.Clear();
        }
    }
    if (err.nType == 0)
        m_file->Compile(text, err);
    if (err.nType == 0) {
        files->ListChanged();
        return true;
    }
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
