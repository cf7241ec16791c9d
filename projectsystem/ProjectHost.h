// What the project server asks of its host, the main program's application
// object (IVTApplication and its private IApplication). The automation layer
// implements it over the host's interfaces; tests implement it directly.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One connection of the host, as the packager takes its inventory.
struct TPackConnection {
    QString name;
    QString device;         // device name, empty when none
    QString netName;        // empty when the connection has no net
    QString bitrate;        // bit-rate text
    bool enabled = false;
    bool valid = false;
    bool j1939 = false;     // Protocol is J1939
    int bus = 0;
    // Hardware of the net, when the CAN access server knows it.
    bool hasHardware = false;
    QString hardwareName;
    bool hasChannel = false;
    int channel = 0;        // 1-based
    bool hasDeviceNo = false;
    quint32 deviceNo = 0;
};

// What the packager asks of a CAN access client (the CAN access server's
// MivoClient): the hardware behind a net when the host does not say.
class IPackNetClient
{
public:
    virtual ~IPackNetClient() = default;
    // Selects the device and answers the device the client took.
    virtual QString selectDevice(const QString &device) = 0;
    // False when the client has no such value.
    virtual bool getNetParam(int net, int param, QVariant &value) = 0;
    virtual bool getHardwareParam(int hw, int param, QVariant &value) = 0;
};

class IProjectHost
{
public:
    virtual ~IProjectHost() = default;
    virtual QString name() const = 0;
    virtual QString version() const { return {}; }
    // The host's current folder (IVTApplication.CurrentDirectory).
    virtual QString currentDirectory() const = 0;
    // Expands the host's argument macros in a file name.
    virtual QString translateFileName(const QString &fileName) const { return fileName; }
    // Default folder of project files (the project document type's default path).
    virtual QString defaultProjectFolder() const { return {}; }
    // The host's debug-log setting; the server then writes to the suite's debug log.
    virtual bool debugLogEnabled() const { return false; }
    // Runs a host command ("ProjectSettings").
    virtual void executeCommand(const QString &command) { (void)command; }
    virtual QList<TPackConnection> connections() const { return {}; }
    virtual int messageFilterCount() const { return 0; }
};
