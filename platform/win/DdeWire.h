// The messages between DDE clients and servers of the suite. A message is one
// frame of UTF-8 text: its first line is the verb, the lines after it its
// fields. Client to server:
//   "connect" topic               -> "ok" | "error" reason
//   "execute" text                -> "ok"   (text: command lines)
//   "request" item                -> "data" item value | "error" reason
//   "advise" item                 -> "ok", then "data" item value pushed on
//                                    every change (the current value first)
//   "unadvise" item               -> "ok"
//   "poke" item value             -> "ok" | "error" reason
//   "topics"                      -> "data" with the server's topics, tab-separated
//   "close"                       -> the server closes the conversation
// A value is the rest of the frame after the item's line, so it may hold
// line breaks. Names are cut at MaxName characters.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DdeWire {

// Longer topic and item names are cut.
inline constexpr int MaxName = 4095;
// A DDE frame larger than this is refused and its peer dropped.
inline constexpr quint32 MaxFrame = 1024u * 1024u;

struct TMessage {
    QString verb;
    QString name;    // topic or item
    QString value;   // execute text, poke and data values, error reasons
};

QByteArray Encode(const TMessage &message);
// Takes the first whole frame (a 32-bit little-endian length and that many
// bytes) off the front of a peer's stream buffer.
enum class TTake { Frame, NeedMore, TooLarge };
TTake TakeFrame(QByteArray &buffer, QByteArray *frame);
// False for a frame that is not UTF-8 text.
bool Decode(const QByteArray &frame, TMessage *message);

// The folder of the DDE endpoints of this user ("veltrix-dde" in the runtime
// folder, 0700) and the socket of a server: "<service>.<pid>.sock".
QString Folder(QString *error = nullptr);
QString SocketName(const QString &service, qint64 pid);

} // namespace DdeWire
