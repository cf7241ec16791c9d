/*
 * Turns messages into frame text and back. Received bytes gather in a buffer, from which TakeFrame
 * cuts one frame at a time for Decode to split into verb, name and value. Encode yields the text
 * alone, without the length prefix that TakeFrame expects.
 */
#include "platform/win/DdeWire.h"

#include "platform/ipc/LocalSocket.h"

#include <QStringDecoder>

QByteArray DdeWire::Encode(const TMessage &m)
{
    QString text = m.verb;
    // A value without a name still gets an empty name line: "execute" with value "a" becomes
    // "execute\n\na", so Decode does not take the value for a name.
    if (!m.name.isEmpty() || !m.value.isEmpty())
        text += u'\n' + m.name;
    if (!m.value.isEmpty())
        text += u'\n' + m.value;
    return text.toUtf8();
}

DdeWire::TTake DdeWire::TakeFrame(QByteArray &buffer, QByteArray *frame)
{
    if (buffer.size() < 4)
        return TTake::NeedMore;
    quint32 length = 0;
    for (int i = 0; i < 4; ++i)
        length |= quint32(uchar(buffer[i])) << (8 * i);
    if (length > MaxFrame)
        return TTake::TooLarge;
    // The limit checked above keeps 4 + length from wrapping in 32 bits.
    if (quint32(buffer.size()) < 4 + length)
        return TTake::NeedMore;
    *frame = buffer.mid(4, qsizetype(length));
    buffer.remove(0, qsizetype(4 + length));
    return TTake::Frame;
}

bool DdeWire::Decode(const QByteArray &frame, TMessage *m)
{
    // Stateless makes a character cut off at the frame's end an error instead of holding it for a
    // later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(frame);
    if (utf8.hasError())
        return false;
    const int first = int(text.indexOf(u'\n'));
    m->verb = first < 0 ? text : text.left(first);
    m->name.clear();
    m->value.clear();
    if (first < 0)
        return true;
    const int second = int(text.indexOf(u'\n', first + 1));
    m->name = second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
    if (second >= 0)
        m->value = text.mid(second + 1);
    return true;
}

QString DdeWire::Folder(QString *error) { return platform::LocalSocket::privateFolder(QStringLiteral("veltrix-dde"), error); }

QString DdeWire::SocketName(const QString &service, qint64 pid) { return QStringLiteral("%1.%2.sock").arg(service).arg(pid); }
