#pragma once
// The settings objects of the instruments as scripts see them: value range,
// extremes, sectors, scale, bar, bevel, gradient, pointer and LED. Members
// are in slot order; their dispids start at 0x100. Colours are Windows
// colour values in a 32-bit integer; enumerations travel as integers.

#include "typelibs/TypeLibDecl.h"

struct IVTFont;

struct IValueSettings : IDispatch
{
    virtual double Minimum() = 0;                  // [0x100]
    virtual void setMinimum(double value) = 0;
    virtual double Maximum() = 0;                  // [0x101]
    virtual void setMaximum(double value) = 0;
    virtual int32_t DecimalPlaces() = 0;           // [0x102]
    virtual void setDecimalPlaces(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IValueSettings, IDispatch, "{62A12C32-8307-43AA-A32F-540C79520C19}")

struct IMinMax : IDispatch
{
    virtual bool ShowMinimum() = 0;                // [0x100]
    virtual void setShowMinimum(bool value) = 0;
    virtual bool ShowMaximum() = 0;                // [0x101]
    virtual void setShowMaximum(bool value) = 0;
    virtual void Reset() = 0;                      // [0x102]
};
VELTRIX_DECLARE_INTERFACE(IMinMax, IDispatch, "{E3D9CB87-3942-47D1-824B-695FC756FB4C}")

struct ISectorSettings : IDispatch
{
    virtual int32_t Offset() = 0;                  // [0x100]
    virtual void setOffset(int32_t value) = 0;
    virtual int32_t WidthOffset() = 0;             // [0x101]
    virtual void setWidthOffset(int32_t value) = 0;
    virtual int32_t Sector1From() = 0;             // [0x102]
    virtual void setSector1From(int32_t value) = 0;
    virtual int32_t Sector1To() = 0;               // [0x103]
    virtual void setSector1To(int32_t value) = 0;
    virtual int32_t Sector1Color() = 0;            // [0x104]
    virtual void setSector1Color(int32_t value) = 0;
    virtual int32_t Sector2From() = 0;             // [0x105]
    virtual void setSector2From(int32_t value) = 0;
    virtual int32_t Sector2To() = 0;               // [0x106]
    virtual void setSector2To(int32_t value) = 0;
    virtual int32_t Sector2Color() = 0;            // [0x107]
    virtual void setSector2Color(int32_t value) = 0;
    virtual int32_t Sector3From() = 0;             // [0x108]
    virtual void setSector3From(int32_t value) = 0;
    virtual int32_t Sector3To() = 0;               // [0x109]
    virtual void setSector3To(int32_t value) = 0;
    virtual int32_t Sector3Color() = 0;            // [0x10a]
    virtual void setSector3Color(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISectorSettings, IDispatch, "{1774FE15-367A-4098-B39E-2FFACA166B7D}")

struct IScaleSettings : IDispatch
{
    virtual ComPtr<IVTFont> Font() = 0;            // [0x100]
    virtual int32_t Color() = 0;                   // [0x101]
    virtual void setColor(int32_t value) = 0;
    virtual int32_t DecimalPlaces() = 0;           // [0x102]
    virtual void setDecimalPlaces(int32_t value) = 0;
    virtual int32_t StepsMajor() = 0;              // [0x103]
    virtual void setStepsMajor(int32_t value) = 0;
    virtual int32_t StepsMinor() = 0;              // [0x104]
    virtual void setStepsMinor(int32_t value) = 0;
    virtual bool DrawBaseline() = 0;               // [0x105]
    virtual void setDrawBaseline(bool value) = 0;
    virtual int32_t PointerColor() = 0;            // [0x106]
    virtual void setPointerColor(int32_t value) = 0;
    virtual int32_t PointerBorderColor() = 0;      // [0x107]
    virtual void setPointerBorderColor(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IScaleSettings, IDispatch, "{FD61B4B6-84A6-484F-900B-3C31957B5B2A}")

struct IBarSettings : IDispatch
{
    virtual int32_t Style() = 0;                   // [0x100] VtBarStyle
    virtual void setStyle(int32_t value) = 0;
    virtual int32_t Height() = 0;                  // [0x101]
    virtual void setHeight(int32_t value) = 0;
    virtual int32_t Width() = 0;                   // [0x102]
    virtual void setWidth(int32_t value) = 0;
    virtual int32_t Color() = 0;                   // [0x103]
    virtual void setColor(int32_t value) = 0;
    virtual int32_t BackColor() = 0;               // [0x104]
    virtual void setBackColor(int32_t value) = 0;
    virtual bool BiDirectional() = 0;              // [0x105]
    virtual void setBiDirectional(bool value) = 0;
    virtual bool ShowOverflow() = 0;               // [0x106]
    virtual void setShowOverflow(bool value) = 0;
    virtual bool ShowSectors() = 0;                // [0x107]
    virtual void setShowSectors(bool value) = 0;
    virtual bool ShowValue() = 0;                  // [0x108]
    virtual void setShowValue(bool value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IBarSettings, IDispatch, "{489DFBB8-C45D-496B-A519-48F1E37CB91F}")

struct IBevel : IDispatch
{
    virtual int32_t BackColor() = 0;               // [0x100]
    virtual void setBackColor(int32_t value) = 0;
    virtual int32_t BorderWidth() = 0;             // [0x101]
    virtual void setBorderWidth(int32_t value) = 0;
    virtual int32_t BorderStyle() = 0;             // [0x102] VtBorderStyle
    virtual void setBorderStyle(int32_t value) = 0;
    virtual int32_t BorderColor() = 0;             // [0x103]
    virtual void setBorderColor(int32_t value) = 0;
    virtual int32_t BorderSpacing() = 0;           // [0x104]
    virtual void setBorderSpacing(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IBevel, IDispatch, "{97597296-8B5F-476C-918F-14D87EF4ABF9}")

struct IGradientSettings : IDispatch
{
    virtual bool GradientEnable() = 0;             // [0x100]
    virtual void setGradientEnable(bool value) = 0;
    virtual int32_t GradientStyle() = 0;           // [0x101] VtGradientStyle
    virtual void setGradientStyle(int32_t value) = 0;
    virtual int32_t GradientStartColor() = 0;      // [0x102]
    virtual void setGradientStartColor(int32_t value) = 0;
    virtual int32_t GradientStopColor() = 0;       // [0x103]
    virtual void setGradientStopColor(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IGradientSettings, IDispatch, "{86CB5C47-5C9C-416E-9C9C-144ECAE1F0E8}")

struct IPointerSettings : IDispatch
{
    virtual int32_t Shape() = 0;                   // [0x100]
    virtual void setShape(int32_t value) = 0;
    virtual int32_t Color() = 0;                   // [0x102]
    virtual void setColor(int32_t value) = 0;
    virtual int32_t BorderColor() = 0;             // [0x103]
    virtual void setBorderColor(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IPointerSettings, IDispatch, "{B2B059BD-9EF8-4628-A039-20100AE4155C}")

struct ILEDSettings : IDispatch
{
    virtual int32_t ColorOff() = 0;                // [0x100]
    virtual void setColorOff(int32_t value) = 0;
    virtual int32_t ColorOn() = 0;                 // [0x101]
    virtual void setColorOn(int32_t value) = 0;
    virtual int32_t Width() = 0;                   // [0x102]
    virtual void setWidth(int32_t value) = 0;
    virtual int32_t Height() = 0;                  // [0x103]
    virtual void setHeight(int32_t value) = 0;
    virtual int32_t Shape() = 0;                   // [0x104] VtLEDShape
    virtual void setShape(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(ILEDSettings, IDispatch, "{04498ECA-573B-423E-A108-2165FE39D298}")
