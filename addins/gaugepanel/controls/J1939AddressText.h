#pragma once

#include <QString>

// J1939 source and destination addresses of actor instruments as the user
// types and reads them: empty for none (-1), the localized names of the null
// (254) and global (255) addresses, else decimal (hexadecimal accepted).
namespace J1939AddressText {

QString SourceText(int source);
QString DestinationText(int destination);

// The address a text gives: -1 for an empty text, -2 when it names none.
int ParseSource(const QString &text);
int ParseDestination(const QString &text);

} // namespace J1939AddressText
