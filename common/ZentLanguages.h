#pragma once

#include "common/LocalizerDictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One language of a localization resource: its translations and its Windows
// locale identifier (1031 German).
class TzentLanguage
{
public:
    TLocalizerDictionary Dictionary;
    std::uint32_t LocaleID = 0;

    // The display name of the locale ("German (Germany)").
    QString Name() const;
    bool FindTranslation(const QString &name, QString &value) const { return Dictionary.Find(name, value); }
    void SetTranslation(const QString &name, const QString &value);
    void ResetValue(const QString &name) { Dictionary.Remove(name); }
    void Assign(const TzentLanguage &source);
};

// The languages of a localizer and the English source texts of its resource.
// Every change of the list is reported through OnLanguagesChanged.
class TzentLanguages
{
public:
    TLocalizerDictionary CustomResStrings;
    std::function<void()> OnLanguagesChanged;

    TzentLanguage &Add();
    void Delete(int index);
    void Clear();
    int Count() const { return int(m_items.size()); }
    TzentLanguage &Item(int index) { return *m_items.at(size_t(index)); }
    const TzentLanguage &Item(int index) const { return *m_items.at(size_t(index)); }

    // Index of the first language whose Name equals name exactly, else -1.
    int GetLanguageByName(const QString &name) const;
    // Index of the first language of the locale, else -1.
    int GetLanguageByLocale(std::uint32_t localeId) const;
    void SetCustomResStringOriginalValue(const QString &name, const QString &value);

private:
    void changed();
    std::vector<std::unique_ptr<TzentLanguage>> m_items;
};
