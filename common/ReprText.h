#pragma once
// The number and text forms of the readers' plain listings, which other
// readers are compared with line by line; one copy so that every listing
// spells them alike.

#include <QString>

#include <string>

// Shortest round-trip digits, laid out as Python's float repr less a
// trailing ".0": fixed for decimal exponents -4..15, else d[.ddd]e±XX;
// -0 is "0"; nan, inf, -inf.
std::string ReprNumber(double value);
// UTF-8 in double quotes with \\ \" \r \n \t, and \xHH (upper-case hex) for
// the other control bytes.
std::string ReprQuoted(const QString &text);
