// The time base that turns driver time stamps (microseconds) into dates and
// times, and its sharing between instances of the program that watch the same
// device: the first instance that connects leaves a named atom holding its
// base date-time and driver time; a later instance takes its base from there,
// so that both show the same absolute time for the same frame.
#pragma once

#include "common/DateTimeFormat.h"

#include <QString>
#include <QStringList>

// The global atom table of the user's session: names shared by every process
// of the user, kept in a folder only the user can enter.
class TAtomTable
{
public:
    // The folder of the atoms (below the user's runtime folder).
    static QString Folder();
    static QStringList Names();
    static bool Add(const QString &name);
    static bool Delete(const QString &name);
};

// What the time base needs of the CAN access server: a client on a device,
// the number of clients the driver has registered, and the driver time.
class ITimeBaseDevice
{
public:
    virtual ~ITimeBaseDevice() = default;
    // False when the device cannot be opened (the client's LastError).
    virtual bool Open(const QString &deviceName) = 0;
    virtual int ClientCount() = 0;
    virtual quint32 SystemTimeMs() = 0;
};

class TTimeBase
{
public:
    // Empty name: base = the performance counter and now. Otherwise the
    // sharing protocol above with the device's driver; false when the device
    // cannot be used or another running instance's base was taken over.
    static bool SyncTimeBase(const QString &deviceName, ITimeBaseDevice *device = nullptr);
    static TDateTime MicrosToDateTime(quint64 micros);
    // The application's time format, or "hh:nn:ss.zzz.x" without one.
    static QString FormatMicrosTimestamp(quint64 micros, const QString &timeFormat = QString());
    static TDateTime BaseDateTime();
    static quint64 BaseTimestamp();
    static void SetBase(TDateTime dateTime, quint64 timestamp);
    // The atom name of a base, with the date-time at full precision.
    static QString AtomName(const QString &deviceName, TDateTime dateTime, quint32 driverMs);
    // Reads an atom name of this device; false when it is not one.
    static bool ParseAtomName(const QString &atom, const QString &deviceName, TDateTime *dateTime, quint64 *driverMs);
};
