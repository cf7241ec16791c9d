#pragma once

// The nets of a CAN access client as the connection dialogs list them, with
// their sorting, the connection text ("net@device") and the proposal of the
// next free J1939 address. Plain objects over the client's parameter calls.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

struct IMivoClient;

enum TNetSortType { stNetName = 0, stHardware = 1, stBitrate = 2 };

// A stored sort type outside the three columns falls back to the name.
TNetSortType NetSortTypeFromSetting(int value);

class TNet
{
public:
    // Reads hardware name, controller number and bit rate from the client.
    TNet(IMivoClient *client, int hardware, int hNet, const QString &name);
    // For tests and callers that know the values already.
    TNet(int hNet, const QString &name, const QString &hardware, int channel, double bitrate,
         const QString &bitrateText);

    int Compare(const TNet &other, TNetSortType sortType) const;
    // The hardware column: the hardware alone, or with its channel.
    QString HardwareText() const;
    int ImageIndex() const { return m_bIsFD ? 1 : 0; }

    int m_hNet = 0;
    QString m_strName;
    QString m_strHardware;
    int m_nChannel = -1;
    double m_dBitrate = 0;
    QString m_strBitrate;
    bool m_bIsFD = false;
};

class TNets
{
public:
    // The nets 1 to 64 of the client's current device that have a name and a hardware.
    void EnumNets(IMivoClient *client);
    int FindNet(int hNet) const;
    int FindNet(const QString &name) const;
    void Sort(TNetSortType sortType, bool descending);
    void Clear() { m_items.clear(); }
    void Add(std::unique_ptr<TNet> net) { m_items.push_back(std::move(net)); }
    int Count() const { return int(m_items.size()); }
    const TNet &Item(int i) const { return *m_items[size_t(i)]; }

private:
    std::vector<std::unique_ptr<TNet>> m_items;
};

// Splits "net@device" at the last "@"; true only when both parts are not
// empty, and only then are the outputs set (they start empty).
bool ParseConnectionString(const QString &text, QString &net, QString &device);

// One more than the largest preferred address among the J1939 connections,
// at least 248. Each entry: (is J1939, preferred address).
int FindNextJ1939PreferredAddress(const QList<QPair<bool, int>> &connections);

// The device kinds 1 to 9 whose device the client accepts, in that order;
// `alwaysOffer` (a device name) is offered even when the client refuses it.
struct TDeviceEntry
{
    QString name;
    int kind = 0;
};
QList<TDeviceEntry> EnumAvailableDevices(IMivoClient *client, const QString &alwaysOffer = QString());
