// The automation faces of a connection (IVTConnection with the private
// IConnection) and of the collection (IVTConnections). Getters read on the
// calling thread; setters compare there and run the change on the main thread.
#pragma once

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/J1939Connection.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"

#include <atomic>

class TConnection;
class TConnections;

class TAutoConnection final
    : public TAutoIntfObjectEx<IVTConnection, IConnection, IJ1939Connection, IVTPropertiesProvider, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTConnection")
    Q_CLASSINFO("DispId:Name", "0")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString Connection READ Connection WRITE setConnection)
    Q_PROPERTY(QString Device READ Device)
    Q_PROPERTY(bool IsValid READ IsValid)
    Q_PROPERTY(int Bus READ Bus WRITE setBus)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE setIsEnabled)
    Q_PROPERTY(QString SymbolsFileName READ SymbolsFileName WRITE setSymbolsFileName)
    Q_PROPERTY(bool CalculateBusLoad READ CalculateBusLoad WRITE setCalculateBusLoad)

public:
    explicit TAutoConnection(TConnection *connection);
    void detach() { m_conn.store(nullptr); }
    TConnection *connection() const { return m_conn.load(); }

    QString Name() override;
    void setName(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTConnections> Collection() override;
    QString Connection() override;
    QString Device() override;
    ComPtr<IDispatch> CommunicationObject() override;
    bool IsValid() override;
    int32_t Bus() override;
    void setBus(int32_t value) override;
    bool IsEnabled() override;
    void setIsEnabled(bool value) override;
    VtProtocol Protocol() override;
    void setProtocol(VtProtocol value) override;
    QString SymbolsFileName() override;
    void setSymbolsFileName(const QString &value) override;
    ComPtr<IVTSymbols> Symbols() override;
    bool CalculateBusLoad() override;
    void setCalculateBusLoad(bool value) override;
    VtConnectionType Type() override { return vtConnectionTypeMivo; }
    void setType(VtConnectionType) override {}
    Q_INVOKABLE void BeginUpdate() override;
    Q_INVOKABLE void EndUpdate() override;
    void AddMessageSink(IVTMessageSink *sink) override;
    void RemoveMessageSink(IVTMessageSink *sink) override;
    void setConnection(const QString &value) override;
    ComPtr<IVTMessageFilter> Filter() override { return {}; }
    void setFilter(IVTMessageFilter *value) override;

    // ---- IConnection ----
    QString GetNetName() override;
    QString GetBitRate() override;
    QString GetSymbolsFullName() override;
    bool ShowChangeDialog() override;

    // ---- IJ1939Connection: 0 and nothing for a CAN connection ----
    uint8_t GetPreferredAddress() override;
    void SetPreferredAddress(uint8_t address) override;

    // ---- IVTPropertiesProvider: a new set, built on the main thread ----
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override { BeginUpdate(); }
    void EndUpdateProperties() override { EndUpdate(); }

    // ---- ISelectableItem: the set in the properties window ----
    void Select() override;

private:
    template <class F> void onMain(F work);
    std::atomic<TConnection *> m_conn;
};

class TAutoConnections final : public TAutoIntfObjectEx<IVTConnections, IVTPropertiesProvider, ISelectableItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTConnections")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    explicit TAutoConnections(TConnections *connections);
    void detach() { m_all.store(nullptr); }
    TConnections *connections() const { return m_all.load(); }

    Q_INVOKABLE ComPtr<IVTConnection> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IVTConnection> Add(const QString &connection, const Variant &name) override;
    void Remove(IVTConnection *connection) override;
    ComPtr<IVTReceiveMessages> ReceiveMessages() override;
    ComPtr<IVTTransmitMessages> TransmitMessages() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // ---- IVTPropertiesProvider: the shared settings, built on the main thread ----
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override;
    void EndUpdateProperties() override;
    // ---- ISelectableItem: the set in the properties window ----
    void Select() override;

private:
    std::atomic<TConnections *> m_all;
};
