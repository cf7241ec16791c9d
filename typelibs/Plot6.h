#pragma once
// The Plot6 type library: the plotter add-in's add-in object, its command
// object, the plotter document window (coclass Plotter) with its channels,
// axes and data view, and the window's private in-process interfaces.
// Members are in slot order; DISPID_<Interface>_<Member> gives the dispids.

#include "typelibs/TypeLibDecl.h"

struct IEnumVARIANT;
struct IVTSignal;
struct IVTTracer;
struct IVTWindow;

VELTRIX_DECLARE_LIBID(Plot6, "{39911990-4E60-4E80-AD34-28F4210BEBDD}")
VELTRIX_DECLARE_CLSID(PlotVTAddIn, "{B79BAB2B-E0A6-4B2B-B108-AC1B7911920D}")
VELTRIX_DECLARE_CLSID(Plotter, "{EAC09C48-783B-4132-B4E6-C4F4D74665FC}")

namespace Plot6 {
inline constexpr const char *LibraryName = "Plot6";
inline constexpr const char *HelpString = "Veltrix 6 Plotter";
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
// Module Constants: the document kind of plot documents.
inline constexpr const char *vtDocumentKindPlotter = "{31191CEB-5D42-4D0B-944D-5DC876238C35}";
} // namespace Plot6

struct IPlotter;
struct IChannels;
struct IYAxis;
struct IAxes;
struct IDataView;

struct IPlotterCommands : IDispatch
{
    virtual void PlotterShow() = 0;   // [1]
    virtual void PlotterStart() = 0;  // [2]
    virtual void PlotterStop() = 0;   // [3]
    virtual void PlotterImport() = 0; // [4]
};
VELTRIX_DECLARE_INTERFACE(IPlotterCommands, IDispatch, "{236757E3-6468-4FB1-A264-BE08DECD88C5}")
inline constexpr DISPID DISPID_IPlotterCommands_PlotterShow = 1;
inline constexpr DISPID DISPID_IPlotterCommands_PlotterStart = 2;
inline constexpr DISPID DISPID_IPlotterCommands_PlotterStop = 3;
inline constexpr DISPID DISPID_IPlotterCommands_PlotterImport = 4;

struct IChannel : IDispatch
{
    virtual QString Name() = 0;                       // [0]
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IChannels> Collection() = 0;       // [1]
    virtual ComPtr<IVTSignal> Signal() = 0;           // [2]
    virtual void setSignal(IVTSignal *value) = 0;
    virtual void Remove() = 0;                        // [3]
    virtual QString Title() = 0;                      // [4]
    virtual void setTitle(const QString &value) = 0;
    virtual bool IsVisible() = 0;                     // [5]
    virtual void setIsVisible(bool value) = 0;
    virtual int32_t Color() = 0;                      // [6]
    virtual void setColor(int32_t value) = 0;
    virtual int32_t DataCount() = 0;                  // [7]
    virtual double DataX(int32_t Index) = 0;          // [8]
    virtual double DataY(int32_t Index) = 0;          // [9]
    virtual void Clear() = 0;                         // [10]
    virtual ComPtr<IYAxis> YAxis() = 0;               // [13]
    virtual void setYAxis(IYAxis *value) = 0;
    virtual void AddData(double X, double Y) = 0;     // [14]
};
VELTRIX_DECLARE_INTERFACE(IChannel, IDispatch, "{E8DCF271-A1BB-40D0-BEFF-C60C84D113A9}")

struct IChannels : IDispatch
{
    virtual ComPtr<IChannel> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IPlotter> Parent() = 0;                   // [1]
    virtual int32_t Count() = 0;                             // [2]
    virtual ComPtr<IChannel> Add(const Variant &vName) = 0;  // [3]
    virtual ComPtr<IUnknown> NewEnum() = 0;                  // [-4]
};
VELTRIX_DECLARE_INTERFACE(IChannels, IDispatch, "{A9C246B8-BCD9-4641-95AD-19917038005F}")

struct IAxis : IDispatch
{
    virtual QString Name() = 0;                      // [0]
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IAxes> Collection() = 0;          // [1]
    virtual double Min() = 0;                        // [2]
    virtual void setMin(double value) = 0;
    virtual double Max() = 0;                        // [3]
    virtual void setMax(double value) = 0;
    virtual int32_t LabelsFontColor() = 0;           // [4]
    virtual void setLabelsFontColor(int32_t value) = 0;
    virtual int32_t ScaleLinesColor() = 0;           // [5]
    virtual void setScaleLinesColor(int32_t value) = 0;
    virtual int32_t TitleFontColor() = 0;            // [6]
    virtual void setTitleFontColor(int32_t value) = 0;
    virtual bool IsTitleVisible() = 0;               // [7]
    virtual void setIsTitleVisible(bool value) = 0;
    virtual QString Title() = 0;                     // [8]
    virtual void setTitle(const QString &value) = 0;
    virtual bool IsVisible() = 0;                    // [9]
    virtual void setIsVisible(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IAxis, IDispatch, "{86BA21A8-D4E2-4C60-9A0B-1F36A6C55D21}")

struct IYAxis : IAxis
{
    virtual ComPtr<IChannel> Channel() = 0; // [100]
};
VELTRIX_DECLARE_INTERFACE(IYAxis, IAxis, "{5B45442A-6D85-48F6-8CB1-CBE72FA8C501}")

struct IAxes : IDispatch
{
    virtual ComPtr<IAxis> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IPlotter> Parent() = 0;                // [1]
    virtual int32_t Count() = 0;                          // [2]
    virtual ComPtr<IAxis> Add(const Variant &vName) = 0;  // [3]
    virtual ComPtr<IUnknown> NewEnum() = 0;               // [-4]
};
VELTRIX_DECLARE_INTERFACE(IAxes, IDispatch, "{7C5BC6D2-978B-41AC-9E32-93ABDA7FA674}")

struct IDataView : IDispatch
{
    virtual ComPtr<IPlotter> Parent() = 0;             // [1]
    virtual int32_t BackgroundColor() = 0;             // [2]
    virtual void setBackgroundColor(int32_t value) = 0;
    virtual bool IsBackgroundTransparent() = 0;        // [3]
    virtual void setIsBackgroundTransparent(bool value) = 0;
    virtual int32_t GridLinesColor() = 0;              // [4]
    virtual void setGridLinesColor(int32_t value) = 0;
    virtual bool GridLinesVisible() = 0;               // [5]
    virtual void setGridLinesVisible(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IDataView, IDispatch, "{5779B838-B600-441C-B85F-941133181AD8}")

struct IPlotter : IDispatch
{
    virtual ComPtr<IVTWindow> Parent() = 0;           // [1]
    virtual void Start() = 0;                         // [2]
    virtual void Stop() = 0;                          // [3]
    virtual ComPtr<IChannels> Channels() = 0;         // [4]
    virtual bool IsRunning() = 0;                     // [5]
    virtual void ClearAll() = 0;                      // [6]
    virtual QString Title() = 0;                      // [7]
    virtual void setTitle(const QString &value) = 0;
    virtual int32_t TitleFontColor() = 0;             // [8]
    virtual void setTitleFontColor(int32_t value) = 0;
    virtual bool IsTitleVisible() = 0;                // [9]
    virtual void setIsTitleVisible(bool value) = 0;
    virtual QString Version() = 0;                    // [10]
    virtual int32_t BackgroundColor() = 0;            // [11]
    virtual void setBackgroundColor(int32_t value) = 0;
    virtual ComPtr<IDataView> DataView() = 0;         // [12]
    virtual ComPtr<IAxes> YAxes() = 0;                // [13]
    virtual ComPtr<IAxes> XAxes() = 0;                // [14]
};
VELTRIX_DECLARE_INTERFACE(IPlotter, IDispatch, "{F1A0C6E2-5B0C-4C1B-9E0B-6C2E5D7A9B31}")

// The events a plotter fires to a connected sink (dispatch only).
inline constexpr IID DIID_IPlotterEvents = "{0B9E3F6A-2C4D-4E8F-A1B2-3C4D5E6F7A81}"_guid;
inline constexpr DISPID DISPID_IPlotterEvents_OnStart = 1;
inline constexpr DISPID DISPID_IPlotterEvents_OnStop = 2;

// In process only: what the command object asks of a plotter window.
struct IPlotterControl : IUnknown
{
    virtual void QueryCommandStatus(int32_t offset, int32_t &status) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void ImportSignals(IVTTracer *tracer, IEnumVARIANT *signalList, bool separate, bool zoomX,
                               bool zoomY) = 0;
    virtual ComPtr<IEnumVARIANT> GetChannelSignals() = 0;
    virtual QString GetImportTraceDocName() = 0;
    virtual QString GetImportTraceFile() = 0;
};
VELTRIX_DECLARE_INTERFACE(IPlotterControl, IUnknown, "{1FA96322-E749-4C31-94E6-E7395BD4259F}")

// In process only: a channel's binding to a host signal.
struct IChannelIntern : IUnknown
{
    virtual void Initialize(const QString &signalName) = 0;
    virtual void Reset() = 0;
    virtual QString GetSignalName() = 0;
};
VELTRIX_DECLARE_INTERFACE(IChannelIntern, IUnknown, "{D81C698E-451B-4200-B496-CEC702B1B7C9}")

struct Plot6CoClass {
    CLSID clsid;
    const char *name;
    const char *progId;
};
inline const Plot6CoClass Plot6CoClasses[] = {
    {CLSID_PlotVTAddIn, "VTAddIn", "Plot6.VTAddIn"},
    {CLSID_Plotter, "Plotter", "Plot6.Plotter"},
};

inline const TypeLib &Plot6TypeLib()
{
    static const TypeLib lib(LIBID_Plot6, Plot6::LibraryName, Plot6::LibraryMajor, Plot6::LibraryMinor,
                             {{IID_IPlotterCommands, "IPlotterCommands"},
                              {IID_IPlotter, "IPlotter"},
                              {IID_IChannels, "IChannels"},
                              {IID_IChannel, "IChannel"},
                              {IID_IAxes, "IAxes"},
                              {IID_IAxis, "IAxis"},
                              {IID_IYAxis, "IYAxis"},
                              {IID_IDataView, "IDataView"}},
                             {});
    return lib;
}
