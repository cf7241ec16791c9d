/*
 * Sorts dropped data by the formats it carries and turns it into a row or a file load. Effect only
 * looks at the data while it is dragged; Drop does the work and stops at the first format it
 * finds, even when that one fails. Both rest on the same two helpers for symbol paths and local
 * files.
 */
#include "veltrix/connections/XmtDrop.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtSymbolRows.h"
#include "veltrix/connections/XmtTexts.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace XmtDrop {
namespace {

QString localFile(const QMimeData &data)
{
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

TXmtMsg *dropText(TXmtMessages &list, const QString &text)
{
    TMsgBuff msg;
    TXmtMessages::TTextMsg parsed;
    if (!TXmtMessages::TextToMsg(text.trimmed(), msg, parsed))
        return nullptr;
    // With one connection the row goes there, whatever the text names.
    TConnections *all = TConnections::Instance();
    // Example: with a single connection on bus 2, a text with "Bus=1" still becomes a row on bus
    // 2.
    if (all && all->Count() == 1)
        parsed.connection = all->GetItem(0);
    TXmtMsg *row = list.UpdateMsg(parsed.connection, msg);
    if (!row)
        return nullptr;
    row->BeginUpdate();
    row->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
    row->SetComment(parsed.comment);
    row->SetIsUserCreated(true);
    row->SetCycleTimeMillis(parsed.cycleTimeMs);
    row->SetIsPaused(parsed.paused);
    row->EndUpdate();
    list.UpdateRows(false);
    list.CheckRegisterSource();
    return row;
}

// A symbol or multiplexer path; empty when the data has none (or no symbols
// module makes rows of them).
QString symbolPath(const QMimeData &data, bool &multiplexer)
{
    // Drop calls through Get() unchecked when a path comes back, so an empty path without a
    // provider is what keeps that call valid.
    if (!XmtSymbolRows::Get())
        return {};
    for (const char *type : {SymbolMimeType, MultiplexerMimeType}) {
        if (data.hasFormat(QLatin1String(type))) {
            // Compares pointers, not characters; type was copied from one of the two constants, so
            // that is enough.
            multiplexer = type == MultiplexerMimeType;
            return QString::fromUtf8(data.data(QLatin1String(type))).trimmed();
        }
    }
    return {};
}

} // namespace

TEffect Effect(const QMimeData &data)
{
    if (!localFile(data).isEmpty())
        return deMove;
    bool multiplexer = false;
    if (!symbolPath(data, multiplexer).isEmpty())
        return deCopy;
    return data.hasFormat(QLatin1String(MessageMimeType)) ? deCopy : deNone;
}

bool Drop(TXmtMessages &list, const QMimeData &data, TXmtMsg **added)
{
    // Cleared first, so a refused drop or a loaded file leaves the caller with null and not an old
    // row.
    if (added)
        *added = nullptr;
    bool multiplexer = false;
    if (const QString path = symbolPath(data, multiplexer); !path.isEmpty()) {
        TXmtMsg *row = XmtSymbolRows::Get()->AddDropped(list, path, multiplexer);
        if (added)
            *added = row;
        return row != nullptr;
    }
    if (data.hasFormat(QLatin1String(MessageMimeType))) {
        TXmtMsg *row = dropText(list, QString::fromUtf8(data.data(QLatin1String(MessageMimeType))));
        if (added)
            *added = row;
        return row != nullptr;
    }
    const QString file = localFile(data);
    // The isFile test turns folders away before the list tries to read them.
    return !file.isEmpty() && QFileInfo(file).isFile() && list.LoadFromFile(file);
}

} // namespace XmtDrop
