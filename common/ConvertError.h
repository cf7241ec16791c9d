#pragma once

#include <QString>

#include <stdexcept>

// Raised by the text and number conversions of the common library (format
// strings that do not fit their arguments, texts that are no number, ...).
// Callers catch it like any std::exception; message() keeps the full text.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message);

    const QString &message() const { return m_strMessage; }

private:
    QString m_strMessage;
};
