// What the properties window shows of the message filters: the collection's
// count, and of one filter its name, description, enabled flag and its rules
// (an edit button opens the filter's dialog). Writes go through the filter's
// setters on the main thread, where the set lives; the set reaches the
// filter through its automation object, so a set that outlives the filter
// reads defaults and writes nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QObject>
#include <QString>

class TMessageFilter;
class TMessageFilters;
class TProperties;
struct IDispatch;
struct IVTMessageFilter;

namespace MessageFilterPropertyTexts {
void ApplyLanguage(int language);
}

// New sets (counted, the caller's reference).
ComPtr<TProperties> MessageFilterPropertySet(TMessageFilter &filter, IDispatch *application);
ComPtr<TProperties> MessageFiltersPropertySet(IDispatch *application);

class TMessageFilterProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString FilterItems READ FilterItems)
    Q_PROPERTY(int Count READ Count)

public:
    // No filter: the collection's set (Count only).
    explicit TMessageFilterProperties(TMessageFilter *filter);
    ~TMessageFilterProperties() override;

    void Enum(TProperties *props);

    QString Description() const;
    void SetDescription(const QString &text);
    bool Enabled() const;
    void SetEnabled(bool on);
    QString Name() const;
    void SetName(const QString &name);
    // The number of rules, as the entry shows it.
    QString FilterItems() const;
    int Count() const;

private:
    TMessageFilter *filter() const;
    IVTMessageFilter *m_auto = nullptr; // counted reference
};
