#pragma once

#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QTimer;
class TzentButton;
namespace platform {
class Clock;
}

// A windowed instrument with an outer and an inner bevel that lays out
// child controls inside them.
class TMyPanel : public TPanelCustomControl
{
    Q_OBJECT
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_CLASSINFO("default:Options", "3")
public:
    explicit TMyPanel(QWidget *parent = nullptr);

    TControlBevel BevelInner{QStringLiteral("BevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};

    GaugeTypes::TControlOptions Options() const { return m_options; }
    // Only the two bevels are kept.
    void SetOptions(GaugeTypes::TControlOptions options);
    // The room inside the bevels shown, for the children.
    QRect AlignRect() const;

    Q_INVOKABLE void BeginLoading() { TPanelCustomControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override;
    virtual void ParamChange(QObject *sender);
    void Paint(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    GaugeTypes::TControlOptions m_options;

private:
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
};

// Typing a value for the bound signal: a caption, the value field, a "Set"
// button, the unit beside the field and the range below it. A set hands the
// typed text to the binding (OnSet), which writes it as the signal's text
// value; in run mode it then runs the host command and shows a red mark
// for 300 ms.
class TValueEdit : public TMyPanel
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_ValueEdit")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Command READ Command WRITE SetCommand)
    Q_PROPERTY(quint32 ValueEditColor READ ValueEditColor WRITE SetValueEditColor)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(QObject *FontCaption READ FontCaptionObject)
    Q_PROPERTY(QObject *FontUnit READ FontUnitObject)
    Q_PROPERTY(QObject *FontValue READ FontValueObject)
    Q_PROPERTY(QObject *FontValueRange READ FontValueRangeObject)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool ShowRange READ ShowRange WRITE SetShowRange)
    Q_PROPERTY(bool ShowSetButton READ ShowSetButton WRITE SetShowSetButton)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit)
    Q_PROPERTY(QString Value READ Value WRITE SetValue)
    Q_CLASSINFO("kind:ValueEditColor", "colour")
    Q_CLASSINFO("default:GroupIndex", "0")
    Q_CLASSINFO("default:ShowRange", "True")
    Q_CLASSINFO("default:ShowSetButton", "True")
    Q_CLASSINFO("default:ShowUnit", "True")
    Q_CLASSINFO("stored:Caption", "IsUserCaption")
public:
    static constexpr int IndicatorMs = 300;

    explicit TValueEdit(QWidget *parent = nullptr);
    ~TValueEdit() override;

    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};
    TGaugeFont FontCaption{QStringLiteral("Arial"), 8, 0, QStringLiteral("FontCaption"), &m_state};
    TGaugeFont FontUnit{QStringLiteral("Arial"), 8, 0, QStringLiteral("FontUnit"), &m_state};
    TGaugeFont FontValue{QStringLiteral("Arial"), 8, 0, QStringLiteral("FontValue"), &m_state};
    TGaugeFont FontValueRange{QStringLiteral("Arial"), 8, 0, QStringLiteral("FontValueRange"), &m_state};

    QString Caption() const;
    void SetCaption(const QString &caption);
    // The caption the binding gives (the signal's short name, or "No
    // signal"): one equal to it is not the user's and is not written.
    void SetBoundCaption(const QString &caption) { m_boundCaption = caption; }
    Q_INVOKABLE bool IsUserCaption() const { return Caption() != m_boundCaption; }
    QString Command() const { return m_command; }
    void SetCommand(const QString &command) { m_command = command; }
    TColor ValueEditColor() const { return m_valueEditColor; }
    void SetValueEditColor(TColor c);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int v) { m_groupIndex = v; }
    bool ShowRange() const { return m_showRange; }
    void SetShowRange(bool on);
    bool ShowSetButton() const { return m_showSetButton; }
    void SetShowSetButton(bool on);
    bool ShowUnit() const { return m_showUnit; }
    void SetShowUnit(bool on);
    QString Value() const;
    // At once with the automatic frame rate, else at the panel's next frame.
    void SetValue(const QString &v);
    // The scene calls it on each frame.
    void UpdateComboBoxText();
    bool ValueChanged() const { return m_valueChanged; }

    // Script puts from any thread, applied on the main thread when they
    // change something (the caption ignoring case).
    void PutCaption(const QString &caption);
    void PutValue(const QString &v);
    void PutCommand(const QString &command);

    // The bound signal's unit and range lines (empty unbound), laid out anew.
    void SetSignalTexts(const QString &unit, const QString &range);
    // The field offers the names of an enumeration (a drop-down list), or
    // takes typed text when there are none.
    void SetChoices(const QStringList &names);

    QLabel *CaptionLabel() const { return m_caption; }
    QComboBox *ComboBox() const { return m_combo; }
    TzentButton *SetButton() const { return m_setButton; }
    QLabel *UnitLabel() const { return m_unit; }
    QLabel *RangeLabel() const { return m_range; }
    QWidget *Indicator() const { return m_indicator; }

    // The set action (the Set button, or Enter without it).
    void DoSet();
    // Hides the indicator once its time is over (its timer calls it).
    void CheckIndicator();
    void SetClock(platform::Clock *clock) { m_clock = clock; }

    void Rearrange();
    void Loaded() override;
    void ParamChange(QObject *sender) override;

signals:
    void OnSet(const QString &text);
    void CommandFailed(const QString &command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *FontCaptionObject() const { return const_cast<TGaugeFont *>(&FontCaption); }
    QObject *FontUnitObject() const { return const_cast<TGaugeFont *>(&FontUnit); }
    QObject *FontValueObject() const { return const_cast<TGaugeFont *>(&FontValue); }
    QObject *FontValueRangeObject() const { return const_cast<TGaugeFont *>(&FontValueRange); }
    void ApplyFonts();
    std::int64_t NowUs() const;
    // Into the field: typed text, or the matching name of a drop-down.
    void ShowText(const QString &v);

    QLabel *m_caption, *m_unit, *m_range;
    QComboBox *m_combo;
    TzentButton *m_setButton;
    QWidget *m_indicator;
    QTimer *m_indicatorTimer;
    std::int64_t m_indicatorUntilUs = 0;
    platform::Clock *m_clock = nullptr;
    QString m_value, m_command, m_boundCaption;
    TColor m_valueEditColor = 0xFFFFFF;
    int m_groupIndex = 0;
    bool m_showRange = true, m_showSetButton = true, m_showUnit = true;
    bool m_valueChanged = false;
};

// The keyboard and wheel steps of a dial or slider after its value range
// changed (the binding calls it); other controls are left alone.
void SetActorChangeSteps(QObject *control);
