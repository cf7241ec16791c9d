/*
 * Keeps one shared localizer and switches it between English and German. The constructor registers
 * the import texts before it applies a language, and RefreshLanguage consults the system locale
 * just for 0.
 */
#include "arxmlimport/ui/DataModule.h"

#include "arxmlimport/ui/ImportTexts.h"
#include "common/ZentLanguage.h"

#include <QLocale>

namespace arxml {

TDataModule1::TDataModule1() : m_localizer(QStringLiteral("ArxmlImport"))
{
    RegisterImportTexts();
    ZentApplyLanguage(m_localizer, ZENT_LANGUAGE_ENGLISH);
}

void TDataModule1::RefreshLanguage(int langID)
{
    // With 3, for example, neither test holds, so English is applied.
    const bool german = langID == ZENT_LANGUAGE_GERMAN ||
                        (langID == 0 && QLocale::system().language() == QLocale::German);
    ZentApplyLanguage(m_localizer, german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
}

int TDataModule1::Language() const
{
    return m_localizer.Active() && m_localizer.Locale() == 1031 ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
}

TDataModule1 &DataModule()
{
    static TDataModule1 module;
    return module;
}

} // namespace arxml
