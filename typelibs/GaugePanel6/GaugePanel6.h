#pragma once
// The GaugePanel6 type library as far as the panel add-in serves it: the
// add-in object, the command object, the panel document window. Members are
// in slot order; DISPID_<Interface>_<Member> gives the dispids.

#include "typelibs/GaugePanel6/GaugePanel6Constants.h"
#include "typelibs/TypeLibDecl.h"

struct IVTApplication;
struct IVTWindow;

VELTRIX_DECLARE_LIBID(GaugePanel6, "{0490AA9A-81B3-4D8F-87A9-81AC927089DD}")
VELTRIX_DECLARE_CLSID(GaugePanelVTAddIn, "{3ABBDF87-5BB8-4326-868A-7C80DED5FAB7}")
VELTRIX_DECLARE_CLSID(InstrumentsPanel, "{977D70E2-FF22-493D-B888-69FE83BFB509}")

namespace GaugePanel6 {
inline constexpr const char *LibraryName = "GaugePanel6";
inline constexpr const char *HelpString = "Veltrix 6 Instruments Panel Add-in";
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
} // namespace GaugePanel6

// The host calls the command registered under a method's name; each
// forwards its command number to a panel window.
struct IPanelCommands : IDispatch
{
    virtual void DesignMode() = 0;          // [1]
    virtual void RunMode() = 0;             // [2]
    virtual void ShowStructure() = 0;       // [3]
    virtual void AddBar() = 0;              // [4]
    virtual void AddVerticalBar() = 0;      // [5]
    virtual void AddHorizontalBar() = 0;    // [6]
    virtual void AddVerticalMeter() = 0;    // [7]
    virtual void AddHorizontalMeter() = 0;  // [8]
    virtual void AddAnalog120Meter() = 0;   // [9]
    virtual void AddAnalog180Meter() = 0;   // [10]
    virtual void AddAnalog270Meter() = 0;   // [11]
    virtual void AddAnalog360Meter() = 0;   // [12]
    virtual void AddValueIndicator() = 0;   // [13]
    virtual void AddDial() = 0;             // [14]
    virtual void AddVerticalSlider() = 0;   // [15]
    virtual void AddHorizontalSlider() = 0; // [16]
    virtual void AddLED() = 0;              // [17]
    virtual void AddToggleSwitch() = 0;     // [18]
    virtual void AddRockerSwitch() = 0;     // [19]
    virtual void AddClock() = 0;            // [20]
    virtual void AddTrend() = 0;            // [21]
    virtual void AddLabel() = 0;            // [22]
    virtual void AddPictureBox() = 0;       // [23]
    virtual void AddBitmapList() = 0;       // [24]
    virtual void AddButton() = 0;           // [25]
    virtual void AddValueEdit() = 0;        // [26]
    virtual void AddShape() = 0;            // [27]
};
VELTRIX_DECLARE_INTERFACE(IPanelCommands, IDispatch, "{6DFBF288-2D6E-42BB-A677-BFD07B7114C7}")

// The panel document window. Scenes and ActiveScene come with the scene
// objects; until then they answer E_NOTIMPL.
struct IInstrumentsPanel : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTWindow> Parent() = 0;           // [2]
    virtual ComPtr<IDispatch> Scenes() = 0;           // [3]
    virtual ComPtr<IDispatch> ActiveScene() = 0;      // [4]
    virtual bool RunMode() = 0;                       // [5]
    virtual void setRunMode(bool value) = 0;
    virtual void ExecuteCommand(int32_t ID) = 0;         // [0x10]
    virtual int32_t QueryCommandStatus(int32_t ID) = 0; // [0x11]
    virtual void FitToContents() = 0;                    // [0x20]
};
VELTRIX_DECLARE_INTERFACE(IInstrumentsPanel, IDispatch, "{AF6A0CDC-67C9-4F9C-8A8D-1B541121538D}")
inline constexpr DISPID DISPID_IInstrumentsPanel_RunMode = 5;
inline constexpr DISPID DISPID_IInstrumentsPanel_ExecuteCommand = 0x10;
inline constexpr DISPID DISPID_IInstrumentsPanel_QueryCommandStatus = 0x11;

inline const TypeLib &GaugePanel6TypeLib()
{
    static const TypeLib lib(LIBID_GaugePanel6, GaugePanel6::LibraryName, GaugePanel6::LibraryMajor,
                             GaugePanel6::LibraryMinor,
                             {{IID_IPanelCommands, "IPanelCommands"}, {IID_IInstrumentsPanel, "IInstrumentsPanel"}}, {});
    return lib;
}
