// The automation faces of the multiplexers of a symbol (IVTMultiplexers)
// and of one multiplexer (IVTMultiplexer) with its property set. Getters
// read on the calling thread; sending runs on the main thread.
#pragma once

#include "veltrix/symbols/ShownPropertySet.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

// Declares two Qt-based automation classes, one for a symbol's multiplexer collection and one for
// a single multiplexer, which lead to each other through Item() and Collection(). The class infos
// tie member names to dispatch ids, while Q_PROPERTY and Q_INVOKABLE make the members reachable by
// name at run time. Both classes keep a bare pointer to their model object and reach it through a
// private model() accessor. The single multiplexer also supplies a property set, which reads some
// extra Qt properties that have no dispatch id.
class TMultiplexer;
class TMultiplexers;

// Id 0 makes Item the default member, so a script can index the collection directly, and -4 is the
// standard COM id that For Each loops ask for. The ids are this interface's own: Application is 2
// here but 1 on a single multiplexer.
class TAutoMultiplexers final : public TAutoIntfObjectEx<IVTMultiplexers>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTMultiplexers")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "2")
    Q_CLASSINFO("DispId:Parent", "3")
    Q_CLASSINFO("DispId:Count", "4")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    // Stores the pointer without taking ownership.
    explicit TAutoMultiplexers(TMultiplexers *multiplexers);

    // Accepts a name or a number.
    Q_INVOKABLE ComPtr<IVTMultiplexer> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    TMultiplexers &model() const;
    // Not owned; read it through model() so that the connection check is not skipped.
    TMultiplexers *m_multiplexers;
};

// Besides the multiplexer interface it implements the two through which its properties are
// supplied and it can be selected. Name has id 0 and is thus the default member. The ids have
// gaps, such as 20, 23, 32, and clients may have bound to the numbers, so a new member needs an
// unused id and existing ones must stay as they are.
class TAutoMultiplexer final : public TAutoIntfObjectEx<IVTMultiplexer, IVTPropertiesProvider, ISelectableItem>,
                              public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTMultiplexer")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Collection", "3")
    Q_CLASSINFO("DispId:MuxData", "4")
    Q_CLASSINFO("DispId:MuxLength", "5")
    Q_CLASSINFO("DispId:MuxStart", "6")
    Q_CLASSINFO("DispId:DisplayMode", "7")
    Q_CLASSINFO("DispId:IsRTR", "8")
    Q_CLASSINFO("DispId:DataLength", "9")
    Q_CLASSINFO("DispId:CycleTime", "10")
    Q_CLASSINFO("DispId:Timeout", "11")
    Q_CLASSINFO("DispId:IsTraced", "12")
    Q_CLASSINFO("DispId:Variables", "13")
    Q_CLASSINFO("DispId:VisibleVariablesCount", "14")
    Q_CLASSINFO("DispId:DefaultData", "15")
    Q_CLASSINFO("DispId:Comment", "16")
    Q_CLASSINFO("DispId:Send", "17")
    Q_CLASSINFO("DispId:IsMotorola", "18")
    Q_CLASSINFO("DispId:MuxValue", "19")
    Q_CLASSINFO("DispId:Color", "20")
    Q_CLASSINFO("DispId:IsPaused", "23")
    Q_CLASSINFO("DispId:SendPeriod", "32")
    Q_CLASSINFO("DispId:SendEx", "33")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(ComPtr<IVTMultiplexers> Collection READ Collection)
    Q_PROPERTY(int MuxLength READ MuxLength)
    Q_PROPERTY(int MuxStart READ MuxStart)
    Q_PROPERTY(int DisplayMode READ displayMode)
    Q_PROPERTY(bool IsRTR READ IsRTR)
    Q_PROPERTY(int DataLength READ DataLength)
    Q_PROPERTY(int CycleTime READ CycleTime)
    Q_PROPERTY(int Timeout READ Timeout)
    Q_PROPERTY(bool IsTraced READ IsTraced)
    Q_PROPERTY(ComPtr<IVTVariables> Variables READ Variables)
    Q_PROPERTY(int VisibleVariablesCount READ VisibleVariablesCount)
    Q_PROPERTY(QString Comment READ Comment)
    Q_PROPERTY(bool IsMotorola READ IsMotorola)
    Q_PROPERTY(int MuxValue READ MuxValue)
    Q_PROPERTY(int Color READ Color)
    Q_PROPERTY(bool IsPaused READ IsPaused)
    Q_PROPERTY(int SendPeriod READ SendPeriod)
    // Read by the property set.
    Q_PROPERTY(int BitCount READ MuxLength)
    Q_PROPERTY(int BitStart READ MuxStart)
    Q_PROPERTY(QString ByteOrder READ byteOrder)
    Q_PROPERTY(qint64 Value READ value)
    Q_PROPERTY(QString NameStr READ Name)
    Q_PROPERTY(int MinInterval READ minInterval)

public:
    explicit TAutoMultiplexer(TMultiplexer *mux);
    // Returns the stored pointer without the connection check that model() makes.
    TMultiplexer *multiplexer() const { return m_mux; }

    QString Name() override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    ComPtr<IVTMultiplexers> Collection() override;
    // Takes an argument, so it is invokable rather than a Qt property; the same goes for
    // DefaultData() and the send methods.
    Q_INVOKABLE int32_t MuxData(int32_t Index) override;
    int32_t MuxLength() override;
    int32_t MuxStart() override;
    VtDisplayMode DisplayMode() override;
    bool IsRTR() override;
    int32_t DataLength() override;
    int32_t CycleTime() override;
    int32_t Timeout() override;
    bool IsTraced() override;
    ComPtr<IVTVariables> Variables() override;
    int32_t VisibleVariablesCount() override;
    Q_INVOKABLE int32_t DefaultData(int32_t Index) override;
    QString Comment() override;
    // Equals SendEx() with -1 for both source and destination. Empty variants mean sending once.
    // C++ picks default arguments by the static type, so these serve calls made through this
    // class, not those through an interface pointer.
    Q_INVOKABLE ComPtr<IVTTransmitMessage> Send(int32_t nBus, const Variant &vSendOptions = Variant(),
                                                const Variant &vCycleTime = Variant()) override;
    bool IsMotorola() override;
    int32_t MuxValue() override;
    int32_t Color() override;
    bool IsPaused() override;
    int32_t SendPeriod() override;
    // The cycle time matters only when the options ask for periodic sending; left out, the
    // multiplexer's own is used.
    Q_INVOKABLE ComPtr<IVTTransmitMessage> SendEx(int32_t nBus, int32_t Source, int32_t Destination,
                                                  const Variant &vSendOptions = Variant(),
                                                  const Variant &vCycleTime = Variant()) override;

    // Builds a new set on every call, and which entries it holds depends on whether the symbol
    // sends or receives.
    ComPtr<IVTProperties> Properties() override;
    // Nothing to bracket: the Qt properties of this class are declared with READ only, so no group
    // of changes can come through them.
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

    // Turns the enum into the int with which the DisplayMode property is declared.
    int displayMode() { return DisplayMode(); }
    // Gives "Motorola" or "Intel" as fixed text, not taken from the string resources. Like the two
    // getters below, it is not part of the interface and exists for the property set.
    QString byteOrder() const;
    qint64 value() const;
    int minInterval() const;

private:
    TMultiplexer &model() const;
    // Not owned; apart from multiplexer(), the methods go through model() to use it.
    TMultiplexer *m_mux;
};
