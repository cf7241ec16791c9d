#pragma once
// Veltrix6 type library: the add-in contract. Every add-in implements
// IVTExtensibility; the contents of windows hosted in the program implement
// IVTToolWindow, and those of add-in documents IVTToolDocument. Plain
// interfaces: the host calls them by slot only.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/Streams.h"
#include "typelibs/Veltrix6Constants.h"

struct IVTDocument;
struct IVTWindow;

struct IVTExtensibility : IUnknown
{
    virtual bool OnConnection(IDispatch *pApp, bool bFirstTime, int32_t dwCookie) = 0;
    virtual void OnDisconnection(bool bLastTime) = 0;
    virtual void QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTExtensibility, IUnknown, "{E6885F19-17F6-45D0-950B-16E75BEFEC2B}")

struct IVTToolDocument : IUnknown
{
    virtual void OnDocumentCreate(IVTDocument *pDoc) = 0;
    virtual void OnDocumentDestroy() = 0;
    virtual void OnSave(IVTStream *pStream) = 0;
    virtual bool OnLoad(IVTStream *pStream) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTToolDocument, IUnknown, "{CB1C0AF0-8877-4CC1-AAD3-D912CC869A8A}")

struct IVTToolWindow : IUnknown
{
    virtual bool OnWindowCreate(IVTWindow *pWnd) = 0;
    virtual void OnWindowDestroy() = 0;
    virtual QString QueryHelpFile() = 0;
    virtual int32_t QueryHelpContext() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTToolWindow, IUnknown, "{37D11F8F-1798-4BA5-8228-CFA2092E844D}")
