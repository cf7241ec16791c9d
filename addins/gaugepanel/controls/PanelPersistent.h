#pragma once

#include "common/AutomationSlot.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

// Windows colour value (00BBGGRR, FF0000nn system colours, 1FFFFFFF none),
// as the instruments store and stream them.
using TColor = quint32;

// What an instrument shares with its settings objects: whether it is being
// read from a stream (range setters then accept any order) and whether the
// panel is in design state.
struct TControlState
{
    bool Loading = false;
    bool Designing = false;
};

// Base of the settings objects of an instrument (value range, sectors,
// scale, ...). The owner keeps the object for its own lifetime and hands it
// a state it shares; OnChange is the owner's reaction (its ParamChange).
//
// Stream defaults and value kinds Qt's meta types lack are class-info
// entries: "default:<Property>" holds the default as text, "kind:<Property>"
// one of "colour", so the codec and property rows need no per-class code.
class TPanelPersistent : public QObject
{
    Q_OBJECT
public:
    using TChangeHandler = std::function<void(QObject *sender)>;

    explicit TPanelPersistent(const QString &propName, const TControlState *state = nullptr,
                              QObject *parent = nullptr);

    // The name under which the object is streamed and shown; the class name
    // when it was created without one.
    QString PropName() const
    {
        return m_propName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_propName;
    }

    void SetOnChange(TChangeHandler handler) { m_onChange = std::move(handler); }

    void BeginUpdate() { ++m_updateCount; }
    // An unmatched EndUpdate keeps the count at 0 and still fires Change.
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Fires OnChange with this object as sender unless an update is open.
    virtual void Change();
    // Fires OnChange with another sender whatever the update count.
    void ChangeObject(QObject *sender);

    // Bumped by every Change, so painters can tell whether a cache is stale.
    std::uint32_t Generation() const { return m_generation; }

    // The object's script face, made by the panel on first demand; freeing
    // the object disconnects it, so scripts never reach freed settings.
    TAutomationSlot &AutomationFace() { return m_automationFace; }

protected:
    bool IsLoading() const { return m_state && m_state->Loading; }
    void FireChange(QObject *sender);

private:
    QString m_propName;
    const TControlState *m_state;
    TChangeHandler m_onChange;
    int m_updateCount = 0;
    std::uint32_t m_generation = 0;
    TAutomationSlot m_automationFace;
};
