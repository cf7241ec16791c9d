#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>

// A flat button drawn from a list of pictures: one for its normal state and,
// when given (index 0 or more), others while disabled, while the mouse is
// over it (hot) and while the left button is held on it (pressed). No frame,
// no text; transparent unless told otherwise. Double clicks come as clicks.
class TzentImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TzentImageButton(QWidget *parent = nullptr);

    // The pictures the indexes choose from; with AutoSize the button takes
    // their size (the first picture's).
    void SetImages(const QList<QPixmap> &images);
    const QList<QPixmap> &Images() const { return m_images; }
    int ImageIndex() const { return m_nImageIndex; }
    void SetImageIndex(int index);
    int ImageIndexDisabled() const { return m_nImageIndexDisabled; }
    void SetImageIndexDisabled(int index);
    int ImageIndexHot() const { return m_nImageIndexHot; }
    void SetImageIndexHot(int index);
    int ImageIndexPressed() const { return m_nImageIndexPressed; }
    void SetImageIndexPressed(int index);
    // Keeps the hot state while the mouse is elsewhere.
    bool HotLocked() const { return m_fHotLocked; }
    void SetHotLocked(bool locked);
    bool Transparent() const { return m_fTransparent; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return m_fAutoSize; }
    void SetAutoSize(bool on);

    bool MouseInControl() const { return m_fMouseInControl; }
    // The index of the picture the button shows now; -1 for none.
    int ShownIndex() const;
    QPixmap ShownPicture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ApplyAutoSize();
    bool Valid(int index) const { return index >= 0 && index < m_images.size(); }

    QList<QPixmap> m_images;
    int m_nImageIndex = -1;
    int m_nImageIndexDisabled = -1;
    int m_nImageIndexHot = -1;
    int m_nImageIndexPressed = -1;
    bool m_fMouseInControl = false;
    bool m_fDown = false;
    bool m_fHotLocked = false;
    bool m_fTransparent = true;
    bool m_fAutoSize = false;
};
