#pragma once

// The line decoder of the server module's stored texts: one line of the
// uuencoding format (a length character, then groups of four characters of
// 6 bits each, the back-quote standing for 0).

#include <QByteArray>

#include <stdexcept>

class EUUDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raises EUUDecodeError "Incorrect string format" when the length character
// is not between "!" and "a".
QByteArray UUDecodeLine(const QByteArray &line);
