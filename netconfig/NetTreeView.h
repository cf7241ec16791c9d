#pragma once

#include <QTreeView>

namespace NetConfig {

// The grid of the nets configuration: every other visible row tinted, a
// line that says so when there is no device, and Enter opening or closing
// an entry with children (elsewhere Enter edits the properties).
class TNetTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TNetTreeView(QWidget *parent = nullptr);

    static QColor RowTint();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool togglesOnEnter(const QKeyEvent *event) const;
};

} // namespace NetConfig
