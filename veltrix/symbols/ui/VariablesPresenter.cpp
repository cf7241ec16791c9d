#include "veltrix/symbols/ui/VariablesPresenter.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/Variable.h"

#include "common/DataBuff.h"
#include "veltrix/app/Language.h"

namespace {

constexpr int kSpnConversionMethod = 1706;
constexpr int kSpnField = 1214;

bool isBigRaw(const TVariable &v) { return v.DataType() == vtDataTypeRaw && v.BitCount() > 64; }

bool parseNumber(QString text, qint64 *value)
{
    text = text.trimmed();
    int base = 10;
    if (text.endsWith(u'h', Qt::CaseInsensitive)) {
        text.chop(1);
        base = 16;
    }
    bool ok = false;
    *value = text.toLongLong(&ok, base);
    if (!ok)
        *value = qint64(text.toULongLong(&ok, base));
    return ok && !text.isEmpty();
}

} // namespace

TVariablesPresenter::TVariablesPresenter(TMultiplexer &mux, const TDataBuff &data, bool readOnly)
    : m_mux(mux), m_data(data.Clone()), m_readOnly(readOnly)
{
    m_data->ParentIsMsg = true;
    m_hasSpn = mux.Symbol() && mux.Symbol()->Type() == vtSymbolTypeJ1939PG;
    const int bytes = m_data->Size();
    for (TVariable *v : [&] {
             std::vector<TVariable *> all;
             for (const auto &p : mux.Variables())
                 all.push_back(p.get());
             return all;
         }()) {
        if (v->DataType() == vtDataTypeRaw)
            m_raw.push_back(v);
        if (!IsShown(*v, bytes))
            continue;
        m_variables.push_back(v);
        m_accepted << ValueText(Count() - 1);
        m_changed.push_back(false);
    }
}

TVariablesPresenter::~TVariablesPresenter() = default;

bool TVariablesPresenter::IsShown(const TVariable &v, int dataBytes)
{
    return v.DataType() == vtDataTypeRaw || v.BitStart() + v.BitCount() <= dataBytes * 8;
}

QString TVariablesPresenter::ValueText(int row) const
{
    const TVariable &v = *Variable(row);
    if (isBigRaw(v))
        return ZentGetResourceString(DlgVariables_SeeRawDataTab);
    return v.GetStringValueFromData(*m_data, FormatSettings(), false);
}

bool TVariablesPresenter::Editable(int row) const { return !m_readOnly && !isBigRaw(*Variable(row)); }

QString TVariablesPresenter::RangeText(int row) const
{
    return Variable(row)->GetRangeText(m_hasSpn ? m_data.get() : nullptr);
}

QStringList TVariablesPresenter::PickList(int row, int sortMode, bool showNumbers) const
{
    const TVariable &v = *Variable(row);
    QStringList list;
    if (v.Enum())
        v.Enum()->GetStrings(&list, TEnumSortMode(sortMode), showNumbers, v.DataType() == vtDataTypeUnsigned);
    else if (v.DataType() == vtDataTypeBit)
        list = {QStringLiteral("0"), QStringLiteral("1")};
    return list;
}

bool TVariablesPresenter::encode(int row, const QString &text, bool cut, QString *error)
{
    TParseErrorInfo err;
    std::unique_ptr<TDataBuff> copy = m_data->Clone();
    copy->ParentIsMsg = true;
    if (!Variable(row)->StringToData(text, *copy, err, FormatSettings(), cut)) {
        if (error)
            *error = err.text;
        return false;
    }
    m_data = std::move(copy);
    m_changed[size_t(row)] = true;
    followConversionMethod(row);
    return true;
}

bool TVariablesPresenter::Accept(int row, const QString &text, QString *error)
{
    if (row < 0 || row >= Count() || !Editable(row))
        return false;
    if (text == m_accepted[row])
        return true;
    if (!encode(row, text, false, error))
        return false;
    m_accepted[row] = text;
    return true;
}

bool TVariablesPresenter::ParsePickEntry(const QString &entry, QString *tableText)
{
    const int dash = int(entry.indexOf(QLatin1String(" - ")));
    if (dash < 0)
        return false;
    QString number = entry.left(dash).trimmed();
    if (number.isEmpty())
        return false;
    if (const int dots = int(number.indexOf(QLatin1String(".."))); dots >= 0)
        number = number.left(dots).trimmed();
    qint64 value = 0;
    if (!parseNumber(number, &value))
        return false;
    *tableText = entry.mid(dash + 3);
    return true;
}

bool TVariablesPresenter::Pick(int row, const QString &entry, QString *cellText, QString *error)
{
    if (row < 0 || row >= Count() || !Editable(row) || !Variable(row)->Enum())
        return false;
    QString text;
    if (!ParsePickEntry(entry, &text))
        return false;
    *cellText = text;
    if (text == m_accepted[row])
        return true;
    if (!encode(row, text, true, error)) {
        *cellText = m_accepted[row];
        return false;
    }
    return true;
}

int TVariablesPresenter::rowOf(const TVariable *v) const
{
    for (int i = 0; i < Count(); ++i)
        if (Variable(i) == v)
            return i;
    return -1;
}

// The diagnostic trouble code's SPN field sits 31 bits above its conversion
// method; a new method re-encodes the field from its shown text.
void TVariablesPresenter::followConversionMethod(int row)
{
    const TVariable &method = *Variable(row);
    if (method.SPN() != kSpnConversionMethod)
        return;
    for (int i = 0; i < Count(); ++i) {
        TVariable &field = *Variable(i);
        if (field.SPN() != kSpnField || field.BitStart() != method.BitStart() - 31)
            continue;
        TParseErrorInfo err;
        std::unique_ptr<TDataBuff> copy = m_data->Clone();
        copy->ParentIsMsg = true;
        if (field.StringToData(m_accepted[i], *copy, err, FormatSettings(), true))
            m_data = std::move(copy);
    }
}

QByteArray TVariablesPresenter::RawBytes(int rawIndex) const
{
    if (rawIndex < 0 || rawIndex >= int(m_raw.size()))
        return {};
    const TVariable &v = *m_raw[size_t(rawIndex)];
    const int first = v.BitStart() / 8;
    const int n = std::min(v.BitCount() / 8, int(m_data->Size()) - first);
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(char(m_data->GetData8(first + i)));
    return out;
}

void TVariablesPresenter::WriteRawBytes(int rawIndex, const QByteArray &bytes)
{
    if (m_readOnly || rawIndex < 0 || rawIndex >= int(m_raw.size()))
        return;
    const TVariable *v = m_raw[size_t(rawIndex)];
    const int first = v->BitStart() / 8;
    for (int i = 0; i < bytes.size() && first + i < int(m_data->Size()); ++i)
        m_data->SetData8(first + i, uint8_t(bytes[i]));
    if (const int row = rowOf(v); row >= 0 && v->BitCount() <= 64) {
        m_accepted[row] = ValueText(row);
        m_changed[size_t(row)] = true;
    }
}

QByteArray TVariablesPresenter::FitLoadedBytes(const QByteArray &file, int size)
{
    QByteArray out = file.left(size);
    if (out.size() < size)
        out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

void TVariablesPresenter::FinishOk()
{
    const TSymbol *symbol = m_mux.Symbol();
    if (!symbol || symbol->MuxLength() <= 0)
        return;
    const uint64_t mask = symbol->MuxMask().GetData64();
    const uint64_t value = m_mux.MuxData().GetData64();
    for (int i = 0; i < 8 && i < int(m_data->Size()); ++i) {
        const uint8_t m = uint8_t(mask >> (8 * i));
        const uint8_t v = uint8_t(value >> (8 * i));
        m_data->SetData8(i, uint8_t((m_data->GetData8(i) & ~m) | (v & m)));
    }
}
