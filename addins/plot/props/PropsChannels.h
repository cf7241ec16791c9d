#pragma once
// The "Channels" page: the chart's channels with their host signals, trace,
// markers, fill, digital display, log file and statistics.

#include "addins/plot/props/PropsFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPlotChannel;
class TzentOpenPicker;

class TChannelsFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TChannelsFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}
    void UpdateDisplay() override;

    TPlotChannel *Channel() const;
    // The "&Signal:" edit committed, and the "..." button.
    void SignalTyped();
    void SignalChosen();
    // "&Activate" and "&Deactivate" (errors reach the user in a message box).
    void ActivateLog();
    void DeactivateLog();
    void RefreshStatistics();
    QLineEdit *SignalEdit() const { return m_signal; }
    QLabel *Statistic(int row) const { return m_stats[size_t(row)]; }

protected:
    void build() override;
    void loaded() override;
    bool canRemove() const override;
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override;
    void deleteObject(int index) override;
    int swatchColor(const TPlotObject *object) const override;
    void selectionMoved() override;

private:
    void fillAxes();
    void setStatistics(const QString &text);
    bool refuseStringOrRaw(int dataType) const;

    QLineEdit *m_signal = nullptr;
    QComboBox *m_axes = nullptr;
    QLineEdit *m_logFile = nullptr;
    TzentOpenPicker *m_picker = nullptr;
    QPushButton *m_activate = nullptr;
    QPushButton *m_deactivate = nullptr;
    std::array<QLabel *, 10> m_stats {};
};
