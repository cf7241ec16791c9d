#include "veltrix/app/TimeBase.h"

#include "common/MicroTime.h"
#include "platform/win/TickCount.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cmath>
#include <sys/stat.h>

namespace {

// Read without a lock from tracer and macro threads; written when a
// connection starts. Each half is atomic, the pair changes only on start.
std::atomic<double> g_baseDateTime{0};
std::atomic<quint64> g_baseTimestamp{0};

const QLatin1String kAtomPrefix("VT5Sync_");

QString encodeAtom(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name, " "));
}

QString decodeAtom(const QString &file)
{
    return QUrl::fromPercentEncoding(file.toLatin1());
}

} // namespace

QString TAtomTable::Folder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/veltrix-atoms");
}

QStringList TAtomTable::Names()
{
    QStringList names;
    for (const QString &f : QDir(Folder()).entryList(QDir::Files))
        names << decodeAtom(f);
    return names;
}

bool TAtomTable::Add(const QString &name)
{
    const QString dir = Folder();
    if (!QDir().mkpath(dir))
        return false;
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    QFile f(dir + u'/' + encodeAtom(name));
    return f.open(QIODevice::WriteOnly);
}

bool TAtomTable::Delete(const QString &name)
{
    return QFile::remove(Folder() + u'/' + encodeAtom(name));
}

TDateTime TTimeBase::BaseDateTime()
{
    return g_baseDateTime.load();
}

quint64 TTimeBase::BaseTimestamp()
{
    return g_baseTimestamp.load();
}

void TTimeBase::SetBase(TDateTime dateTime, quint64 timestamp)
{
    g_baseTimestamp.store(timestamp);
    g_baseDateTime.store(dateTime);
}

TDateTime TTimeBase::MicrosToDateTime(quint64 micros)
{
    const double delta = micros >= BaseTimestamp() ? double(micros - BaseTimestamp()) : -double(BaseTimestamp() - micros);
    return BaseDateTime() + delta / 86400000000.0;
}

QString TTimeBase::FormatMicrosTimestamp(quint64 micros, const QString &timeFormat)
{
    const QString format = timeFormat.isEmpty() ? QStringLiteral("hh:nn:ss.zzz.x") : timeFormat;
    return FormatMicroDateTime(format, MicrosToDateTime(micros));
}

QString TTimeBase::AtomName(const QString &deviceName, TDateTime dateTime, quint32 driverMs)
{
    // Seventeen significant digits give the date-time back exactly: with
    // six, as "%g" gives, a second instance's times were shifted by up to
    // half a minute.
    return kAtomPrefix + deviceName + u'-' + QString::number(dateTime, 'g', 17) + u'-' + QString::number(driverMs);
}

bool TTimeBase::ParseAtomName(const QString &atom, const QString &deviceName, TDateTime *dateTime, quint64 *driverMs)
{
    const QString prefix = kAtomPrefix + deviceName + u'-';
    if (!atom.startsWith(prefix))
        return false;
    const QStringList fields = atom.mid(prefix.size()).split(u'-');
    if (fields.size() != 2)
        return false;
    bool okD = false, okT = false;
    const double d = fields[0].toDouble(&okD);
    const quint64 t = fields[1].toULongLong(&okT);
    if (!okD || !okT || d == 0 || t == 0 || !std::isfinite(d))
        return false;
    *dateTime = d;
    *driverMs = t;
    return true;
}

bool TTimeBase::SyncTimeBase(const QString &deviceName, ITimeBaseDevice *device)
{
    if (deviceName.isEmpty()) {
        SetBase(Now(), quint64(platform::monotonicMicroseconds()));
        return true;
    }
    QString found;
    for (const QString &atom : TAtomTable::Names()) {
        TDateTime d = 0;
        quint64 t = 0;
        if (ParseAtomName(atom, deviceName, &d, &t)) {
            SetBase(d, t * 1000);
            found = atom;
            break;
        }
    }
    if (!device || !device->Open(deviceName))
        return false;
    if (!found.isEmpty()) {
        if (device->ClientCount() > 0)
            return false;   // another instance runs: its base, taken over, stays
        TAtomTable::Delete(found);   // left behind by an instance that ended
    }
    const quint32 t = device->SystemTimeMs();
    const TDateTime now = Now();
    SetBase(now, quint64(t) * 1000);
    TAtomTable::Add(AtomName(deviceName, now, t));
    return true;
}
