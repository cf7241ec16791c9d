#pragma once
// The plotter window's widget: the chart over the whole client area, the
// X-axis span selector in a small panel at its top right, and the window's
// own toolbar buttons in the chart's toolbar. It holds no state of its own
// beyond the widgets: TPlotter decides, the form shows.

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class TPlotChart;
class TPlotChartWidget;

class TPlotterForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPlotterForm(TPlotChart &chart, QWidget *parent = nullptr);
    ~TPlotterForm() override;

    // The host's look: whether its style is "Dark", and its six theme
    // colours (gradient start and stop, hot button and its border, checked
    // button and its border). The defaults are this window's own.
    struct TLook
    {
        bool Dark = false;
        std::array<QColor, 6> Colors {QColor(250, 250, 253), QColor(196, 203, 219), QColor(230, 238, 250),
                                      QColor(90, 110, 160),  QColor(216, 228, 240), QColor(127, 157, 185)};
    };
    // The toolbar (flat in the dark style) and the span panel take the
    // colours; popup titles read them from Look().
    void ApplyLook(const TLook &look);
    const TLook &Look() const { return m_look; }

    TPlotChartWidget *Chart() const { return m_chart; }
    QComboBox *SpanSelector() const { return m_span; }
    QWidget *SpanPanel() const { return m_panel; }

    // The four command images (offsets 0..3 of the add-in's strip).
    static QIcon CommandImage(int offset);
    // The picture of the window's actions by image index (none for actions without one).
    static QIcon MenuImage(int index);
    // Puts Start/Stop (and their separator) first into the chart's toolbar.
    void InsertButtons(const std::function<void()> &start, const std::function<void()> &stop);
    // The window's command buttons behind the chart's own: import, CSV export, a separator and about.
    void InsertCommandButtons(const std::function<void()> &import, const std::function<void()> &exportCsv,
                              const std::function<void()> &properties, const std::function<void()> &about);
    // The import button follows the host's command status (signals known).
    void SetImportEnabled(bool enabled);
    // Start is enabled exactly while stopped, Stop while running.
    void SetRunning(bool running);
    // Fills the span rows and the label in the active language.
    void LocalizeTexts();
    // Selects a row without telling OnSpanChosen.
    void ShowSpanRow(int row);

    // The form is about to go, still whole: the host may free the plotter
    // among the form's children, after which nothing may reach the form.
    std::function<void()> OnDestroying;
    std::function<void(int row)> OnSpanChosen;
    // A signal name dropped onto a channel (its chart index).
    std::function<void(int channel, const QString &signalName)> OnSignalDropped;
    // The channel a drop at a chart point would go to: the first on the Y axis
    // under the point, else the one whose legend row is there; -1 for none.
    int DropChannelAt(QPoint chartPos) const;

    // The window's controls that Tab goes round, in tab order.
    QList<QWidget *> TabControls() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window wants Tab for itself: it moves among the window's own
    // controls and never on into the host's.
    bool focusNextPrevChild(bool next) override;

private:
    void placePanel();

    TPlotChartWidget *m_chart;
    TLook m_look;
    QWidget *m_panel;
    QLabel *m_spanLabel;
    QComboBox *m_span;
    int m_startButton = -1;
    int m_stopButton = -1;
    int m_importButton = -1;
    bool m_settingRow = false;
};
