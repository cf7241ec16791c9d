/*
 * Shows a small tooltip-like window with a bold title above a plain text, in colours and fonts
 * taken from a look that can be changed at any time.
 */
#include "veltrix/trace/ui/TraceHint.h"

#include <QLabel>
#include <QVBoxLayout>

TTraceHint::TTraceHint(QWidget *owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_title(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("TraceHint"));
    setFrameShape(QFrame::Box);
    // Keeps the hint from taking activation away from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    for (QLabel *l : {m_title, m_text}) {
        // Markup characters in the texts are shown literally.
        l->setTextFormat(Qt::PlainText);
        l->setAutoFillBackground(true);
        l->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(l);
    }
    applyLook();
}

void TTraceHint::SetLook(const TTraceHintLook &look)
{
    m_look = look;
    applyLook();
}

void TTraceHint::applyLook()
{
    // Fallback colours come from the frame, not from the label, so a colour set by an earlier look
    // does not linger when the new one leaves it invalid.
    const QPalette base = palette();
    auto paint = [&](QLabel *label, QColor fore, QColor back, QPalette::ColorRole foreRole, QPalette::ColorRole backRole) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, fore.isValid() ? fore : base.color(foreRole));
        p.setColor(QPalette::Window, back.isValid() ? back : base.color(backRole));
        label->setPalette(p);
    };
    paint(m_title, m_look.titleColour, m_look.titleBackground, QPalette::HighlightedText, QPalette::Highlight);
    paint(m_text, m_look.textColour, m_look.textBackground, QPalette::ToolTipText, QPalette::ToolTipBase);
    QFont titleFont = m_look.font;
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_text->setFont(m_look.font);
}

void TTraceHint::ShowAt(const QPoint &globalPos, const QString &title, const QString &text)
{
    m_title->setText(title);
    // A hidden label takes no room in the layout, so adjustSize has to come after this and the new
    // texts.
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    adjustSize();
    move(globalPos);
    show();
    raise();
}
