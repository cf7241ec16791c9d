// The host of add-in window contents: makes the object of a class by CLSID,
// takes the widget it hands out (IVTControlWidget) as the window's content
// and keeps the object alive with the widget, so that the window can ask it
// for the add-in contract (IVTToolWindow, IVTToolDocument, IDispatch).
#pragma once

#include "platform/com/ComPtr.h"

#include <QIcon>
#include <QString>

#include <type_traits>

class QWidget;
class TWindow;

namespace AddInControlHost {

// The window's control factory: the widget of the class, or raises
// (std::runtime_error / EOleSysError) naming why there is none.
QWidget *CreateControl(TWindow *owner, const QString &clsid);

// The icon of a class from its "ToolboxBitmap32" value ("image file,index":
// the 16-pixel-wide tile index of the image, the whole image for one tile);
// null when the value, the file or the tile is missing.
QIcon ClassIcon(const QString &clsid);

// The object behind a content: the one the host made for it, else the
// null for a widget that implements the contract itself or not at all.
IUnknown *ObjectOf(QWidget *content);
// Gives a content of the program's own the object that answers for it by interface (its
// automation face), kept alive with the widget. The content stays a form of the program's:
// ObjectOf does not name it.
void AttachObject(QWidget *content, ComPtr<IUnknown> object);
IUnknown *AttachedObjectOf(QWidget *content);

template <class I>
I *Query(QWidget *content)
{
    if (auto *direct = dynamic_cast<I *>(content))
        return direct;
    if constexpr (std::is_base_of_v<IUnknown, I>) {
        IUnknown *object = ObjectOf(content);
        if (!object)
            object = AttachedObjectOf(content);
        ComPtr<I> typed;
        if (!object || FAILED(object->QueryInterface(iidOf<I>(), typed.putVoid())))
            return nullptr;
        // The holder keeps the object alive as long as the widget, so the
        // plain pointer stays good while the caller holds the widget.
        return typed.get();
    }
    return nullptr;
}

} // namespace AddInControlHost
