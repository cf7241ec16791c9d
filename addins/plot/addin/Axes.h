#pragma once
// The plotter's axis and data-view objects: one TAxis for the chart's X
// axis, one TYAxis beside every chart Y axis (made as the chart reports the
// insert, whoever added it), their collections and the data view's object.
// All are owned by the plotter (not reference counted); every member runs
// on the main thread.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/Plot6.h"

#include <QList>

class TAxes;
class TPlotObject;
class TPlotter;
class TPlotYAxis;

class TAxis : public TAutoIntfObjectEx<IYAxis>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IAxis")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Collection", "1")
    Q_CLASSINFO("DispId:Min", "2")
    Q_CLASSINFO("DispId:Max", "3")
    Q_CLASSINFO("DispId:LabelsFontColor", "4")
    Q_CLASSINFO("DispId:ScaleLinesColor", "5")
    Q_CLASSINFO("DispId:TitleFontColor", "6")
    Q_CLASSINFO("DispId:IsTitleVisible", "7")
    Q_CLASSINFO("DispId:Title", "8")
    Q_CLASSINFO("DispId:IsVisible", "9")
    Q_CLASSINFO("DispId:Channel", "100")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IAxes> Collection READ Collection)
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(int LabelsFontColor READ LabelsFontColor WRITE setLabelsFontColor)
    Q_PROPERTY(int ScaleLinesColor READ ScaleLinesColor WRITE setScaleLinesColor)
    Q_PROPERTY(int TitleFontColor READ TitleFontColor WRITE setTitleFontColor)
    Q_PROPERTY(bool IsTitleVisible READ IsTitleVisible WRITE setIsTitleVisible)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)
    Q_PROPERTY(ComPtr<IChannel> Channel READ Channel)

public:
    // axis: the chart's X axis (TPlotXAxis) or a Y axis (TPlotYAxis).
    TAxis(TAxes *collection, TPlotObject *axis, TPlotter *plotter);
    ~TAxis() override;

    QString Name() override;
    void setName(const QString &value) override;
    ComPtr<IAxes> Collection() override;
    double Min() override;
    void setMin(double value) override;
    double Max() override;
    void setMax(double value) override;
    int32_t LabelsFontColor() override;
    void setLabelsFontColor(int32_t value) override;
    int32_t ScaleLinesColor() override;
    void setScaleLinesColor(int32_t value) override;
    int32_t TitleFontColor() override;
    void setTitleFontColor(int32_t value) override;
    bool IsTitleVisible() override;
    void setIsTitleVisible(bool value) override;
    QString Title() override;
    void setTitle(const QString &value) override;
    bool IsVisible() override;
    void setIsVisible(bool value) override;
    // Y axes: the channel object of the first chart channel on this axis.
    ComPtr<IChannel> Channel() override;

    TPlotObject *PlotAxis() const { return m_PlotAxis; }
    QString GetName() const;
    // The chart axis went: the object leaves its collection and answers calls
    // by name with RPC_E_DISCONNECTED (typed calls throw it); references
    // held by scripts stay valid until they are released.
    void Detach();

private:
    TPlotObject *axis() const;

    TAxes *m_collection;
    TPlotObject *m_PlotAxis;
    TPlotter *m_plotter;
};

class TAxes final : public TAutoIntfObjectEx<IAxes>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IAxes")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:Count", "2")
    Q_CLASSINFO("DispId:Add", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IPlotter> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    // yAxes: the collection that makes Y axes on Add.
    TAxes(TPlotter *plotter, bool yAxes);
    ~TAxes() override;

    Q_INVOKABLE ComPtr<IAxis> Item(const Variant &Index) override;
    ComPtr<IPlotter> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IAxis> Add(const Variant &vName) override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // --- list upkeep and look-ups (main thread) ---
    void AddAxis(TAxis *axis) { m_axes.append(axis); }
    void Remove(TAxis *axis) { m_axes.removeOne(axis); }
    // Y axes: adds a chart Y axis (its object comes by OnAddPlotAxis); X axes: none.
    TAxis *AddAxis(const QString &name);
    TAxis *FindAxis(const TPlotObject *plotAxis) const;
    TAxis *FindAxis(const QString &name) const;
    QString FindUniqueAxisName(const QString &baseName) const;
    void OnAddPlotAxis(TPlotYAxis *plotAxis);
    int GetCount() const { return int(m_axes.size()); }
    TAxis *At(int i) const { return i >= 0 && i < GetCount() ? m_axes[i] : nullptr; }
    // Lets go of every axis object (the plotter's end).
    void FreeAll();
    // Detaches the object and drops the collection's reference.
    void ReleaseAxis(TAxis *axis);

private:
    TPlotter *m_plotter;
    bool m_yAxes;
    QList<TAxis *> m_axes;
};

class TDataView final : public TAutoIntfObjectEx<IDataView>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IDataView")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:BackgroundColor", "2")
    Q_CLASSINFO("DispId:IsBackgroundTransparent", "3")
    Q_CLASSINFO("DispId:GridLinesColor", "4")
    Q_CLASSINFO("DispId:GridLinesVisible", "5")
    Q_PROPERTY(ComPtr<IPlotter> Parent READ Parent)
    Q_PROPERTY(int BackgroundColor READ BackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool IsBackgroundTransparent READ IsBackgroundTransparent WRITE setIsBackgroundTransparent)
    Q_PROPERTY(int GridLinesColor READ GridLinesColor WRITE setGridLinesColor)
    Q_PROPERTY(bool GridLinesVisible READ GridLinesVisible WRITE setGridLinesVisible)

public:
    explicit TDataView(TPlotter *plotter);

    ComPtr<IPlotter> Parent() override;
    int32_t BackgroundColor() override;
    void setBackgroundColor(int32_t value) override;
    bool IsBackgroundTransparent() override;
    void setIsBackgroundTransparent(bool value) override;
    int32_t GridLinesColor() override;
    void setGridLinesColor(int32_t value) override;
    bool GridLinesVisible() override;
    void setGridLinesVisible(bool value) override;

    // The plotter's end: disconnects and drops the plotter's reference.
    void Detach();

private:
    TPlotter &plotter() const;

    TPlotter *m_plotter;
};
