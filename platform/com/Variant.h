#pragma once
// The automation variant: the value type of late-bound calls, of event
// arguments and of property-set values.
//
// It holds one of: empty, null, the integer widths, float, double, currency,
// date, Boolean, string, dispatch, unknown, error, a safe array of these (or
// of bytes), or a reference to a variable of one of these types (VT_BYREF),
// which is how out parameters travel. Conversions follow the automation
// rules (range checks give DISP_E_OVERFLOW, text that is no number
// DISP_E_TYPEMISMATCH, doubles round half to even when made integers) so that
// scripts and typed callers see the same results.

#include "platform/com/ComPtr.h"
#include "platform/com/HResult.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>

// Dates travel by reference only: <QDateTime> brings some 6,000 lines to
// every unit that includes a variant.
class QDateTime;
struct IDispatch;
class SafeArray;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// Flags of Variant::changeType.
enum : unsigned {
    VARIANT_NOVALUEPROP = 0x01, // do not ask a dispatch object for its default member
    VARIANT_ALPHABOOL = 0x02,   // Boolean to text gives "True"/"False" instead of "-1"/"0"
};

class Variant
{
public:
    Variant() noexcept { m_i = 0; }
    Variant(bool v) noexcept : m_vt(VT_BOOL) { m_i = v ? VARIANT_TRUE : VARIANT_FALSE; }
    Variant(int16_t v) noexcept : m_vt(VT_I2) { m_i = v; }
    Variant(int32_t v) noexcept : m_vt(VT_I4) { m_i = v; }
    Variant(int64_t v) noexcept : m_vt(VT_I8) { m_i = v; }
    Variant(uint8_t v) noexcept : m_vt(VT_UI1) { m_i = v; }
    Variant(uint16_t v) noexcept : m_vt(VT_UI2) { m_i = v; }
    Variant(uint32_t v) noexcept : m_vt(VT_UI4) { m_i = v; }
    Variant(uint64_t v) noexcept : m_vt(VT_UI8) { m_u = v; }
    Variant(long long v) noexcept : Variant(static_cast<int64_t>(v)) {}
    Variant(unsigned long long v) noexcept : Variant(static_cast<uint64_t>(v)) {}
    Variant(float v) noexcept : m_vt(VT_R4) { m_d = v; }
    Variant(double v) noexcept : m_vt(VT_R8) { m_d = v; }
    Variant(const QString &v) : m_vt(VT_BSTR) { new (&m_s) QString(v); }
    Variant(QString &&v) noexcept : m_vt(VT_BSTR) { new (&m_s) QString(std::move(v)); }
    Variant(const char *v) : Variant(QString::fromUtf8(v)) {}
    Variant(IDispatch *v);
    Variant(IUnknown *v);
    template <class T>
    Variant(const ComPtr<T> &p) : Variant(p.get())
    {
    }
    Variant(const SafeArray &array);
    Variant(SafeArray &&array);
    Variant(const QDateTime &v);
    // Any other pointer would silently become a Boolean: refuse it.
    template <class T>
    Variant(T *) = delete;

    Variant(const Variant &o);
    Variant(Variant &&o) noexcept;
    Variant &operator=(const Variant &o);
    Variant &operator=(Variant &&o) noexcept;
    ~Variant() { clear(); }

    static Variant null();
    // A missing optional argument (VT_ERROR with DISP_E_PARAMNOTFOUND).
    static Variant missing();
    static Variant error(HRESULT code);
    static Variant date(double oleDate);
    // Currency in units of 1/10000.
    static Variant currency(int64_t scaled);
    static Variant i1(int8_t v);
    static Variant fromBytes(const QByteArray &bytes); // VT_ARRAY | VT_UI1

    // References to a caller's variable (out parameters). The variable must
    // outlive the reference.
    static Variant byRef(Variant *target);
    static Variant byRef(int16_t *target);
    static Variant byRef(int32_t *target);
    static Variant byRef(int64_t *target);
    static Variant byRef(double *target);
    static Variant byRef(QString *target);
    static Variant byRefBool(VARIANT_BOOL *target);

    void clear();

    VARTYPE vt() const { return m_vt; }
    // Type after following references (VT_BYREF | VT_VARIANT is followed to
    // the inner variant's type).
    VARTYPE valueType() const;
    bool isEmpty() const { return valueType() == VT_EMPTY; }
    bool isNull() const { return valueType() == VT_NULL; }
    bool isByRef() const { return (m_vt & VT_BYREF) != 0; }
    bool isArray() const { return (valueType() & VT_ARRAY) != 0; }
    bool isMissing() const;

    // The value with every reference followed; a plain variant is copied.
    Variant dereferenced() const;
    // Writes through a reference, converting v to the referenced type
    // (a referenced Variant takes v as it is). Not a reference: E_INVALIDARG.
    HRESULT assignRef(const Variant &v) const;

    // Conversion by the automation rules; dst is cleared on failure.
    HRESULT changeType(Variant &dst, VARTYPE type, unsigned flags = 0) const;
    // Same, throwing EOleSysError with the result code on failure.
    Variant converted(VARTYPE type, unsigned flags = 0) const;

    bool toBool() const;
    int16_t toShort() const;
    int32_t toInt() const;
    int64_t toInt64() const;
    uint32_t toUInt() const;
    double toDouble() const;
    QString toString() const; // Booleans as "True"/"False"
    double toDate() const;
    QDateTime toDateTime() const;
    int64_t toCurrency() const;
    ComPtr<IDispatch> toDispatch() const; // null for Nothing; throws for non-objects
    ComPtr<IUnknown> toUnknown() const;
    HRESULT toError() const;
    QByteArray toBytes() const; // byte array or throws
    const SafeArray &array() const; // throws DISP_E_TYPEMISMATCH when no array

    // Strict equality: same type and same value (objects by identity).
    friend bool operator==(const Variant &a, const Variant &b);
    friend bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }

    // Debug form such as "VT_I4 42", for test output and logs.
    QString debugText() const;

    // Conversion between OLE dates (days since 1899-12-30) and local time.
    // A date outside the years 100 to 9999 (or not a number), as a peer may
    // send one, gives an invalid date and time.
    static double dateFromDateTime(const QDateTime &dt);
    static QDateTime dateTimeFromDate(double oleDate);

private:
    friend class SafeArray;
    VARTYPE m_vt = VT_EMPTY;
    union {
        int64_t m_i;
        uint64_t m_u;
        double m_d;
        IUnknown *m_unk;
        SafeArray *m_arr;
        void *m_ref;
        QString m_s;
    };
};

Q_DECLARE_METATYPE(Variant)

// Debug printing for test failures.
void PrintTo(const Variant &v, std::ostream *os);
