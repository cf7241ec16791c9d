/*
 * Keeps one click-through overlay window behind a function-local guarded pointer, which creation,
 * lookup and deletion all go through. The first request builds the window and, when an application
 * object exists, ties its deletion to that object's quit signal.
 */
#include "veltrix/app/TransparentForm.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPointer>

namespace {

QPointer<TTransparentForm> &shared()
{
    // QPointer turns null by itself when the widget is destroyed, so a second FreeShared deletes
    // null and does nothing.
    static QPointer<TTransparentForm> form;
    return form;
}

} // namespace

TTransparentForm::TTransparentForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TransparentDragDockForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(AlphaBlendValue / 255.0);
    // The colour of an active window's caption.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    setPalette(pal);
    setAutoFillBackground(true);
}

TTransparentForm *TTransparentForm::Shared()
{
    if (!shared()) {
        shared() = new TTransparentForm;
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { FreeShared(); });
    }
    return shared();
}

TTransparentForm *TTransparentForm::Existing() { return shared(); }

void TTransparentForm::FreeShared() { delete shared().data(); }
