/*
 * Converts bit rates between the driver's register word and records, one common TBitrateInfo, and
 * display text. Each BitrateInfoFrom function clears the info, fills the raw timing fields and
 * lets CalcBitrateInfo derive the rest, so stale values cannot survive a new source. TMivoBitrate
 * adds a type tag to a nominal and a data phase info; the tag decides which text and which driver
 * record come out. Reading from a net ends in the same record overloads as a caller's own record.
 */
#include "busaccess/Bitrate.h"

#include "common/Format.h"
#include "common/ZentResourceStrings.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {
ZENT_RESOURCESTRING(Bitrate_FDBitrateFmt, "Nominal %s, Data %s");
ZENT_RESOURCESTRING(Bitrate_NotAvailable, "n/a");
} // namespace

void AddBitrateStrings(TzentResourceStrings &strings)
{
    strings.Add(Bitrate_FDBitrateFmt);
    strings.Add(Bitrate_NotAvailable);
}

// Also sets isValid back to false, which the early return in CalcBitrateInfo relies on.
void ClearBitrateInfo(TBitrateInfo &info) { info = TBitrateInfo{}; }

// The high byte is BTR0 and the low byte BTR1; the register holds each count less one. For 0x001C
// this gives brp 1, tseg1 13, tseg2 2, one sample and a jump width of 1: 16 quanta at 8 MHz, so
// 500 kBit/s sampled at 87.5 %.
void BitrateInfoFromBTR0BTR1(TBitrateInfo &info, uint16_t w)
{
    ClearBitrateInfo(info);
    // The word carries no clock, so the 8 MHz that its prescaler counts from is filled in here.
    info.clock = 8000000;
    info.brp = ((w >> 8) & 0x3F) + 1;
    info.tseg1 = (w & 0x0F) + 1;
    info.tseg2 = ((w >> 4) & 0x07) + 1;
    info.sampleCount = (w & 0x80) ? 3 : 1;
    info.syncJumpWidth = ((w >> 14) & 0x03) + 1;
    CalcBitrateInfo(info);
}

// Record fields hold the actual counts, so unlike the register word nothing is added to them.
void BitrateInfoFromNominal(TBitrateInfo &info, const Driver::can_param_bitrate_nom_t &r)
{
    ClearBitrateInfo(info);
    info.clock = r.f_core;
    info.brp = r.brp;
    info.tseg1 = r.tseg1;
    info.tseg2 = r.tseg2;
    info.syncJumpWidth = r.sjw;
    info.sampleCount = r.sam;
    CalcBitrateInfo(info);
}

// Fills one phase per call; both phases share the record's single f_core.
void BitrateInfoFromFD(TBitrateInfo &info, const Driver::can_param_bitrate_fd_t &r, bool dataPhase)
{
    ClearBitrateInfo(info);
    info.clock = r.f_core;
    if (dataPhase) {
        info.brp = r.data_brp;
        info.tseg1 = r.data_tseg1;
        info.tseg2 = r.data_tseg2;
        info.syncJumpWidth = r.data_sjw;
        info.sampleCount = 0;
    } else {
        info.brp = r.nom_brp;
        info.tseg1 = r.nom_tseg1;
        info.tseg2 = r.nom_tseg2;
        info.syncJumpWidth = r.nom_sjw;
        info.sampleCount = r.nom_sam;
    }
    CalcBitrateInfo(info);
}

void CalcBitrateInfo(TBitrateInfo &info)
{
    // Without a clock nothing can be derived. The info keeps the isValid it came with, so callers
    // clear it first.
    if (info.clock == 0)
        return;
    info.tq = double(info.brp) / info.clock;
    // The extra quantum is the fixed synchronization segment at the start of every CAN bit.
    info.timeQuanta = info.tseg1 + info.tseg2 + 1;
    info.t_bit = info.timeQuanta * info.tq;
    // The guard keeps a zero brp from dividing by zero; bitrate then stays as it was. Fractions
    // are cut, not rounded: 8 MHz with brp 16 and 15 quanta is 33333.33, stored as 33333.
    if (info.brp != 0)
        info.bitrate = std::trunc(double(info.clock) / (double(info.brp) * info.timeQuanta));
    // The sample is taken at the end of tseg1, so the synchronization quantum counts too: (13 + 1)
    // / 16 is 87.5 %.
    info.samplePoint = (info.tseg1 + 1.0) / info.timeQuanta * 100;
    info.syncJumpWidthPercent = double(info.syncJumpWidth) / info.timeQuanta * 100;
    info.isValid = true;
}

// An invalid info gives an empty text, which AsString turns into the "n/a" string. Five
// significant digits are kept: 500000 reads "500 kBit/s" and 83333 reads "83.333 kBit/s".
QString BitrateInfoToText(const TBitrateInfo &info)
{
    if (!info.isValid)
        return {};
    const double b = info.bitrate;
    if (b >= 1000000)
        return Format(QStringLiteral("%.5g MBit/s"), {b / 1000000});
    return Format(QStringLiteral("%.5g kBit/s"), {b / 1000});
}

// The inverse of BitrateInfoFromBTR0BTR1: the fields cover all 16 bits, so a word read by that
// function comes back unchanged. The clock is not encoded.
uint16_t BitrateInfoToBTR0BTR1(const TBitrateInfo &info)
{
    uint32_t w = 0;
    // A field beyond what the register can hold adds nothing.
    if (info.syncJumpWidth >= 1 && info.syncJumpWidth <= 4)
        w += (info.syncJumpWidth - 1) << 14;
    if (info.brp >= 1 && info.brp <= 64)
        w += (info.brp - 1) << 8;
    if (info.sampleCount > 1)
        w += 0x80;
    if (info.tseg2 >= 1 && info.tseg2 <= 8)
        w += (info.tseg2 - 1) << 4;
    if (info.tseg1 >= 1 && info.tseg1 <= 16)
        w += info.tseg1 - 1;
    return uint16_t(w);
}

// ---------------------------------------------------------------------------

TMivoBitrate &TMivoBitrate::operator=(const TMivoBitrate &o)
{
    // m_AutoObject is left alone, so a client holding this object's automation object sees the
    // assigned values.
    m_type = o.m_type;
    m_bitrate = o.m_bitrate;
    m_dataBitrate = o.m_dataBitrate;
    return *this;
}

TMivoBitrate::~TMivoBitrate()
{
    // The member is emptied before the calls, so AutoObject() already returns null during them.
    // OwnerGone must come first, as the release may drop the last reference.
    if (TMivoBitrateAutoObject *a = std::exchange(m_AutoObject, nullptr)) {
        a->OwnerGone();
        a->ReleaseByOwner();
    }
}

void TMivoBitrate::Reset()
{
    m_type = btNone;
    ClearBitrateInfo(m_bitrate);
    ClearBitrateInfo(m_dataBitrate);
}

void TMivoBitrate::Initialize(uint16_t btr0btr1)
{
    m_type = btSJA1000;
    BitrateInfoFromBTR0BTR1(m_bitrate, btr0btr1);
}

void TMivoBitrate::Initialize(const Driver::can_param_bitrate_nom_t &bitrate)
{
    m_type = btNominal;
    BitrateInfoFromNominal(m_bitrate, bitrate);
}

void TMivoBitrate::Initialize(const Driver::can_param_bitrate_fd_t &bitrate)
{
    m_type = btFD;
    BitrateInfoFromFD(m_bitrate, bitrate, false);
    BitrateInfoFromFD(m_dataBitrate, bitrate, true);
}

namespace {
// Asks the driver for one parameter of a net and returns its status, 0 on success. The whole union
// is zeroed first, so p keeps nothing from an earlier query, and callers must copy out what they
// still need.
uint32_t getNetParam4(BusApi4::can_device_t device, uint8_t hNet, uint16_t param, Driver::can_any_param_t &p)
{
    std::memset(&p, 0, sizeof p);
    p.base.size = sizeof p;
    p.base.type = param;
    p.base.objclass = Driver::ObjNet;
    p.base.objhandle = hNet;
    return BusApi4::CAN_GetParam(device, &p);
}
} // namespace

void TMivoBitrate::Initialize(BusApi4::can_device_t device, uint8_t hNet)
{
    using namespace Driver;
    // Every early return below relies on this to leave btNone and two invalid infos.
    Reset();
    can_any_param_t p;
    if (getNetParam4(device, hNet, ParamIsFD, p) == 0 && load<uint32_t>(p.value) != 0) {
        // The record includes the common header, so it is loaded from the start of p and not from
        // p.value. A failed read on a CAN FD net does not fall back to the nominal record.
        if (getNetParam4(device, hNet, ParamBitrateFD, p) == 0)
            Initialize(load<can_param_bitrate_fd_t>(&p));
        return;
    }
    if (getNetParam4(device, hNet, ParamBitrateNom, p) != 0)
        return;
    // Copied now because the hardware query below overwrites p.
    const auto nom = load<can_param_bitrate_nom_t>(&p);
    // A LAN net without hardware behind it reports a record that describes
    // nothing: it stays nominal without a valid bit rate.
    if (device == BusApi4::mivo_lan && getNetParam4(device, hNet, ParamNetHw, p) == 0 && load<uint32_t>(p.value) == 0) {
        // m_bitrate is still clear from Reset, so AsString gives the "n/a" text although the type
        // is set.
        m_type = btNominal;
        return;
    }
    Initialize(nom);
}

QString TMivoBitrate::AsString() const
{
    QString s = BitrateInfoToText(m_bitrate);
    // Both phases go into one text, such as "Nominal 500 kBit/s, Data 2 MBit/s".
    if (m_type == btFD)
        s = ZentFormat(Bitrate_FDBitrateFmt, {s, BitrateInfoToText(m_dataBitrate)});
    return s.isEmpty() ? ZentGetResourceString(Bitrate_NotAvailable) : s;
}

QString TMivoBitrate::ParameterString() const
{
    const TBitrateInfo &n = m_bitrate;
    const TBitrateInfo &d = m_dataBitrate;
    switch (m_type) {
    case btSJA1000:
    case btNominal:
        return Format(QStringLiteral("f_clock=%u, nom_brp=%u, nom_tseg1=%u, nom_tseg2=%u, nom_sjw=%u"),
                      {n.clock, n.brp, n.tseg1, n.tseg2, n.syncJumpWidth});
    // The clock is printed once, from the nominal info, since both phases were filled from the
    // same f_core.
    case btFD:
        return Format(QStringLiteral("f_clock=%u, nom_brp=%u, nom_tseg1=%u, nom_tseg2=%u, nom_sjw=%u, "
                                     "data_brp=%u, data_tseg1=%u, data_tseg2=%u, data_sjw=%u"),
                      {n.clock, n.brp, n.tseg1, n.tseg2, n.syncJumpWidth, d.brp, d.tseg1, d.tseg2,
                       d.syncJumpWidth});
    case btNone:
        break;
    }
    return {};
}

can_any_bitrate_t TMivoBitrate::ToRecord() const
{
    can_any_bitrate_t r;
    // Zeroing covers the union's unused bytes and the fields not set below, and gives btNone its
    // type of 0.
    std::memset(&r, 0, sizeof r);
    // The size is that of the whole union, whichever record is filled in.
    r.base.size = sizeof r;
    switch (m_type) {
    case btSJA1000:
        r.base.type = Driver::ParamBitrate;
        r.btr0btr1.value = BitrateInfoToBTR0BTR1(m_bitrate);
        break;
    case btNominal:
        r.base.type = Driver::ParamBitrateNom;
        r.nom.f_core = m_bitrate.clock;
        r.nom.brp = m_bitrate.brp;
        r.nom.tseg1 = m_bitrate.tseg1;
        r.nom.tseg2 = m_bitrate.tseg2;
        r.nom.sjw = m_bitrate.syncJumpWidth;
        r.nom.sam = 0;
        break;
    case btFD:
        r.base.type = Driver::ParamBitrateFD;
        r.fd.f_core = m_bitrate.clock;
        r.fd.nom_brp = m_bitrate.brp;
        r.fd.nom_tseg1 = m_bitrate.tseg1;
        r.fd.nom_tseg2 = m_bitrate.tseg2;
        r.fd.nom_sjw = m_bitrate.syncJumpWidth;
        r.fd.data_brp = m_dataBitrate.brp;
        r.fd.data_tseg1 = m_dataBitrate.tseg1;
        r.fd.data_tseg2 = m_dataBitrate.tseg2;
        r.fd.data_sjw = m_dataBitrate.syncJumpWidth;
        r.fd.data_ssp_offset = 0;
        break;
    case btNone:
        break;
    }
    return r;
}
