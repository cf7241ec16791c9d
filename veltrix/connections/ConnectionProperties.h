// What the properties window and the project settings show of a connection:
// its settings as published properties (a property set binds entries by
// name) and the set itself, with the rows of its protocol after the
// connection's own. Every write goes through the connection's setters, on
// the main thread where the property set lives. The set owns this object and
// reaches the connection through its automation object, so a set that
// outlives its connection reads defaults and writes nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QObject>
#include <QString>

class TAutoConnection;
class TConnection;
class TProperties;
struct IDispatch;

// A new set of the connection (counted, the caller's reference); the
// protocol entry only while the J1939 add-in is loaded.
ComPtr<TProperties> ConnectionPropertySet(TConnection &connection, IDispatch *application, bool j1939Loaded);
// The change-connection dialog of the program; true when confirmed.
bool ShowConnectionChangeDialog(TConnection &connection);

class TConnectionProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Bus READ Bus WRITE SetBus)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString NetConnection READ NetConnection WRITE SetNetConnection)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Type READ Type)
    Q_PROPERTY(QString FilterName READ FilterName WRITE SetFilterName)
    Q_PROPERTY(QString SymbolsFileName READ SymbolsFileName WRITE SetSymbolsFileName)
    Q_PROPERTY(QString BitRate READ BitRate)
    Q_PROPERTY(int Protocol READ Protocol WRITE SetProtocol)
    Q_PROPERTY(bool CalcBusLoad READ CalcBusLoad WRITE SetCalcBusLoad)
    Q_PROPERTY(bool ErrorFrames READ ErrorFrames WRITE SetErrorFrames)
    Q_PROPERTY(bool ListenOnly READ ListenOnly WRITE SetListenOnly)

public:
    explicit TConnectionProperties(TConnection &connection);
    ~TConnectionProperties() override;

    void Enum(TProperties *props, bool j1939Loaded);

    int Bus() const;
    void SetBus(int bus);
    QString Name() const;
    void SetName(const QString &name);
    QString NetConnection() const;
    void SetNetConnection(const QString &text);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int Type() const { return 0; } // Mivo
    QString FilterName() const;
    void SetFilterName(const QString &name);
    QString SymbolsFileName() const;
    void SetSymbolsFileName(const QString &name);
    QString BitRate() const;
    int Protocol() const;
    void SetProtocol(int protocol);
    bool CalcBusLoad() const;
    void SetCalcBusLoad(bool on);
    bool ErrorFrames() const;
    void SetErrorFrames(bool on);
    bool ListenOnly() const;
    void SetListenOnly(bool on);

private:
    TConnection *connection() const;
    TAutoConnection *m_auto; // counted reference

};
