#pragma once

#include <QString>

#include <stdexcept>

// A registry operation that cannot be carried out: a value of another type
// than asked for, a missing value that has no empty form, a write to a key
// opened for reading, or a registry file that cannot be written.
class ERegistryException : public std::runtime_error
{
public:
    explicit ERegistryException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &Message() const { return m_message; }

private:
    QString m_message;
};
