#pragma once

// The filter collection of a node (coclass MivoJ1939Filters) and its filter
// objects (coclass MivoJ1939Filter). The collection keeps the filters added
// through it in order and passes every change to the node core's filter
// table. A collection without a core (made by class id, or whose node is
// gone) answers E_POINTER from every member but _NewEnum, Item and Count; a
// filter without a collection answers E_POINTER from all of them.

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"

#include <QList>

class clsJ1939Core;
class CMivoJ1939Filters;

class CMivoJ1939Filter final : public TAutoObjectEx<IMivoJ1939Filter>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939Filter")
    Q_CLASSINFO("DispId:Collection", "1")
    Q_CLASSINFO("DispId:DestinationAddress", "2")
    Q_CLASSINFO("DispId:SourceAddress", "3")
    Q_CLASSINFO("DispId:Priority", "4")
    Q_CLASSINFO("DispId:PGN", "5")
    Q_CLASSINFO("DispId:Flags", "6")
    Q_CLASSINFO("DispId:GetAllData", "7")
    Q_PROPERTY(ComPtr<IMivoJ1939Filters> Collection READ Collection)
    Q_PROPERTY(uint8_t DestinationAddress READ DestinationAddress)
    Q_PROPERTY(uint8_t SourceAddress READ SourceAddress)
    Q_PROPERTY(uint8_t Priority READ Priority)
    Q_PROPERTY(int32_t PGN READ PGN)
    Q_PROPERTY(int32_t Flags READ flagsValue)

public:
    CMivoJ1939Filter();

    ComPtr<IMivoJ1939Filters> Collection() override;
    uint8_t DestinationAddress() override;
    uint8_t SourceAddress() override;
    uint8_t Priority() override;
    int32_t PGN() override;
    TFilterMask Flags() override;
    TFilterMask GetAllData(uint8_t &da, uint8_t &sa, uint8_t &priority, int32_t &pgn) override;
    Q_INVOKABLE int32_t GetAllData(Variant &da, Variant &sa, Variant &priority, Variant &pgn);
    int32_t flagsValue() { return Flags(); }

    void Setup(CMivoJ1939Filters *collection, int32_t mask, int32_t pgn, uint8_t priority, uint8_t source,
               uint8_t destination);
    void Unlink() { m_collection = nullptr; }

private:
    void checkLinked() const;

    CMivoJ1939Filters *m_collection = nullptr;
    int32_t m_mask = 0;
    int32_t m_pgn = 0;
    uint8_t m_priority = 0, m_source = 0, m_destination = 0;
};

class CMivoJ1939Filters final : public TAutoObjectEx<IMivoJ1939Filters>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939Filters")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Count", "1")
    Q_CLASSINFO("DispId:Add", "2")
    Q_CLASSINFO("DispId:Remove", "3")
    Q_CLASSINFO("DispId:Clear", "4")
    Q_CLASSINFO("DispId:OpenThroughout", "5")
    Q_CLASSINFO("DispId:IsOpenThroughout", "6")
    Q_CLASSINFO("DispId:Get", "7")
    Q_CLASSINFO("DispId:Parent", "8")
    Q_PROPERTY(ComPtr<IUnknown> NewEnum READ NewEnum)
    Q_PROPERTY(int32_t Count READ Count)
    Q_PROPERTY(bool IsOpenThroughout READ IsOpenThroughout)
    Q_PROPERTY(ComPtr<IMivoJ1939Node> Parent READ Parent)

public:
    CMivoJ1939Filters();
    ~CMivoJ1939Filters() override;

    ComPtr<IUnknown> NewEnum() override;
    Q_INVOKABLE ComPtr<IMivoJ1939Filter> Item(int32_t index) override;
    int32_t Count() override { return int32_t(m_filters.size()); }
    Q_INVOKABLE ComPtr<IMivoJ1939Filter> Add(int32_t flag, int32_t pgn, uint8_t priority, uint8_t source,
                                             uint8_t destination) override;
    Q_INVOKABLE bool Remove(int32_t index) override;
    Q_INVOKABLE bool Clear() override;
    Q_INVOKABLE bool OpenThroughout() override;
    bool IsOpenThroughout() override;
    bool Get(int32_t index, int32_t &flag, int32_t &pgn, uint8_t &priority, uint8_t &source,
             uint8_t &destination) override;
    Q_INVOKABLE bool Get(int32_t index, Variant &flag, Variant &pgn, Variant &priority, Variant &source,
                         Variant &destination);
    ComPtr<IMivoJ1939Node> Parent() override;

    // The node's side: the link to its core and itself, cleared when it goes.
    void Link(clsJ1939Core *core, IMivoJ1939Node *node)
    {
        m_core = core;
        m_node = node;
    }

private:
    clsJ1939Core &core() const;
    void releaseAll();

    clsJ1939Core *m_core = nullptr;
    IMivoJ1939Node *m_node = nullptr; // not counted: the node owns this collection
    QList<CMivoJ1939Filter *> m_filters; // one reference each
};
