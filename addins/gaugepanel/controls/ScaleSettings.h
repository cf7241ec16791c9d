#pragma once

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/GaugeFont.h"

#include <QPoint>

// The scale of a meter, slider or dial: its stored look, the layout it
// measured last and the painters of the vertical, horizontal, round and
// dial scales. An instrument copies LogScale in, measures (CalcSize,
// CalcHSize or CalcRSize) with its value range, lays itself out by the
// measured sizes and then paints the scale into the rectangle left for it.
class TScaleSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(quint32 PointerColor READ PointerColor WRITE SetPointerColor)
    Q_PROPERTY(quint32 PointerBorderColor READ PointerBorderColor WRITE SetPointerBorderColor)
    Q_PROPERTY(bool DrawLine READ DrawLine WRITE SetDrawLine)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(bool PosLeftTop READ PosLeftTop WRITE SetPosLeftTop)
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps)
    Q_PROPERTY(int SubSteps READ SubSteps WRITE SetSubSteps)
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE SetValueFormat)
    Q_PROPERTY(QString ValueFormatLog READ ValueFormatLog WRITE SetValueFormatLog)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(int Percision READ DecimalPlaces WRITE SetDecimalPlaces STORED false)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("default:Color", "0")
    Q_CLASSINFO("kind:PointerColor", "colour")
    Q_CLASSINFO("default:PointerColor", "65280")
    Q_CLASSINFO("kind:PointerBorderColor", "colour")
    Q_CLASSINFO("default:PointerBorderColor", "0")
    Q_CLASSINFO("default:DrawLine", "True")
    Q_CLASSINFO("default:ValueFormat", "##0")
    Q_CLASSINFO("default:ValueFormatLog", "0e-0")
public:
    explicit TScaleSettings(const QString &propName = {}, const TControlState *state = nullptr,
                            QObject *parent = nullptr);

    TGaugeFont Font{QStringLiteral("Arial"), 14, 0, QStringLiteral("Font")};

    TColor Color() const { return m_color; }
    TColor PointerColor() const { return m_pointerColor; }
    TColor PointerBorderColor() const { return m_pointerBorderColor; }
    bool DrawLine() const { return m_drawLine; }
    bool PosLeftTop() const { return m_posLeftTop; }
    int Steps() const { return m_steps; }
    int SubSteps() const { return m_subSteps; }
    QString ValueFormat() const { return m_valueFormat; }
    QString ValueFormatLog() const { return m_valueFormatLog; }
    int DecimalPlaces() const;

    void SetColor(TColor v) { Set(m_color, v); }
    void SetPointerColor(TColor v) { Set(m_pointerColor, v); }
    void SetPointerBorderColor(TColor v) { Set(m_pointerBorderColor, v); }
    void SetDrawLine(bool v) { Set(m_drawLine, v); }
    void SetPosLeftTop(bool v) { Set(m_posLeftTop, v); }
    void SetSteps(int v) { Set(m_steps, std::clamp(v, 1, 20)); }
    void SetSubSteps(int v) { Set(m_subSteps, std::clamp(v, 1, 10)); }
    void SetValueFormat(const QString &v) { Set(m_valueFormat, v); }
    void SetValueFormatLog(const QString &v) { Set(m_valueFormatLog, v); }
    // Rewrites the decimals of ValueFormat (0..15); nothing on an empty pattern.
    void SetDecimalPlaces(int places);

    // Copies the look but not PointerBorderColor.
    void Assign(const TScaleSettings &other);

    // Measuring (labels, text sizes, tick lengths, extents).
    void CalcSize(TAbCanvas &canvas, double valueFrom, double valueTo);
    void CalcHSize(TAbCanvas &canvas, double valueFrom, double valueTo);
    void CalcRSize(TAbCanvas &canvas, double valueFrom, double valueTo);

    void VerticalScala(TAbCanvas &canvas, const AbMath::TRectEdges &r);
    void HorizScala(TAbCanvas &canvas, const AbMath::TRectEdges &r);
    // First major tick at alphaFrom degrees clockwise from 12 o'clock,
    // sweeping alpha degrees; r becomes the square inside the labels.
    void RoundScala(TAbCanvas &canvas, AbMath::TRectEdges &r, int alphaFrom, int alpha);
    void DialScala(TAbCanvas &canvas, AbMath::TRectEdges &r, int alphaFrom, int alpha);
    // What RoundScala leaves of r and the major tick length it takes,
    // without painting (the layouts ask it).
    struct TRoundGeometry
    {
        AbMath::TRectEdges Inner;
        int Sl1 = 0;
    };
    TRoundGeometry RoundGeometry(const AbMath::TRectEdges &r) const;

    // Layout of the last measuring and painting, read by the instruments.
    bool LogScale = false;
    int LogSteps = 1;
    int exp1 = 0, exp2 = 0;
    QString Text;
    int TextW = 0, TextH = 0;
    int sl1 = 14, sl2 = 7;
    int PenW1 = 2, PenW2 = 1;
    int Spacing = 4;
    int TotalWidth = 0, minHeight = 0;
    int BarSpace = 0;
    int pos0 = 0, pos100 = 0;
    QPoint cp;
    // Bounding rectangle (top left, bottom right), start and end point of
    // the base-line arc of a round scale.
    QPoint LinePos[4];

    // The number of major steps drawn (LogSteps on a log scale).
    int MajorSteps() const { return LogScale ? LogSteps : m_steps; }

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    void Labels(TAbCanvas &canvas, double valueFrom, double valueTo, bool downward);
    void CommonSizes();
    void Circular(TAbCanvas &canvas, AbMath::TRectEdges &r, int alphaFrom, int alpha, bool dial);
    template<typename T> void Set(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        Change();
    }

    TColor m_color = 0;
    TColor m_pointerColor = 0x00FF00;
    TColor m_pointerBorderColor = 0;
    bool m_drawLine = true;
    bool m_posLeftTop = false;
    int m_steps = 5, m_subSteps = 2;
    QString m_valueFormat = QStringLiteral("##0");
    QString m_valueFormatLog = QStringLiteral("0e-0");
};
