#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// A faded mirror image of a picture below it: Percent of the picture's
// height, opaque to (100 - StartTransparency) % at its top edge and fading
// out downwards, Margin pixels below the picture. It follows the picture
// when that moves or changes.
class TzentReflection : public QWidget
{
    Q_OBJECT
public:
    explicit TzentReflection(QWidget *parent = nullptr);

    QLabel *Associate() const { return m_associate; }
    void SetAssociate(QLabel *picture);
    int Percent() const { return m_percent; }
    void SetPercent(int percent);
    int StartTransparency() const { return m_startTransparency; }
    void SetStartTransparency(int percent);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);

    // The reflection as it is painted (transparent where nothing shows).
    QImage Reflection() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QLabel> m_associate;
    int m_percent = 50;
    int m_startTransparency = 0;
    int m_margin = 0;
};
