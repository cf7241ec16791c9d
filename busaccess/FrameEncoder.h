#pragma once

// TFrameEncoder rebuilds the frame a CAN controller puts on the bus for one
// received record: classic data and remote frames, CAN FD frames (ISO and
// non-ISO CRC) and error frames, with stuff bits, CRC and the time each bit
// takes. The bus-load meter feeds every queued record through it, so a
// frame's bit counts and duration come from table steps of a byte each
// without building anything: CalcMsg followed by Duration is the cheapest
// way to an exact duration. The CRC of an FD frame, which no length depends
// on, and the bit list with its named groups are built only when someone
// asks for them.

#include "platform/driver/DriverDefs.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

enum class TBitTiming : uint8_t { btNominal, btData };
enum class TStuffBit : uint8_t { sbNone, sbStandard, sbFix };
enum class TFieldType : uint8_t { ftNone, ftSOF, ftArbitration, ftControl, ftData, ftCRC, ftACK, ftEOF };
enum class TBitGroupType : uint8_t {
    bgtNone, bgtSOF, bgtBaseID, bgtSRR, bgtIDE, bgtIDextension, bgtRRS, bgtRTR, bgtFDF, bgtRes, bgtBRS,
    bgtESI, bgtR0, bgtDLC, bgtData, bgtCRCsequence, bgtCRCdelimiter, bgtACK, bgtEOF, bgtIFS, bgtStuff
};

#pragma pack(push, 1)
struct can_param_bitrate_btr0btr1_t {
    Driver::can_param_base_t base;
    uint32_t value;  // the BTR0BTR1 word in the low 16 bits
};
// A bit-rate parameter record; base.type (the parameter number) selects the view.
union can_any_bitrate_t {
    Driver::can_param_base_t base;
    can_param_bitrate_btr0btr1_t btr0btr1;
    Driver::can_param_bitrate_nom_t nom;
    Driver::can_param_bitrate_fd_t fd;
};
// A frame record; h.type selects the view.
union can_any_msg_t {
    Driver::RecordHeader h;
    Driver::can_msg_t msg;
    Driver::can_msg_rtr_t rtr;
    Driver::can_msg_fd_t fd;
};
#pragma pack(pop)
static_assert(sizeof(can_any_bitrate_t) == 53);

class EFrameEncoderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TBit {
    uint8_t val;        // 0 dominant, 1 recessive
    TBitTiming timing;
    TStuffBit stuff;
};
static_assert(sizeof(TBit) == 3);

class TBitList
{
public:
    std::vector<TBit> Bits;

    void Clear() { Bits.clear(); }
    int Count() const { return int(Bits.size()); }
    void AddBit(TBitTiming timing, uint8_t val) { Bits.push_back({val, timing, TStuffBit::sbNone}); }
    // info labels the bit for a reader of the code ("Stuff", "Fix stuff").
    void InsertBit(int idx, const char *info, TBitTiming timing, uint8_t val);
    void DeleteLastBit() { Bits.pop_back(); }
};

struct TBitGroup {
    TFieldType fieldtype = TFieldType::ftNone;
    TBitGroupType type = TBitGroupType::bgtNone;
    const TBitList *Bitlist = nullptr;
    int start = 0;
    int len = 0;
};

class TBitGroups
{
public:
    int Count() const { return int(m_items.size()); }
    const TBitGroup &operator[](int i) const { return m_items[size_t(i)]; }
    TBitGroup &Add() { return m_items.emplace_back(); }
    void Clear() { m_items.clear(); }
    TBitGroup *BitGroupByType(TBitGroupType type);
    const TBitGroup *BitGroupByType(TBitGroupType type) const;
    void UpdateAfterStuffBitInsert(int bitidx);
    void getBitgroupRangeForField(TFieldType fieldtype, const TBitGroup *&firstBitgroup,
                                  const TBitGroup *&lastBitGroup) const;

private:
    std::vector<TBitGroup> m_items;
};

class TFrameEncoder
{
public:
    TFrameEncoder();

    void Clear();
    void Init(const can_any_bitrate_t &aBitrate);
    void CalcMsg(const can_any_msg_t &aMsg, bool fd_iso_mode);
    void calcMessageFrameNonFD(const Driver::can_msg_t &frame, bool remote = false);
    void calcMessageFrameFD(const Driver::can_msg_fd_t &frame, bool fd_iso_mode);
    void calcErrorFrame(const Driver::can_errorframe_t &frame);

    // Microseconds on the bus of the last frame.
    double Duration() const
    {
        return (m_nominalBits * bitPeriodNominalNs + m_dataBits * bitPeriodDataNs) / 1000.0;
    }
    int stuffBitCount() const { return m_stuffBitCount; }
    // Of an FD frame computed on first use, as no duration depends on it
    // (like the rest of the last frame, for one thread at a time).
    uint32_t crc() const;
    int nominalBitCount() const { return m_nominalBits; }
    int dataBitCount() const { return m_dataBits; }

    // The structure of the last frame, built on first use after each frame.
    const TBitList &Bitlist();
    const TBitGroups &BitGroups();
    // The duration summed bit by bit over the built list.
    double DurationOfBitlist();

    double bitPeriodNominalNs = 0;
    double bitPeriodDataNs = 0;

    static void StuffCountToGrayCode(int count, uint8_t &gray, uint8_t &parity);
    static int ErrorBitsBefore(uint8_t ecc);

private:
    enum class TKind : uint8_t { None, Classic, FD, Error };

    // The CRC of an FD frame, over its stuffed bits and (ISO) stuff count.
    static uint32_t fdCrc(const Driver::can_msg_fd_t &frame, bool fd_iso_mode);
    void materialize();
    void buildClassic();
    void buildFD();
    void buildError();
    void AddBitToGroup(TFieldType f, TBitGroupType g, TBitTiming timing, uint8_t value);
    void AddBitsToGroup(TFieldType f, TBitGroupType g, int msb, TBitTiming timing, uint32_t value, int count);
    void InsertStuffBit(int idx, TStuffBit kind);
    void InsertDynamicStuffBits();
    void InsertFixedStuffBits(int start);
    uint32_t CalcCRC(int kind, int first, int last);

    // The frame of the last call, kept for building its structure.
    TKind m_kind = TKind::None;
    bool m_remote = false;
    bool m_isoMode = false;
    Driver::can_msg_fd_t m_frame{};
    uint8_t m_ecc = 0;
    bool m_built = true;

    int m_stuffBitCount = 0;
    mutable uint32_t m_crc = 0;
    mutable bool m_crcPending = false;
    int m_nominalBits = 0;
    int m_dataBits = 0;

    TBitList m_bitlist;
    TBitGroups m_groups;
    int m_buildStuffCount = 0;
};
