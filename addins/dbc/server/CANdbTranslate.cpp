/*
 * Runs the symbol editor's DBC import and export on one file model that lives as long as the
 * object. Import shows the dialog and then hands out the model's selected symbols; export first
 * puts the caller's symbols into the model and then shows the dialog. The Ex variants set the
 * J1939 switch from their flags and continue on the plain path, which leaves that switch as it
 * finds it. The dialog comes from a runner shared by all instances; until one is set, both
 * directions fail.
 */
#include "addins/dbc/server/CANdbTranslate.h"

#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/server/SymbolsSource.h"
#include "common/ZentLanguage.h"
#include "platform/registry/Registry.h"

#include <QLocale>

namespace {

TCANdbTranslate::TDialogRunner &runner()
{
    static TCANdbTranslate::TDialogRunner r;
    return r;
}

} // namespace

int SymbolEditorLanguage()
{
    // A missing key or value counts as English, not as 0, so only a stored 0 follows the system
    // locale.
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    int value = ZENT_LANGUAGE_ENGLISH;
    if (reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Zent\\Mivo Symbol Editor\\6.0\\General"))
        && reg.ValueExists(QStringLiteral("Language")))
        value = reg.ReadIntegerDef(QStringLiteral("Language"), ZENT_LANGUAGE_ENGLISH);
    if (value == 0)
        return QLocale::system().language() == QLocale::German ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    return value == ZENT_LANGUAGE_GERMAN ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
}

namespace {

bool runDialog(dbc::TDBCFile &file, TCANdbDialogKind kind, int32_t owner)
{
    if (!runner())
        return false;
    // Read again before each dialog, so a language changed in the symbol editor takes effect the
    // next time one opens.
    dbcaddin::ApplyDbcAddInLanguage(SymbolEditorLanguage());
    return runner()(file, kind, owner);
}

} // namespace

TCANdbTranslate::TCANdbTranslate()
    : TAutoObjectEx(&DbcAddIn6TypeLib(), IID_ICANdbTranslate),
      m_file(std::make_unique<dbc::TDBCFile>(&dbcaddin::NewSymbolsObject))
{
    dbcaddin::RegisterDbcAddInTexts();
    // IsWorking reports the inverse of this flag, so a new object starts as not working.
    m_file->SetOpened(true);
}

TCANdbTranslate::~TCANdbTranslate() = default;

TCANdbTranslate::TDialogRunner TCANdbTranslate::SetDialogRunner(TDialogRunner r)
{
    // The swap leaves the previous runner in r, so the caller can put it back later.
    std::swap(runner(), r);
    return r;
}

bool TCANdbTranslate::IsWorking() { return !m_file->Opened(); }

ComPtr<IDispatch> TCANdbTranslate::ImportDB(int32_t lApplicationHandle)
{
    if (!runDialog(*m_file, TCANdbDialogKind::Import, lApplicationHandle))
        return {};
    return ComPtr<IDispatch>(m_file->SelSymbols());
}

ComPtr<IDispatch> TCANdbTranslate::ImportDBEx(int32_t lApplicationHandle, int32_t lFlags)
{
    m_file->SetJ1939Supported(DbcAddIn6::J1939FromFlags(lFlags));
    return ImportDB(lApplicationHandle);
}

bool TCANdbTranslate::ExportDB(IDispatch *Symbols, int32_t lApplicationHandle)
{
    // Null, or an object without ISymbols, ends the export before the model is touched.
    ComPtr<ISymbols> symbols = Symbols ? ComPtr<IDispatch>(Symbols).as<ISymbols>() : ComPtr<ISymbols>();
    if (!symbols)
        return false;
    m_file->SetAllSymbols(symbols);
    if (!m_file->CopyExportSymbols())
        return false;
    return runDialog(*m_file, TCANdbDialogKind::Export, lApplicationHandle);
}

bool TCANdbTranslate::ExportDBEx(IDispatch *Symbols, int32_t lApplicationHandle, int32_t lFlags)
{
    m_file->SetJ1939Supported(DbcAddIn6::J1939FromFlags(lFlags));
    return ExportDB(Symbols, lApplicationHandle);
}
