/*
 * Lets the panel handle an instrument as a plain QWidget, whatever its class. Kinds and type names
 * come from the InstrumentClasses table, while commands try qobject_cast on one control class
 * after another and stop at the first that fits. An instrument that fits none is left alone, and
 * questions about it get a neutral answer such as false or ctUnknown.
 */
#include "addins/gaugepanel/panel/InstrumentAccess.h"

#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/PanelShape.h"

#include <QImage>
#include <QVariant>
#include <QWidget>

namespace InstrumentAccess {

// Compares the instrument's stream class name, without case, with the table's class names.
GaugeTypes::TControlType Kind(const QWidget *instrument)
{
    if (!instrument)
        return GaugeTypes::ctUnknown;
    const QString cls = InstrumentClasses::StreamClass(instrument);
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (cls.compare(QLatin1String(e.ClassName), Qt::CaseInsensitive) == 0)
            return e.Kind;
    return GaugeTypes::ctUnknown;
}

QString TypeName(const QWidget *instrument)
{
    const InstrumentClasses::TEntry *e = InstrumentClasses::Find(Kind(instrument));
    return e ? QString::fromLatin1(e->TypeName) : QString();
}

// Takes either the type name or the class name of an entry; the first entry that matches wins.
GaugeTypes::TControlType KindOfName(const QString &name)
{
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (name.compare(QLatin1String(e.TypeName), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(e.ClassName), Qt::CaseInsensitive) == 0)
            return e.Kind;
    return GaugeTypes::ctUnknown;
}

// A null instrument is harmless here, because qobject_cast of null gives null and no branch runs.
void SetDesigning(QWidget *instrument, bool designing)
{
    if (auto *g = qobject_cast<TPanelGraphicControl *>(instrument))
        g->SetDesignMode(designing);
    else if (auto *c = qobject_cast<TPanelCustomControl *>(instrument))
        c->SetDesignMode(designing);
    else if (auto *l = qobject_cast<TPanelLabel *>(instrument))
        l->SetDesignMode(designing);
    else if (auto *s = qobject_cast<TPanelShape *>(instrument))
        s->SetDesignMode(designing);
    else if (auto *b = qobject_cast<TButtonInstrument *>(instrument))
        b->SetDesignMode(designing);
    else if (auto *p = qobject_cast<TPictureBox *>(instrument))
        p->SetDesignMode(designing);
}

// Asks the instrument's own change flag first, so one with nothing new costs no repaint. The
// answer tells whether this instrument was refreshed in the pass.
bool FramePass(QWidget *instrument)
{
    if (auto *g = qobject_cast<TPanelGraphicControl *>(instrument)) {
        if (!g->NeedsInvalidate())
            return false;
        g->Invalidate();
        return true;
    }
    if (auto *a = qobject_cast<TAnalogCControl *>(instrument)) {
        if (!a->NeedsInvalidate())
            return false;
        a->Invalidate();
        return true;
    }
    if (auto *l = qobject_cast<TPanelLabel *>(instrument)) {
        if (!l->CaptionChanged())
            return false;
        l->UpdateCaption();
        return true;
    }
    if (auto *e = qobject_cast<TValueEdit *>(instrument)) {
        if (!e->ValueChanged())
            return false;
        e->UpdateComboBoxText();
        return true;
    }
    return false;
}

namespace {
// Looks in the Qt meta-object, which knows only signals, slots and invokable methods. The
// signature must be in normalized form with its parentheses, as in "Loaded()". The instrument must
// not be null.
bool Publishes(const QWidget *instrument, const char *signature)
{
    return instrument->metaObject()->indexOfMethod(signature) >= 0;
}
} // namespace

void BeginLoading(QWidget *instrument)
{
    // An instrument that publishes the method can be called by name through its meta-object, so
    // this function serves only those that need a cast. The null test has to come first, because
    // Publishes dereferences the pointer.
    if (!instrument || Publishes(instrument, "BeginLoading()"))
        return;
    if (auto *g = qobject_cast<TPanelGraphicControl *>(instrument))
        g->BeginLoading();
    else if (auto *c = qobject_cast<TPanelCustomControl *>(instrument))
        c->BeginLoading();
}

void Loaded(QWidget *instrument)
{
    if (!instrument || Publishes(instrument, "Loaded()"))
        return;
    if (auto *g = qobject_cast<TPanelGraphicControl *>(instrument))
        g->Loaded();
    else if (auto *c = qobject_cast<TPanelCustomControl *>(instrument))
        c->Loaded();
}

void InitNewControl(QWidget *instrument)
{
    if (auto *g = qobject_cast<TAnalogGControl *>(instrument))
        g->InitNewControl();
    else if (auto *c = qobject_cast<TAnalogCControl *>(instrument))
        c->InitNewControl();
    else if (auto *t = qobject_cast<TTrend *>(instrument))
        t->InitNewControl();
}

// Gives analog graphic controls and trends their first values; other classes stay as they are.
void InitializeControl(QWidget *instrument)
{
    if (auto *g = qobject_cast<TAnalogGControl *>(instrument)) {
        g->SetLimitLower(-1.0);
        g->SetValue(0);
        // Runs after SetValue, so the reset finds the value already at 0.
        g->ResetMinMax();
    } else if (auto *t = qobject_cast<TTrend *>(instrument)) {
        t->SetValueCh1(0);
        t->SetFlow(false);
    }
}

QString SignalName(const QWidget *instrument)
{
    // A class without this property gives an invalid QVariant, which turns into an empty string.
    return instrument ? instrument->property("SignalName").toString() : QString();
}

void SetSignalName(QWidget *instrument, const QString &name)
{
    if (instrument)
        instrument->setProperty("SignalName", name);
}

// Tells whether the instrument really draws something at the point, not just whether its rectangle
// covers it.
bool ShowsFaceAt(QWidget *instrument, QPoint local)
{
    if (!instrument || !instrument->rect().contains(local))
        return false;
    // Such a widget fills its whole rectangle, so no test painting is needed.
    if (instrument->testAttribute(Qt::WA_OpaquePaintEvent) || instrument->autoFillBackground())
        return true;
    // A caption's strokes are thin: a point between two letters is still on it.
    constexpr int kReach = 2;
    // Two pixels to each side make a 5 by 5 square: the point (50, 50) covers 48 to 52 both ways.
    // At the corner (0, 0) the cut with the rectangle leaves 3 by 3.
    const QRect around = QRect(local - QPoint(kReach, kReach), QSize(2 * kReach + 1, 2 * kReach + 1)) & instrument->rect();
    QImage painted(around.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    // Without DrawWindowBackground the widget's background is not painted, so on the transparent
    // image a pixel with any alpha comes from the instrument or its children.
    instrument->render(&painted, QPoint(), QRegion(around), QWidget::DrawChildren);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (qAlpha(painted.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace InstrumentAccess
