// The project's connection settings as a property set for the project
// settings dialog: the CAN page's remote-frame and reset flags and the J1939
// page's transport settings and auto values, read from and written to the
// connections object of the running program.
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include <QObject>
#include <QString>

class TConnections;

class TConnectionsSettingsObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ProcessRTR READ ProcessRTR WRITE SetProcessRTR)
    Q_PROPERTY(bool IgnoreRTRLength READ IgnoreRTRLength WRITE SetIgnoreRTRLength)
    Q_PROPERTY(bool AutoReset READ AutoReset WRITE SetAutoReset)
    Q_PROPERTY(bool ProcessJ1939Requests READ ProcessJ1939Requests WRITE SetProcessJ1939Requests)
    Q_PROPERTY(int CTSPacksCount READ CTSPacksCount WRITE SetCTSPacksCount)
    Q_PROPERTY(int ReCTSCount READ ReCTSCount WRITE SetReCTSCount)
    Q_PROPERTY(int RTSPacksCount READ RTSPacksCount WRITE SetRTSPacksCount)
    Q_PROPERTY(int RetriesCount READ RetriesCount WRITE SetRetriesCount)
    Q_PROPERTY(int InterpacketTime READ InterpacketTime WRITE SetInterpacketTime)
    Q_PROPERTY(QString AutoValues READ AutoValues WRITE SetAutoValues)

public:
    // The CAN page's set and the J1939 page's set (the set owns the object);
    // none while the program has no connections object.
    static ComPtr<IVTProperties> CanProperties();
    static ComPtr<IVTProperties> J1939Properties();

    bool ProcessRTR() const;
    void SetProcessRTR(bool v);
    bool IgnoreRTRLength() const;
    void SetIgnoreRTRLength(bool v);
    bool AutoReset() const;
    void SetAutoReset(bool v);
    bool ProcessJ1939Requests() const;
    void SetProcessJ1939Requests(bool v);
    int CTSPacksCount() const;
    void SetCTSPacksCount(int v);
    int ReCTSCount() const;
    void SetReCTSCount(int v);
    int RTSPacksCount() const;
    void SetRTSPacksCount(int v);
    int RetriesCount() const;
    void SetRetriesCount(int v);
    int InterpacketTime() const;
    void SetInterpacketTime(int v);
    QString AutoValues() const;
    void SetAutoValues(const QString &v);

private:
    // Raises when the connections object has gone since the set was made.
    static TConnections &connections();
};
