#include "common/DragFormats.h"

#include <QMimeData>
#include <QUrl>

namespace DragFormat {

QString MimeType(int format)
{
    // The message text keeps the type the trace and transmit lists take.
    if (format == MessageText)
        return QStringLiteral("application/x-veltrix-message");
    return QStringLiteral("application/x-veltrix-format-%1").arg(format);
}

int FormatOf(const QString &mimeType)
{
    for (int f : {FileName, SymbolReference, MultiplexerReference, SignalName, OtherSender, MessageText, ProjectFile,
                  VirtualFolder})
        if (mimeType == MimeType(f))
            return f;
    return 0;
}

QMimeData *Make(int format, const QString &text)
{
    auto *data = new QMimeData;
    data->setData(MimeType(format), text.toUtf8());
    if (format == FileName || format == ProjectFile)
        data->setUrls({QUrl::fromLocalFile(text)});
    return data;
}

QString Text(const QMimeData *data, int format)
{
    if (!data || !data->hasFormat(MimeType(format)))
        return {};
    return QString::fromUtf8(data->data(MimeType(format)));
}

} // namespace DragFormat
