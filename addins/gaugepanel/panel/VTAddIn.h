#pragma once
// TVTAddIn (class VTAddIn): connects the instruments panel to the main
// program, which then offers panel documents (".ipf") and 27 commands;
// TCommands is the command object the host calls them on. Each command runs
// its number on a panel window, making one when none is open.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Extensibility.h"

// The name the command of that number (1 to 27) is registered under with
// the host, nullptr for any other number.
const char *PanelCommandName(int number);

class TCommands final : public TAutoIntfObjectEx<IPanelCommands>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IPanelCommands")
    Q_CLASSINFO("DispId:DesignMode", "1")
    Q_CLASSINFO("DispId:RunMode", "2")
    Q_CLASSINFO("DispId:ShowStructure", "3")
    Q_CLASSINFO("DispId:AddBar", "4")
    Q_CLASSINFO("DispId:AddVerticalBar", "5")
    Q_CLASSINFO("DispId:AddHorizontalBar", "6")
    Q_CLASSINFO("DispId:AddVerticalMeter", "7")
    Q_CLASSINFO("DispId:AddHorizontalMeter", "8")
    Q_CLASSINFO("DispId:AddAnalog120Meter", "9")
    Q_CLASSINFO("DispId:AddAnalog180Meter", "10")
    Q_CLASSINFO("DispId:AddAnalog270Meter", "11")
    Q_CLASSINFO("DispId:AddAnalog360Meter", "12")
    Q_CLASSINFO("DispId:AddValueIndicator", "13")
    Q_CLASSINFO("DispId:AddDial", "14")
    Q_CLASSINFO("DispId:AddVerticalSlider", "15")
    Q_CLASSINFO("DispId:AddHorizontalSlider", "16")
    Q_CLASSINFO("DispId:AddLED", "17")
    Q_CLASSINFO("DispId:AddToggleSwitch", "18")
    Q_CLASSINFO("DispId:AddRockerSwitch", "19")
    Q_CLASSINFO("DispId:AddClock", "20")
    Q_CLASSINFO("DispId:AddTrend", "21")
    Q_CLASSINFO("DispId:AddLabel", "22")
    Q_CLASSINFO("DispId:AddPictureBox", "23")
    Q_CLASSINFO("DispId:AddBitmapList", "24")
    Q_CLASSINFO("DispId:AddButton", "25")
    Q_CLASSINFO("DispId:AddValueEdit", "26")
    Q_CLASSINFO("DispId:AddShape", "27")

public:
    explicit TCommands(IVTApplication *app);
    Q_INVOKABLE void DesignMode() override { Run(1); }
    Q_INVOKABLE void RunMode() override { Run(2); }
    Q_INVOKABLE void ShowStructure() override { Run(3); }
    Q_INVOKABLE void AddBar() override { Run(5); }
    Q_INVOKABLE void AddVerticalBar() override { Run(6); }
    Q_INVOKABLE void AddHorizontalBar() override { Run(7); }
    Q_INVOKABLE void AddVerticalMeter() override { Run(12); }
    Q_INVOKABLE void AddHorizontalMeter() override { Run(13); }
    Q_INVOKABLE void AddAnalog120Meter() override { Run(8); }
    Q_INVOKABLE void AddAnalog180Meter() override { Run(9); }
    Q_INVOKABLE void AddAnalog270Meter() override { Run(10); }
    Q_INVOKABLE void AddAnalog360Meter() override { Run(11); }
    Q_INVOKABLE void AddValueIndicator() override { Run(4); }
    Q_INVOKABLE void AddDial() override { Run(18); }
    Q_INVOKABLE void AddVerticalSlider() override { Run(16); }
    Q_INVOKABLE void AddHorizontalSlider() override { Run(17); }
    Q_INVOKABLE void AddLED() override { Run(14); }
    Q_INVOKABLE void AddToggleSwitch() override { Run(19); }
    Q_INVOKABLE void AddRockerSwitch() override { Run(20); }
    Q_INVOKABLE void AddClock() override { Run(22); }
    Q_INVOKABLE void AddTrend() override { Run(15); }
    Q_INVOKABLE void AddLabel() override { Run(21); }
    Q_INVOKABLE void AddPictureBox() override { Run(23); }
    Q_INVOKABLE void AddBitmapList() override { Run(24); }
    Q_INVOKABLE void AddButton() override { Run(25); }
    Q_INVOKABLE void AddValueEdit() override { Run(26); }
    Q_INVOKABLE void AddShape() override { Run(27); }

    // 1 to 3 ask the active panel window (0 without one); every other number is 1.
    int32_t QueryCommandStatus(int32_t nCmdID);
    // The active panel window, else the first in the host's list (nullptr: none).
    ComPtr<IVTWindow> FindPanelWindow(bool activeOnly);
    void Run(int number);

private:
    ComPtr<IVTApplication> m_pApp;
};

class TVTAddIn final : public TAutoObjectEx<IVTExtensibility>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTExtensibility")

public:
    TVTAddIn();
    ~TVTAddIn() override;

    bool OnConnection(IDispatch *pApp, bool bFirstTime, int32_t dwCookie) override;
    void OnDisconnection(bool bLastTime) override;
    void QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status) override;

    // The 13 LF-separated fields of the document type, in the active language.
    static QString DocumentString();
    // The major number of a host version text (0 when it is none).
    static int MajorVersion(const QString &version);
    // 7 when the host's language is German, else 9.
    static int AddInLanguage();

private:
    int32_t m_dwCookie = 0;
    ComPtr<IVTApplication> m_pApp;
};
