/*
 * Collects the editor's text tables, registers them with the string repository and switches five
 * localizers between English and German. Creating a TImagesModule registers the texts first, so
 * they are known before ChangeLanguage can be called on it. The localizers switch as a group, and
 * m_localizer alone stands for the state of all five.
 */
#include "symedit/ui/ImagesModule.h"

#include "common/ZentLanguage.h"
#include "symedit/views/ViewsTexts.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/ui/texts/DlgHintTexts.h"
#include "symedit/ui/texts/DlgConvertTexts.h"
#include "symedit/ui/texts/DlgSymErrorTexts.h"
#include "symedit/ui/texts/DlgFileSelectTexts.h"
#include "symedit/ui/texts/FormStartupTexts.h"
#include "symedit/ui/texts/DlgOptionsTexts.h"
#include "symedit/ui/texts/DlgInfoTexts.h"
#include "symedit/ui/texts/DlgTexts.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/ui/texts/FormMainTexts.h"
#include "symedit/ui/texts/LocalizeTexts.h"
#include "symedit/ui/texts/NavigatorCommandTexts.h"
#include "symedit/ui/texts/SymEditTexts.h"

namespace symedit {

// Handed to the repository as a function. A new text table of the editor window has to be added
// here to be registered.
void AddEditorTexts(TzentResourceStrings &strings)
{
    AddFormMainTexts(strings);
    AddLocalizeTexts(strings);
    AddDlgHintTexts(strings);
    AddDlgInfoTexts(strings);
    AddDlgTexts(strings);
    AddSymEditTexts(strings);
    AddDocumentTexts(strings);
    AddNavigatorCommandTexts(strings);
    AddDlgConvertTexts(strings);
    AddDlgSymErrorTexts(strings);
    AddDlgFileSelectTexts(strings);
    AddFormStartupTexts(strings);
    AddDlgOptionsTexts(strings);
}

void RegisterSymEditTexts()
{
    // The initializer of a static local runs once, even with several threads, so further modules
    // do not register the table again.
    static const bool once = [] {
        ResourceStringsRepository().RegisterStrings(AddEditorTexts);
        return true;
    }();
    Q_UNUSED(once);
}

TImagesModule::TImagesModule()
    : m_localizer(QStringLiteral("SymEdit")), m_modelLocalizer(QStringLiteral("SymEditModel")),
      m_viewsLocalizer(QStringLiteral("SymEditViews")),
      m_documentLocalizer(QStringLiteral("SymEditDocuments")),
      m_dialogsLocalizer(QStringLiteral("SymEditDialogs"))
{
    RegisterSymEditTexts();
    ViewsTexts::Register();
    DialogTexts::Register();
}

bool TImagesModule::ChangeLanguage(int language)
{
    const bool german = language == ZENT_LANGUAGE_GERMAN;
    // Compares German with not German, so going from one other language to another changes nothing
    // and returns false. Asking for German twice returns true, then false.
    const bool changed = german != m_localizer.Active();
    if (changed) {
        ZentApplyLanguage(m_localizer, language);
        ZentApplyLanguage(m_modelLocalizer, language);
        ZentApplyLanguage(m_viewsLocalizer, language);
        ZentApplyLanguage(m_documentLocalizer, language);
        ZentApplyLanguage(m_dialogsLocalizer, language);
    }
    return changed;
}

QIcon TImagesModule::CommandImage(int number)
{
    // Number 12 gives ":/SymEditImages/cmd12.svg".
    return QIcon(QStringLiteral(":/SymEditImages/cmd%1.svg").arg(number));
}

} // namespace symedit
