#pragma once

#include <QSizeGrip>

// The 16 x 16 size grip in a dialog's bottom-right corner: it follows the
// corner when the dialog is resized and resizes the window when dragged.
class TzentSizeGrip : public QSizeGrip
{
    Q_OBJECT
public:
    explicit TzentSizeGrip(QWidget *parent);

    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveToCorner();
};
