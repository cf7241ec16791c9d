/*
 * Fetches an action's text and cuts it up: "602**1031" gives "602" and "1031", and just "1031"
 * passes as German.
 */
#include "tools/SetupActions/SetupActionData.h"

namespace SetupActionData {

QString Read(ISetupSession &session)
{
    const QString value = session.GetProperty(QStringLiteral("CustomActionData"));
    return value.size() >= kBufferChars ? QString() : value;
}

QStringList Split(const QString &data)
{
    return data.split(QLatin1Char('*'), Qt::SkipEmptyParts);
}

bool IsGerman(const QString &languagePart)
{
    return languagePart.compare(QLatin1String("1031"), Qt::CaseInsensitive) == 0;
}

} // namespace SetupActionData
