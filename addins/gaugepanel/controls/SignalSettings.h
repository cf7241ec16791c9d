#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

// The value range of an analog instrument and its mapping onto a digit range:
// range, digits, unit, names, value format and the quantities derived from
// them (recomputed by Change).
class TSignalSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(int DigitalFrom READ DigitalFrom WRITE SetDigitalFrom)
    Q_PROPERTY(int DigitalTo READ DigitalTo WRITE SetDigitalTo)
    Q_PROPERTY(QString Name1 READ Name1 WRITE SetName1)
    Q_PROPERTY(QString Name2 READ Name2 WRITE SetName2)
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE SetValueFormat)
    Q_PROPERTY(double ValueFrom READ ValueFrom WRITE SetValueFrom)
    Q_PROPERTY(double ValueTo READ ValueTo WRITE SetValueTo)
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE SetValueUnit)
    Q_PROPERTY(int ValuePrecision READ DecimalPlaces WRITE SetDecimalPlaces STORED false)
    Q_PROPERTY(int ValueDecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces STORED false)
    Q_CLASSINFO("default:DigitalFrom", "0")
    Q_CLASSINFO("default:DigitalTo", "1000")
    Q_CLASSINFO("default:Name1", "")
    Q_CLASSINFO("default:Name2", "")
    Q_CLASSINFO("default:ValueUnit", "")
public:
    explicit TSignalSettings(const QString &propName = {}, const TControlState *state = nullptr,
                             QObject *parent = nullptr);

    int DigitalFrom() const { return m_digitalFrom; }
    int DigitalTo() const { return m_digitalTo; }
    QString Name1() const { return m_name1; }
    QString Name2() const { return m_name2; }
    QString ValueFormat() const { return m_valueFormat; }
    double ValueFrom() const { return m_valueFrom; }
    double ValueTo() const { return m_valueTo; }
    QString ValueUnit() const { return m_valueUnit; }
    int DecimalPlaces() const;

    void SetDigitalFrom(int v);
    void SetDigitalTo(int v);
    void SetName1(const QString &v);
    void SetName2(const QString &v);
    void SetValueFormat(const QString &v);
    // Ignored when the range would become empty or reversed, except while
    // the owner is read from a stream (the other bound may follow).
    void SetValueFrom(double v);
    void SetValueTo(double v);
    void SetValueUnit(const QString &v);
    // Clamped to 0..15.
    void SetDecimalPlaces(int places);
    // The value format rebuilt from the range with the given decimal places.
    void UpdateDecimalPlaces(int places);

    bool HasDecimalPlaces = true;
    bool LogScale = false;

    // Derived quantities; each keeps its previous value when its range is
    // empty or reversed.
    double TotalValue = 0;
    int TotalDigit = 1000;
    double ValuePerDigit = 0;
    double DigitPerValue = 0;
    double PPTPerValue = 0;
    QString ValueSizeStr = QStringLiteral("##0.0");

    void Change() override;
    // The derived quantities from the current range (Change runs it).
    void Recompute();

    // Permille position of a value, rounded half to even.
    int GetPPT(double value) const;
    double GetValue(int ppt) const { return TotalValue / 1000.0 * ppt + m_valueFrom; }

    void Assign(const TSignalSettings &other);

    // The longest ";" section of a number format (the later one on a tie).
    static QString AbGetValueFormat(const QString &format);

private:
    void ChangeValueFormat();

    int m_digitalFrom = 0;
    int m_digitalTo = 1000;
    QString m_name1, m_name2;
    QString m_valueFormat = QStringLiteral("##0.0");
    double m_valueFrom = 0;
    double m_valueTo = 0;
    QString m_valueUnit = QStringLiteral("%");
};
