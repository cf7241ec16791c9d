/*
 * Keeps the list of loaded languages and looks them up by name or locale. Adding, deleting and
 * clearing end in changed(), which lets the owner of the list react once the list has its new
 * state.
 */
#include "common/ZentLanguages.h"

#include "common/LocaleInfo.h"

QString TzentLanguage::Name() const
{
    return LocaleInfo::DisplayName(LocaleID);
}

// Editing a translation is not reported, so a change to the active language shows after the
// localizer's next Translate().
void TzentLanguage::SetTranslation(const QString &name, const QString &value)
{
    if (!name.isEmpty())
        Dictionary.SetValue(name, value);
}

void TzentLanguage::Assign(const TzentLanguage &source)
{
    LocaleID = source.LocaleID;
    Dictionary = source.Dictionary;
}

TzentLanguage &TzentLanguages::Add()
{
    m_items.push_back(std::make_unique<TzentLanguage>());
    TzentLanguage &language = *m_items.back();
    // The callback runs before the caller has filled the entry, so it sees locale 0 and an empty
    // dictionary. The reference survives later additions because the vector holds pointers.
    changed();
    return language;
}

void TzentLanguages::Delete(int index)
{
    // An index out of range is ignored without a callback, whereas Item() throws for it.
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    changed();
}

void TzentLanguages::Clear()
{
    m_items.clear();
    changed();
}

int TzentLanguages::GetLanguageByName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->Name() == name)
            return i;
    return -1;
}

int TzentLanguages::GetLanguageByLocale(std::uint32_t localeId) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->LocaleID == localeId)
            return i;
    return -1;
}

void TzentLanguages::SetCustomResStringOriginalValue(const QString &name, const QString &value)
{
    if (!name.isEmpty())
        CustomResStrings.SetValue(name, value);
}

void TzentLanguages::changed()
{
    if (OnLanguagesChanged)
        OnLanguagesChanged();
}
