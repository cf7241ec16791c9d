#include "common/controls/HexEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

using namespace ZentColors;

namespace {

QChar printable(quint8 b) { return (b >= 0x20 && b < 0x7F) ? QChar(b) : QChar(u'.'); }

} // namespace

THexEditor::THexEditor(QWidget *parent) : QAbstractScrollArea(parent)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(13);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollBars();
}

QSize THexEditor::sizeHint() const
{
    const Geometry g = geometry();
    return QSize(g.charLeft + (m_bytesPerRow + 2) * g.charW + verticalScrollBar()->sizeHint().width(),
                 g.top + 12 * g.lineH);
}

void THexEditor::SetData(const QByteArray &data)
{
    m_data = data;
    m_changed = QBitArray(int(data.size()));
    m_caret = 0;
    m_nibble = 0;
    m_selAnchor = -1;
    updateScrollBars();
    viewport()->update();
}

void THexEditor::SetByte(int index, quint8 value)
{
    if (index < 0 || index >= m_data.size())
        return;
    m_data[index] = char(value);
    m_changed.setBit(index);
    viewport()->update();
    emit DataChanged();
}

void THexEditor::ZeroAll()
{
    for (int i = 0; i < m_data.size(); ++i)
        if (m_data.at(i) != 0) {
            m_data[i] = 0;
            m_changed.setBit(i);
        }
    viewport()->update();
    emit DataChanged();
}

void THexEditor::SetBytesPerRow(int count)
{
    m_bytesPerRow = qBound(1, count, 64);
    updateScrollBars();
    updateGeometry();
    viewport()->update();
}

void THexEditor::SetBytesPerColumn(int count)
{
    m_bytesPerColumn = qBound(1, count, 8);
    updateScrollBars();
    updateGeometry();
    viewport()->update();
}

void THexEditor::SetShowRuler(bool on)
{
    m_showRuler = on;
    viewport()->update();
}

int THexEditor::SelectionLength() const
{
    if (m_selAnchor < 0)
        return 0;
    return qAbs(m_caret - m_selAnchor) + 1;
}

void THexEditor::ClearSelection()
{
    m_selAnchor = -1;
    viewport()->update();
}

void THexEditor::SelectAll()
{
    if (m_data.isEmpty())
        return;
    m_selAnchor = 0;
    m_caret = int(m_data.size()) - 1;
    viewport()->update();
}

QString THexEditor::SelectedHex() const
{
    const int start = SelectionStart() < 0 ? 0 : SelectionStart();
    const int length = SelectionStart() < 0 ? int(m_data.size()) : SelectionLength();
    return QString::fromLatin1(m_data.mid(start, length).toHex(' ').toUpper());
}

THexEditor::Geometry THexEditor::geometry() const
{
    const QFontMetrics fm(font());
    Geometry g;
    g.charW = fm.horizontalAdvance(QLatin1Char('0'));
    g.lineH = fm.height() + 2;
    g.offsetChars = qMax(4, int(QString::number(qMax<qsizetype>(0, m_data.size() - 1), 16).size()));
    g.hexLeft = 4 + (g.offsetChars + 2) * g.charW;
    const int groups = (m_bytesPerRow + m_bytesPerColumn - 1) / m_bytesPerColumn;
    g.charLeft = g.hexLeft + (m_bytesPerRow * 2 + groups) * g.charW + g.charW;
    g.top = m_showRuler ? g.lineH + 3 : 2;
    return g;
}

int THexEditor::hexX(int column, const Geometry &g) const
{
    return g.hexLeft + (column * 2 + column / m_bytesPerColumn) * g.charW;
}

int THexEditor::rowCount() const
{
    return int((m_data.size() + m_bytesPerRow - 1) / m_bytesPerRow);
}

void THexEditor::updateScrollBars()
{
    const Geometry g = geometry();
    const int visible = qMax(1, (viewport()->height() - g.top) / g.lineH);
    verticalScrollBar()->setRange(0, qMax(0, rowCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    const int contentWidth = g.charLeft + (m_bytesPerRow + 1) * g.charW;
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void THexEditor::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void THexEditor::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const Geometry g = geometry();
    const QPalette pal = palette();
    const int dx = -horizontalScrollBar()->value();
    p.translate(dx, 0);
    const QFontMetrics fm(font());
    const int ascent = fm.ascent() + 1;
    const QColor text = pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const QColor dim = pal.color(QPalette::Disabled, QPalette::Text);

    if (m_showRuler) {
        p.fillRect(QRect(-dx, 0, viewport()->width(), g.lineH + 1), pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        for (int c = 0; c < m_bytesPerRow; c += m_bytesPerColumn)
            p.drawText(hexX(c, g), ascent, QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(-dx, g.lineH + 1, -dx + viewport()->width(), g.lineH + 1);
    }

    const int first = verticalScrollBar()->value();
    const int selStart = SelectionStart(), selEnd = selStart + SelectionLength() - 1;
    const QColor selBack = pal.color(QPalette::Highlight), selText = pal.color(QPalette::HighlightedText);
    for (int row = first; row < rowCount(); ++row) {
        const int y = g.top + (row - first) * g.lineH;
        if (y > viewport()->height())
            break;
        p.setPen(dim);
        p.drawText(4, y + ascent,
                   QString::number(row * m_bytesPerRow, 16).toUpper().rightJustified(g.offsetChars, QLatin1Char('0')));
        for (int c = 0; c < m_bytesPerRow; ++c) {
            const int i = row * m_bytesPerRow + c;
            if (i >= m_data.size())
                break;
            const quint8 b = quint8(m_data.at(i));
            const QRect hexCell(hexX(c, g), y, 2 * g.charW, g.lineH);
            const QRect charCell(g.charLeft + c * g.charW, y, g.charW, g.lineH);
            QColor fore = text;
            if (selStart >= 0 && i >= selStart && i <= selEnd) {
                p.fillRect(hexCell, selBack);
                p.fillRect(charCell, selBack);
                fore = selText;
            } else if (m_changed.testBit(i)) {
                p.fillRect(hexCell, ToQColor(m_changedBack));
                p.fillRect(charCell, ToQColor(m_changedBack));
                fore = ToQColor(m_changedFore);
            }
            p.setPen(fore);
            p.drawText(hexCell.left(), y + ascent, QString::asprintf("%02X", b));
            p.drawText(charCell.left(), y + ascent, QString(printable(b)));
        }
    }

    // The caret: a bar under the digit (or character) that typing changes
    // next, and a frame round the same byte in the other column. Grouped
    // bytes stand without gaps, so a bar between digits would hide them.
    if (m_caret < m_data.size() && hasFocus()) {
        const int row = m_caret / m_bytesPerRow, c = m_caret % m_bytesPerRow;
        const int y = g.top + (row - first) * g.lineH;
        const QRect hexCell(hexX(c, g) + m_nibble * g.charW, y, g.charW, g.lineH);
        const QRect charCell(g.charLeft + c * g.charW, y, g.charW, g.lineH);
        p.setPen(text);
        if (m_inChars) {
            p.fillRect(charCell.left(), y + g.lineH - 2, g.charW, 2, text);
            p.drawRect(QRect(hexX(c, g), y, 2 * g.charW, g.lineH).adjusted(0, 0, -1, -1));
        } else {
            p.fillRect(hexCell.left(), y + g.lineH - 2, g.charW, 2, text);
            p.drawRect(charCell.adjusted(0, 0, -1, -1));
        }
    }
}

int THexEditor::byteAt(const QPoint &pos, bool *inChars) const
{
    const Geometry g = geometry();
    const int x = pos.x() + horizontalScrollBar()->value();
    const int row = verticalScrollBar()->value() + qMax(0, pos.y() - g.top) / g.lineH;
    int column;
    *inChars = x >= g.charLeft - g.charW / 2;
    if (*inChars) {
        column = (x - g.charLeft) / g.charW;
    } else {
        column = 0;
        while (column + 1 < m_bytesPerRow && hexX(column + 1, g) <= x)
            ++column;
    }
    column = qBound(0, column, m_bytesPerRow - 1);
    return qBound(0, row * m_bytesPerRow + column, qMax(0, int(m_data.size()) - 1));
}

void THexEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_data.isEmpty())
        return QAbstractScrollArea::mousePressEvent(event);
    bool inChars = false;
    const int i = byteAt(event->position().toPoint(), &inChars);
    m_inChars = inChars;
    moveCaret(i, event->modifiers() & Qt::ShiftModifier);
}

void THexEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_data.isEmpty())
        return;
    bool inChars = false;
    moveCaret(byteAt(event->position().toPoint(), &inChars), true);
}

void THexEditor::SetCaretPosition(int index) { moveCaret(index, false); }

void THexEditor::moveCaret(int index, bool extend)
{
    if (m_data.isEmpty())
        return;
    index = qBound(0, index, int(m_data.size()) - 1);
    if (extend && m_selAnchor < 0)
        m_selAnchor = m_caret;
    else if (!extend)
        m_selAnchor = -1;
    m_caret = index;
    m_nibble = 0;
    ensureCaretVisible();
    viewport()->update();
}

void THexEditor::ensureCaretVisible()
{
    const int row = m_caret / m_bytesPerRow;
    QScrollBar *v = verticalScrollBar();
    if (row < v->value())
        v->setValue(row);
    else if (row >= v->value() + v->pageStep())
        v->setValue(row - v->pageStep() + 1);
}

void THexEditor::typeHexDigit(int digit)
{
    quint8 b = Byte(m_caret);
    b = m_nibble == 0 ? quint8((digit << 4) | (b & 0x0F)) : quint8((b & 0xF0) | digit);
    SetByte(m_caret, b);
    if (m_nibble == 0) {
        m_nibble = 1;
    } else if (m_caret + 1 < m_data.size()) {
        m_caret++;
        m_nibble = 0;
        ensureCaretVisible();
    }
    viewport()->update();
}

void THexEditor::typeCharacter(QChar c)
{
    if (c.unicode() > 0xFF)
        return; // one byte per character
    SetByte(m_caret, quint8(c.unicode()));
    if (m_caret + 1 < m_data.size())
        moveCaret(m_caret + 1, false);
}

bool THexEditor::event(QEvent *event)
{
    // Ctrl+Tab leaves the editor (Tab alone switches between the columns).
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
            const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return true;
        }
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            m_inChars = !m_inChars;
            m_nibble = 0;
            viewport()->update();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void THexEditor::keyPressEvent(QKeyEvent *event)
{
    if (m_data.isEmpty())
        return QAbstractScrollArea::keyPressEvent(event);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int rowStart = m_caret - m_caret % m_bytesPerRow;
    switch (event->key()) {
    case Qt::Key_Left:
        if (!m_inChars && m_nibble == 1 && !shift) {
            m_nibble = 0;
            viewport()->update();
        } else {
            moveCaret(m_caret - 1, shift);
        }
        return;
    case Qt::Key_Right: moveCaret(m_caret + 1, shift); return;
    case Qt::Key_Up: moveCaret(m_caret - m_bytesPerRow, shift); return;
    case Qt::Key_Down: moveCaret(m_caret + m_bytesPerRow, shift); return;
    case Qt::Key_PageUp: moveCaret(m_caret - m_bytesPerRow * verticalScrollBar()->pageStep(), shift); return;
    case Qt::Key_PageDown: moveCaret(m_caret + m_bytesPerRow * verticalScrollBar()->pageStep(), shift); return;
    case Qt::Key_Home: moveCaret(ctrl ? 0 : rowStart, shift); return;
    case Qt::Key_End: moveCaret(ctrl ? int(m_data.size()) - 1 : rowStart + m_bytesPerRow - 1, shift); return;
    default: break;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedHex());
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && !ctrl) {
        const QChar c = t.at(0);
        if (m_inChars && c.isPrint()) {
            typeCharacter(c);
            return;
        }
        const int digit = QString(c).toInt(nullptr, 16);
        const bool isHex = c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
        if (!m_inChars && isHex) {
            m_selAnchor = -1;
            typeHexDigit(digit);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void THexEditor::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void THexEditor::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
