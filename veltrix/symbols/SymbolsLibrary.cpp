#include "veltrix/symbols/SymbolsLibrary.h"

#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "mivosym/MivoSymSettings.h"
#include "mivosym/SymbolFileReader.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/COMObjectLoader.h"
#include "veltrix/app/Language.h"
#include "veltrix/app/App.h"
#include "veltrix/app/ServerLoaders.h"

#include <QFileInfo>

#include <exception>

namespace {

std::unique_ptr<TCOMObjectLoader> g_loader;

TCOMObjectLoader &loader()
{
    return g_loader ? *g_loader : ServerLoaders::MivoSym();
}

} // namespace

void SymbolsLibrary::SetModulePath(const QString &path)
{
    g_loader = path.isEmpty() ? nullptr : std::make_unique<TCOMObjectLoader>(path);
}

ComPtr<ISymbols> SymbolsLibrary::Create(QString *error)
{
    ComPtr<ISymbols> lib;
    if (!loader().GetObjectInterface(CLSID_Symbols, lib) && error)
        *error = loader().lastError();
    return lib;
}

QString SymbolsLibrary::FileSizeRefusal(const QString &fileName, qint64 size)
{
    const TApplication *app = TApplication::Instance();
    mivosym::SymbolError error;
    return mivosym::SymbolFileReader::sizeAllowed(fileName, size, app ? app->GetLanguage() : mivosym::kEnglish, error)
               ? QString()
               : error.text;
}

bool SymbolsLibrary::Parse(const QString &text, const TParseOptions &o, std::unique_ptr<TSymbols> *out,
                           TParseErrorInfo *err)
{
    TextDoc::ClearParseErrorInfo(*err);
    QString why;
    ComPtr<ISymbols> lib = Create(&why);
    if (!lib) {
        TextDoc::InitParseErrorInfo(*err, 1, 0, 0);
        err->text = ZentGetResourceString(Symbols_LibraryNotAvailable);
        return false;
    }
    try {
        QString plain = text;
        if (o.encrypted) {
            ComPtr<ISymbolsTools> tools = queryInterface<ISymbolsTools>(lib.get());
            if (!tools) {
                TextDoc::InitParseErrorInfo(*err, 1, 0, 0);
                err->text = ZentGetResourceString(Symbols_LibraryNotAvailable);
                return false;
            }
            plain = tools->Decrypt(text, mivosym::MivoSymSettings::passPhrase());
        }
        lib->SetDecimalSeparator(QString(o.decimalSeparator));
        if (!o.defaultMuxChar.isEmpty())
            lib->SetDefaultMuxChar(o.defaultMuxChar);
        if (o.language)
            lib->SetLanguage(o.language);
        const bool parsed = !plain.isEmpty() && lib->Parse(plain);
        if (parsed) {
            if (lib->GetTitle().isEmpty()) {
                const QString name = QFileInfo(o.documentName).fileName();
                const int dot = name.lastIndexOf(QLatin1Char('.'));
                lib->SetTitle(dot < 0 ? QString() : name.left(dot));
            }
            *out = std::make_unique<TSymbols>(TSymbols::DescOf(lib.get()), o.documentName);
            return true;
        }
        if (plain.isEmpty()) {
            TextDoc::InitParseErrorInfo(*err, 1, 0, 0);
            return false;
        }
        if (ComPtr<ISymbolsError> e = lib->GetLastError()) {
            err->type = e->GetType();
            err->index = e->GetIndex();
            err->length = e->GetLength();
            err->text = e->GetText();
            err->line = e->GetLine();
        }
        err->userText.clear();
        if (err->type == 0)
            err->type = 1;
        return false;
    } catch (const std::exception &e) {
        TextDoc::InitParseErrorInfo(*err, 1, 0, 0);
        err->text = QString::fromUtf8(e.what());
        return false;
    }
}
