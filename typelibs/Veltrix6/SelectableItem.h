#pragma once
// The private interface of the program's objects that can be the selected
// item (connections, filters, symbols, signals, tracers, the project and its
// files, folders and macros): a view that selects one calls Select, and the
// object shows its property set in the properties window. Beside the type
// library; called by slot only. The IID is this suite's own.

#include "typelibs/TypeLibDecl.h"

struct ISelectableItem : IUnknown
{
    virtual void Select() = 0;
};
VELTRIX_DECLARE_INTERFACE(ISelectableItem, IUnknown, "{E76FC04C-290C-4137-BC2B-1500AE2009C1}")
