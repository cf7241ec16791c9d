#pragma once
// The plotter's channel objects: one TChannel beside every chart channel,
// bound to a host signal by name, turning the signal's value changes into
// points stamped with the change time; TChannels is their collection and
// the automation face of the plotter's channels. Both are owned by the
// plotter (not reference counted). Every automation member runs on the main
// thread, where the chart is drawn.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/Plot6.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QList>
#include <QString>

class TChannels;
class TPlotChannel;
class TPlotter;
class TPlotYAxis;

class TChannel final : public TAutoIntfObjectEx<IChannel, IChannelIntern, IVTSignalCallback>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IChannel")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Collection", "1")
    Q_CLASSINFO("DispId:Signal", "2")
    Q_CLASSINFO("DispId:Remove", "3")
    Q_CLASSINFO("DispId:Title", "4")
    Q_CLASSINFO("DispId:IsVisible", "5")
    Q_CLASSINFO("DispId:Color", "6")
    Q_CLASSINFO("DispId:DataCount", "7")
    Q_CLASSINFO("DispId:DataX", "8")
    Q_CLASSINFO("DispId:DataY", "9")
    Q_CLASSINFO("DispId:Clear", "10")
    Q_CLASSINFO("DispId:YAxis", "13")
    Q_CLASSINFO("DispId:AddData", "14")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IChannels> Collection READ Collection)
    Q_PROPERTY(ComPtr<IVTSignal> Signal READ Signal WRITE putSignal)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int DataCount READ DataCount)
    Q_PROPERTY(ComPtr<IYAxis> YAxis READ YAxis WRITE putYAxis)

public:
    TChannel(TChannels *collection, TPlotChannel *plotChannel, TPlotter *plotter);
    ~TChannel() override;

    // --- IChannel ---
    QString Name() override;
    void setName(const QString &value) override;
    ComPtr<IChannels> Collection() override;
    ComPtr<IVTSignal> Signal() override;
    void setSignal(IVTSignal *value) override;
    void putSignal(const ComPtr<IVTSignal> &value) { setSignal(value.get()); }
    Q_INVOKABLE void Remove() override;
    QString Title() override;
    void setTitle(const QString &value) override;
    bool IsVisible() override;
    void setIsVisible(bool value) override;
    int32_t Color() override;
    void setColor(int32_t value) override;
    int32_t DataCount() override;
    Q_INVOKABLE double DataX(int32_t Index) override;
    Q_INVOKABLE double DataY(int32_t Index) override;
    Q_INVOKABLE void Clear() override;
    ComPtr<IYAxis> YAxis() override;
    void setYAxis(IYAxis *value) override;
    void putYAxis(const ComPtr<IYAxis> &value) { setYAxis(value.get()); }
    Q_INVOKABLE void AddData(double X, double Y) override;

    // --- IChannelIntern ---
    void Initialize(const QString &signalName) override;
    void Reset() override;
    QString GetSignalName() override { return m_strSignalName; }

    // --- IVTSignalCallback (the host's main thread) ---
    void OnChangeValue(IVTSignal *pSignal) override;
    void OnRemove(IVTSignal *pSignal) override;
    void OnChange(IVTSignal *pSignal) override;

    TPlotChannel *PlotChannel() const { return m_PlotChannel; }
    // The chart channel went: the object lets go of its signal and answers
    // calls by name with RPC_E_DISCONNECTED; references held by scripts stay
    // valid until they are released.
    void Detach();
    IVTSignal *BoundSignal() const { return m_pSignal.get(); }
    bool CallbackRegistered() const { return m_fCallbackRegistered; }
    double LastValueChange() const { return m_LastValueChange; }
    void SetLastValueChange(double t) { m_LastValueChange = t; }
    // Automatic update: a point with the signal's value at t when the last
    // one is at least the plotter's interval old.
    void CheckUpdate(double t);
    // Cuts keep the points right of toX / up to and including fromX.
    void CutDataLeft(double toX);
    void CutDataRight(double fromX);
    // A Y-axis label as the signal's value-table text; false when there is none.
    bool TranslateSignalValue(QString &value);
    QString GetSignalShortName();
    // Applies the per-user defaults of a channel index.
    void LoadUserDefaultSettings(int index);
    double Factor() const { return m_dFactor; }
    double Offset() const { return m_dOffset; }

private:
    void registerSignal();
    void unregisterSignal();
    void takeOverNames();
    void afterCut(bool removed);

    TChannels *m_collection;
    TPlotChannel *m_PlotChannel;
    TPlotter *m_plotter;
    ComPtr<IVTSignal> m_pSignal;
    ComPtr<IVTEnum> m_pEnum;
    QString m_strSignalName;
    double m_LastValueChange = 0.0;
    bool m_fCallbackRegistered = false;
    double m_dFactor = 0.0;
    double m_dOffset = 0.0;
};

class TChannels final : public TAutoIntfObjectEx<IChannels>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IChannels")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:Count", "2")
    Q_CLASSINFO("DispId:Add", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IPlotter> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    explicit TChannels(TPlotter *plotter);
    ~TChannels() override;

    // --- IChannels ---
    Q_INVOKABLE ComPtr<IChannel> Item(const Variant &Index) override;
    ComPtr<IPlotter> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IChannel> Add(const Variant &vName) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // --- the plotter's operations (main thread) ---
    int GetCount() const { return int(m_channels.size()); }
    TChannel *At(int i) const { return i >= 0 && i < GetCount() ? m_channels[i] : nullptr; }
    TChannel *AddChannel(const QString &name);
    TChannel *AddPlotChannel(TPlotChannel *plotChannel);
    void OnAddPlotChannel(TPlotChannel *plotChannel);
    void RemoveChannel(TChannel *channel);
    void OnRemovePlotChannel(TChannel *channel);
    TChannel *FindChannel(const TPlotChannel *plotChannel) const;
    TChannel *FindChannel(const QString &name) const;
    TPlotChannel *FindPlotChannel(IVTSignal *signal) const;
    TChannel *FindSignal(const QString &name) const;
    QString FindUniqueChannelName(const QString &baseName) const;
    bool HasData() const;
    void ResetChannels();
    void Clear();
    void SetLastValueChange(double t);
    void OnSymbolsActivate();
    TPlotter *Plotter() const { return m_plotter; }

private:
    TPlotter *m_plotter;
    QList<TChannel *> m_channels;
};

// The last "."-separated part of a qualified signal name.
QString QualifiedNameToName(const QString &name);
