#pragma once

#include "common/controls/ZentColors.h"

#include <QAbstractScrollArea>
#include <QBitArray>
#include <QByteArray>

// A hex editor for a block of data bytes: an offset column, the bytes in
// hexadecimal grouped by BytesPerColumn, and the same bytes as characters.
// Typing hexadecimal digits (or characters, in the character column)
// overwrites bytes; with a fixed size no byte can be added or removed.
// Changed bytes stand out until new data is set.
class THexEditor : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit THexEditor(QWidget *parent = nullptr);

    QByteArray Data() const { return m_data; }
    // New data: nothing counts as changed, the caret goes to the first byte.
    void SetData(const QByteArray &data);
    int DataSize() const { return int(m_data.size()); }
    quint8 Byte(int index) const { return quint8(m_data.at(index)); }
    // Overwrites one byte as an edit would (marked as changed).
    void SetByte(int index, quint8 value);
    // Sets every byte to 0 (an edit of every byte).
    void ZeroAll();
    bool IsByteChanged(int index) const { return m_changed.testBit(index); }
    bool Modified() const { return m_changed.count(true) > 0; }

    int BytesPerRow() const { return m_bytesPerRow; }
    void SetBytesPerRow(int count);
    int BytesPerColumn() const { return m_bytesPerColumn; }
    void SetBytesPerColumn(int count);
    bool ShowRuler() const { return m_showRuler; }
    void SetShowRuler(bool on);
    // Bytes can be changed but none added or removed.
    bool NoSizeChange() const { return m_noSizeChange; }
    void SetNoSizeChange(bool on) { m_noSizeChange = on; }
    TColor ChangedBackground() const { return m_changedBack; }
    TColor ChangedForeground() const { return m_changedFore; }

    int CaretPosition() const { return m_caret; }
    void SetCaretPosition(int index);
    bool CaretInCharacters() const { return m_inChars; }
    int SelectionStart() const { return m_selAnchor < 0 ? -1 : qMin(m_selAnchor, m_caret); }
    int SelectionLength() const;
    void ClearSelection();
    void SelectAll();
    // The selected bytes (all bytes without a selection) as hexadecimal text.
    QString SelectedHex() const;

    QSize sizeHint() const override;

signals:
    void DataChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Geometry {
        int charW, lineH, offsetChars, hexLeft, charLeft, top;
    };
    Geometry geometry() const;
    int rowCount() const;
    int hexX(int column, const Geometry &g) const;
    int byteAt(const QPoint &pos, bool *inChars) const;
    void moveCaret(int index, bool extend);
    void typeHexDigit(int digit);
    void typeCharacter(QChar c);
    void ensureCaretVisible();
    void updateScrollBars();

    QByteArray m_data;
    QBitArray m_changed;
    int m_bytesPerRow = 8;
    int m_bytesPerColumn = 1;
    bool m_showRuler = true;
    bool m_noSizeChange = false;
    int m_caret = 0;
    int m_nibble = 0; // 0: the high digit is next
    bool m_inChars = false;
    int m_selAnchor = -1;
    TColor m_changedBack = 0x00A8FFFF;
    TColor m_changedFore = ZentColors::clMaroon;
};
