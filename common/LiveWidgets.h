// Visiting every open widget of a class without touching one that is gone.
//
// A callback may close or rebuild windows: a language switch that rebuilds a
// window's children, a watch window that a layout replaces. Walking
// QApplication::allWidgets() and calling out on the way would meet the
// freed ones further down the copied list. So the widgets are gathered first,
// guarded, and each is visited only while it still lives.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

template <class T> QList<QPointer<T>> LiveWidgetsOf()
{
    QList<QPointer<T>> found;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w))
            found << QPointer<T>(t);
    return found;
}

template <class T, class F> void ForEachLiveWidget(F &&visit)
{
    for (const QPointer<T> &t : LiveWidgetsOf<T>())
        if (t)
            visit(t.data());
}
