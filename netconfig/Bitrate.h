#pragma once

// CAN bit timing of the nets configuration program: the arithmetic from a
// clock, a prescaler and two time segments to bit rate, sample point and time
// quantum; the SJA1000 BTR0BTR1 word; and the user's list of named bit rates,
// the bit-rate definitions, kept in "BitrateDefinitions.xml". The list starts
// from 62 built-in definitions (SJA1000 at 8 MHz, nominal and data phases).

#include "common/BusApi4.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace NetConfig {

enum TBitrateType { btSJA1000 = 0, btNominal = 1, btData = 2 };
enum TBitrateKind { bkDefault = 0, bkUser = 1 };

struct TDefaultBitrate
{
    uint32_t f_core, brp, tseg1, tseg2, sjw;
    bool sam3;
};

struct TBitrateInfo
{
    uint32_t clock = 0;
    uint32_t brp = 0;
    uint32_t tseg1 = 0;
    uint32_t tseg2 = 0;
    bool sampleCount3 = false;
    double samplePoint = 0;
    uint32_t syncJumpWidth = 0;
    double syncJumpWidthPercent = 0;
    uint32_t timeQuanta = 0;
    double tq = 0;
    double t_bit = 0;
    double bitrate = 0;
    bool isValid = false;
};

class TBitrate;

// Each starts from a cleared record, sets the inputs and works the rest out.
TBitrateInfo BitrateInfoFromValues(uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw,
                                   bool sam3);
TBitrateInfo BitrateInfoFromBTR0BTR1(uint16_t word);
TBitrateInfo BitrateInfoFromDefault(const TDefaultBitrate &row);
TBitrateInfo BitrateInfoFromBitrate(const TBitrate &br);
TBitrateInfo BitrateInfoFromNominal(const TBusApi4::can_param_bitrate_nom_t &r);
TBitrateInfo BitrateInfoFromFD(const TBusApi4::can_param_bitrate_fd_t &r, bool data);
void BitrateInfoToNominal(const TBitrateInfo &info, TBusApi4::can_param_bitrate_nom_t &r);
uint16_t BitrateInfoToBTR0BTR1(const TBitrateInfo &info);
uint16_t PackBTR0BTR1(uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, bool sam3);
QString BitrateInfoToText(const TBitrateInfo &info);
QString BitrateInfoTimeQuantumText(const TBitrateInfo &info);
QString BitrateInfoSamplePointText(const TBitrateInfo &info);
TBitrateInfo FindDefaultNominalBitrate(uint32_t clock);

// The built-in rows of one type, in list order.
const std::vector<TDefaultBitrate> &DefaultBitrates(TBitrateType type);

class TBitrateManager;

class TBitrate
{
public:
    explicit TBitrate(TBitrateManager *collection = nullptr) : m_collection(collection) {}

    void Initialize(const TDefaultBitrate &row, TBitrateType type);
    void Initialize(const TBitrateInfo &info, TBitrateType type);
    void Initialize(const TBitrate &other);

    void SetToBitrateRecord(TBusApi4::can_param_bitrate_btr0btr1_t &r) const;
    void SetToBitrateRecord(TBusApi4::can_param_bitrate_nom_t &r) const;
    void SetToBitrateRecord(TBusApi4::can_param_bitrate_fd_t &r) const;
    QString GetHintText(int language) const;

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString Bitrate() const { return BitrateInfoToText(BitrateInfoFromBitrate(*this)); }
    uint16_t BTR0BTR1() const;

    TBitrateKind Kind = bkUser;
    TBitrateType Type = btSJA1000;
    uint32_t Clock = 0, Brp = 0, Tseg1 = 0, Tseg2 = 0, SyncJumpWidth = 0;
    bool SampleCount3 = false;

private:
    friend class TBitrateManager;
    TBitrateManager *m_collection;
    QString m_caption;
};

class TBitrateManager
{
public:
    // Reads the file when the name is given and it exists; appends the
    // built-in list when that gave no default definition.
    explicit TBitrateManager(const QString &fileName = QString());
    TBitrateManager(const TBitrateManager &other);
    TBitrateManager &operator=(const TBitrateManager &) = delete;
    void Copy(const TBitrateManager &other);

    int Count() const { return int(m_items.size()); }
    TBitrate *Item(int i) const { return m_items[size_t(i)].get(); }
    TBitrate *Add();
    void Delete(int index);
    void Clear();
    int DefaultBitrateCount() const;
    const QString &FileName() const { return m_fileName; }
    bool NewBitrateDefinitionsAvailable() const { return m_newDefinitions; }
    bool Changed() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    // What went wrong in the last load (file, line and reason); empty when it read cleanly.
    const QString &LoadError() const { return m_loadError; }

    int Find(const TBitrate *br) const;
    TBitrate *Find(uint16_t btr0btr1) const;
    TBitrate *Find(TBitrateType type, uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw) const;
    TBitrate *Find(TBitrateType type, uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw,
                   bool sam3) const;
    std::vector<TBitrate *> Filter(TBitrateType type) const;

    void LoadFromFile();
    bool SaveToFile();
    void ResetDefaultBitrates();
    // Asks whether to take the renewed built-in definitions; true when taken.
    bool PromptNewBitrateDefinitionsAvailable();

    // (text "%d MHz", clock) for each distinct clock in order, without exclude (when not 0).
    std::vector<std::pair<QString, uint32_t>> GetClockStrings(uint32_t excludeClock = 0) const;
    // Definitions of a clock: data ones when dataBitrates, else SJA1000 and nominal.
    std::vector<TBitrate *> GetStrings(uint32_t clock, bool dataBitrates) const;
    static QString GetClockString(uint32_t clock);

    void AppendDefaults();

private:
    QString m_fileName;
    bool m_newDefinitions = false;
    bool m_changed = false;
    QString m_loadError;
    std::vector<std::unique_ptr<TBitrate>> m_items;
};

} // namespace NetConfig
