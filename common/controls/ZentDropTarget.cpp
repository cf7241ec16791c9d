#include "common/controls/ZentDropTarget.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

#include <utility>

TzentDropTarget::TzentDropTarget(QObject *owner) : QObject(owner) {}

TzentDropTarget::~TzentDropTarget() { SetAssociate(nullptr); }

void TzentDropTarget::SetAssociate(QWidget *widget)
{
    if (widget == m_associate)
        return;
    if (m_associate) {
        m_associate->removeEventFilter(this);
        m_associate->setAcceptDrops(false);
    }
    m_associate = widget;
    m_pending.clear();
    if (widget) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

QStringList TzentDropTarget::ParseExtensions(const QString &acceptedExts)
{
    // Each extension starts at a dot and runs to the next dot or separator.
    QStringList exts;
    int i = acceptedExts.indexOf(QLatin1Char('.'));
    while (i >= 0) {
        int end = i + 1;
        while (end < acceptedExts.size()) {
            const QChar c = acceptedExts[end];
            if (c == QLatin1Char('.') || c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char('*') ||
                c == QLatin1Char('|') || c.isSpace())
                break;
            ++end;
        }
        if (end > i + 1)
            exts.append(acceptedExts.mid(i, end - i));
        i = acceptedExts.indexOf(QLatin1Char('.'), end);
    }
    return exts;
}

bool TzentDropTarget::IsAcceptedFile(const QString &fileName, const QString &acceptedExts)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    const QString ext = QLatin1Char('.') + suffix;
    for (const QString &accepted : ParseExtensions(acceptedExts))
        if (ext.compare(accepted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TzentDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_associate)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(event);
        m_pending.clear();
        const bool listening = isSignalConnected(QMetaMethod::fromSignal(&TzentDropTarget::OnDrop));
        if (listening && !m_acceptedExts.isEmpty() && e->mimeData()->hasUrls()) {
            for (const QUrl &url : e->mimeData()->urls()) {
                if (url.isLocalFile() && IsAcceptedFile(url.toLocalFile(), m_acceptedExts)) {
                    m_pending = url.toLocalFile();
                    break;
                }
            }
        }
        if (m_pending.isEmpty()) {
            e->ignore();
        } else {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (m_pending.isEmpty()) {
            e->ignore();
        } else {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_pending.clear();
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const QString file = std::exchange(m_pending, QString()); // cleared even when a handler throws
        if (file.isEmpty()) {
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        emit OnDrop(this, file);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
