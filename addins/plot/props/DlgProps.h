#pragma once
// TPropertiesDialog: one plotter window's chart edited in ten pages, picked
// in a caption list beside them; a page is made the first time it is shown.
// Edits reach the chart at once, so there is no Cancel. While shown, the
// dialog observes the chart after the plotter window (the window makes its
// channel and axis objects before a page hears of a new object, and a page
// lets go of an object before the window does).

#include "addins/plot/model/PlotChart.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class IPropsHost;
class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TPropsFrame;

enum TShowProperties : unsigned char {
    spNone, spPlotter, spLayout, spChannels, spCursors, spLimits, spLabels, spXAxis, spYAxes, spLegend, spDataView,
    spAnnotation
};

class TPropertiesDialog final : public QDialog, public IPlotChartObserver
{
    Q_OBJECT

public:
    static constexpr int PageCount = 10;
    // Page positions (0-based) in list order.
    enum TPage { pgPlotter, pgLayout, pgChannels, pgCursors, pgLimits, pgLabels, pgXAxis, pgYAxes, pgLegend, pgDataView };

    explicit TPropertiesDialog(IPropsHost &host, QWidget *parent = nullptr);
    ~TPropertiesDialog() override;

    IPropsHost &Host() const { return m_host; }
    TPlotChart &Chart() const;
    int Language() const;

    void SetShowProperties(TShowProperties sp) { m_sp = sp; }
    void SetObjectIndex(int index) { m_nObjectIndex = index; }

    // The page at a list position when it was made, else null.
    TPropsFrame *GetFrame(int page) const;
    // Makes the page when needed, shows it and selects its list entry.
    TPropsFrame *ShowFrame(int page);
    int ActivePage() const;
    void UpdateAll();
    const std::vector<TPropsFrame *> &Frames() const { return m_frames; }

    QListWidget *PageList() const { return m_list; }
    QCheckBox *SaveDefaultsBox() const { return m_saveDefaults; }
    QPushButton *ResetButton() const { return m_reset; }
    void Reset();

    // The place a remembered corner gives within the desktop (clamped), or
    // the centre of the host window when either value is missing (-1).
    static QPoint Placement(int x, int y, QSize dialogSize, const QRect &desktop, const QRect &hostWindow);

    // Remembered for the module's lifetime: the page and every page's sub-pages.
    struct TMemory
    {
        int Page = 0;
        std::array<std::array<int, 2>, PageCount> SubPages {};
    };
    static TMemory &Memory();
    // Shows the dialog modally: through the presenter when one is set (tests
    // answer it), else on the desktop; without either it is not shown, since
    // a modal dialog nobody sees would never return.
    int Run();
    using TPresenter = std::function<int(TPropertiesDialog &dialog)>;
    static TPresenter SetPresenter(TPresenter presenter);

    // The page (1-based, 0: the remembered one) for an object the user
    // double-clicked; -1 for objects other dialogs edit (annotations).
    static int ShowPropertiesOf(TPlotObjectKind kind);
    // Help anchor of the active page (10010, 10020 ...).
    int HelpContext() const;

    // --- IPlotChartObserver ---
    void ObjectInserted(TPlotObject *object, int index) override;
    void ObjectRemoving(TPlotObject *object, int index) override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    TPropsFrame *activate(int page);
    void selectRow(int row);
    void place();
    void remember();
    static int pageOfKind(TPlotObjectKind kind);

    IPropsHost &m_host;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
    QCheckBox *m_saveDefaults = nullptr;
    QPushButton *m_reset = nullptr;
    std::array<TPropsFrame *, PageCount> m_pages {};
    std::vector<TPropsFrame *> m_frames;
    TShowProperties m_sp = spNone;
    int m_nObjectIndex = 0;
    bool m_observing = false;
    bool m_shownOnce = false;
};
