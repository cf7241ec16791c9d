#pragma once
// Private host interfaces that a plotter window's content answers: the
// trace window asks open plots whether they cover a line's time and shows
// it there (IPlotterEx); the main window tells a content when it shows it
// full screen and when that ends (IFullScreen). Plain interfaces: called by
// slot only.

#include "typelibs/TypeLibDecl.h"

struct IPlotterEx : IUnknown
{
    // Whether some channel's first X is <= dateTime and its last X >= dateTime.
    virtual HRESULT ContainsTime(double dateTime, bool *found) = 0;
    // As ContainsTime; when it holds, the X axis is moved so that the time shows.
    virtual HRESULT ShowTime(double dateTime, bool *shown) = 0;
};
VELTRIX_DECLARE_INTERFACE(IPlotterEx, IUnknown, "{4CFB5448-8181-4823-963D-A651AD1215D5}")

struct IFullScreen : IUnknown
{
    virtual HRESULT SetFullScreen() = 0;
    virtual HRESULT CancelFullScreen() = 0;
};
VELTRIX_DECLARE_INTERFACE(IFullScreen, IUnknown, "{AF05E107-5BFE-4A19-8F32-715A4BB23EA9}")
