/*
 * Turns an icon number, a document kind or a path into an icon by drawing an SVG file into
 * pixmaps. The three public functions only choose the path; they meet in renderFile, whose cache
 * draws a path once per run. Pixmaps belong to the GUI thread and the cache has no lock, so the
 * calls belong there too.
 */
#include "veltrix/app/DocTypeIcons.h"

#include "veltrix/app/DocTemplate.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Drawn by our own renderer at the sizes the image list, tabs and title
// bars use, so the icons do not depend on an image plug-in being present.
QIcon renderFile(const QString &path)
{
    // A file that cannot be drawn is stored as a null icon, so it is not parsed again at each
    // request.
    static QHash<QString, QIcon> cache;
    if (auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    QSvgRenderer renderer(path);
    QIcon icon;
    if (renderer.isValid()) {
        for (const int size : {16, 20, 24, 32}) {
            QPixmap pixmap(size, size);
            // A new pixmap starts with undefined content; without the fill, stray pixels would
            // show through the transparent parts.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            // Painting has to end before the pixmap is handed on, as the painter is still bound to
            // it.
            painter.end();
            icon.addPixmap(pixmap);
        }
    }
    cache.insert(path, icon);
    return icon;
}

QIcon render(const QString &name) { return renderFile(QStringLiteral(":/doctypes/%1.svg").arg(name)); }

} // namespace

QIcon DocTypeIcons::ProgramIcon(int iconNo)
{
    switch (iconNo) {
    case inSymbols: return render(QStringLiteral("symbols"));
    case inMacro: return render(QStringLiteral("macro"));
    case inTransmitList: return render(QStringLiteral("transmit"));
    case inText: return render(QStringLiteral("text"));
    case inTrace: return render(QStringLiteral("trace"));
    case inVBSMacro: return render(QStringLiteral("vbsmacro"));
    case inProject: return render(QStringLiteral("project"));
    case inEncryptedSymbols: return render(QStringLiteral("symbols-encrypted"));
    default: return {};
    }
}

// Existence is tested before the cache is asked, so a missing path leaves no null entry behind and
// is found once the file is there.
QIcon DocTypeIcons::SvgIcon(const QString &path) { return QFile::exists(path) ? renderFile(path) : QIcon(); }

QIcon DocTypeIcons::KindIcon(const QString &kind)
{
    if (kind.compare(QLatin1String(kKindHtml), Qt::CaseInsensitive) == 0)
        return render(QStringLiteral("html"));
    if (kind.compare(QLatin1String(kKindCallbackLibrary), Qt::CaseInsensitive) == 0)
        return render(QStringLiteral("callbacklibrary"));
    if (kind.compare(QLatin1String(kKindText), Qt::CaseInsensitive) == 0)
        return render(QStringLiteral("text"));
    // Kinds with no drawing of their own end here, for example kKindTrace, which gets
    // document.svg.
    return render(QStringLiteral("document"));
}
