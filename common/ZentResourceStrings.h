#pragma once

#include "common/Format.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

// A localizable text of a module: its registered name (unit name, underscore,
// identifier: "AfxTools_AfxMsgBoxWarning") and its built-in English text
// (UTF-8). The record's address identifies the text; define records with
// ZENT_RESOURCESTRING so that there is exactly one of each in the process.
struct TResStringRec
{
    const char *Name;
    const char *Text;
};

#define ZENT_RESOURCESTRING(Identifier, EnglishText) \
    inline constexpr TResStringRec Identifier { #Identifier, EnglishText }

// The text of the active language: the override set by the localizer, else
// the built-in English text. Safe to call from any thread.
QString ZentGetResourceString(const TResStringRec &record);
// Format(ZentGetResourceString(record), args); raises EConvertError as Format does.
QString ZentFormat(const TResStringRec &record, const TFormatArgs &args);
// Sets or replaces the override text of a record (the localizer does this).
void ZentSetResourceString(const TResStringRec &record, const QString &text);
// Drops the override of one record, or of every record.
void ZentResetResourceString(const TResStringRec &record);
void ZentClearResourceStrings();

// Told when the language changed, so that open windows set their texts again.
class IzentLocalizerListener
{
public:
    virtual ~IzentLocalizerListener() = default;
    virtual void UpdateTexts() = 0;
};

// The registered texts, by name (names compare without regard to case). Two
// modules linked into one program may each carry a record of one name (the
// message-box words, for example): both are registered, and translating the
// name translates both. Find gives the first.
class TzentResourceStrings
{
public:
    using TzentAddResourceString = void (*)(TzentResourceStrings &strings);

    void Add(const QString &name, const TResStringRec *record);
    void Add(const TResStringRec &record) { Add(QString::fromUtf8(record.Name), &record); }
    void Clear() { m_names.clear(); }
    // The record of a name, or nullptr.
    const TResStringRec *Find(const QString &name) const;
    int ResStringsCount() const { return int(m_names.size()); }
    // Every registered (name, record), in name order.
    void ForEach(const std::function<void(const QString &, const TResStringRec *)> &visit) const;

private:
    struct TNameLess
    {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    std::multimap<QString, const TResStringRec *, TNameLess> m_names;
};

// The process-wide list of registered texts and of listeners.
//
// Every module of the suite registers its texts once at start-up:
//   ZENT_RESOURCESTRING(DlgEditData_Caption, "Edit Data");
//   static void AddStrings(TzentResourceStrings &s) { s.Add(DlgEditData_Caption); }
//   ... ResourceStringsRepository().RegisterStrings(AddStrings);
// Several modules share one copy of this library in a process here, so each
// registration procedure is taken (once), not only the first one.
class TzentResourceStringsRepository
{
public:
    using TranslateHandler = std::function<void(const QString &name, const TResStringRec *record)>;

    void RegisterStrings(TzentResourceStrings::TzentAddResourceString procedure);
    const TzentResourceStrings &Strings() const { return m_strings; }

    void AddListener(IzentLocalizerListener *listener);
    void RemoveListener(IzentLocalizerListener *listener);
    void NotifyListeners();

    // The built-in text of a registered name; empty when it is not registered.
    QString GetOriginalValue(const QString &name) const;

    // Calls OnTranslateResString for every registered text, in name order.
    void Translate();
    TranslateHandler OnTranslateResString;

private:
    std::vector<TzentResourceStrings::TzentAddResourceString> m_procedures;
    TzentResourceStrings m_strings;
    std::vector<IzentLocalizerListener *> m_listeners;
};

TzentResourceStringsRepository &ResourceStringsRepository();

// Registers registration procedures from a static initializer:
//   static const TzentResourceStringsRegistration registration(AddStrings);
struct TzentResourceStringsRegistration
{
    explicit TzentResourceStringsRegistration(TzentResourceStrings::TzentAddResourceString procedure)
    {
        ResourceStringsRepository().RegisterStrings(procedure);
    }
};

// A listener that calls a function and registers itself for its lifetime.
class TzentLocalizerListener : public IzentLocalizerListener
{
public:
    explicit TzentLocalizerListener(std::function<void()> updateTexts);
    ~TzentLocalizerListener() override;
    TzentLocalizerListener(const TzentLocalizerListener &) = delete;
    TzentLocalizerListener &operator=(const TzentLocalizerListener &) = delete;
    void UpdateTexts() override { m_update(); }

private:
    std::function<void()> m_update;
};
