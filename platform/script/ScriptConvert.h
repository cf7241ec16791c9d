#pragma once
// The language's conversions between its subtypes: what CStr, CDbl, CLng,
// CBool and CDate do, and what every operator does to its operands first.
// Doubles become integers by rounding half to even; a value out of the
// target's range is Overflow (6), a text that is no number Type mismatch
// (13), Null where a value is needed Invalid use of Null (94). Numbers and
// dates are written and read in the invariant (US) form.

#include "platform/script/ScriptValue.h"

namespace vbs {

// An object's default member value (the value an object stands for in an
// expression); other values are returned as they are.
Value defaultValue(const Value &v);

// Text that the language takes as a number, in the invariant (US) form:
// blanks around; a sign before or after the number, or parentheses around
// it for a negative one; a leading "$"; digits grouped with "," before the
// decimal point; an exponent with E or D; or &H/&O literals.
bool parseNumber(const QString &text, double &out);
// The same, telling a number out of the Double range (Overflow) apart from
// a text that is no number (Type mismatch).
enum class NumberText { Number, NotNumber, Overflow };
NumberText parseNumberText(const QString &text, double &out);
// Whether IsNumeric would say so.
bool isNumeric(const Value &v);

double toDouble(const Value &v);
int32_t toLong(const Value &v);
int16_t toInteger(const Value &v);
uint8_t toByte(const Value &v);
int64_t toCurrency(const Value &v); // in units of 1/10000
bool toBool(const Value &v);
QString toStr(const Value &v);
double toDate(const Value &v);
// The value as a number of its own subtype: Empty is Integer 0, a numeric
// text a Double; Null is left as it is. Anything else is Type mismatch.
Value toNumber(const Value &v);

QString formatDouble(double d);
QString formatSingle(float f);
QString formatCurrency(int64_t scaled);
// The general date form: the date, the time, or both.
QString formatDate(double date);
QString formatDatePart(double date);
QString formatTimePart(double date);

// OLE dates: days since 1899-12-30, the fraction the time of day (for
// dates before 1899-12-30 the fraction counts forward from the day too).
struct DateParts
{
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    int weekday = 7; // 1 = Sunday
};
DateParts splitDate(double date);
// DateSerial: months and days out of range carry over; Invalid procedure
// call outside the years 100 to 9999.
double makeDate(int year, int month, int day);
double makeTime(int hour, int minute, int second);
bool parseDate(const QString &text, double &out);

// Windows-1252: the character of a byte (Chr, Asc, and texts that are no UTF-8).
QChar windows1252(uint8_t byte);
QString decodeWindows1252(const QByteArray &bytes);

// TypeName's answer.
QString typeName(const Value &v);

} // namespace vbs
