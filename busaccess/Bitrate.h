#pragma once

// The bit rate of a net or a piece of hardware in one form, whatever the
// driver reports: an SJA1000 BTR0BTR1 word, a nominal bit-rate record or a
// CAN FD record with a nominal and a data phase.

#include "busaccess/FrameEncoder.h"
#include "platform/busapi4/BusApi4.h"
#include "platform/driver/DriverDefs.h"

#include <QString>

#include <cstdint>

class TzentResourceStrings;

enum TBitrateType { btNone, btSJA1000, btNominal, btFD };

struct TBitrateInfo {
    uint32_t clock = 0;        // Hz
    uint32_t brp = 0;
    uint32_t tseg1 = 0;        // time quanta
    uint32_t tseg2 = 0;
    uint32_t sampleCount = 0;  // 1 or 3; 0 for a data phase
    double samplePoint = 0;    // percent of the bit
    uint32_t syncJumpWidth = 0;
    double syncJumpWidthPercent = 0;
    uint32_t timeQuanta = 0;
    double tq = 0;             // seconds
    double t_bit = 0;          // seconds
    double bitrate = 0;        // bits per second, a whole number
    bool isValid = false;
};

void ClearBitrateInfo(TBitrateInfo &info);
void BitrateInfoFromBTR0BTR1(TBitrateInfo &info, uint16_t w);
void BitrateInfoFromNominal(TBitrateInfo &info, const Driver::can_param_bitrate_nom_t &r);
void BitrateInfoFromFD(TBitrateInfo &info, const Driver::can_param_bitrate_fd_t &r, bool dataPhase);
void CalcBitrateInfo(TBitrateInfo &info);
QString BitrateInfoToText(const TBitrateInfo &info);
uint16_t BitrateInfoToBTR0BTR1(const TBitrateInfo &info);

// Registers the unit's localized texts.
void AddBitrateStrings(TzentResourceStrings &strings);

// The automation object of a bit rate, made by the server module. It reads
// its owner for as long as the owner lives, so a client that keeps it sees
// every refresh; when the owner goes it reads zeros and empty texts.
class TMivoBitrateAutoObject
{
public:
    virtual void OwnerGone() = 0;
    // Drops the one reference the owner holds.
    virtual void ReleaseByOwner() = 0;

protected:
    ~TMivoBitrateAutoObject() = default;
};

class TMivoBitrate
{
public:
    TMivoBitrate() = default;
    // A copy takes the values only: the automation object stays with its owner.
    TMivoBitrate(const TMivoBitrate &o) : m_type(o.m_type), m_bitrate(o.m_bitrate), m_dataBitrate(o.m_dataBitrate) {}
    TMivoBitrate &operator=(const TMivoBitrate &o);
    virtual ~TMivoBitrate();

    void Reset();
    void Initialize(uint16_t btr0btr1);
    void Initialize(const Driver::can_param_bitrate_nom_t &bitrate);
    void Initialize(const Driver::can_param_bitrate_fd_t &bitrate);
    // Reads the bit rate of a net through driver API 4: the CAN FD record on
    // a CAN FD net, else the nominal record; a failed read leaves btNone.
    void Initialize(BusApi4::can_device_t device, uint8_t hNet);

    // The automation object while it exists (the owner holds one reference).
    TMivoBitrateAutoObject *AutoObject() const { return m_AutoObject; }
    void SetAutoObject(TMivoBitrateAutoObject *object) { m_AutoObject = object; }

    TBitrateType Type() const { return m_type; }
    const TBitrateInfo &Bitrate() const { return m_bitrate; }
    const TBitrateInfo &DataBitrate() const { return m_dataBitrate; }
    QString AsString() const;
    QString ParameterString() const;
    // The record the frame encoder takes; base.type 0 for btNone.
    can_any_bitrate_t ToRecord() const;

protected:
    TMivoBitrateAutoObject *m_AutoObject = nullptr;
    TBitrateType m_type = btNone;
    TBitrateInfo m_bitrate;
    TBitrateInfo m_dataBitrate;
};
