/*
 * Holds the languages of one module and overrides the registered resource strings with the active
 * one. The load methods end in LoadFromData(), which fills the list but selects no language; a
 * later SetLocale(), SetLanguage() or SetLanguageIndex() does that and runs Translate(). List
 * changes come back through languagesChanged(), so emptying the list is also what restores the
 * English texts. The string repository is shared by the localizers, so Translate() borrows its
 * handler and puts the old one back.
 */
#include "common/SaveFile.h"
#include "common/ZentLocalizer.h"

#include <QFile>

#include <algorithm>

TzentLocalizer::TzentLocalizer(const QString &resourceModule) : m_strModule(resourceModule)
{
    m_languages.OnLanguagesChanged = [this] { languagesChanged(); };
}

TzentLocalizer::~TzentLocalizer()
{
    m_languages.OnLanguagesChanged = nullptr;
    // The set holds plain pointers, so the string records must outlive the localizer.
    for (const TResStringRec *record : std::as_const(m_overridden))
        ZentResetResourceString(*record);
}

void TzentLocalizer::SetActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        // m_active is set by LoadFromData() at the end of a successful load, so an exception
        // leaves the localizer inactive.
        LoadFromResource(m_strModule);
        return;
    }
    m_active = false;
    // Clearing calls languagesChanged(), which moves the index to -1; if a language was active,
    // Translate() then removes its overrides.
    m_languages.Clear();
    m_languages.CustomResStrings.Clear();
}

void TzentLocalizer::SetFileName(const QString &fileName)
{
    if (fileName == m_strFileName)
        return;
    m_strFileName = fileName;
    SetActive(false);
}

void TzentLocalizer::SetLanguageIndex(int index)
{
    // -1 stands for the built-in English texts. With an empty list both bounds are -1, so each
    // index ends there; with two languages, 5 becomes 1.
    index = std::clamp(index, -1, m_languages.Count() - 1);
    const TzentLanguage *item = index >= 0 ? &m_languages.Item(index) : nullptr;
    // The index alone is not enough: after a deletion the same number can mean another language.
    // The old pointer may already be dangling here, so it is compared but must not be
    // dereferenced.
    if (index == m_activeLanguage && item == m_activeItem)
        return;
    m_activeLanguage = index;
    m_activeItem = item;
    Translate();
}

QString TzentLocalizer::Language() const
{
    if (m_activeLanguage < 0 || m_activeLanguage >= m_languages.Count())
        return QStringLiteral("English (Original translation)");
    return m_languages.Item(m_activeLanguage).Name();
}

void TzentLocalizer::SetLanguage(const QString &name)
{
    SetLanguageIndex(m_languages.GetLanguageByName(name));
}

std::uint32_t TzentLocalizer::Locale() const
{
    if (m_activeLanguage < 0 || m_activeLanguage >= m_languages.Count())
        return 0;
    return m_languages.Item(m_activeLanguage).LocaleID;
}

void TzentLocalizer::SetLocale(std::uint32_t localeId)
{
    // By identifier, not by display name: two identifiers may share a name,
    // and an identifier without a known name must not pick such a language.
    SetLanguageIndex(m_languages.GetLanguageByLocale(localeId));
}

void TzentLocalizer::LoadFromStream(QIODevice &stream)
{
    LoadFromData(stream.readAll());
}

void TzentLocalizer::LoadFromData(const QByteArray &data)
{
    SetActive(false);
    m_problems = TzentLocalizerStorage::LoadFromData(data, m_languages);
    m_active = true;
}

void TzentLocalizer::LoadFromFile(const QString &fileName)
{
    // The old languages go before the file is opened, so a failure leaves none loaded. An empty
    // name reloads the file named last.
    SetActive(false);
    if (!fileName.isEmpty())
        m_strFileName = fileName;
    QFile file(m_strFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ELocalizationError(QStringLiteral("Cannot open file \"%1\". %2").arg(m_strFileName, file.errorString()));
    LoadFromStream(file);
}

void TzentLocalizer::LoadFromResource(const QString &module)
{
    SetActive(false);
    QFile resource(ZentLocalizationResourcePath(module));
    if (!resource.open(QIODevice::ReadOnly))
        throw ELocalizationError(QStringLiteral("Resource ZENTLOCALIZATION of module \"%1\" not found").arg(module));
    LoadFromStream(resource);
}

void TzentLocalizer::SaveToFile(const QString &fileName, bool ansiFormat)
{
    if (fileName.isEmpty())
        return;
    // A failed save leaves the old file as it was.
    TSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ELocalizationError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    SaveToStream(file, ansiFormat);
    if (!file.commit())
        throw ELocalizationError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    // Set directly, because SetFileName() would deactivate the localizer and discard the languages
    // just saved.
    if (QFile::exists(fileName))
        m_strFileName = fileName;
}

void TzentLocalizer::SaveToStream(QIODevice &stream, bool ansiFormat) const
{
    TzentLocalizerStorage::SaveToStream(stream, m_languages, ansiFormat);
}

void TzentLocalizer::Translate()
{
    // Resetting first lets a string that the new language lacks fall back to English instead of
    // keeping the previous language's text.
    for (const TResStringRec *record : std::as_const(m_overridden))
        ZentResetResourceString(*record);
    m_overridden.clear();

    TzentResourceStringsRepository &repository = ResourceStringsRepository();
    // The initializer copies the current handler before it is replaced below, and the destructor
    // restores it even when an exception leaves this method. The listeners are still called with
    // this localizer's handler in place.
    struct THandlerSwap
    {
        TzentResourceStringsRepository &repository;
        TzentResourceStringsRepository::TranslateHandler previous;
        ~THandlerSwap() { repository.OnTranslateResString = std::move(previous); }
    } swap{repository, repository.OnTranslateResString};
    repository.OnTranslateResString = [this](const QString &name, const TResStringRec *record) {
        translateOne(name, record);
    };
    repository.Translate();
    repository.NotifyListeners();
}

void TzentLocalizer::translateOne(const QString &name, const TResStringRec *record)
{
    // The event takes precedence over the dictionary. It receives the original text as value, and
    // what it writes there counts if it sets handled.
    if (OnTranslate) {
        QString value = ResourceStringsRepository().GetOriginalValue(name);
        bool handled = false;
        OnTranslate(name, value, handled);
        if (handled) {
            ZentSetResourceString(*record, value);
            // Noting the record is what lets a later Translate() or the destructor undo this
            // override.
            m_overridden.insert(record);
            return;
        }
    }
    if (m_activeLanguage < 0 || m_activeLanguage >= m_languages.Count())
        return;
    QString translation;
    if (m_languages.Item(m_activeLanguage).FindTranslation(name, translation)) {
        ZentSetResourceString(*record, translation);
        m_overridden.insert(record);
    }
}

void TzentLocalizer::Assign(const TzentLocalizer &other)
{
    SetFileName(other.FileName());
    SetLocale(other.Locale());
}

// When the active language is deleted, the index may stay while another
// language moves under it: that one's texts are applied too.
void TzentLocalizer::languagesChanged()
{
    // Clearing the list gives min(1, -1) = -1, which is English. Adding a language while none is
    // active keeps -1, so loading does not switch texts.
    SetLanguageIndex(std::min(m_activeLanguage, m_languages.Count() - 1));
}

QString ZentLocalizationResourcePath(const QString &module)
{
    return QStringLiteral(":/ZENTLOCALIZATION/") + (module.isEmpty() ? QStringLiteral("ZENTLOCALIZATION") : module);
}
