#pragma once

#include <QCheckBox>

// Text layout of a check box whose height is larger than one line.
enum TzentCheckBoxLayout { clTop = 0, clCenter = 1, clBottom = 2 };

// Check box whose typed setter does not raise OnClick, so that a dialog can
// fill it without running its own handler.
class TzentCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TzentCheckBox(QWidget *parent = nullptr);
    explicit TzentCheckBox(const QString &text, QWidget *parent = nullptr);

    bool AsBoolean() const { return isChecked(); }
    void SetAsBoolean(bool value);

    TzentCheckBoxLayout Layout() const { return m_layout; }
    void SetLayout(TzentCheckBoxLayout layout);

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

signals:
    // The check mark changed (by the user or by setChecked; not by SetAsBoolean).
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_silent = false;
    TzentCheckBoxLayout m_layout = clCenter;
};
