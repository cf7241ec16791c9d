#include "platform/win/DdeWire.h"

#include "platform/ipc/LocalSocket.h"

#include <QStringDecoder>

QByteArray DdeWire::Encode(const TMessage &m)
{
    QString text = m.verb;
    if (!m.name.isEmpty() || !m.value.isEmpty())
        text += u'\n' + m.name;
    if (!m.value.isEmpty())
        text += u'\n' + m.value;
    return text.toUtf8();
}

bool DdeWire::Decode(const QByteArray &frame, TMessage *m)
{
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
