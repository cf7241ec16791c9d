#include "veltrix/connections/XmtProjectItem.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtTexts.h"

#include "projectsystem/ProjectItemKinds.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

namespace {

QString key(const char *name) { return QString::fromLatin1(name); }

bool runsJ1939(const TConnection *c) { return c && c->Protocol() == vtProtocolJ1939; }

// Items written before the buffer had a text form: identifier, driver type
// byte, length and data one by one.
bool readOldForm(const TVTAttributes &a, TMsgBuff &msg, const TConnection *connection)
{
    bool found = false;
    const qint32 id = a.getIntAttribute(key("CanId"), &found);
    if (!found)
        return false;
    const qint32 type = a.getIntAttribute(key("Type"), &found);
    if (!found)
        return false;
    qint32 length = a.getIntAttribute(key("Length"), &found);
    if (!found)
        length = a.getIntAttribute(key("DLC"), &found);
    if (!found || length < 0)
        return false;
    msg.SetBusApi2MsgType(uint8_t(type));
    if (msg.IsExtended() && runsJ1939(connection))
        msg.SetIsJ1939(true);
    msg.SetID(uint32_t(id));
    msg.SetDataLength(uint16_t(qMin(length, 0xFFFF)));
    msg.SetDataText(a.value(key("Data")));
    return true;
}

} // namespace

namespace XmtProjectItem {

void SaveRow(const TXmtMsg &row, TProjectItem &item)
{
    if (!item.object())
        return;
    item.beginUpdate();
    TVTAttributes &a = item.object()->attributes();
    a.clear();
    a.setIntAttribute(key("Bus"), row.Bus());
    a.setStringAttribute(key("Msg"), row.MsgBuff().GetAsString());
    if (row.IsPeriodic()) {
        a.setIntAttribute(key("CycleTime"), qint32(row.CycleTimeMillis()));
        a.setBoolAttribute(key("IsPaused"), row.IsPaused());
    }
    if (!row.Creator().isEmpty())
        a.setStringAttribute(key("Creator"), row.Creator());
    if (!row.Comment().isEmpty())
        a.setStringAttribute(key("Comment"), row.Comment());
    if (row.MsgBuff().IsJ1939())
        a.setIntAttribute(key("Destination"), row.MsgBuff().m_bReserved);
    item.endUpdate();
}

bool ReadRow(const TVTAttributes &a, TMsgBuff &msg, TConnection *&connection)
{
    bool found = false;
    const qint32 bus = a.getIntAttribute(key("Bus"), &found);
    if (!found)
        return false;
    connection = TXmtMessages::ConnectionOfBus(bus);
    msg.Clear();
    const QString text = a.value(key("Msg"), &found);
    if (found)
        msg.SetAsString(text);
    else if (!readOldForm(a, msg, connection))
        return false;
    if (runsJ1939(connection)) {
        qint32 da = a.getIntAttribute(key("Destination"), &found);
        if (!found)
            da = a.getIntAttribute(key("DA"), &found);
        if (found && da >= 0 && da <= 255)
            msg.m_bReserved = uint8_t(da);
    }
    return true;
}

void SaveSort(const TXmtMessages &list, TVTAttributes &a)
{
    if (list.SortColumn() != ctNone)
        a.setIntAttribute(key("SortColumn"), int(list.SortColumn()));
    if (list.SortDescending())
        a.setBoolAttribute(key("SortDescending"), true);
}

void LoadSort(TXmtMessages &list, const TVTAttributes &a)
{
    bool found = false;
    const qint32 column = a.getIntAttribute(key("SortColumn"), &found);
    const TMsgListColumnType sort =
        found && column > ctNone && column < ctColumnTypeCount ? TMsgListColumnType(column) : ctNone;
    list.SetSortColumn(sort);
    if (sort != ctNone)
        list.SetSortDescending(a.getBoolAttribute(key("SortDescending")));
}

} // namespace XmtProjectItem

// ---- the project's own transmit list ----

bool TXmtMessages::CanStoreInProject() const
{
    IConnectionsHost &host = ConnectionsHost();
    return m_fConnectionsList && !m_fLoading && m_nUpdateCount.load() == 0 && TConnections::Instance() &&
           host.IsProjectOpen() && !host.IsOpeningProject() && !host.HandlingProjectEvent();
}

void TXmtMessages::SaveToProjectItem()
{
    TProject *project = ConnectionsHost().ActiveProject();
    if (!m_fConnectionsList || !project || !project->transmitList().object())
        return;
    TProjectItem &item = project->transmitList();
    item.beginUpdate();
    TVTAttributes &a = item.object()->attributes();
    a.clear();
    XmtProjectItem::SaveSort(*this, a);
    TProjectItems &children = item.projectItemsRequired();
    children.clearSilently();
    // The rows are the project's own content: writing them is no change the
    // rest of the program must hear of.
    const bool events = project->fireEvents();
    project->disableEvents();
    for (int i = 0; i < RowCount(); ++i)
        if (TXmtMsg *row = XmtRow(i); row && row->IsUserCreated())
            if (TProjectItem *child = children.append(TProjectItemKind::TransmitListItem))
                XmtProjectItem::SaveRow(*row, *child);
    if (events)
        project->enableEvents();
    item.endUpdate();
}

void TXmtMessages::LoadFromProjectItem(TProject *project)
{
    if (!m_fConnectionsList || !project || !project->transmitList().object())
        return;
    TProjectItem &item = project->transmitList();
    m_fLoading = true;
    struct TLoading {
        bool &flag;
        ~TLoading() { flag = false; }
    } loading{m_fLoading};
    XmtProjectItem::LoadSort(*this, item.object()->attributes());
    const TProjectItems *children = item.projectItems();
    TMsgBuff msg;
    int loaded = 0;
    for (int i = 1; children && i <= children->count(); ++i) {
        const TProjectItem *child = children->item(i);
        TConnection *connection = nullptr;
        if (!child || !child->object() || !XmtProjectItem::ReadRow(child->object()->attributes(), msg, connection))
            continue;
        TXmtMsg *row = UpdateMsg(connection, msg);
        if (!row)
            continue;
        const TVTAttributes &a = child->object()->attributes();
        bool found = false;
        row->SetIsUserCreated(true);
        row->BeginUpdate();
        if (const QString creator = a.value(QStringLiteral("Creator"), &found); found)
            row->SetCreator(creator);
        if (const QString comment = a.value(QStringLiteral("Comment"), &found); found)
            row->SetComment(comment);
        if (const bool paused = a.getBoolAttribute(QStringLiteral("IsPaused"), &found); found)
            row->StorePaused(paused);
        if (const qint32 cycle = a.getIntAttribute(QStringLiteral("CycleTime"), &found); found && cycle >= 0)
            row->SetCycleTimeMillis(uint32_t(cycle));
        row->EndUpdate();
        ++loaded;
    }
    m_fLoading = false;
    if (loaded > 0)
        rowsLoaded();
}
