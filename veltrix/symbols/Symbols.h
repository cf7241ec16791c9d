// The collection built from one symbol file: its symbols in file order,
// the hashes that find a received frame's symbol without walking them all
// (2047 identifier buckets, 256 PGN buckets, a list for wide ranges), its
// value tables, virtual variables, function keys, title and number format.
//
// A collection is built on the main thread and never changes afterwards;
// the bus table points at it only once it is complete. So the receive
// path's lookups take no lock and allocate nothing.
#pragma once

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/SymbolsReadLock.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Variables.h"

#include "common/AutomationSlot.h"
#include "busaccess/MsgBuff.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDocument;
struct TParseErrorInfo;
struct ISymbols;

struct TEnumDesc {
    QString name, description;
    struct TEntry {
        int32_t lo, hi;
        QString text, comment;
    };
    std::vector<TEntry> entries;
    bool bitMask = false;
};

struct TMessageKeyDesc {
    bool defined = false;
    uint32_t id = 0;
    uint16_t dlc = 0;
    uint8_t msgType = 0;
    uint32_t dataLo = 0, dataHi = 0;
};

// Everything a collection is built from, read from the symbols library in
// the order of its answers (or made by a test).
struct TSymbolFileDesc {
    QString title, comment;
    uint16_t formatVersion = 0x0600;
    bool uniqueVariables = false;
    int decimalPlaces = -1;
    uint32_t canIdMask = 0x1FFFFFFF;
    QStringList signalNames;
    std::vector<TEnumDesc> enums;
    std::vector<TSymbolDesc> symbols;
    std::vector<TVariableDesc> virtualVariables;
    std::vector<TVariableDesc> standAloneSignals; // looked up by name in signalNames
    std::array<TMessageKeyDesc, 13> messageKeys{};
    std::array<QString, 13> macroKeys{};
};

class TSymbols final : public IConnectionSymbols
{
public:
    // documentName gives the base name (the file name without extension,
    // blanks and dots).
    TSymbols(const TSymbolFileDesc &desc, const QString &documentName, TDocument *document = nullptr);
    ~TSymbols() override;
    TSymbols(const TSymbols &) = delete;
    TSymbols &operator=(const TSymbols &) = delete;

    // Reads every answer of the symbols library; a failed call raises.
    static TSymbolFileDesc DescOf(ISymbols *symbols);

    // ---- lookups ----
    TSymbol *GetRcvSymbolByIdEx(uint32_t id, bool extended, bool fd, bool j1939Allowed) const;
    bool GetSymbol(const TMsgBuff &msg, bool receive, bool j1939Allowed, TSymbol **symbol, TMultiplexer **mux) const;
    bool GetHashedSymbol(const TMsgBuff &msg, bool receive, TSymbol **symbol, TMultiplexer **mux) const;
    bool GetHashedJ1939Symbol(const TMsgBuff &msg, bool receive, TSymbol **symbol, TMultiplexer **mux) const;
    bool GetIDRangeSymbol(const TMsgBuff &msg, TSymbol **symbol, TMultiplexer **mux) const;
    bool GetSymbolByName(const QString &name, TSymbol **symbol) const;
    int GetSymbolIndexByName(const QString &name) const;
    bool GetRcvSymbolByName(const QString &name, TSymbol **symbol) const;
    bool GetSendSymbolByName(const QString &name, TSymbol **symbol) const;
    void UnregisterAllReceivedSymbols();
    const TMsgBuff *GetMessageKey(uint16_t keyCode) const;
    QString GetMacroKey(uint16_t keyCode) const;
    int GetMaxSymbolNameLength() const;
    int GetMaxMuxTextWithSymbolLength() const;
    int GetMaxQualifiedNamesLength() const;

    // ---- the frame of a macro command ----
    struct TParam {
        QString text;
        int pos = 0;
        int length = 0;
    };
    // params: symbol, multiplexer, then "RTR" or the data bytes. Errors:
    // 240 unknown symbol, 241 unknown multiplexer, 201 no data.
    bool GetSymMessage(const std::vector<TParam> &params, int first, TMsgBuff &msg, int direction,
                       bool motorolaValues, TParseErrorInfo &err) const;

    // ---- properties ----
    int Count() const { return int(m_symbols.size()); }
    TSymbol *Item(int index) const
    {
        return index >= 0 && index < Count() ? m_symbols[size_t(index)].get() : nullptr;
    }
    TEnums &Enums() { return m_enums; }
    const TEnums &Enums() const { return m_enums; }
    TVariables &VirtualVariables() { return m_VirtualVars; }
    QString Title() const { return m_strTitle; }
    QString Comment() const { return m_strComment; }
    QString BaseName() const { return m_strBaseName; }
    TDocument *Document() const { return m_document; }
    void SetDocument(TDocument *doc) { m_document = doc; }
    // The full name of the file the collection was loaded from.
    QString DocumentFullName() const { return m_strDocumentFullName; }
    void SetDocumentFullName(const QString &name) { m_strDocumentFullName = name; }
    uint32_t CanIdMask() const { return m_dwCanIdMask; }
    bool J1939() const { return m_fJ1939; }
    void SetJ1939() { m_fJ1939 = true; }
    bool UniqueVariables() const { return m_fUniqueVariables; }
    uint16_t FormatVersion() const { return m_wFormatVersion; }
    QString FormatVersionStr() const;
    int DecimalPlaces() const { return m_nDecimalPlaces; }
    void SetDecimalPlaces(int v);
    VtFloatFormat GetFloatFormat() const { return m_FloatFormat; }
    void SetFloatFormat(VtFloatFormat v);
    // The float format text ("%.3f") and its parts for the decoders.
    QString FloatFormatString() const { return m_strFloatFmt; }
    char FloatFormatKind() const { return m_chFloatKind; }
    int FloatFormatPrecision() const { return m_nFloatPrecision; }
    const std::vector<TSymbol *> &RcvSymbols() const { return m_RcvSymbols; }
    const std::vector<TSymbol *> &SendSymbols() const { return m_SendSymbols; }
    const std::vector<TSymbol *> &IDRangeSymbols() const { return m_IDRangeSymbols; }

    // The application's float format, which collections without decimal
    // places of their own follow.
    static void SetApplicationFloatFormat(VtFloatFormat format, int decimalPlaces);
    // A value in the application's float format, with the program's decimal separator.
    static QString ApplicationFloatText(double value);
    bool BRS() const { return m_bIsBRS; }
    TAutomationSlot &automation() { return m_auto; }
    // Turns false when the collection starts to go (see SymbolsReadLock.h).
    TSymbolsLifetime Lifetime() const { return m_loaded; }

    // ---- IConnectionSymbols (the receive path) ----
    TSymbol *GetRcvSymbolById(uint32_t id, bool extended, bool j1939, bool fd) override
    {
        return GetRcvSymbolByIdEx(id, extended, fd, j1939);
    }
    bool GetSendSymbol(const TMsgBuff &msg, bool j1939, TSymbol *&symbol, TMultiplexer *&mux) override
    {
        // GetSymbol may answer true without a symbol; a send symbol needs one.
        return GetSymbol(msg, false, j1939, &symbol, &mux) && symbol;
    }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *symbol, int bus, const TMsgBuff &msg) override
    {
        return symbol->RegisterReceivedMultiplexer(bus, msg);
    }
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *mux) override;
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *mux) override { return mux->Multiplexer(); }
    bool SetRcvData(TReceivedMultiplexer *mux, const TMsgBuff &msg, uint64_t micros) override
    {
        return mux->SetRcvData(msg.GetDataPointer(), msg.DataLength(), micros);
    }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *mux) override { return mux->RcvMsg(); }
    void LinkRow(TReceivedMultiplexer *mux, TRcvMsg *row) override { mux->SetRcvMsg(row); }
    bool IsJ1939Symbol(TSymbol *symbol) override { return symbol->IsJ1939(); }
    bool Owns(const TSymbol *symbol, const TMultiplexer *mux) const override;
    uint32_t SymbolPGN(TSymbol *symbol) override { return uint32_t(symbol->PGN()); }
    QString SymbolText(TSymbol *symbol, TMultiplexer *mux) override;
    int VisibleVariableCount(TMultiplexer *mux) override { return mux->VisibleVariablesCount(); }
    int MuxColour(TMultiplexer *mux) override { return mux->Color(); }
    int DataLength(TMultiplexer *mux) override { return mux->DataLength(); }
    uint32_t TimeoutMs(TMultiplexer *mux) override { return uint32_t(std::max(0, mux->Timeout())); }
    uint32_t MinIntervalMs(TMultiplexer *mux) override { return uint32_t(std::max(0, mux->MinInterval())); }
    bool VariableValue(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, double &value) override;
    bool VariableText(TMultiplexer *mux, const QString &name, const TMsgBuff &msg, QString &text) override;
    QStringList VariableValueTexts(TMultiplexer *mux, const TMsgBuff &msg, bool markedOnly, bool aligned,
                                   bool qualified, QChar decimal) override;
    QString QualifiedName(TMultiplexer *mux) override;
    bool DataCellLines(TReceivedMultiplexer *rcvMux, TMultiplexer *mux, const TMsgBuff &msg, int firstLine,
                       int lineCount, bool expanded, QString &names, QString &values) override;
    QString SymbolHint(TSymbol *symbol, TMultiplexer *mux) override;
    QString VariableHint(TMultiplexer *mux, int visibleIndex, bool canExpand, bool overValue,
                         const TMsgBuff &msg) override;
    QString VariableQualifiedName(TMultiplexer *mux, int visibleIndex, bool canExpand) override;
    bool SetVariableValue(TMultiplexer *mux, const QString &name, TMsgBuff &msg, double value) override;
    bool SetVariableText(TMultiplexer *mux, const QString &name, TMsgBuff &msg, const QString &text) override;

private:
    void addToBuckets(TSymbol *symbol);
    void sortPGNBuckets();
    void formFloatFormat();
    std::vector<TSymbol *> *idBucket(uint32_t id) { return &m_HashedSymbols[(id & m_dwCanIdMask) % 2047]; }

    TEnums m_enums;
    std::vector<std::unique_ptr<TSymbol>> m_symbols;
    std::vector<TSymbol *> m_RcvSymbols;
    std::vector<TSymbol *> m_SendSymbols;
    std::vector<TSymbol *> m_IDRangeSymbols;
    TVariables m_VirtualVars;
    std::array<std::vector<TSymbol *>, 2047> m_HashedSymbols;
    std::array<std::vector<TSymbol *>, 256> m_HashedJ1939PGs;
    TDocument *m_document = nullptr;
    QString m_strTitle;
    QString m_strComment;
    QString m_strBaseName;
    bool m_fUniqueVariables = false;
    VtFloatFormat m_FloatFormat = vtFloatFormatFixed;
    int m_nDecimalPlaces = -1;
    bool m_fCustomDecimalPlaces = false;
    QString m_strFloatFmt = QStringLiteral("%.2f");
    char m_chFloatKind = 'f';
    int m_nFloatPrecision = 2;
    uint16_t m_wFormatVersion = 0x0600;
    uint32_t m_dwCanIdMask = 0x1FFFFFFF;
    bool m_fJ1939 = false;
    QStringList m_SignalNames;
    std::array<std::unique_ptr<TMsgBuff>, 13> m_MsgKeys;
    std::array<QString, 13> m_MacroKeys;
    bool m_bIsBRS = false;
    QString m_strDocumentFullName;
    TAutomationSlot m_auto;
    std::shared_ptr<bool> m_loaded = std::make_shared<bool>(true);
};
