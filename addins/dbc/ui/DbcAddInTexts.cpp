/*
 * Registers the add-in's texts and switches them between English and German together with the
 * core's and the common ones. ApplyDbcAddInLanguage registers first, then tries the add-in's own
 * resource, and its result decides the language of the others. The language in force and the
 * hosted flag are kept in two variables shared by the whole process.
 */
#include "addins/dbc/ui/DbcAddInTexts.h"

#include "addins/dbc/core/DbcTexts.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace dbcaddin {
namespace {

// A text newly declared in the header must be added to this list too, or it is not registered
// here.
void addDbcAddInTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r :
         {&AddIn_FileNewName, &AddIn_OpenFilterName, &AddIn_HelpFile, &DlgCANdbForm_CaptionImport,
          &DlgCANdbForm_CaptionExport, &DlgCANdbForm_ButtonApply, &DlgCANdbForm_ButtonImport,
          &DlgCANdbForm_ButtonExport, &DlgCANdbForm_ButtonCancel, &DlgCANdbForm_ButtonSelectAll,
          &DlgCANdbForm_ButtonSelectNone, &DlgCANdbForm_LabelDatabase, &DlgCANdbForm_LabelStyle,
          &DlgCANdbForm_ItemStyle1, &DlgCANdbForm_ItemStyle2, &DlgCANdbForm_LabelTitleMsg,
          &DlgCANdbForm_ColumnMsg, &DlgCANdbForm_ColumnCanID, &DlgCANdbForm_ColumnPGN,
          &DlgCANdbForm_ColumnPriority, &DlgCANdbForm_ColumnSource, &DlgCANdbForm_ColumnDestination,
          &DlgCANdbForm_ColumnType, &DlgCANdbForm_ColumnComment, &Localize_SReloadFile,
          &Localize_SSelMessagesFmt, &Localize_SSelNetworks, &Localize_SFileNotFound, &Localize_SParsingErrorFmt,
          &Localize_SInvalidDBC, &Localize_SFileApplyWithNoProj, &Localize_SProjectHasNoPath,
          &Localize_SFileAlreadyExistsFmt, &Localize_SFileCopyErrorFmt, &Localize_SWrongHostVersion,
          &Localize_SFilter, &VTUtils_BytesFmt, &InterfaceHlp_LoadLibraryFailed})
        s.Add(*r);
}

const TzentResourceStringsRegistration dbcAddInTextsRegistration(addDbcAddInTextsStrings);

// The core's texts and the add-in's each come from their own resource.
TzentLocalizer &coreLocalizer()
{
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static TzentLocalizer l(QStringLiteral("DbcAddIn"));
    return l;
}
TzentLocalizer &uiLocalizer()
{
    static TzentLocalizer l(QStringLiteral("DbcAddInUi"));
    return l;
}

int g_language = ZENT_LANGUAGE_ENGLISH;
bool g_hosted = false;

} // namespace

void RegisterDbcAddInTexts()
{
    (void)dbcAddInTextsRegistration;
    dbc::RegisterDbcTexts();
}

int ApplyDbcAddInLanguage(int language)
{
    RegisterDbcAddInTexts();
    const bool german = language == ZENT_LANGUAGE_GERMAN;
    // True only when German was asked for and applied. English gives false, as does a German
    // resource that fails, and the core and common texts then get English.
    const bool ok = ZentApplyLanguage(uiLocalizer(), language) && german;
    ZentApplyLanguage(coreLocalizer(), ok ? language : ZENT_LANGUAGE_ENGLISH);
    ZentApplyCommonLanguage(ok ? language : ZENT_LANGUAGE_ENGLISH);
    g_language = ok ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    return g_language;
}

int DbcAddInLanguage() { return g_language; }

// Only stores the flag; the language in force stays as it is.
void SetDbcAddInHosted(bool hosted) { g_hosted = hosted; }

bool DbcAddInHosted() { return g_hosted; }

} // namespace dbcaddin
