#pragma once
// TCustomSignal: what variables and stand-alone signals share — names, type, scaling, limits,
// value table, default value, SPN and attributes — with their rules and error texts.

#include "symedit/model/ErrorObject.h"

#include <QStringList>
#include <QVariant>

namespace symedit {

class TAppSymbols;
class TEnum;

class TCustomSignal : public TErrorObject
{
public:
    explicit TCustomSignal(TCustomType type) : m_pType(type) {}

    TCustomType CustomType() const { return m_pType; }
    virtual TAppSymbols *Root() const = 0;
    virtual QString QualifiedName() const = 0;
    QString ObjectName() const override { return QualifiedName(); }
    QString ListName(bool qualified) const { return qualified ? QualifiedName() : m_strName; }

    const QString &Name() const { return m_strName; }
    // Cleaned (dots removed, at most 32 characters); an empty result is refused.
    virtual bool SetName(const QString &name);
    const QString &LongName() const { return m_strLongName; }
    void SetLongName(const QString &v) { m_strLongName = v; MarkDirty(); }
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &v) { m_strComment = v; MarkDirty(); }
    const QString &Unit_() const { return m_strUnit; }
    void SetUnit(const QString &v) { m_strUnit = v; MarkDirty(); }
    int DataType() const { return m_nDataTyp; }
    virtual void SetDataType(int type) = 0;
    int BitLength() const { return m_nBitLen; }
    virtual void SetBitLength(int length) = 0;
    bool IsMotorola() const { return m_fMotorola; }
    virtual void SetIsMotorola(bool motorola) = 0;
    double Factor() const { return m_dFactor; }
    void SetFactor(double v);
    double Offset() const { return m_dOffset; }
    void SetOffset(double v);
    double Min() const { return m_dMin; }
    void SetMin(double v);
    double Max() const { return m_dMax; }
    void SetMax(double v);
    bool AutoCalcMinMax() const;
    void SetAutoCalcMinMax(bool on);
    int OutputFormat() const { return m_nOFormat; }
    void SetOutputFormat(int v) { m_nOFormat = v; MarkDirty(); }
    int DisplayMode() const { return m_nDMode; }
    void SetDisplayMode(int v) { m_nDMode = v; MarkDirty(); }
    bool IsTraced() const { return m_fTraced; }
    void SetIsTraced(bool v) { m_fTraced = v; MarkDirty(); }
    int FloatDecimalPlaces() const { return m_nFloatDecimalPlaces; }
    void SetFloatDecimalPlaces(int v) { m_nFloatDecimalPlaces = v; MarkDirty(); }
    bool UseFloatDecimalPlaces() const { return m_nFloatDecimalPlaces >= 0; }
    void SetUseFloatDecimalPlaces(bool on) { SetFloatDecimalPlaces(on ? 0 : -1); }
    int SPNasInt() const { return m_nSuspectNo; }
    void SetSPNasInt(int v) { m_nSuspectNo = v; MarkDirty(); }
    QString SPN() const { return m_nSuspectNo < 0 ? QString() : QString::number(m_nSuspectNo); }
    void SetSPN(const QString &text);
    QString Slot() const;
    void SetSlot(const QString &text);
    const QStringList &Attributes() const { return m_slAttributes; }
    void SetAttributes(const QStringList &a) { m_slAttributes = a; MarkDirty(); }

    // The value-table name; "<None>" when none is assigned.
    QString EnumName() const;
    const QString &StoredEnumName() const { return m_strEnumName; }
    void SetEnumName(const QString &name);
    TEnum *Enum() const;
    bool EnumAssigned() const { return !m_strEnumName.isEmpty(); }

    // The display text of the default value, and the stored value (invalid: none).
    QString DefaultValue() const { return DefaultValueText(m_vDefValue); }
    const QVariant &StoredDefault() const { return m_vDefValue; }
    // Accepts only a text the type allows (empty: no default); false leaves the value.
    bool SetDefaultValue(const QVariant &v);
    bool IsValidDefaultValue(const QVariant &v, QVariant *stored) const;
    QString DefaultValueText(const QVariant &stored) const;
    // Stores a value read from a file without checks.
    void LoadDefault(const QVariant &v) { m_vDefValue = v; }

    // The physical range the type and scaling allow.
    void CheckValueRange(double &lo, double &hi) const;
    void ResetForDataType();
    void AssignBase(const TCustomSignal &source, const QString &newName);

    QString ErrorText() const override;
    QString ErrorProperty() const override;
    QString ErrorValue() const override;
    TReasonType ErrorReason() const override;
    static TReasonTypes CountingReasons();

protected:
    // Bits that limit the raw range (32 for virtual variables).
    virtual int RangeBits() const { return m_nBitLen; }
    // Virtual variables keep whole default texts.
    virtual bool IsVirtualLike() const { return false; }
    void RecalcMinMax();
    bool EnumSigned() const;

    TCustomType m_pType;
    QString m_strName;
    QString m_strLongName;
    QString m_strComment;
    QString m_strUnit;
    int m_nDataTyp = dtUnsigned;
    QVariant m_vDefValue;
    double m_dFactor = 1;
    double m_dOffset = 0;
    int m_nBitLen = 1;
    int m_nDMode = 2;
    int m_nOFormat = 0;
    double m_dMin = 0;
    double m_dMax = 1;
    QString m_strEnumName;
    bool m_fMotorola = false;
    bool m_fTraced = false;
    int m_nFloatDecimalPlaces = -1;
    int m_nSuspectNo = -1;
    QStringList m_slAttributes;
};

// Reads a number the way the editor's value fields do; NaN for anything else.
double ReadNumber(const QString &text);
// "1 - Bit" ... "9 - Raw".
QString DataTypeText(int type);

} // namespace symedit
