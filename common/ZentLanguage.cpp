/*
 * Reads the user's language choice from the registry and switches text localizers to it.
 * ZentApplyLanguage() first brings the common library's texts and Qt's translations into line,
 * then the caller's localizer. Both go through applyLanguage(), which loads or drops the
 * localizer's resource.
 */
#include "common/ZentLanguage.h"

#include "common/CommonTexts.h"
#include "common/QtTranslations.h"
#include "common/ZentLocalizer.h"
#include "platform/registry/Registry.h"

int ZentReadHostLanguage()
{
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General")))
        return ZENT_LANGUAGE_ENGLISH;
    QString value;
    try {
        value = registry.ReadString(QStringLiteral("Language"));
    } catch (const ERegistryException &) {
        // a value of another type is no choice
    }
    // "deu" and "DEU" give German; "de", or the empty text left after an exception, gives English.
    return value.compare(QStringLiteral("deu"), Qt::CaseInsensitive) == 0 ? ZENT_LANGUAGE_GERMAN
                                                                          : ZENT_LANGUAGE_ENGLISH;
}

namespace {

bool applyLanguage(TzentLocalizer &localizer, int language)
{
    if (language != ZENT_LANGUAGE_GERMAN) {
        localizer.SetActive(false);
        return true;
    }
    try {
        localizer.SetActive(true);
    } catch (const ELocalizationError &) {
        // Loading drops the old languages before it opens the resource, so the built-in English
        // texts are in force here.
        return false;
    }
    localizer.SetLocale(1031);
    return true;
}

} // namespace

TzentLocalizer &CommonLocalizer()
{
    static TzentLocalizer localizer(QStringLiteral("common"));
    return localizer;
}

void ZentApplyCommonLanguage(int language)
{
    // Registration comes first because the switch works on the registered strings.
    RegisterCommonTexts();
    applyLanguage(CommonLocalizer(), language);
    ZentApplyQtTranslations(language);
}

bool ZentApplyLanguage(TzentLocalizer &localizer, int language)
{
    // The test keeps the common localizer from being applied twice. Its own result is dropped, so
    // the return value speaks for the caller's module alone.
    if (&localizer != &CommonLocalizer())
        ZentApplyCommonLanguage(language);
    return applyLanguage(localizer, language);
}
