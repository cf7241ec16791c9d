#pragma once
// Veltrix6 type library: how an in-process add-in class that the host makes
// by CLSID for a window hands out the widget the window shows. The widget
// stays owned by the object until the host reparents it into the window;
// from then on the window owns the widget and holds a reference to the
// object for as long as the widget lives. A plain interface: called by slot only.

#include "typelibs/TypeLibDecl.h"

class QWidget;

struct IVTControlWidget : IUnknown
{
    // The object's widget; the same one on every call, never null.
    virtual QWidget *Widget() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTControlWidget, IUnknown, "{51CE6A44-E139-4149-84DA-40DE4658B949}")
