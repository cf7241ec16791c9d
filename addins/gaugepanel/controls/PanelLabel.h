#pragma once

#include "addins/gaugepanel/controls/GaugeFont.h"

#include <QWidget>

// A text on the panel: its caption, or (bound) the signal's value as text.
// Painted by the instrument itself: alignment in three columns and rows,
// word wrap, "&" shown as it is, and the size from the measured text.
class TPanelLabel : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Label")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED false)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment STORED false)
    Q_PROPERTY(int BinLength READ BinLength WRITE SetBinLength STORED false)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(TTextLayout Layout READ TextLayout WRITE SetTextLayout STORED false)
    Q_PROPERTY(int NumberSystem READ NumberSystem WRITE SetNumberSystem STORED false)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision STORED false)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit)
    Q_PROPERTY(QString SignalName READ SignalName WRITE SetSignalName)
    Q_PROPERTY(VtContentAlignment TextAlign READ TextAlign WRITE SetTextAlignEnum)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(VtLabelValueFormat ValueFormat READ ValueFormat WRITE SetValueFormatEnum)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("default:Color", "4278190095")
    Q_CLASSINFO("default:DecimalPlaces", "0")
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:ShowUnit", "False")
    Q_CLASSINFO("default:TextAlign", "vtAlignTopLeft")
    Q_CLASSINFO("default:ValueFormat", "vtValueFormatDefault")
    Q_CLASSINFO("default:WordWrap", "False")
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TTextLayout { tlTop, tlCenter, tlBottom };
    Q_ENUM(TTextLayout)
    enum VtContentAlignment {
        vtAlignTopLeft, vtAlignTopCenter, vtAlignTopRight, vtAlignMiddleLeft, vtAlignMiddleCenter,
        vtAlignMiddleRight, vtAlignBottomLeft, vtAlignBottomCenter, vtAlignBottomRight
    };
    Q_ENUM(VtContentAlignment)
    enum VtLabelValueFormat {
        vtValueFormatDefault, vtValueFormatShortest, vtValueFormatFixed, vtValueFormatScientific, vtValueFormatHex,
        vtValueFormatBin
    };
    Q_ENUM(VtLabelValueFormat)

    explicit TPanelLabel(QWidget *parent = nullptr);

    TGaugeFont Font{QStringLiteral("MS Sans Serif"), 8, 0, QStringLiteral("Font")};

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    QString Caption() const { return m_shown; }
    // Shown at once when the panel repaints on every change (or there is
    // no panel), else at the panel's next frame.
    void SetCaption(const QString &caption);
    bool CaptionChanged() const { return m_captionChanged; }
    // The frame pass: shows a caption that waits.
    void UpdateCaption();
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    int DecimalPlaces() const { return m_decimalPlaces; }
    // Values outside 0..18 are ignored.
    void SetDecimalPlaces(int places);
    bool ShowUnit() const { return m_showUnit; }
    void SetShowUnit(bool on);
    QString SignalName() const { return m_signalName; }
    // An empty name shows the localized "Label".
    void SetSignalName(const QString &name);
    VtContentAlignment TextAlign() const { return m_textAlign; }
    // Values outside 0..8 have no name a panel file could store: ignored.
    void SetTextAlign(int align);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    VtLabelValueFormat ValueFormat() const { return m_valueFormat; }
    // Values outside 0..5 are ignored.
    void SetValueFormat(int format);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    // Digits the binary and hexadecimal formats keep; 0 keeps them all.
    int BinLength() const { return m_binLength; }
    void SetBinLength(int n) { m_binLength = n; }
    int HexLength() const { return m_hexLength; }
    void SetHexLength(int n) { m_hexLength = n; }
    // The lengths for a bound signal's range (integer multiplexer
    // variables only; 0 for every other signal).
    void SetDigitLengths(bool integerVariable, double min, double max);

    // Properties of older files, converted after loading.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a) { m_alignment = a; }
    TTextLayout TextLayout() const { return m_layout; }
    void SetTextLayout(TTextLayout l) { m_layout = l; }
    int NumberSystem() const { return m_numberSystem; }
    void SetNumberSystem(int n) { m_numberSystem = n; }
    int Precision() const { return m_precision; }
    void SetPrecision(int p) { m_precision = p; }

    Q_INVOKABLE void BeginLoading() { m_loading = true; }
    Q_INVOKABLE void Loaded();
    bool Designing() const { return m_designing; }
    void SetDesignMode(bool designing);

    // The text of a bound label for a signal of the host's data type
    // (vtDataType numbers), its value and its own text.
    struct TValue
    {
        int DataType = 0;
        double Value = 0;
        QString Text, Unit;
    };
    QString ValueText(const TValue &v) const;
    // Binary digits needed for a range end (0 for 0; the sign counts).
    static int BitCount(double x);

    // The rectangle the text takes in a w x h label.
    QRect TextRect(QSize size) const;
    void Paint(QPainter &painter) const;

signals:
    // ValueFormat or DecimalPlaces changed: the binding shows the value again.
    void OnValueFormatChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    void SetTextAlignEnum(VtContentAlignment a) { SetTextAlign(int(a)); }
    void SetValueFormatEnum(VtLabelValueFormat f) { SetValueFormat(int(f)); }
    int TextFlags() const;
    void FormatChanged();
    void Show(const QString &text);
    void Repaint();

    bool m_autoSize = false;
    QString m_shown, m_pending;
    bool m_captionChanged = false;
    TColor m_color = 0xFF00000F;
    int m_decimalPlaces = 0;
    bool m_showUnit = false;
    QString m_signalName;
    VtContentAlignment m_textAlign = vtAlignTopLeft;
    bool m_transparent = false;
    VtLabelValueFormat m_valueFormat = vtValueFormatDefault;
    bool m_wordWrap = false;
    int m_binLength = 0, m_hexLength = 0;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    int m_numberSystem = 0;
    int m_precision = 0;
    bool m_loading = false;
    bool m_designing = false;
};
