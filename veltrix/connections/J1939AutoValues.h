// TJ1939AutoValues: which SPNs get automatic message counters and checksums
// before a message is sent. An empty list means every SPN, a list of -1
// alone no SPN, anything else the SPNs listed.
#pragma once

#include <QList>
#include <QString>

class TJ1939AutoValues
{
public:
    explicit TJ1939AutoValues(const QString &values = QString()) { SetAsString(values); }
    // From the program's default text (setting "AutoValues" of the J1939
    // options; empty, so no SPN, when it is not set).
    static TJ1939AutoValues CreateWithDefaults();

    void Reset() { m_SPNs.clear(); }
    // Empty for no SPN, "All" for every SPN, else the SPNs joined with ",".
    QString AsString() const;
    // "" no SPN; "All" (any case) every SPN; else every part between commas
    // that reads as an integer (the rest is skipped).
    void SetAsString(const QString &text);
    bool CheckSPN(int spn) const;
    const QList<int> &SPNs() const { return m_SPNs; }
    // From a selection list: all checked is every SPN, none checked no SPN.
    void SetFromSelection(const QList<QPair<int, bool>> &items);

private:
    QList<int> m_SPNs;
};
