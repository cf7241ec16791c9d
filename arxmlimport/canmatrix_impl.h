#pragma once
// The CAN matrix a read of an AUTOSAR file yields, before anything reaches the
// symbols library: clusters of frames with their signals, signal groups,
// ECUs and attribute definitions, described as a DBC file does (DBC
// attribute names, DBC value-type words). Numbers always use "." as decimal
// separator, whatever the locale.

#include "common/Format.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace canmatrix {

enum TcanLogType { cltHint, cltWaring, cltError, cltDebug };
enum TcanSignalType { cstNormal, cstMultiplexer, cstMultiplexed };

using TcanPair = std::pair<QString, QVariant>;
using TcanPairs = std::vector<TcanPair>;

// Attributes by name. A handful a signal or frame, and a file holds many
// thousands of them: a short list, far smaller than a hash of its own.
class TcanAttributes
{
public:
    bool contains(const QString &name) const { return find(name) != nullptr; }
    // The value, or an empty variant when the name is absent.
    QVariant value(const QString &name) const;
    const QVariant *find(const QString &name) const;
    // Sets the value, adding the name when absent.
    void insert(const QString &name, const QVariant &value);
    void remove(const QString &name);
    qsizetype size() const { return qsizetype(m_entries.size()); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<QString, QVariant>> m_entries;
};

// The variant conversions of the construction pairs; each falls back to `def`.
namespace conv {
int32_t toInt(const QVariant &v, int32_t def);
bool toBool(const QVariant &v, bool def);
double toReal(const QVariant &v, double def);
QString toText(const QVariant &v, const QString &def);
void toList(const QVariant &v, QStringList &list);
// Text to number with "." as separator; false for anything that is no number.
bool parseInt(QStringView text, int32_t &out);
bool parseReal(QStringView text, double &out);
} // namespace conv

class TcanSignal
{
public:
    explicit TcanSignal(const QString &name, const TcanPairs &pairs = {});

    QString Name() const { return FsName; }
    void SetName(const QString &v) { FsName = v; }
    int32_t BitStart() const { return FnStartBit; }
    int32_t BitSize() const { return FnBitSize; }
    bool IsLittleEndian() const { return FfIsLittleEndian; }
    bool IsSigned() const { return FfIsSigned; }
    bool IsFloat() const { return FfIsFloat; }
    double Minimum() const { return FdMin; }
    double Maximum() const { return FdMax; }
    double Factor() const { return FdFactor; }
    double Offset() const { return FdOffset; }
    const QString &Unit_() const { return FsUnit; }
    TcanSignalType Type_() const;
    int32_t MuxValue() const;
    const QVariant &Multiplex() const { return FMultiplex; }
    const std::map<int32_t, QString> &Values() const { return FValues; }
    const QStringList &Receiver() const { return FReceiver; }
    QStringList &Receiver() { return FReceiver; }
    const TcanAttributes &Attributes() const { return FAttributes; }
    int32_t InitValue() const { return FnInitValue; }
    void SetInitValue(int32_t v) { FnInitValue = v; }
    const QString &Comment() const { return FsComment; }
    void SetComment(const QString &v) { FsComment = v; }

    // The first label of a raw value wins.
    void AddValue(int32_t value, const QString &text) { FValues.emplace(value, text); }
    void ClearValues() { FValues.clear(); }
    void AddAttribute(const QString &attribute, const QVariant &value);

    // Converts a start bit between numberings. False (nothing stored) when the
    // result is negative: such a signal lies outside its frame.
    bool SetBitstart(int32_t value, bool bitNumbering, bool startLittle);
    int32_t GetBitstart(bool bitNumbering, bool startLittle) const;

private:
    void apply(const TcanPair &pair);

    QString FsName;
    int32_t FnStartBit = 0;
    int32_t FnBitSize = 0;
    bool FfIsLittleEndian = true;
    bool FfIsSigned = true;
    bool FfIsFloat = false;
    double FdFactor = 1.0;
    double FdOffset = 0.0;
    double FdMin;
    double FdMax;
    int32_t FnInitValue = 0;
    QString FsUnit;
    QString FsComment;
    QStringList FReceiver;
    TcanAttributes FAttributes;
    std::map<int32_t, QString> FValues;
    QVariant FMultiplex;
};

class TcanSignalGroup
{
public:
    TcanSignalGroup(const QString &name, int32_t id, bool ownsObjects)
        : FsName(name), FnId(id), FfOwnsObjects(ownsObjects) {}
    virtual ~TcanSignalGroup();
    TcanSignalGroup(const TcanSignalGroup &) = delete;
    TcanSignalGroup &operator=(const TcanSignalGroup &) = delete;

    const QString &Name() const { return FsName; }
    void SetName(const QString &v) { FsName = v; }
    int32_t Id() const { return FnId; }

    // Takes ownership when the group owns its signals.
    void AddSignal(TcanSignal *value) { m_signals.push_back(value); }
    void AddSignal(std::unique_ptr<TcanSignal> value) { m_signals.push_back(value.release()); }
    void DeleteSignal(TcanSignal *value);
    TcanSignal *ByName(const QString &name) const;
    int Count() const { return int(m_signals.size()); }
    TcanSignal *Signal(int index) const { return m_signals[size_t(index)]; }
    const std::vector<TcanSignal *> &Signals() const { return m_signals; }

protected:
    QString FsName;
    int32_t FnId;

private:
    bool FfOwnsObjects;
    std::vector<TcanSignal *> m_signals;
};

class TcanFrame : public TcanSignalGroup
{
public:
    explicit TcanFrame(const QString &name, const TcanPairs &pairs = {});
    ~TcanFrame() override;

    void SetId(int32_t v) { FnId = v; }
    int32_t Size() const { return FnSize; }
    void SetSize(int32_t v) { FnSize = v; }
    const QString &Comment() const { return FsComment; }
    void SetComment(const QString &v) { FsComment = v; }
    bool Extended() const { return FfExtended; }
    void SetExtended(bool v) { FfExtended = v; }
    int32_t CycleTime() const;
    const QStringList &Receiver() const { return FReceiver; }
    const QStringList &Transmitter() const { return FTransmitter; }
    // Appends unless the ECU sends the frame already.
    void AddTransmitter(const QString &ecu);
    const std::vector<std::unique_ptr<TcanSignalGroup>> &SignalGroups() const { return FSignalGroups; }
    const TcanAttributes &Attributes() const { return FAttributes; }

    TcanSignal *SignalByName(const QString &name) const { return ByName(name); }
    TcanSignalGroup *SignalGroupByName(const QString &name) const;
    void AddSignalGroup(const QString &name, int32_t id, const QStringList &signalNames);
    void AddAttribute(const QString &attribute, const QVariant &value);
    void DeleteAttribute(const QString &attribute) { FAttributes.remove(attribute); }

private:
    void apply(const TcanPair &pair);

    int32_t FnSize = 0;
    QStringList FReceiver;
    QStringList FTransmitter;
    std::vector<std::unique_ptr<TcanSignalGroup>> FSignalGroups;
    TcanAttributes FAttributes;
    bool FfExtended = false;
    QString FsComment;
};

class TcanFrames
{
public:
    int AddFrame(std::unique_ptr<TcanFrame> frame);
    TcanFrame *ByName(const QString &name) const;
    int Count() const { return int(m_frames.size()); }
    TcanFrame *Frame(int index) const { return m_frames[size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<TcanFrame>> m_frames;
};

class TcanBoardUnit
{
public:
    explicit TcanBoardUnit(const QString &name) : FsName(name) {}
    const QString &Name() const { return FsName; }
    void SetName(const QString &v) { FsName = v; }
    const QString &Comment() const { return FsComment; }
    void SetComment(const QString &v) { FsComment = v; }
    const TcanAttributes &Attributes() const { return FAttributes; }
    void AddAttribute(const QString &attribute, const QVariant &value);

private:
    QString FsName;
    QString FsComment;
    TcanAttributes FAttributes;
};

class TcanBoardUnits
{
public:
    // Ignored for null and for a name that exists already (the unit is freed).
    void AddUnit(std::unique_ptr<TcanBoardUnit> boardUnit);
    TcanBoardUnit *ByName(const QString &name) const;
    bool Exists(const QString &name) const { return ByName(name) != nullptr; }
    int Count() const { return int(m_units.size()); }
    TcanBoardUnit *Unit(int index) const { return m_units[size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<TcanBoardUnit>> m_units;
};

class TcanDefine
{
public:
    explicit TcanDefine(const QString &definition);
    const QString &Type() const { return FsType; }
    const QVariant &Min() const { return FvMin; }
    const QVariant &Max() const { return FvMax; }
    const QVariant &Values() const { return FvValues; }
    const QVariant &DefaultValue() const { return FvDefaultValue; }
    void SetDefaultValue(const QVariant &v) { FvDefaultValue = v; }

private:
    QString FsType = QStringLiteral("NONE");
    QVariant FvMin, FvMax, FvValues, FvDefaultValue;
};

using TcanDefines = std::map<QString, std::unique_ptr<TcanDefine>>;

class TcanMatrix;

// The clusters of a read, in the order they were stored; names are unique.
class TcanClusters
{
public:
    // False (and the matrix freed) when the name is taken.
    bool Add(const QString &name, std::unique_ptr<TcanMatrix> matrix);
    int Count() const { return int(m_entries.size()); }
    const QString &Name(int index) const { return m_entries[size_t(index)].first; }
    TcanMatrix *Matrix(int index) const { return m_entries[size_t(index)].second.get(); }
    TcanMatrix *ByName(const QString &name) const;
    bool Contains(const QString &name) const { return ByName(name) != nullptr; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TcanMatrix>>> m_entries;
};

class TcanMatrix
{
public:
    explicit TcanMatrix(const TcanClusters *parent = nullptr) : FParent(parent) {}
    ~TcanMatrix();

    QString BusName() const;
    TcanFrames &Frames() { return FFrames; }
    const TcanFrames &Frames() const { return FFrames; }
    TcanBoardUnits &BoardUnits() { return FBoardUnits; }
    const TcanBoardUnits &BoardUnits() const { return FBoardUnits; }
    const TcanDefines &SignalDefines() const { return FSignalDefines; }
    const TcanDefines &FrameDefines() const { return FFrameDefines; }
    const TcanDefines &BuDefines() const { return FBuDefines; }
    const TcanDefines &GlobalDefines() const { return FGlobalDefines; }
    TcanFrame *FrameByName(const QString &name) const { return FFrames.ByName(name); }

    void AddSignalDefines(const QString &type_, const QString &definition) { add(FSignalDefines, type_, definition); }
    void AddFrameDefines(const QString &type_, const QString &definition) { add(FFrameDefines, type_, definition); }
    void AddBUDefines(const QString &type_, const QString &definition) { add(FBuDefines, type_, definition); }
    void AddGlobalDefines(const QString &type_, const QString &definition) { add(FGlobalDefines, type_, definition); }

private:
    static void add(TcanDefines &to, const QString &name, const QString &definition);

    const TcanClusters *FParent;
    TcanBoardUnits FBoardUnits;
    TcanFrames FFrames;
    TcanDefines FSignalDefines, FFrameDefines, FBuDefines, FGlobalDefines;
};

// The messages of one read, in the order they were logged.
class TcanLogger
{
public:
    struct Entry
    {
        TcanLogType type;
        QString text;
    };
    void debug(const QString &text) { add(cltDebug, text); }
    void hint(const QString &text) { add(cltHint, text); }
    void warning(const QString &text) { add(cltWaring, text); }
    void error(const QString &text) { add(cltError, text); }
    void debug(const QString &format, const TFormatArgs &args) { add(cltDebug, format, args); }
    void hint(const QString &format, const TFormatArgs &args) { add(cltHint, format, args); }
    void warning(const QString &format, const TFormatArgs &args) { add(cltWaring, format, args); }
    void error(const QString &format, const TFormatArgs &args) { add(cltError, format, args); }
    // Debug entries cost a formatted text each; a bulk read can leave them out.
    void SetKeepDebug(bool keep) { m_keepDebug = keep; }
    bool KeepDebug() const { return m_keepDebug; }

    const std::vector<Entry> &Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    void add(TcanLogType type, const QString &text);
    void add(TcanLogType type, const QString &format, const TFormatArgs &args);
    std::vector<Entry> m_entries;
    bool m_keepDebug = true;
};

} // namespace canmatrix
