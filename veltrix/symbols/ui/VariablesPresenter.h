// What the variables dialog does, without its widgets: which variables of a
// multiplexer it shows for one message, their value texts decoded from the
// dialog's own copy of the data, accepting typed and picked values (each
// encoded into that copy at once), the J1939 SPN field that follows a new
// conversion method, the bytes of raw variables, and what OK writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDataBuff;
class TMultiplexer;
class TVariable;

class TVariablesPresenter
{
public:
    TVariablesPresenter(TMultiplexer &mux, const TDataBuff &data, bool readOnly);
    ~TVariablesPresenter();

    // Raw variables always, the others when their bits lie inside the data.
    static bool IsShown(const TVariable &v, int dataBytes);
    // A list entry "3 - Open", "10..20 - High", "0Ah - Ten": the table text
    // when the part before " - " is a number or a range of numbers.
    static bool ParsePickEntry(const QString &entry, QString *tableText);
    // The bytes of a loaded file for a view of size bytes: padded with zeros or cut.
    static QByteArray FitLoadedBytes(const QByteArray &file, int size);

    bool ReadOnly() const { return m_readOnly; }
    bool HasSpnColumn() const { return m_hasSpn; }
    int Count() const { return int(m_variables.size()); }
    TVariable *Variable(int row) const { return m_variables[size_t(row)]; }
    QString ValueText(int row) const;
    QString AcceptedText(int row) const { return m_accepted[size_t(row)]; }
    bool Changed(int row) const { return m_changed[size_t(row)]; }
    bool Editable(int row) const;
    QString RangeText(int row) const;
    QStringList PickList(int row, int sortMode, bool showNumbers) const;

    // A typed value: false with the encoder's error (the row keeps its last
    // accepted text); a text equal to the accepted one changes nothing.
    bool Accept(int row, const QString &text, QString *error);
    // A picked list entry: the cell text (the table text alone) and, when it
    // differs from the accepted text, the encoded value.
    bool Pick(int row, const QString &entry, QString *cellText, QString *error);

    const std::vector<TVariable *> &RawVariables() const { return m_raw; }
    QByteArray RawBytes(int rawIndex) const;
    void WriteRawBytes(int rawIndex, const QByteArray &bytes);

    // OK: the multiplexer value goes into the data so the data selects it.
    void FinishOk();
    const TDataBuff &Data() const { return *m_data; }

private:
    bool encode(int row, const QString &text, bool cut, QString *error);
    void followConversionMethod(int row);
    int rowOf(const TVariable *v) const;

    TMultiplexer &m_mux;
    std::unique_ptr<TDataBuff> m_data;
    bool m_readOnly;
    bool m_hasSpn;
    std::vector<TVariable *> m_variables;
    std::vector<TVariable *> m_raw;
    QStringList m_accepted;
    std::vector<bool> m_changed;
};
