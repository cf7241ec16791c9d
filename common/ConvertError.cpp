/*
 * Keeps the message twice: UTF-8 for what(), QString for message().
 */
#include "common/ConvertError.h"

EConvertError::EConvertError(const QString &message)
    : std::runtime_error(message.toStdString()), m_strMessage(message)
{
}
