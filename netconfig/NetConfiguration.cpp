/*
 * Reads the device tree from the registry, lets the edit commands change it and writes the result
 * back. ReadConfig builds a fresh tree; EditNew, EditProperties, EditDelete and DropNet change it
 * and call SetModified; WriteConfig passes it to the drivers, the registry and the RP1210 adapter
 * and clears the mark when all went well. Tick refreshes in-use and driver states in between. The
 * window learns of changes through the OnRedisplay and OnModifiedChanged hooks, and other code
 * finds the object through g_configuration, which the constructor sets and the destructor clears.
 */
#include "netconfig/NetConfiguration.h"

#include "common/AfxMessageBox.h"
#include "common/Format.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetItem.h"
#include "netconfig/RP1210Config.h"
#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"

#include <QFileInfo>
#include <QSysInfo>

#include <future>
#include <system_error>
#include <vector>

namespace NetConfig {

namespace {

TNetConfiguration *g_configuration = nullptr;

struct TDeviceKind
{
    const char *device;
    const char *driverFile;
    const char *caption;
    const TResStringRec *captionRes;
    const TResStringRec *infoRes;
};

// ReadConfig walks the kinds in this order, and device is also the name of the service key in the
// registry. The first row can leave its caption empty because captionRes supplies one.
const TDeviceKind kDeviceKinds[] = {
    {"mivo_virtual", "Mivo_virtual.sys", "", &Main_Virtual, nullptr},
    {"zentcan", "Zentcan.sys", "Zentcan", nullptr, &Main_ZentcanInfo},
    {"mivo_isa", "Mivo_isa.sys", "ISA", nullptr, nullptr},
    {"mivo_dng", "Mivo_dng.sys", "Dongle", nullptr, nullptr},
    {"mivo_pci", "Mivo_pci.sys", "PCI", nullptr, nullptr},
    {"mivo_usb", "Mivo_usb.sys", "USB", nullptr, nullptr},
    {"mivo_pccard", "Mivo_pcc.sys", "PC Card", nullptr, nullptr},
    {"mivo_lan", "Mivo_lan.sys", "LAN", nullptr, nullptr},
    {"orbi_can", "ORBI_CAN.sys", "ORBI", nullptr, nullptr},
};

QString ComputerName() { return QSysInfo::machineHostName().left(80); }

// A missing Parameters key or an unreadable Version gives an empty TFileVersion instead of an
// error, so one incomplete driver entry does not stop ReadConfig.
TFileVersion DriverVersionOf(const QString &regKey)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(regKey + QStringLiteral("\\Parameters")))
        return {};
    try {
        return TFileVersion::FromText(reg.ReadString(QStringLiteral("Version")));
    } catch (const ERegistryException &) {
        return {};
    }
}

} // namespace

// Requires that the object exists; where it may not, ask HasConfiguration first.
TNetConfiguration &Configuration() { return *g_configuration; }
bool HasConfiguration() { return g_configuration != nullptr; }

TNetConfiguration::TNetConfiguration(const QString &bitrateFileName)
{
    g_configuration = this;
    m_bitrateManager = std::make_unique<TBitrateManager>(bitrateFileName);
    if (!m_bitrateManager->LoadError().isEmpty())
        AddProblem(ZentFormat(Main_BitrateFileDamagedFmt, {m_bitrateManager->LoadError()}));
    m_RP1210Available = RP1210LibraryAvailable();
    QString text;
    // Asking for the text of error 0 serves as a probe: only a result of 0 counts as API 4 being
    // present.
    m_bBusApi4Available = TBusApi4::GetErrText(0, text) == 0;
    m_ListRoot = std::make_unique<TListEntr>(nullptr, ComputerName(), QString());
}

// The tree goes while g_configuration is still set and the other members are alive, so entry
// destructors can still use them.
TNetConfiguration::~TNetConfiguration()
{
    m_ListRoot.reset(); // the devices write their expansion state
    // A later object may have taken the pointer over; then it is left alone.
    if (g_configuration == this)
        g_configuration = nullptr;
}

QString TNetConfiguration::DefaultBitrateFileName()
{
    const QString appData = platform::ShellFolders::path(platform::ShellFolders::AppData);
    return appData.isEmpty() ? QString() : appData + QStringLiteral("/Zent/Shared/BitrateDefinitions.xml");
}

bool TNetConfiguration::MachineRegistryWritable()
{
    const QFileInfo folder(QFileInfo(TRegistry::FileName(HKEY_LOCAL_MACHINE)).absolutePath());
    const QFileInfo file(TRegistry::FileName(HKEY_LOCAL_MACHINE));
    // An existing folder must be writable, and so must the file if there is one. Without the
    // folder, the level above must allow creating it: for /a/b/reg with no /a/b, the test is on
    // /a.
    return folder.isDir() ? folder.isWritable() && (!file.exists() || file.isWritable())
                          : QFileInfo(folder.absolutePath()).isWritable();
}

void TNetConfiguration::AddProblem(const QString &text)
{
    if (!m_problems.contains(text))
        m_problems << text;
}

void TNetConfiguration::Redisplay() const
{
    if (OnRedisplay)
        OnRedisplay();
}

void TNetConfiguration::SetModified(bool modified)
{
    m_fModified = modified;
    if (OnModifiedChanged)
        OnModifiedChanged();
}

std::vector<TDeviceItem *> TNetConfiguration::Devices() const
{
    std::vector<TDeviceItem *> out;
    for (TListEntr *c : m_ListRoot->Children())
        if (auto *d = dynamic_cast<TDeviceItem *>(c))
            out.push_back(d);
    return out;
}

void TNetConfiguration::ReadConfig()
{
    // The pointer refers to an entry of the old tree, so it is cleared before that tree is
    // deleted.
    m_WriteRegistryDevice = nullptr;
    m_ListRoot.reset();
    m_ListRoot = std::make_unique<TListEntr>(nullptr, ComputerName(), QString());
    m_ListRoot->SetReadOnly(false);
    auto *root = m_ListRoot.get();
    root->SetCaptionText(ComputerName());
    // Done before the devices are read, so a change reported during Initialize keeps its mark.
    SetModified(false);
    for (const TDeviceKind &k : kDeviceKinds) {
        const QString regKey = QStringLiteral("System\\CurrentControlSet\\Services\\") + QLatin1String(k.device);
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.KeyExists(regKey + QStringLiteral("\\Enum")))
            continue;
        const TFileVersion version = DriverVersionOf(regKey);
        TDeviceItem *device;
        // A valid version 4.0 or higher gives a V4 item; 3.9, or a version that is not valid,
        // gives a V2 item.
        if (version.m_isValid && version.m_major > 3)
            device = new TDeviceItemV4(root, QLatin1String(k.caption), QString(), QLatin1String(k.driverFile),
                                       QByteArray(k.device), regKey, k.captionRes, k.infoRes);
        else
            device = new TDeviceItemV2(root, QLatin1String(k.caption), QString(), QLatin1String(k.driverFile),
                                       QByteArray(k.device), regKey, k.captionRes, k.infoRes);
        device->Initialize();
    }
    for (TDeviceItem *d : Devices())
        if (d->SupportsWriteRegistry()) {
            m_WriteRegistryDevice = d;
            break;
        }
    // One device that can write the registry is enough to lift the read-only flags of every device
    // and its subtree; without one they stay as the items set them.
    if (m_WriteRegistryDevice)
        for (TDeviceItem *d : Devices())
            d->ClearReadOnlyFlags();
    root->Expand();
    Redisplay();
}

// Each device is finished before the next one starts: changed nets are registered, unused ones
// removed, then the registry is written. When the second device raises, the first is already
// written, and the modified mark stays because SetModified is not reached.
bool TNetConfiguration::WriteConfig()
{
    bool rp1210Failed = false;
    for (TDeviceItem *d : Devices()) {
        d->RegisterModifiedNets(); // raises on a refused net: the rest stays unwritten
        d->RemoveUnusedNets();
        d->WriteNetsToRegistry();
        // After the first RP1210 failure the adapter is skipped for the remaining devices, but
        // their nets are still registered and written to the registry.
        if (m_RP1210Available && !rp1210Failed && d->State() == dsStarted) {
            try {
                WriteRP1210Configuration(*d);
            } catch (const ENetConfigError &) {
                rp1210Failed = true;
            }
        }
    }
    if (rp1210Failed) {
        AfxMessageBox(ZentGetResourceString(Main_RP1210SaveError) + QStringLiteral("\r\n\r\n")
                          + ZentGetResourceString(Main_RP1210SaveError2),
                      mtError, MsgButtons({mbOK}));
        SetModified(true);
    } else {
        // The copy for 64-bit RP1210 applications needs a 32-bit-on-64-bit
        // layer that Linux does not have: there is only the one file.
        SetModified(false);
    }
    Redisplay();
    return !m_fModified;
}

bool TNetConfiguration::SaveChanges()
{
    if (!m_fModified)
        return true;
    const int answer = AfxMessageBox(ZentGetResourceString(Main_SaveChangedConfiguration), QString(), mtConfirmation,
                                     MsgButtons({mbYes, mbNo, mbCancel}));
    if (answer == mrCancel)
        return false;
    // No clears the mark only; the tree keeps the edits until ReadConfig runs.
    if (answer == mrNo) {
        SetModified(false);
        return true;
    }
    // A refused net becomes a message and false here, whereas FileSave lets the same exception
    // through to its caller.
    try {
        return WriteConfig();
    } catch (const ENetConfigError &e) {
        AfxMessageBox(e.Message(), mtError, MsgButtons({mbOK}));
        return false;
    }
}

bool TNetConfiguration::FileSave()
{
    if (!WriteConfig())
        return false; // the unsaved choices stay on screen
    // Replaces the whole tree, so entry pointers the caller held before FileSave are dead when it
    // returns true.
    ReadConfig();
    return true;
}

void TNetConfiguration::Tick()
{
    // The counts are fetched before CheckInUse so that it finds them ready; without them it asks
    // the driver for the nets itself.
    PrefetchClientCounts();
    m_ListRoot->CheckInUse();
    for (TDeviceItem *d : Devices())
        d->CheckStarted();
}

void TNetConfiguration::PrefetchClientCounts()
{
    // A tick asks the driver once per net, each a round trip to the driver
    // service: several hundred in a row would hold the window up for tens of
    // milliseconds. Each driver API 4 device has its own connection to the
    // service, so its nets are asked on a thread of their own while this one
    // waits; the tree is changed afterwards, here, as before. Driver API 2
    // calls go to a "current" device and stay on this thread.
    std::vector<std::future<void>> jobs;
    for (TDeviceItem *d : Devices()) {
        if (!dynamic_cast<TDeviceItemV4 *>(d))
            continue;
        std::vector<TNetItemV4 *> nets;
        for (TNetItem *n : d->Nets())
            if (auto *v4 = dynamic_cast<TNetItemV4 *>(n))
                nets.push_back(v4);
        if (nets.empty())
            continue;
        try {
            // nets is captured by value, since the vector ends with this loop pass while the
            // thread may still run.
            jobs.push_back(std::async(std::launch::async, [nets] {
                for (TNetItemV4 *n : nets)
                    n->SetPrefetchedClientCount(n->GetClientCount());
            }));
        } catch (const std::system_error &) {
            // No thread: CheckInUse asks for these nets itself.
        }
    }
    // Waiting for every job here keeps the threads from touching nets while the tree changes; get
    // also passes on an exception from a job.
    for (std::future<void> &j : jobs)
        j.get();
}

namespace {

THardwareItem *HardwareOf(TListEntr *e)
{
    if (auto *h = dynamic_cast<THardwareItem *>(e))
        return h;
    if (auto *n = dynamic_cast<TNetItem *>(e))
        return n->Hardware();
    return nullptr;
}

} // namespace

// A selected net counts as its hardware, so a new net can be made beside it.
bool TNetConfiguration::CanEditNew(TListEntr *selected) const
{
    THardwareItem *hw = HardwareOf(selected);
    return hw && !hw->ReadOnly() && hw->Device() && hw->Device()->State() == dsStarted;
}

bool TNetConfiguration::CanEditDelete(TListEntr *selected) const
{
    auto *n = dynamic_cast<TNetItem *>(selected);
    return n && !n->InUse() && !n->ReadOnly();
}

bool TNetConfiguration::CanEditProperties(TListEntr *selected) const { return dynamic_cast<TNetItem *>(selected); }

bool TNetConfiguration::EditNew(TListEntr *selected)
{
    if (!CanEditNew(selected))
        return false;
    THardwareItem *hw = HardwareOf(selected);
    TDeviceItem *device = hw->Device();
    const QString name = device->FindUniqueNetName(ZentGetResourceString(Main_Untitled));
    TNetItem *net;
    if (dynamic_cast<TDeviceItemV2 *>(device)) {
        net = new TNetItemV2(device, nullptr, 0, name, false, 0x0014);
    } else {
        // The cast relies on a device that is not V2 having V4 hardware only.
        auto *hw4 = static_cast<THardwareItemV4 *>(hw);
        TBusApi4::can_param_bitrate_nom_t nom{};
        nom.base.size = sizeof nom;
        BitrateInfoToNominal(hw4->DefaultBitrate(), nom);
        auto *n4 = new TNetItemV4(device, nullptr, 0, name, false, nom);
        net = n4;
    }
    // Not in the tree until the edit keeps it; the editor sees the hardware as its place.
    net->SetParentForEdit(hw);
    const bool kept = net->Edit() && net->Modified();
    // Cleared before SetParent, which would otherwise ask hw to remove the net; RemoveChild raises
    // for an entry that is not in its list.
    net->SetParentForEdit(nullptr);
    if (!kept) {
        delete net;
        return false;
    }
    net->SetParent(hw);
    hw->Expand();
    hw->SortChildren();
    SetModified(true);
    Redisplay();
    return true;
}

bool TNetConfiguration::EditProperties(TListEntr *selected)
{
    if (!CanEditProperties(selected))
        return false;
    const bool changed = selected->Edit() && selected->Modified();
    if (changed)
        SetModified(true);
    if (selected->Parent())
        selected->Parent()->SortChildren();
    Redisplay();
    return changed;
}

bool TNetConfiguration::EditDelete(TListEntr *selected)
{
    // selected is not used again once Delete has succeeded, as the entry may be gone.
    if (!CanEditDelete(selected) || !selected->Delete())
        return false;
    SetModified(true);
    Redisplay();
    return true;
}

THardwareItem *TNetConfiguration::DropTargetOf(TListEntr *entry) const
{
    for (TListEntr *e = entry; e; e = e->Parent())
        if (auto *h = dynamic_cast<THardwareItem *>(e))
            return h;
    return nullptr;
}

bool TNetConfiguration::CanDrop(TNetItem *net, TListEntr *target) const
{
    THardwareItem *hw = HardwareOf(target);
    return net && hw && hw->Device() && hw->Device()->State() == dsStarted && hw->Accepts(net);
}

TNetItem *TNetConfiguration::DropNet(TNetItem *net, TListEntr *target)
{
    THardwareItem *hw = DropTargetOf(target);
    // All checks come before the first change, so a refused drop leaves the tree untouched.
    // Dropping a net on the hardware it already has is refused too.
    if (!net || !hw || hw == net->Hardware() || !CanDrop(net, hw))
        return nullptr;
    if (net->Parent())
        net->Parent()->RemoveChild(net);
    if (hw->HasChildren() && !hw->Expanded())
        hw->Expand();
    // V4 hardware gets V4 nets, so a V2 net is rebuilt as one and the old object deleted. The
    // caller must go on with the returned pointer, not the one it passed.
    if (auto *v2 = dynamic_cast<TNetItemV2 *>(net); v2 && dynamic_cast<THardwareItemV4 *>(hw)) {
        TNetItem *converted = new TNetItemV4(*v2);
        delete v2;
        net = converted;
    }
    net->SetParent(hw);
    hw->SortChildren();
    SetModified(true);
    net->Dragged();
    Redisplay();
    return net;
}

QString TNetConfiguration::StatusText(TListEntr *e) const
{
    if (!e)
        return QString();
    if (auto *n = dynamic_cast<TNetItem *>(e)) {
        QString remark;
        // The first match wins: a locked net in use shows the internal-use remark. Among nets not
        // saved in the registry, an unmodified one counts as made at run time, a modified one with
        // handle 0 as new, and one with another handle as changed.
        if (n->IsLocked())
            remark = ZentGetResourceString(Main_NetIsForInternalUse);
        else if (!n->IsSavedInRegistry() && !n->Modified())
            remark = ZentGetResourceString(Main_NetWasCreatedAtRuntime);
        else if (!n->IsSavedInRegistry())
            remark = ZentGetResourceString(n->Handle() != 0 ? Main_NetWasModified : Main_NetIsNewAndUnsaved);
        else if (n->InUse())
            remark = ZentGetResourceString(Main_NetIsInUse);
        else if (n->Modified())
            remark = ZentGetResourceString(Main_NetWasModified);
        return Format(QStringLiteral("%s '%s' %s"), {ZentGetResourceString(Main_Net), n->Caption(), remark}).trimmed();
    }
    QString kind, noun;
    int count = 0;
    if (e->Level() == 1) {
        kind = ZentGetResourceString(Main_Computer);
        count = e->ChildCount();
        noun = ZentGetResourceString(count >= 2 ? Main_MivoDeviceTypes : Main_MivoDeviceType);
    } else if (auto *d = dynamic_cast<TDeviceItem *>(e)) {
        kind = ZentGetResourceString(Main_DeviceType);
        // Internal hardware is left out: three items with one internal give 2. A device that is
        // not started counts 0 and gets the "has no" text.
        if (d->State() == dsStarted)
            for (THardwareItem *h : d->Hardware())
                count += !h->IsInternal();
        noun = ZentGetResourceString(count >= 2 ? Main_Hardwares : Main_Hardware);
    } else {
        kind = ZentGetResourceString(Main_Hardware);
        count = e->ChildCount();
        noun = ZentGetResourceString(count == 1 ? Main_Net : Main_Nets);
    }
    if (count == 0)
        return ZentFormat(Main_HasNoFmt, {kind, e->Caption(), QString(), noun});
    return ZentFormat(Main_HasFmt, {kind, e->Caption(), QString(), count, noun});
}

QString TNetConfiguration::ButtonHint(const QString &which, TListEntr *selected) const
{
    if (!selected)
        return ZentGetResourceString(Main_SelectListEntry);
    if (auto *n = dynamic_cast<TNetItem *>(selected)) {
        // Tested before the button names, so a net in use gives the same hint for each button.
        if (n->InUse())
            return ZentFormat(Main_NetIsActiveFmt, {n->Caption()});
        if (which == QLatin1String("NewButton"))
            return ZentGetResourceString(Main_NetsHaveNoSubentries);
        if (which == QLatin1String("ChangeButton"))
            return ZentFormat(Main_EditNetPropertiesFmt, {n->Caption()});
        // Any name other than the two above is taken for the delete button.
        return ZentFormat(Main_DeleteNetFmt, {n->Caption()});
    }
    if (dynamic_cast<THardwareItem *>(selected)) {
        if (which == QLatin1String("NewButton"))
            return ZentFormat(Main_CreatesNewNetForHardwareFmt, {selected->Caption()});
        if (which == QLatin1String("ChangeButton"))
            return ZentGetResourceString(Main_ConfiguringHardwareNotPossible);
        return ZentGetResourceString(Main_DeletingHardwareNotPossible);
    }
    return QString();
}

} // namespace NetConfig
