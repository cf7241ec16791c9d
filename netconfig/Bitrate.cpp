/*
 * Converts CAN bit timing between register words, driver records, derived figures and display
 * text, and keeps a list of bit rates that is stored as XML. The conversions to TBitrateInfo all
 * end in Calculate(), which derives rate, sample point and quantum from clock, prescaler and
 * segments. TBitrateManager owns its TBitrate objects, fills them from a file or from the built-in
 * tables, and tracks unsaved edits in m_changed. Entries are marked default or user, which lets
 * the defaults be replaced without touching the user's own.
 */
#include "netconfig/Bitrate.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"
#include "common/SaveFile.h"
#include "netconfig/NetConfigTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace NetConfig {

namespace {

// Every row uses 8 MHz, the clock that BitrateInfoFromBTR0BTR1() assumes, and stays within the
// register limits of PackBTR0BTR1(), so it survives packing and unpacking.
const std::vector<TDefaultBitrate> kSJA1000 = {
    {8000000, 1, 5, 2, 1, false},   {8000000, 1, 7, 2, 1, false},   {8000000, 1, 13, 2, 1, false},
    {8000000, 2, 13, 2, 1, false},  {8000000, 4, 13, 2, 1, false},  {8000000, 4, 16, 3, 2, false},
    {8000000, 4, 15, 5, 4, false},  {8000000, 6, 12, 3, 3, false},  {8000000, 8, 16, 3, 2, false},
    {8000000, 21, 5, 2, 1, false},  {8000000, 12, 16, 3, 3, false}, {8000000, 20, 16, 3, 2, false},
    {8000000, 40, 16, 3, 2, false}, {8000000, 64, 16, 8, 2, false},
};

// Order matters: FindDefaultNominalBitrate() takes the first row with a matching clock, and the
// first row of each clock here gives 1 MBit/s. For 40 MHz that is 40000000 / (5 * (5 + 2 + 1)) =
// 1000000.
const std::vector<TDefaultBitrate> kNominal = {
    {20000000, 5, 2, 1, 1, false},   {20000000, 5, 5, 2, 1, false},   {20000000, 5, 12, 3, 1, false},
    {24000000, 3, 5, 2, 1, false},   {24000000, 3, 7, 2, 1, false},   {24000000, 3, 13, 2, 1, false},
    {24000000, 6, 13, 2, 1, false},  {24000000, 12, 13, 2, 1, false}, {24000000, 12, 16, 3, 2, false},
    {24000000, 12, 15, 5, 4, false}, {24000000, 18, 12, 3, 3, false}, {24000000, 24, 16, 3, 2, false},
    {24000000, 63, 5, 2, 1, false},  {24000000, 36, 16, 3, 3, false}, {24000000, 60, 16, 3, 2, false},
    {24000000, 120, 16, 3, 2, false}, {24000000, 192, 16, 8, 2, false},
    {30000000, 6, 3, 1, 1, false},   {30000000, 12, 3, 1, 1, false},  {30000000, 12, 7, 2, 1, false},
    {40000000, 5, 5, 2, 1, false},   {40000000, 5, 11, 4, 1, false},  {40000000, 10, 11, 4, 1, false},
    {60000000, 5, 8, 3, 1, false},   {60000000, 12, 7, 2, 1, false},  {60000000, 24, 7, 2, 1, false},
    {80000000, 10, 5, 2, 1, false},  {80000000, 10, 12, 3, 1, false}, {80000000, 20, 12, 3, 1, false},
};

// Rates for the data phase, from 2 to 12 MBit/s. The last row gives 80000000 / (1 * 8) = 10
// MBit/s.
const std::vector<TDefaultBitrate> kData = {
    {20000000, 2, 3, 1, 1, false}, {20000000, 1, 2, 2, 1, false}, {24000000, 2, 4, 1, 1, false},
    {24000000, 1, 1, 2, 1, false}, {30000000, 3, 3, 1, 1, false}, {30000000, 1, 2, 2, 1, false},
    {40000000, 4, 3, 1, 1, false}, {40000000, 1, 7, 2, 1, false}, {40000000, 1, 2, 2, 1, false},
    {40000000, 1, 1, 2, 1, false}, {60000000, 3, 7, 2, 1, false}, {60000000, 3, 3, 1, 1, false},
    {60000000, 2, 3, 1, 1, false}, {60000000, 1, 3, 2, 1, false}, {60000000, 1, 2, 2, 1, false},
    {80000000, 4, 7, 2, 1, false}, {80000000, 2, 7, 2, 1, false}, {80000000, 1, 7, 2, 1, false},
    {80000000, 1, 5, 2, 1, false},
};

// Indexed by TBitrateType and used as XML element names for both loading and saving, so the order
// must follow the enum, and a changed name would make existing files lose that group.
const char *const kGroupNames[3] = {"SJA1000", "Nominal", "Data"};

// Fills the derived fields from the raw ones. With 8 MHz, brp 1, tseg1 5, tseg2 2 and sjw 1, a
// quantum is 125 ns and a bit has 8 of them, giving 1 MBit/s, a sample point of 6 / 8 = 75 % and a
// jump width of 12.5 %.
void Calculate(TBitrateInfo &i)
{
    // Without a clock nothing can be derived; the record keeps its initial derived values and
    // isValid is not set.
    if (i.clock == 0)
        return;
    i.tq = double(i.brp) / i.clock;
    // The extra 1 is the synchronisation segment, which is always one quantum long and belongs to
    // neither tseg1 nor tseg2. The sample point counts it too.
    i.timeQuanta = i.tseg1 + i.tseg2 + 1;
    i.t_bit = i.timeQuanta * i.tq;
    // Fractions of a bit per second are cut off: 8 MHz, brp 6 and 16 quanta give 83333, not
    // 83333.33.
    if (i.brp != 0)
        i.bitrate = std::trunc(double(i.clock) / (double(i.brp) * i.timeQuanta));
    i.samplePoint = double(i.tseg1 + 1) / i.timeQuanta * 100.0;
    i.syncJumpWidthPercent = double(i.syncJumpWidth) / i.timeQuanta * 100.0;
    i.isValid = true;
}

// A decimal attribute: 0 when it is not a number.
uint32_t Number(const QStringView text)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    return ok ? v : 0;
}

} // namespace

TBitrateInfo BitrateInfoFromValues(uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, bool sam3)
{
    TBitrateInfo i;
    i.clock = clock;
    i.brp = brp;
    i.tseg1 = tseg1;
    i.tseg2 = tseg2;
    i.syncJumpWidth = sjw;
    i.sampleCount3 = sam3;
    Calculate(i);
    return i;
}

// BTR0 is the high byte and BTR1 the low one. The registers store each number less one, hence the
// + 1u. The word holds no clock, so 8 MHz is assumed. 0x0014 decodes to brp 1, tseg1 5, tseg2 2,
// sjw 1, which is 1 MBit/s.
TBitrateInfo BitrateInfoFromBTR0BTR1(uint16_t w)
{
    return BitrateInfoFromValues(8000000, ((w >> 8) & 0x3F) + 1u, (w & 0x0F) + 1u, ((w >> 4) & 0x07) + 1u,
                                 ((w >> 14) & 0x03) + 1u, (w & 0x80) != 0);
}

TBitrateInfo BitrateInfoFromDefault(const TDefaultBitrate &r)
{
    return BitrateInfoFromValues(r.f_core, r.brp, r.tseg1, r.tseg2, r.sjw, r.sam3);
}

TBitrateInfo BitrateInfoFromBitrate(const TBitrate &b)
{
    return BitrateInfoFromValues(b.Clock, b.Brp, b.Tseg1, b.Tseg2, b.SyncJumpWidth, b.SampleCount3);
}

TBitrateInfo BitrateInfoFromNominal(const TBusApi4::can_param_bitrate_nom_t &r)
{
    return BitrateInfoFromValues(r.f_core, r.brp, r.tseg1, r.tseg2, r.sjw, r.sam != 0);
}

// One FD record holds two timings that share f_core; data picks which one is read. The data phase
// has no triple sampling, so false is passed for it.
TBitrateInfo BitrateInfoFromFD(const TBusApi4::can_param_bitrate_fd_t &r, bool data)
{
    if (data)
        return BitrateInfoFromValues(r.f_core, r.data_brp, r.data_tseg1, r.data_tseg2, r.data_sjw, false);
    return BitrateInfoFromValues(r.f_core, r.nom_brp, r.nom_tseg1, r.nom_tseg2, r.nom_sjw, r.nom_sam != 0);
}

void BitrateInfoToNominal(const TBitrateInfo &i, TBusApi4::can_param_bitrate_nom_t &r)
{
    r.base.type = Driver::ParamBitrateNom;
    r.f_core = i.clock;
    r.brp = i.brp;
    r.tseg1 = i.tseg1;
    r.tseg2 = i.tseg2;
    r.sjw = i.syncJumpWidth;
    r.sam = i.sampleCount3 ? 1 : 0;
}

// Inverse of the decoding in BitrateInfoFromBTR0BTR1(). brp 4, tseg1 16, tseg2 3, sjw 2 with
// single sampling gives 0x4000 + 0x0300 + 0x20 + 0x0F = 0x432F. A value outside its register range
// leaves its bits at 0 and does not spill into neighbouring fields, but those bits then read back
// as 1.
uint16_t PackBTR0BTR1(uint32_t brp, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, bool sam3)
{
    uint16_t w = 0;
    if (sjw >= 1 && sjw <= 4)
        w |= uint16_t((sjw - 1) << 14);
    if (brp >= 1 && brp <= 64)
        w |= uint16_t((brp - 1) << 8);
    if (sam3)
        w |= 0x80;
    if (tseg2 >= 1 && tseg2 <= 8)
        w |= uint16_t((tseg2 - 1) << 4);
    if (tseg1 >= 1 && tseg1 <= 16)
        w |= uint16_t(tseg1 - 1);
    return w;
}

uint16_t BitrateInfoToBTR0BTR1(const TBitrateInfo &i)
{
    return PackBTR0BTR1(i.brp, i.tseg1, i.tseg2, i.syncJumpWidth, i.sampleCount3);
}

QString BitrateInfoToText(const TBitrateInfo &i)
{
    if (i.bitrate >= 1000000)
        return Format(QStringLiteral("%.5g MBit/s"), {i.bitrate / 1000000});
    return Format(QStringLiteral("%.5g kBit/s"), {i.bitrate / 1000});
}

QString BitrateInfoTimeQuantumText(const TBitrateInfo &i)
{
    // 125 ns is shown in nanoseconds; from 1000 ns on the text changes to microseconds, so 8 MHz
    // with brp 64 reads "8 µs".
    const double ns = i.tq * 1e9;
    if (ns >= 1000)
        return Format(QStringLiteral("%g"), {ns / 1000}) + QStringLiteral(" µs");
    return Format(QStringLiteral("%.10g"), {ns}) + QStringLiteral(" ns");
}

QString BitrateInfoSamplePointText(const TBitrateInfo &i)
{
    return Format(QStringLiteral("%.5g %%"), {i.samplePoint});
}

// An unknown clock falls back to the first row of the table, so the result's clock can differ from
// the one asked for; a caller that depends on the clock has to compare it.
TBitrateInfo FindDefaultNominalBitrate(uint32_t clock)
{
    for (const TDefaultBitrate &r : kNominal)
        if (r.f_core == clock)
            return BitrateInfoFromDefault(r);
    return BitrateInfoFromDefault(kNominal.front());
}

const std::vector<TDefaultBitrate> &DefaultBitrates(TBitrateType type)
{
    return type == btSJA1000 ? kSJA1000 : type == btNominal ? kNominal : kData;
}

// ---- TBitrate ----

void TBitrate::SetCaption(const QString &caption)
{
    // Only this setter reports a change to the collection. The Initialize() overloads write
    // m_caption directly and mark nothing, as Add() has already done so for a new entry.
    m_caption = caption;
    if (m_collection)
        m_collection->MarkChanged();
}

void TBitrate::Initialize(const TDefaultBitrate &row, TBitrateType type)
{
    Kind = bkDefault;
    Initialize(BitrateInfoFromDefault(row), type);
    // Taken after the timing fields are filled, so that the caption describes the new row and not
    // the previous values.
    m_caption = Bitrate();
}

// Sets type and timing only; Kind and the caption stay as they were.
void TBitrate::Initialize(const TBitrateInfo &info, TBitrateType type)
{
    Type = type;
    Clock = info.clock;
    Brp = info.brp;
    Tseg1 = info.tseg1;
    Tseg2 = info.tseg2;
    SyncJumpWidth = info.syncJumpWidth;
    SampleCount3 = info.sampleCount3;
}

// Copies everything but m_collection, so a copied entry keeps reporting to the manager that
// created it. Copy() depends on this.
void TBitrate::Initialize(const TBitrate &o)
{
    Kind = o.Kind;
    Type = o.Type;
    Clock = o.Clock;
    Brp = o.Brp;
    Tseg1 = o.Tseg1;
    Tseg2 = o.Tseg2;
    SyncJumpWidth = o.SyncJumpWidth;
    SampleCount3 = o.SampleCount3;
    m_caption = o.m_caption;
}

// Types other than btSJA1000 have no register word and yield 0. As 0 is also a valid word, callers
// must look at Type to tell the two apart.
uint16_t TBitrate::BTR0BTR1() const
{
    return Type == btSJA1000 ? PackBTR0BTR1(Brp, Tseg1, Tseg2, SyncJumpWidth, SampleCount3) : 0;
}

void TBitrate::SetToBitrateRecord(TBusApi4::can_param_bitrate_btr0btr1_t &r) const
{
    r.base.type = Driver::ParamBitrate;
    r.value = BTR0BTR1();
}

void TBitrate::SetToBitrateRecord(TBusApi4::can_param_bitrate_nom_t &r) const
{
    r.base.type = Driver::ParamBitrateNom;
    r.f_core = Clock;
    r.brp = Brp;
    r.tseg1 = Tseg1;
    r.tseg2 = Tseg2;
    r.sjw = SyncJumpWidth;
    r.sam = Type == btSJA1000 && SampleCount3 ? 1 : 0;
}

// Fills only the half of the record that matches Type and leaves the other half alone. A complete
// record takes two calls, one with a nominal and one with a data entry. Both write f_core, so the
// entries must share a clock, or the later call decides it.
void TBitrate::SetToBitrateRecord(TBusApi4::can_param_bitrate_fd_t &r) const
{
    r.base.type = Driver::ParamBitrateFD;
    r.f_core = Clock;
    if (Type == btData) {
        r.data_brp = Brp;
        r.data_tseg1 = Tseg1;
        r.data_tseg2 = Tseg2;
        r.data_sjw = SyncJumpWidth;
        r.data_ssp_offset = 0;
    } else {
        r.nom_brp = Brp;
        r.nom_tseg1 = Tseg1;
        r.nom_tseg2 = Tseg2;
        r.nom_sjw = SyncJumpWidth;
        r.nom_sam = Type == btSJA1000 && SampleCount3 ? 1 : 0;
    }
}

// Language 9 selects English and 7 German; any other number gives an empty string. The two formats
// consume the same arguments, so their placeholders must stay in the same order.
QString TBitrate::GetHintText(int language) const
{
    const TBitrateInfo i = BitrateInfoFromBitrate(*this);
    const TFormatArgs args{Bitrate(), i.samplePoint, i.syncJumpWidth, i.syncJumpWidthPercent, i.timeQuanta};
    if (language == 9)
        return Format(QStringLiteral("Bit rate: %s\r\nSample Point: %.5g %%\r\nSynch.Jump Width: %d (%.5g %%)\r\n"
                                     "Time quanta: %u\r\n\r\n"), args);
    if (language == 7)
        return Format(QStringLiteral("Bitrate: %s\r\nSample-Punkt: %.5g %%\r\nSync-Sprungweite: %d (%.5g %%)\r\n"
                                     "Zeitquanten: %u\r\n\r\n"), args);
    return QString();
}

// ---- TBitrateManager ----

TBitrateManager::TBitrateManager(const QString &fileName) : m_fileName(fileName)
{
    if (!m_fileName.isEmpty() && QFile::exists(m_fileName))
        LoadFromFile();
    // Covers a missing file, a failed load and a file with user entries only; in the last case the
    // defaults are added after the user's entries. Adding them sets m_changed, so such a list
    // counts as unsaved.
    if (DefaultBitrateCount() == 0)
        AppendDefaults();
}

TBitrateManager::TBitrateManager(const TBitrateManager &other) { Copy(other); }

void TBitrateManager::Copy(const TBitrateManager &other)
{
    // Clear() below would empty the source as well if both were the same object.
    if (&other == this)
        return;
    Clear();
    m_fileName = other.m_fileName;
    m_newDefinitions = other.m_newDefinitions;
    m_loadError = other.m_loadError;
    // Each entry is created anew through Add(), since the list owns its objects and every entry
    // has to point to this manager. As a side effect the copy is marked as changed, whatever the
    // state of the source.
    for (const auto &b : other.m_items)
        Add()->Initialize(*b);
}

// The manager keeps ownership. The pointer stays valid while the list grows, because the vector
// holds pointers and not the objects, but it dies with Delete(), Clear(), a reload, or a reset if
// the entry is a default.
TBitrate *TBitrateManager::Add()
{
    m_items.push_back(std::make_unique<TBitrate>(this));
    m_changed = true;
    return m_items.back().get();
}

void TBitrateManager::Delete(int index)
{
    // An index out of range is ignored and does not mark the list as changed.
    if (index >= 0 && index < Count()) {
        m_items.erase(m_items.begin() + index);
        m_changed = true;
    }
}

void TBitrateManager::Clear()
{
    m_items.clear();
    m_changed = true;
}

int TBitrateManager::DefaultBitrateCount() const
{
    int n = 0;
    for (const auto &b : m_items)
        n += b->Kind == bkDefault;
    return n;
}

// Does not look for existing entries: calling it while defaults are present would duplicate them.
// Both callers make sure that none are left.
void TBitrateManager::AppendDefaults()
{
    for (int t = btSJA1000; t <= btData; ++t)
        for (const TDefaultBitrate &row : DefaultBitrates(TBitrateType(t)))
            Add()->Initialize(row, TBitrateType(t));
}

// Compares addresses, not values: an equal entry at another address is not found and gives -1.
int TBitrateManager::Find(const TBitrate *br) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == br)
            return i;
    return -1;
}

TBitrate *TBitrateManager::Find(uint16_t btr0btr1) const
{
    // The type test is needed because BTR0BTR1() returns 0 for other types, which would otherwise
    // match a search for 0.
    for (const auto &b : m_items)
        if (b->Type == btSJA1000 && b->BTR0BTR1() == btr0btr1)
            return b.get();
    return nullptr;
}

// Ignores the sample count, so entries differing only in that are equal here and the first in the
// list wins. The overload with sam3 tells them apart.
TBitrate *TBitrateManager::Find(TBitrateType type, uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2,
                                uint32_t sjw) const
{
    for (const auto &b : m_items)
        if (b->Type == type && b->Clock == clock && b->Brp == brp && b->Tseg1 == tseg1 && b->Tseg2 == tseg2
            && b->SyncJumpWidth == sjw)
            return b.get();
    return nullptr;
}

TBitrate *TBitrateManager::Find(TBitrateType type, uint32_t clock, uint32_t brp, uint32_t tseg1, uint32_t tseg2,
                                uint32_t sjw, bool sam3) const
{
    for (const auto &b : m_items)
        if (b->Type == type && b->Clock == clock && b->Brp == brp && b->Tseg1 == tseg1 && b->Tseg2 == tseg2
            && b->SyncJumpWidth == sjw && b->SampleCount3 == sam3)
            return b.get();
    return nullptr;
}

// The pointers are borrowed from the manager and keep the list order, which SaveToFile() relies on
// to write the entries of a group in sequence.
std::vector<TBitrate *> TBitrateManager::Filter(TBitrateType type) const
{
    std::vector<TBitrate *> out;
    for (const auto &b : m_items)
        if (b->Type == type)
            out.push_back(b.get());
    return out;
}

QString TBitrateManager::GetClockString(uint32_t clock)
{
    return Format(QStringLiteral("%d MHz"), {clock / 1000000});
}

// Lists each clock once, in order of first appearance; exclude 0 leaves none out. The built-in
// tables alone give 8, 20, 24, 30, 40, 60 and 80 MHz. Duplicates are judged by the value in Hz,
// not by the label.
std::vector<std::pair<QString, uint32_t>> TBitrateManager::GetClockStrings(uint32_t exclude) const
{
    std::vector<std::pair<QString, uint32_t>> out;
    for (const auto &b : m_items) {
        if (exclude != 0 && b->Clock == exclude)
            continue;
        bool seen = false;
        for (const auto &e : out)
            seen = seen || e.second == b->Clock;
        if (!seen)
            out.emplace_back(GetClockString(b->Clock), b->Clock);
    }
    return out;
}

// With dataBitrates false the result mixes SJA1000 and nominal entries, as everything that is not
// btData matches.
std::vector<TBitrate *> TBitrateManager::GetStrings(uint32_t clock, bool dataBitrates) const
{
    std::vector<TBitrate *> out;
    for (const auto &b : m_items)
        if (b->Clock == clock && (b->Type == btData) == dataBitrates)
            out.push_back(b.get());
    return out;
}

void TBitrateManager::LoadFromFile()
{
    if (m_fileName.isEmpty())
        return;
    // The old list goes before the file is opened, so a failed open leaves it empty with
    // m_loadError set. An empty file name returns earlier and keeps the list.
    Clear();
    m_loadError.clear();
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_loadError = QStringLiteral("%1: %2").arg(m_fileName, f.errorString());
        return;
    }
    QXmlStreamReader xml(&f);
    // Entries are collected per group first, so the final list runs SJA1000, nominal, data even if
    // the file has the groups in another order.
    std::vector<std::unique_ptr<TBitrate>> groups[3];
    bool inRoot = false, groupSeen[3] = {false, false, false};
    int group = -1, depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (depth == 1) {
                inRoot = name == QLatin1String("Bitrates");
                if (!inRoot)
                    break;
                const QStringList parts = xml.attributes().value(QLatin1String("Version")).toString().split('.');
                // Packs major and minor into one number: "1.0" gives 256, "0.9" gives 9, and a
                // missing attribute gives 0. Anything below 1.0 therefore sets m_newDefinitions.
                const uint32_t version = Number(parts.value(0)) * 256 + Number(parts.value(1));
                m_newDefinitions = version < 256;
            } else if (depth == 2) {
                // Reset for every element at this depth, so that children of an unknown group, or
                // of a second group with the same name, are skipped and not added to the previous
                // group.
                group = -1;
                for (int g = 0; g < 3; ++g)
                    if (name == QLatin1String(kGroupNames[g]) && !groupSeen[g])
                        group = g;
                if (group >= 0)
                    groupSeen[group] = true;
            } else if (depth == 3 && group >= 0 && name == QLatin1String("Bitrate")) {
                auto b = std::make_unique<TBitrate>(this);
                b->Type = TBitrateType(group);
                const QXmlStreamAttributes a = xml.attributes();
                b->m_caption = a.value(QLatin1String("Caption")).toString();
                struct { const char *name; uint32_t *field; } fields[] = {
                    {"f_clock", &b->Clock}, {"brp", &b->Brp}, {"tseg1", &b->Tseg1},
                    {"tseg2", &b->Tseg2}, {"sjw", &b->SyncJumpWidth}};
                // An absent attribute keeps the value that a new TBitrate starts with; one that is
                // present but not a number becomes 0.
                for (const auto &fl : fields)
                    if (a.hasAttribute(QLatin1String(fl.name)))
                        *fl.field = Number(a.value(QLatin1String(fl.name)));
                if (group == btSJA1000)
                    b->SampleCount3 = a.hasAttribute(QLatin1String("sam")) && Number(a.value(QLatin1String("sam"))) > 1;
                // A missing Kind counts as user, which protects the entry from
                // ResetDefaultBitrates(). Text other than "User", in any case, makes it a default.
                const QStringView kind = a.value(QLatin1String("Kind"));
                b->Kind = !a.hasAttribute(QLatin1String("Kind")) || kind.compare(QLatin1String("User"), Qt::CaseInsensitive) == 0
                              ? bkUser : bkDefault;
                groups[group].push_back(std::move(b));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // After a parse error the entries read so far are still kept in the list; m_loadError is the
    // only sign that the file was incomplete.
    if (xml.hasError())
        m_loadError = QStringLiteral("%1, line %2: %3").arg(m_fileName).arg(xml.lineNumber()).arg(xml.errorString());
    else if (!inRoot)
        m_loadError = QStringLiteral("%1: the root element \"Bitrates\" is missing").arg(m_fileName);
    for (auto &g : groups)
        for (auto &b : g)
            m_items.push_back(std::move(b));
    // Clear() raised the flag above; loading by itself is not an edit.
    m_changed = false;
}

bool TBitrateManager::SaveToFile()
{
    if (m_fileName.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        return false;
    TSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Bitrates"));
    // Read back as 256 by LoadFromFile(), so a file saved here no longer reports new definitions.
    xml.writeAttribute(QStringLiteral("Version"), Format(QStringLiteral("%u.%u"), {1u, 0u}));
    for (int t = btSJA1000; t <= btData; ++t) {
        const auto items = Filter(TBitrateType(t));
        if (items.empty())
            continue;
        xml.writeStartElement(QLatin1String(kGroupNames[t]));
        for (const TBitrate *b : items) {
            xml.writeEmptyElement(QStringLiteral("Bitrate"));
            xml.writeAttribute(QStringLiteral("Caption"), b->Caption());
            xml.writeAttribute(QStringLiteral("f_clock"), QString::number(b->Clock));
            xml.writeAttribute(QStringLiteral("brp"), QString::number(b->Brp));
            xml.writeAttribute(QStringLiteral("tseg1"), QString::number(b->Tseg1));
            xml.writeAttribute(QStringLiteral("tseg2"), QString::number(b->Tseg2));
            xml.writeAttribute(QStringLiteral("sjw"), QString::number(b->SyncJumpWidth));
            // Written only for triple sampling; the reader takes a missing attribute as single
            // sampling and any number above 1 as triple.
            if (t == btSJA1000 && b->SampleCount3)
                xml.writeAttribute(QStringLiteral("sam"), QStringLiteral("3"));
            xml.writeAttribute(QStringLiteral("Kind"), b->Kind == bkDefault ? QStringLiteral("Default") : QStringLiteral("User"));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The error test comes first so that incomplete XML is never committed. m_changed is cleared
    // only after the commit succeeded, so a failed save leaves the edits marked as unsaved.
    if (xml.hasError() || !f.commit())
        return false;
    m_changed = false;
    return true;
}

void TBitrateManager::ResetDefaultBitrates()
{
    // User entries survive and move to the front, as the new defaults are appended behind them.
    // Pointers to the old defaults are invalid afterwards.
    std::erase_if(m_items, [](const std::unique_ptr<TBitrate> &b) { return b->Kind == bkDefault; });
    AppendDefaults();
}

// Asks without testing m_newDefinitions itself, so the caller decides when the question fits. True
// means the defaults were replaced in memory; nothing is written until SaveToFile().
bool TBitrateManager::PromptNewBitrateDefinitionsAvailable()
{
    if (AfxMessageBox(ZentGetResourceString(DlgBitrates_NewBitrateDefinitionsTitle),
                      ZentGetResourceString(DlgBitrates_NewBitrateDefinitionsMsg), mtConfirmation,
                      MsgButtons({mbYes, mbNo})) != mrYes)
        return false;
    ResetDefaultBitrates();
    return true;
}

} // namespace NetConfig
