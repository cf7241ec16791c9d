/*
 * Declares the object model that scripts use on an instruments panel, and the commands the host
 * sends to it. From IInstrumentsPanel a caller reaches IScenes, then one IScene, its IControls and
 * a single IControl; Collection and Parent lead back up. An instrument answers to IControl for its
 * name, place and signal, and to an interface from Instruments.h for its own properties. Objects
 * are returned as ComPtr, which holds a reference for as long as the smart pointer lives. Virtual
 * order is the vtable contract, so a member inserted in the middle moves all those behind it.
 */
#pragma once
// The GaugePanel6 type library as far as the panel add-in serves it: the
// add-in object, the command object, the panel document window, its scenes
// and their instruments. Members are
// in slot order; DISPID_<Interface>_<Member> gives the dispids.

#include "typelibs/GaugePanel6/GaugePanel6Constants.h"
#include "typelibs/GaugePanel6/Instruments.h"
#include "typelibs/TypeLibDecl.h"

// These host interfaces appear here only as ComPtr arguments in declarations, so naming them is
// enough; a source file that calls through them needs their definitions.
struct IVTApplication;
struct IVTWindow;

VELTRIX_DECLARE_LIBID(GaugePanel6, "{0490AA9A-81B3-4D8F-87A9-81AC927089DD}")
VELTRIX_DECLARE_CLSID(GaugePanelVTAddIn, "{3ABBDF87-5BB8-4326-868A-7C80DED5FAB7}")
VELTRIX_DECLARE_CLSID(InstrumentsPanel, "{977D70E2-FF22-493D-B888-69FE83BFB509}")

namespace GaugePanel6 {
inline constexpr const char *LibraryName = "GaugePanel6";
// GaugePanel6TypeLib repeats this text, because QStringLiteral accepts only a literal and not a
// constant. Change both together.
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
    // From here on the number is the instrument's kind in ControlTypeNames plus 3: Bar is kind 1
    // and command 4, LED is kind 14 and command 17, Shape is kind 24 and command 27. A new
    // instrument keeps this relation only if it is appended at the end of both lists.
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

struct IScene;
// Declared ahead because the interfaces refer to each other in both directions: IControl returns
// its IControls, and IControls returns each IControl.
struct IScenes;
struct IControls;
struct IVTSignal;

// One instrument. Members below 256 are this interface's; the instrument's
// own members answer from 256 up on the same object.
struct IControl : IDispatch
{
    // The name is also the key that IControls::Remove takes, so code that stores names has to
    // follow a rename made through setName.
    virtual QString Name() = 0;
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0;
    virtual ComPtr<IControls> Collection() = 0;
    // Has no setter, as the type is chosen when IControls::Add creates the instrument. To change
    // it, remove the instrument and add another.
    virtual QString Type() = 0;
    virtual bool IsActive() = 0;
    virtual void setIsActive(bool value) = 0;
    virtual int32_t Left() = 0;
    virtual void setLeft(int32_t value) = 0;
    virtual int32_t Top() = 0;
    virtual void setTop(int32_t value) = 0;
    virtual int32_t Width() = 0;
    virtual void setWidth(int32_t value) = 0;
    virtual int32_t Height() = 0;
    virtual void setHeight(int32_t value) = 0;
    // Passes the whole rectangle in one call, where the four setters would go through intermediate
    // rectangles. The last two values are sizes and not the right and bottom edges: Left 10 with
    // Width 30 ends at 40.
    virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
    virtual ComPtr<IVTSignal> Signal() = 0;
    // The const reference adds no COM reference by itself; an implementation that keeps the signal
    // must copy the ComPtr.
    virtual void setSignal(const ComPtr<IVTSignal> &value) = 0;
    virtual bool IsVisible() = 0;
    virtual void setIsVisible(bool value) = 0;
    virtual bool IsEnabled() = 0;
    virtual void setIsEnabled(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IControl, IDispatch, "{6F79C0BF-534E-4132-B407-C859422B419F}")
// The first dispid of every instrument's own members.
inline constexpr DISPID DISPID_InstrumentFirst = 256;

// The instruments of one scene, in the scene's child order.
struct IControls : IDispatch
{
    // In Automation the default member runs when the caller names none, so Controls(x) in a script
    // means Controls.Item(x). The Variant leaves the kind of index open, whereas Remove takes a
    // name only.
    virtual ComPtr<IControl> Item(const Variant &Index) = 0; // default member
    virtual ComPtr<IVTApplication> Application() = 0;
    virtual ComPtr<IScene> Parent() = 0;
    virtual int32_t Count() = 0;
    // Returns the new instrument, so the caller can go on to set its signal and bounds without
    // looking it up.
    virtual ComPtr<IControl> Add(const QString &bstrType) = 0;
    virtual void Remove(const QString &bControlName) = 0;
    virtual void ClearAll() = 0;
    // A For Each loop asks for this member and then queries the result for IEnumVARIANT, which is
    // why a bare IUnknown is enough as the return type.
    virtual ComPtr<IUnknown> NewEnum() = 0;                 // _NewEnum
};
VELTRIX_DECLARE_INTERFACE(IControls, IDispatch, "{28369152-E742-445F-9DB1-3DCDD3F3656F}")

// One page of instruments.
struct IScene : IDispatch
{
    virtual QString Name() = 0;
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0;
    virtual ComPtr<IScenes> Collection() = 0;
    virtual bool IsActive() = 0;
    virtual void setIsActive(bool value) = 0;
    // The index can be set as well as read, so it is a position and not a lasting key for a scene.
    virtual int32_t Index() = 0;
    virtual void setIndex(int32_t value) = 0;
    virtual ComPtr<IScene> Next() = 0;
    virtual ComPtr<IScene> Previous() = 0;
    virtual ComPtr<IControls> Controls() = 0;
    // Read only on the scene; activation is requested from the instrument's side, through
    // IControl::setIsActive.
    virtual ComPtr<IControl> ActiveControl() = 0;
    // Unsigned here, while the instruments' colour members are int32_t. A colour with the top bit
    // set changes its look between them: 0x80000005 is 2147483653 here and -2147483643 there, with
    // the same bits.
    virtual uint32_t BackColor() = 0;
    virtual void setBackColor(uint32_t value) = 0;
    virtual QString BackImage() = 0;
    virtual void setBackImage(const QString &value) = 0;
    virtual bool ImageTransparent() = 0;
    virtual void setImageTransparent(bool value) = 0;
    virtual int32_t ImageAlignment() = 0;
    virtual void setImageAlignment(int32_t value) = 0;
    virtual double SwitchValue() = 0;
    virtual void setSwitchValue(double value) = 0;
    // One method serves both directions, true to lock and false to unlock. Code that locks must
    // therefore also unlock on each way out, early returns included.
    virtual void LockUpdate(bool bLock) = 0;
    // Width and Height have no setters here, unlike those of IControl.
    virtual int32_t Width() = 0;
    virtual int32_t Height() = 0;
    virtual void ResetAllMinMax() = 0;
};
VELTRIX_DECLARE_INTERFACE(IScene, IDispatch, "{05E8BD26-B1B0-42E3-9C9F-87AF873211BB}")

// The scenes of one panel, in the order users see them.
struct IScenes : IDispatch
{
    virtual ComPtr<IScene> Item(const Variant &Index) = 0;   // default member
    virtual ComPtr<IVTApplication> Application() = 0;
    // Typed as plain IDispatch, unlike IControls::Parent, so C++ code has to query it for a
    // concrete interface before using it.
    virtual ComPtr<IDispatch> Parent() = 0;
    virtual int32_t Count() = 0;
    // Takes the name of the new scene, whereas IControls::Add takes a type.
    virtual ComPtr<IScene> Add(const QString &bstrName) = 0;
    virtual void Remove(const QString &bSceneName) = 0;
    virtual void ClearAll() = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;                  // _NewEnum
};
VELTRIX_DECLARE_INTERFACE(IScenes, IDispatch, "{BA0832EB-B27B-4DD2-9AC7-1A6ED3B47688}")

// The panel document window.
struct IInstrumentsPanel : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTWindow> Parent() = 0;           // [2]
    // Scenes and ActiveScene come back as IDispatch. A script can go on by member name, but C++
    // code must first query for IScenes or IScene.
    virtual ComPtr<IDispatch> Scenes() = 0;           // [3]
    virtual ComPtr<IDispatch> ActiveScene() = 0;      // [4]
    // Getter and setter share dispid 5, and the invoke flags tell a read from a write.
    // IPanelCommands has a RunMode as well, but that one is a command and takes no value.
    virtual bool RunMode() = 0;                       // [5]
    virtual void setRunMode(bool value) = 0;
    // The bracketed numbers are hexadecimal from here on: 0x10 is 16, so dispids 6 to 15 are not
    // used by this interface.
    virtual void ExecuteCommand(int32_t ID) = 0;         // [0x10]
    // Returns the status directly, where the DBC library's QueryCommandStatus writes it to a
    // reference parameter.
    virtual int32_t QueryCommandStatus(int32_t ID) = 0; // [0x11]
    virtual void FitToContents() = 0;                    // [0x20]
};
VELTRIX_DECLARE_INTERFACE(IInstrumentsPanel, IDispatch, "{AF6A0CDC-67C9-4F9C-8A8D-1B541121538D}")
inline constexpr DISPID DISPID_IInstrumentsPanel_RunMode = 5;
// Must stay equal to the bracketed number at the member, since nothing but the comment links the
// two.
inline constexpr DISPID DISPID_IInstrumentsPanel_ExecuteCommand = 0x10;
inline constexpr DISPID DISPID_IInstrumentsPanel_QueryCommandStatus = 0x11;

// The library's interfaces with their help strings (the command object has
// none), and the library's own.
inline const TypeLib &GaugePanel6TypeLib()
{
    // The local static is constructed once, on the first call, and C++ makes that construction
    // thread safe. The entries are written by hand, so a new interface needs a line here besides
    // its declaration.
    static const TypeLib lib(
        LIBID_GaugePanel6, GaugePanel6::LibraryName, GaugePanel6::LibraryMajor, GaugePanel6::LibraryMinor,
        {
         {IID_IPanelCommands, "IPanelCommands"},
         {IID_IInstrumentsPanel, "IInstrumentsPanel", "Dispatch interface for InstrumentsPanel control"},
         {IID_IScene, "IScene", "Represents a Scene."},
         {IID_IScenes, "IScenes", "Collection of Scenes."},
         {IID_IControl, "IControl", "Represents a generic Instruments Panel control."},
         {IID_IControls, "IControls", "Collection of Controls."},
         {IID_IValueSettings, "IValueSettings", "Represents Signal settings."},
         {IID_IMinMax, "IMinMax", "Represents MinMax settings."},
         {IID_ISectorSettings, "ISectorSettings", "Represents Sector settings."},
         {IID_IScaleSettings, "IScaleSettings", "Represents Scale settings."},
         {IID_IBarSettings, "IBarSettings", "Represents Bar settings."},
         {IID_IBevel, "IBevel", "Represents a Bevel."},
         {IID_IGradientSettings, "IGradientSettings", "Represents a color gradient."},
         {IID_IPointerSettings, "IPointerSettings", "Represents Pointer settings."},
         {IID_ILEDSettings, "ILEDSettings", "Represents LED settings."},
         {IID_IBar, "IBar", "Represents a BarGraph control."},
         {IID_IHVBar, "IHVBar", "Represents the base properties of a horizontal or vertical BarGraph control."},
         {IID_IHVMeter, "IHVMeter", "Represents the base properties of a horizontal or vertical AnalogMeter control."},
         {IID_IVMeter, "IVMeter", "Represents a vertical AnalogMeter control."},
         {IID_IHMeter, "IHMeter", "Represents a horizontal AnalogMeter control."},
         {IID_IAnalogMeter, "IAnalogMeter", "Represents an AnalogMeter control."},
         {IID_IValueIndicator, "IValueIndicator", "Represents a ValueIndicator control."},
         {IID_ILED, "ILED", "Represents an LED control."},
         {IID_IClock, "IClock", "Represents a Clock control."},
         {IID_IShape, "IShape", "Represents a Shape control."},
         {IID_ILabel, "ILabel", "Represents a Label control."},
         {IID_ITrend, "ITrend", "Represents a Trend control."},
         {IID_IBitmapList, "IBitmapList", "Represents a BitmapList control."},
         {IID_IActorControl, "IActorControl", "Represents a panel control that is an actor."},
         {IID_IHVSlider, "IHVSlider", "Represents the basic settings of a Slider control."},
         {IID_IVerticalSlider, "IVerticalSlider", "Represents a VerticalSlider control."},
         {IID_IHorizontalSlider, "IHorizontalSlider", "Represents a HorizontalSlider control."},
         {IID_IDial, "IDial", "Represents a Dial control."},
         {IID_ISwitch, "ISwitch", "Represents the basic properties of a Switch control."},
         {IID_IToggleSwitch, "IToggleSwitch", "Represents a ToggleSwitch control."},
         {IID_IRockerSwitch, "IRockerSwitch", "Represents a RockerSwitch control."},
         {IID_IButton, "IButton", "Represents a Button control."},
         {IID_IValueEdit, "IValueEdit", "Represents a ValueEdit control."},
         {IID_IPictureBox, "IPictureBox", "Represents an PictureBox control."}
        },
        {}, QStringLiteral("Veltrix 6 Instruments Panel Add-in"));
    return lib;
}
