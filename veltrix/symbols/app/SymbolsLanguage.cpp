#include "veltrix/symbols/app/SymbolsLanguage.h"

#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/app/SymbolsApply.h"

#include "common/Debug.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "veltrix/app/App.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/TextDocument.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const char *const TSymbolsLanguage::kName = "CAN Symbols";
const char *const TSymbolsLanguage::kEncryptedName = "CAN Symbols (Encrypted)";

QStringList TSymbolsLanguage::BuiltInTemplate()
{
    return {QStringLiteral("FormatVersion=6.0 // Do not edit this line!"),
            QString(),
            QStringLiteral("{SEND}"),
            QString(),
            QString(),
            QStringLiteral("{RECEIVE}"),
            QString(),
            QString(),
            QStringLiteral("{SENDRECEIVE}"),
            QString(),
            QStringLiteral("[Symbol]"),
            QStringLiteral("ID="),
            QStringLiteral("Len="),
            QString()};
}

TSymbolsLanguage::TSymbolsLanguage(TTextDocument *doc, bool encrypted)
    : TLanguage(doc, QString::fromLatin1(encrypted ? kEncryptedName : kName))
{
    if (encrypted)
        SetReadOnly(true);
    QString why;
    if (ComPtr<ISymbols> lib = SymbolsLibrary::Create(&why)) {
        if (auto tools = queryInterface<ISymbolsTools>(lib.get()))
            for (int i = 0, n = tools->GetKeywordCount(); i < n; ++i)
                m_keywords.append(tools->GetKeyword(i).toString());
    } else {
        DebugOut(QStringLiteral("SymbolsLanguage.Create"), QStringLiteral("GetObjectInterface for CLASS_Symbols failed"));
    }
    if (doc && !encrypted && doc->GetIsEmpty()) {
        QFile templ(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data/Template.sym")));
        if (templ.open(QIODevice::ReadOnly))
            doc->SetText(QString::fromUtf8(templ.readAll()));
        else
            doc->SetText(BuiltInTemplate().join(QLatin1Char('\n')));
    }
}

TSymbolsLanguage::~TSymbolsLanguage() = default;

bool TSymbolsLanguage::GetKeyword(int index, QString *keyword) const
{
    keyword->clear();
    if (Name() != QLatin1String(kName) || index < 0 || index >= m_keywords.size())
        return false;
    *keyword = m_keywords.at(index);
    return true;
}

bool TSymbolsLanguage::GetStartStopKey(int index, TStartStopKey *key) const
{
    static const TStartStopKey kKeys[] = {
        {QStringLiteral("Section"), QStringLiteral("{"), QStringLiteral("}"), false},
        {QStringLiteral("Symbol"), QStringLiteral("["), QStringLiteral("]"), false},
        {QStringLiteral("Comment"), QStringLiteral("//"), QString(), false},
        {QStringLiteral("Comment"), QStringLiteral(";"), QString(), false},
        {QStringLiteral("String"), QStringLiteral("\""), QStringLiteral("\""), false},
    };
    if (Name() != QLatin1String(kName) || index < 0 || index > 4)
        return false;
    *key = kKeys[index];
    return true;
}

QString TSymbolsLanguage::FileSizeRefusal(const QString &fileName, qint64 size) const
{
    return SymbolsLibrary::FileSizeRefusal(fileName, size);
}

bool TSymbolsLanguage::Parse(TParseErrorInfo *err)
{
    TTextDocument *doc = Document();
    if (!doc)
        return false;
    SymbolsLibrary::TParseOptions o;
    o.documentName = doc->Name();
    o.encrypted = QFileInfo(doc->FullName().isEmpty() ? doc->Name() : doc->FullName())
                      .suffix()
                      .compare(QLatin1String("csym"), Qt::CaseInsensitive) == 0;
    if (o.encrypted)
        SetReadOnly(true);
    if (TApplication *app = TApplication::Instance()) {
        o.defaultMuxChar = app->DefaultMuxChar();
        o.language = app->GetLanguage();
    }
    IOutputTool *output = OutputTool::Current();
    if (output)
        output->ClearEditorPane();
    std::unique_ptr<TSymbols> built;
    // A failure keeps the collection of an earlier parse; success replaces it.
    if (!SymbolsLibrary::Parse(doc->GetText(), o, &built, err)) {
        if (o.encrypted) {
            err->index = 0;
            err->length = 0;
        }
        // The error is listed for the file, where a double click leads to its place.
        if (err->type != 0 && output && TApplication::Instance()) {
            output->SetActivePaneIndex(opEditor);
            output->AddErrorToEditorPane(doc->FullName().isEmpty() ? doc->Name() : doc->FullName(), err);
            output->ShowTool();
        }
        if (err->type != 0 && TApplication::Instance())
            QApplication::beep();
        return false;
    }
    built->SetDocument(doc);
    m_symbols = std::move(built);
    return true;
}

bool TSymbolsLanguage::Apply()
{
    return SymbolsApply::Apply(Document(), SymbolsApply::ApplicationHost());
}

bool TranslateParseError(TParseErrorInfo &info)
{
    QString text;
    switch (info.type) {
    case 41: text = info.text; break;
    case 222: text = ZentGetResourceString(Symbols_ErrBadValueLength); break;
    case 223: text = ZentGetResourceString(Symbols_ErrNoDecValue); break;
    default: info.text.clear(); return false;
    }
    info.text = ZentFormat(Symbols_CompileErrorFmt, {info.type, text});
    return true;
}
