#pragma once

// TNetConfiguration: what the main window of the nets configuration program
// holds and does without a window: the device tree read from the drivers'
// registry entries (ReadConfig), writing every change to the drivers, the
// registry and the RP1210 adapter (WriteConfig), the modified state, the
// periodic refresh, the edit commands and the status texts. One exists per
// process; the tree entries reach it through Configuration().

#include "netconfig/Bitrate.h"
#include "netconfig/ListEntr.h"

#include <functional>
#include <memory>

namespace NetConfig {

class TDeviceItem;
class TNetItem;
class THardwareItem;

class TNetConfiguration
{
public:
    explicit TNetConfiguration(const QString &bitrateFileName);
    ~TNetConfiguration();

    // The file name below the user's application data: "Zent/Shared/BitrateDefinitions.xml".
    static QString DefaultBitrateFileName();
    static const char *SettingsKey() { return "Software\\Zent\\Mivo Nets Configuration\\4.0"; }
    // Whether the machine registry may be written by this user.
    static bool MachineRegistryWritable();

    void ReadConfig();
    // Writes every change. Raises ENetConfigError when the driver refuses a net
    // (the configuration stays modified); an RP1210 failure is reported here and
    // keeps the configuration modified. True when nothing is left unsaved.
    bool WriteConfig();
    // Whether the caller may go on; asks when modified. False on Cancel and
    // when saving left changes unsaved.
    bool SaveChanges();
    // WriteConfig and, when everything was written, ReadConfig.
    bool FileSave();
    // One refresh tick: in-use state of every net, then every device's driver state.
    void Tick();

    // Edit commands on the selected entry; true when the configuration changed.
    bool EditNew(TListEntr *selected);
    bool EditProperties(TListEntr *selected);
    bool EditDelete(TListEntr *selected);
    bool CanEditNew(TListEntr *selected) const;
    bool CanEditDelete(TListEntr *selected) const;
    bool CanEditProperties(TListEntr *selected) const;
    // The hardware a drop on entry lands on (entry or its nearest hardware ancestor).
    THardwareItem *DropTargetOf(TListEntr *entry) const;
    bool CanDrop(TNetItem *net, TListEntr *target) const;
    // Moves the net onto the hardware of target; the moved (maybe converted) net, or null.
    TNetItem *DropNet(TNetItem *net, TListEntr *target);

    QString StatusText(TListEntr *entry) const;
    QString ButtonHint(const QString &which, TListEntr *selected) const;

    TListEntr *ListRoot() const { return m_ListRoot.get(); }
    std::vector<TDeviceItem *> Devices() const;
    bool Modified() const { return m_fModified; }
    void SetModified(bool modified);
    bool RP1210Available() const { return m_RP1210Available; }
    void SetRP1210Available(bool available) { m_RP1210Available = available; }
    bool IsBusApi4Available() const { return m_bBusApi4Available; }
    bool ShowDeviceNumbersHex() const { return m_bDeviceNumbersHex; }
    void SetShowDeviceNumbersHex(bool hex) { m_bDeviceNumbersHex = hex; }
    bool ShowBindingColumn() const { return m_bShowBinding; }
    void SetShowBindingColumn(bool show) { m_bShowBinding = show; }
    TBitrateManager &BitrateManager() { return *m_bitrateManager; }
    TDeviceItem *WriteRegistryDevice() const { return m_WriteRegistryDevice; }
    // Problems met while reading or writing that the user should read.
    const QStringList &Problems() const { return m_problems; }
    void AddProblem(const QString &text);

    // Hooks of the window (tests set their own).
    std::function<void()> OnRedisplay;                // the tree changed shape
    std::function<void()> OnModifiedChanged;
    std::function<bool(TNetItem *net)> OnEditNet;     // the net editor; true on OK
    std::function<void(TNetItem *net)> OnNetInUseChanged;

    void Redisplay() const;

private:
    void PrefetchClientCounts();

    std::unique_ptr<TBitrateManager> m_bitrateManager;
    std::unique_ptr<TListEntr> m_ListRoot;
    bool m_fModified = false;
    bool m_RP1210Available = false;
    bool m_bBusApi4Available = false;
    bool m_bShowBinding = false;
    bool m_bDeviceNumbersHex = true;
    TDeviceItem *m_WriteRegistryDevice = nullptr;
    QStringList m_problems;
};

// The one configuration of the process (null before it is made).
TNetConfiguration &Configuration();
bool HasConfiguration();

} // namespace NetConfig
