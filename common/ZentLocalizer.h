#pragma once

#include "common/ZentLanguages.h"
#include "common/ZentLocalizerStorage.h"
#include "common/ZentResourceStrings.h"

#include <QSet>
#include <QString>

#include <functional>
#include <stdexcept>

class QIODevice;

// A localization resource that cannot be found or a file that cannot be read.
class ELocalizationError : public std::runtime_error
{
public:
    explicit ELocalizationError(const QString &message)
        : std::runtime_error(message.toStdString()), m_strMessage(message) {}
    const QString &message() const { return m_strMessage; }

private:
    QString m_strMessage;
};

// Loads a module's localization resource and switches the texts of the
// registered resource strings to one of its languages.
//
// A module's resource is the Qt resource ":/ZENTLOCALIZATION/<module>", for
// example added to the module's library with
//   qt_add_resources(<target> "<module>_localization" PREFIX "/ZENTLOCALIZATION"
//                    BASE <folder> FILES <folder>/<module>)
// The usual switch: LoadFromResource("<module>") and SetLocale(1031) for
// German; SetActive(false) for English (see ZentApplyLanguage).
//
// Each localizer clears and sets only the overrides it made itself, so the
// localizers of several modules in one process do not undo each other.
// Runs on the main thread.
class TzentLocalizer
{
public:
    using TranslateEvent = std::function<void(const QString &name, QString &value, bool &handled)>;

    // resourceModule: the resource SetActive(true) loads.
    explicit TzentLocalizer(const QString &resourceModule = QString());
    ~TzentLocalizer();
    TzentLocalizer(const TzentLocalizer &) = delete;
    TzentLocalizer &operator=(const TzentLocalizer &) = delete;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    const QString &FileName() const { return m_strFileName; }
    void SetFileName(const QString &fileName);
    TzentLanguages &Languages() { return m_languages; }
    const TzentLanguages &Languages() const { return m_languages; }

    int LanguageIndex() const { return m_activeLanguage; }
    void SetLanguageIndex(int index);
    // The active language's name, or "English (Original translation)".
    QString Language() const;
    void SetLanguage(const QString &name);
    // The active language's locale identifier, 0 when none is active.
    std::uint32_t Locale() const;
    void SetLocale(std::uint32_t localeId);

    void LoadFromStream(QIODevice &stream);
    void LoadFromData(const QByteArray &data);
    void LoadFromFile(const QString &fileName = QString());
    void LoadFromResource(const QString &module);
    void SaveToFile(const QString &fileName, bool ansiFormat);
    void SaveToStream(QIODevice &stream, bool ansiFormat) const;
    // What the last load found wrong in the resource (empty when it was sound).
    const QList<TLocalizationProblem> &Problems() const { return m_problems; }

    // Re-applies the active language to every registered text and tells the listeners.
    void Translate();
    void Assign(const TzentLocalizer &other);

    TranslateEvent OnTranslate;

private:
    void translateOne(const QString &name, const TResStringRec *record);
    void languagesChanged();

    QString m_strModule;
    bool m_active = false;
    QString m_strFileName;
    TzentLanguages m_languages;
    int m_activeLanguage = -1;
    const TzentLanguage *m_activeItem = nullptr; // to notice when the list changed under the index
    QSet<const TResStringRec *> m_overridden;
    QList<TLocalizationProblem> m_problems;
};

// The resource path of a module's localization resource.
QString ZentLocalizationResourcePath(const QString &module);
