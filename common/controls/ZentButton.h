#pragma once

#include "common/controls/ZentColors.h"

#include <QFont>
#include <QPixmap>
#include <QPushButton>

#include <functional>

class QTimer;

// Where a button's picture stands (and so where its caption goes).
enum TzentButtonLayout {
    blCenter, blLeft, blTopLeft, blTop, blTopRight, blRight, blBottomRight, blBottom, blBottomLeft
};
enum TButtonShape { bsRect, bsRoundRect };

// State handed to an OnDraw handler.
struct TzentButtonDrawState {
    bool Pressed;
    bool Focused;
    bool Hot;
    bool Enabled;
};

// Push button with a picture, a second line of description, flat and
// gradient faces and hot tracking that can fade in and out.
class TzentButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TzentButton(QWidget *parent = nullptr);
    explicit TzentButton(const QString &caption, QWidget *parent = nullptr);
    ~TzentButton() override;

    QPixmap Picture() const { return m_pictureSource; }
    void SetPicture(const QPixmap &picture);
    // The picture is drawn with its transparent colour (its lower left
    // pixel) left out.
    bool BitmapTransparent() const { return m_bitmapTransparent; }
    void SetBitmapTransparent(bool on);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void SetDisabledPicture(const QPixmap &picture);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor ColorGradient() const { return m_colorGradient; }
    void SetColorGradient(TColor color);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor HotColor() const { return m_hotColor; }
    void SetHotColor(TColor color);
    TColor HotColorGradient() const { return m_hotColorGradient; }
    void SetHotColorGradient(TColor color);
    TColor HotBorderColor() const { return m_hotBorderColor; }
    void SetHotBorderColor(TColor color);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

    QString Description() const { return m_description; }
    void SetDescription(const QString &text);
    QFont DescriptionFont() const { return m_descriptionFont; }
    void SetDescriptionFont(const QFont &font);

    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    bool FlatHotTrack() const { return m_flatHotTrack; }
    void SetFlatHotTrack(bool on) { m_flatHotTrack = on; }
    bool SmoothHotTrack() const { return m_smoothHotTrack; }
    void SetSmoothHotTrack(bool on) { m_smoothHotTrack = on; }
    bool Gradient() const { return m_gradient; }
    void SetGradient(bool on);
    TButtonShape Shape() const { return m_shape; }
    void SetShape(TButtonShape shape);
    int RoundRectRadius() const { return m_roundRectRadius; }
    void SetRoundRectRadius(int radius);
    // The diameter of the rounded corners the flat round button clips with.
    int RoundRectEllipseSize() const { return 2 * m_roundRectRadius + 1; }
    TzentButtonLayout Layout() const { return m_layout; }
    void SetLayout(TzentButtonLayout layout);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);

    // When set, it paints the button instead of the built-in drawing.
    using DrawHandler = std::function<void(TzentButton *sender, QPainter &painter, const TzentButtonDrawState &state)>;
    void SetOnDraw(DrawHandler handler);

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // Hot tracking state: the fading step (0 normal, 4 fully hot), whether the
    // fade timer runs, and the face colour in use.
    int DimStep() const { return m_dimStep; }
    bool IsDimming() const;
    TColor CurrentColor() const { return m_curColor; }
    TColor CurrentBorderColor() const { return m_curBorder; }

    // Top-left corner of a picture of size w x h placed by layout in r.
    static QPoint PicturePosition(TzentButtonLayout layout, const QRect &r, int w, int h, int margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // One step of the fade; the timer calls it.
    void DimTick();

private:
    void init();
    void ApplyPictureTransparency();
    QPixmap m_pictureSource;
    bool m_bitmapTransparent = false;
    void updateCurrentColors();
    void startDimTimer(int interval);
    void paintFlat(QPainter &p, QRect &content, const TzentButtonDrawState &state);
    void paintContent(QPainter &p, const QRect &content, const TzentButtonDrawState &state);

    QPixmap m_picture, m_disabledPicture;
    TColor m_color = ZentColors::clBtnFace;
    TColor m_colorGradient = 0xA4A0A0;
    TColor m_borderColor = ZentColors::clBtnShadow;
    TColor m_hotColor = ZentColors::clBtnHighlight;
    TColor m_hotColorGradient = ZentColors::cl3DLight;
    TColor m_hotBorderColor = ZentColors::clBlack;
    int m_borderWidth = 1;
    QString m_description;
    QFont m_descriptionFont;
    bool m_flat = false, m_flatHotTrack = false, m_smoothHotTrack = false, m_gradient = false;
    TButtonShape m_shape = bsRect;
    int m_roundRectRadius = 2;
    TzentButtonLayout m_layout = blCenter;
    int m_margin = 0;
    DrawHandler m_onDraw;

    bool m_entered = false;
    int m_dimStep = 0;
    QTimer *m_dimTimer = nullptr;
    TColor m_curColor, m_curGradient, m_curBorder;
};
