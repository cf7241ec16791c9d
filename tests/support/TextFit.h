// Finds the captions of a window that do not fit: a button, check box, radio
// button or one-line label narrower than its text, or a control that runs
// outside the widget that holds it. The layout tests run it over their
// windows in English and German, where a longer German caption is what
// usually breaks a fixed size.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace TextFit {

// The caption as drawn: without the mnemonic marks.
inline QString Plain(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

inline QString Name(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    return name + QStringLiteral(" \"") + Plain(w->property("text").toString()) + QLatin1Char('"');
}

// The width the caption needs inside its control, or 0 where the control
// has no one-line caption to measure.
inline int NeededWidth(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText
            || Qt::mightBeRichText(label->text()) || label->text().contains(QLatin1Char('\n')))
            return 0;
        return fm.horizontalAdvance(Plain(label->text())) + 2 * label->margin()
             + (label->frameWidth() + label->indent() > 0 ? 2 * label->frameWidth() : 0);
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return static_cast<const QAbstractButton *>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto *button = qobject_cast<const QPushButton *>(w)) {
        if (button->text().isEmpty())
            return 0;
        // A push button's frame and padding take a few pixels on each side.
        return fm.horizontalAdvance(Plain(button->text())) + 8
             + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    }
    return 0;
}

// One line per caption that does not fit in `top` (shown or not yet shown).
inline QStringList Clipped(QWidget &top)
{
    QStringList out;
    const auto widgets = top.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(&top) || w->isWindow())
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w))
            continue;
        const int needed = NeededWidth(w);
        if (needed > w->width())
            out << QStringLiteral("%1 is %2 px wide, its caption needs %3").arg(Name(w)).arg(w->width()).arg(needed);
        const QWidget *parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()) && !parent->inherits("QAbstractScrollArea")
            && parent->objectName() != QLatin1String("qt_scrollarea_viewport"))
            out << QStringLiteral("%1 runs outside %2").arg(Name(w), Name(parent));
    }
    return out;
}

// One line per label or button of `top` (shown or not yet shown) that is
// lower than its text, lies over another one or runs outside `top`: what a
// layout given less than its minimum does to its rows. Links (rich-text
// labels) count too.
inline QStringList Overlapping(QWidget &top)
{
    QList<QWidget *> shown;
    for (QWidget *w : top.findChildren<QWidget *>())
        if (w->isVisibleTo(&top) && !w->isWindow() && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w)))
            shown << w;
    auto rectOf = [&top](const QWidget *w) { return QRect(w->mapTo(&top, QPoint(0, 0)), w->size()); };
    QStringList out;
    for (int i = 0; i < shown.size(); ++i) {
        const QRect r = rectOf(shown[i]);
        if (r.height() < shown[i]->minimumSizeHint().height())
            out << QStringLiteral("%1 is %2 px high, its text needs %3").arg(Name(shown[i])).arg(r.height()).arg(shown[i]->minimumSizeHint().height());
        if (!top.rect().contains(r))
            out << QStringLiteral("%1 runs outside %2").arg(Name(shown[i]), Name(&top));
        for (int j = i + 1; j < shown.size(); ++j)
            if (r.intersects(rectOf(shown[j])) && !shown[i]->isAncestorOf(shown[j]) && !shown[j]->isAncestorOf(shown[i]))
                out << QStringLiteral("%1 lies over %2").arg(Name(shown[i]), Name(shown[j]));
    }
    return out;
}

} // namespace TextFit
