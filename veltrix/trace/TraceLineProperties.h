#pragma once
// The property list of one trace line for the properties window: a message, an event, a
// comment or a command, each with the rows of its kind, all read-only. The set owns a copy
// of the entry (its owner object), so the list stays valid after the buffer moved on.

#include "veltrix/trace/LogEntry.h"

#include "platform/com/ComPtr.h"

#include <QObject>

struct IDispatch;
struct IVTProperties;

// The published values of a line, which the rows read by name.
class TTraceLineDatum : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString AbsoluteTime READ AbsoluteTime)
    Q_PROPERTY(int Bus READ Bus)
    Q_PROPERTY(QString CanID READ CanID)
    Q_PROPERTY(int DataLength READ DataLength)
    Q_PROPERTY(int DLC READ DLC)
    Q_PROPERTY(bool IsExtended READ IsExtended)
    Q_PROPERTY(bool IsRTR READ IsRTR)
    Q_PROPERTY(QString RelativeTime READ RelativeTime)
    Q_PROPERTY(QString TypeText READ TypeText)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(QString CommandText READ CommandText)

public:
    // `absoluteTime` and `relativeTime` are the line's time texts as the window forms them.
    TTraceLineDatum(const TLogEntry &entry, QString absoluteTime, QString relativeTime);

    const TLogEntry &Entry() const { return m_entry; }
    QString AbsoluteTime() const { return m_absolute; }
    int Bus() const { return m_entry.Bus(); }
    QString CanID() const;
    int DataLength() const;
    int DLC() const;
    bool IsExtended() const;
    bool IsRTR() const { return m_entry.IsRTR(); }
    QString RelativeTime() const { return m_relative; }
    QString TypeText() const;
    int Index() const { return int(m_entry.Index()); }
    // A command's parameters; the text of other entries.
    QString Text() const;
    // A command's name (its first word).
    QString CommandText() const;

private:
    TLogEntry m_entry;
    QString m_absolute, m_relative;
};

namespace TraceLineProperties {
// The list of a line; none for entries without one (parse errors, invalid entries).
ComPtr<IVTProperties> LineSet(const TLogEntry &entry, const QString &absoluteTime, const QString &relativeTime,
                              IDispatch *application);
} // namespace TraceLineProperties
