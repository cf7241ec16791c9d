#pragma once
// The automation object of a model object (a project item, a tool window...).
// The automation layer fills the slot with the object and the function that
// lets go of it, so the model never needs to know the automation classes.
// Letting go disconnects the object (calls by name then answer
// RPC_E_DISCONNECTED) and drops the model's reference: references that
// callers still hold stay valid until they release them.

#include <QObject>

class TAutomationSlot
{
public:
    using Release = void (*)(QObject *);

    TAutomationSlot() = default;
    ~TAutomationSlot() { reset(); }
    TAutomationSlot(const TAutomationSlot &) = delete;
    TAutomationSlot &operator=(const TAutomationSlot &) = delete;

    QObject *get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Lets go of the current object and holds object (released with release).
    void reset(QObject *object = nullptr, Release release = nullptr)
    {
        QObject *old = m_object;
        const Release oldRelease = m_release;
        m_object = object;
        m_release = release;
        if (old && oldRelease)
            oldRelease(old);
    }

private:
    QObject *m_object = nullptr;
    Release m_release = nullptr;
};
