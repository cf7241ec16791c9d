// The edit-message dialog's data bytes, identifier, frame flags and lengths.
#include "veltrix/connections/ui/EditMessageDialog.h"

#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/ui/EditMessageNumbers.h"
#include "veltrix/connections/ui/EditMessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace EditMessageNumbers;

// ---- data ----

void TEditMessageDialog::showDataBytes(int length, int selStart, int selLength)
{
    if (length < 0)
        length = lengthFromControls();
    const bool hidden = !m_MsgBuff.IsJ1939() && m_ui.rtr->isChecked();
    for (int i = 0; i < 8; ++i) {
        const bool visible = !hidden && i < length;
        m_ui.data[size_t(i)]->setVisible(visible);
        m_ui.dataLabels[size_t(i)]->setVisible(visible);
    }
    m_fUpdating = true;
    if (length >= 0) {
        if (m_MsgBuff.IsJ1939())
            m_ui.j1939DataLength->setText(QString::number(length));
        else
            m_ui.dataLength->setEditText(QString::number(length));
    }
    m_fUpdating = false;
    const bool showExtras = length > 0 && !hidden;
    m_ui.dataLabel->setVisible(showExtras);
    m_ui.dataEditButton->setVisible(showExtras);
    if (hidden || selLength < 0)
        return;
    const uint64_t bits = selLength >= 64 ? ~uint64_t(0) : (uint64_t(1) << selLength) - 1;
    const uint64_t mask = selStart >= 0 && selStart < 64 ? bits << selStart : 0;
    for (int i = 0; i < 8; ++i) {
        QLineEdit *e = m_ui.data[size_t(i)];
        const bool covered = uint8_t(mask >> (8 * i)) == 0xFF;
        e->setReadOnly(covered);
        e->setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
        QPalette p;
        if (covered)
            p.setColor(QPalette::Base, palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

void TEditMessageDialog::showData(int length)
{
    for (int i = 0; i < std::min(length, 8); ++i) {
        const uint8_t b = m_MsgBuff.GetData8(i);
        m_ui.data[size_t(i)]->setText(hex2(b));
        m_ui.data[size_t(i)]->setToolTip(binaryHint(b));
    }
}

void TEditMessageDialog::dataEditChanged(int index)
{
    QLineEdit *e = m_ui.data[size_t(index)];
    if (e->cursorPosition() != 2)
        return;
    bool ok = false;
    uint8_t value = uint8_t(e->text().toUInt(&ok, 16));
    if (!ok)
        value = 0;
    if (mux() && symbol()) {
        const uint8_t maskByte = uint8_t(symbol()->SelectorMask() >> (8 * index));
        value = uint8_t((value & ~maskByte) | (uint8_t(mux()->muxData >> (8 * index)) & maskByte));
        e->setText(hex2(value));
    }
    e->setToolTip(binaryHint(value));
    m_MsgBuff.SetData8(index, value);
    for (int i = index + 1; i < 8; ++i) {
        QLineEdit *next = m_ui.data[size_t(i)];
        if (!next->isHidden() && !next->isReadOnly()) {
            next->setFocus();
            next->selectAll();
            return;
        }
    }
    if (m_ui.cycleTime->isEnabled())
        m_ui.cycleTime->setFocus();
    else
        focusNextChild();
}

void TEditMessageDialog::idChanged()
{
    const uint32_t typed = hexOf(m_ui.id->text());
    const bool wasExtended = m_MsgBuff.IsExtended();
    m_MsgBuff.SetID(typed);
    QPalette p = m_ui.id->palette();
    p.setColor(QPalette::Text, typed > m_MsgBuff.ID() ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_ui.id->setPalette(p);
    if (m_MsgBuff.IsExtended() && !wasExtended && !m_ui.extended->isChecked() && m_ui.extended->isEnabled())
        m_ui.extended->setChecked(true);
    if (isJ1939Page()) {
        showPGN();
        m_fUpdating = true;
        m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
        m_fUpdating = false;
        showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
        updateDestinationBox();
        updateSymbolComment();
    }
}

void TEditMessageDialog::idExit()
{
    showId();
    m_ui.id->setPalette(QPalette());
}

void TEditMessageDialog::extendedClicked()
{
    m_MsgBuff.SetIsExtended(m_ui.extended->isChecked());
    if (m_ui.extended->isChecked() && m_ui.id->text().size() == 3)
        m_ui.id->setText(QStringLiteral("00000") + m_ui.id->text());
    else if (!m_ui.extended->isChecked())
        showId();
}

void TEditMessageDialog::rtrClicked()
{
    m_MsgBuff.SetIsRTR(m_ui.rtr->isChecked());
    if (m_ui.rtr->isChecked()) {
        showDataBytes(-1, 0, -1);
        return;
    }
    TSymbol *sym = nullptr;
    TMultiplexer *mx = nullptr;
    if (m_connection && EditMsgSymbols::Source() &&
        EditMsgSymbols::Source()->FindForMessage(m_connection, m_MsgBuff, sym, mx) && mux()) {
        muxSelected(true);
    } else {
        showDataBytes(m_MsgBuff.DataLength(), 0, -1);
        showData(m_MsgBuff.DataLength());
    }
}

void TEditMessageDialog::fdClicked(bool byUser)
{
    if (byUser)
        m_MsgBuff.SetIsFD(m_ui.fd->isChecked());
    if (m_ui.fd->isChecked()) {
        m_ui.rtr->setChecked(false);
        m_ui.rtr->setEnabled(false);
        m_ui.brs->setEnabled(true);
        m_ui.esi->setEnabled(true);
    } else {
        m_ui.dataLength->setEditText(QString::number(m_MsgBuff.DataLength()));
        m_ui.rtr->setEnabled(true);
        m_ui.brs->setChecked(false);
        m_ui.esi->setChecked(false);
        m_MsgBuff.SetIsBRS(false);
        m_MsgBuff.SetIsESI(false);
        m_ui.brs->setEnabled(false);
        m_ui.esi->setEnabled(false);
    }
    fillDataLengthList();
    if (byUser)
        showDataBytes(m_MsgBuff.DataLength(), selStart(), mux() ? selLength() : -1);
}

void TEditMessageDialog::brsClicked()
{
    m_MsgBuff.SetIsBRS(m_ui.brs->isChecked());
}

void TEditMessageDialog::esiClicked()
{
    m_MsgBuff.SetIsESI(m_ui.esi->isChecked());
}

void TEditMessageDialog::fillDataLengthList()
{
    const QString current = m_ui.dataLength->currentText();
    const bool was = m_fUpdating;
    m_fUpdating = true;
    m_ui.dataLength->clear();
    for (int i = 0; i <= 8; ++i)
        m_ui.dataLength->addItem(QString::number(i));
    if (m_MsgBuff.IsFD())
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            m_ui.dataLength->addItem(QString::number(n));
    const int index = m_ui.dataLength->findText(current);
    if (index >= 0)
        m_ui.dataLength->setCurrentIndex(index);
    m_ui.dataLength->setEditText(current.isEmpty() ? QString::number(m_MsgBuff.DataLength()) : current);
    m_fUpdating = was;
}

void TEditMessageDialog::dataLengthExit()
{
    if (m_fUpdating)
        return;
    int64_t v = numberOf(m_ui.dataLength->currentText());
    uint16_t code = 0;
    if (v < 0 || (m_MsgBuff.IsFD() && !FD_DataLengthToDLC(uint16_t(std::min<int64_t>(v, 0xFFFF)), code)) ||
        (!m_MsgBuff.IsFD() && v > 8))
        v = m_MsgBuff.DataLength();
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    m_MsgBuff.SetDataLength(uint16_t(v));
    showData(int(v));
}

void TEditMessageDialog::j1939DataLengthExit()
{
    int64_t v = numberOf(m_ui.j1939DataLength->text());
    if (v < 0)
        v = m_MsgBuff.DataLength();
    m_MsgBuff.SetIsJ1939(m_fJ1939Bus);
    v = std::min<int64_t>(v, m_fJ1939Bus ? MaxJ1939Length : 8);
    m_MsgBuff.SetDataLength(uint16_t(v));
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    showData(int(v));
    if (isJ1939Page())
        updateDestinationBox();
}

void TEditMessageDialog::stepJ1939DataLength(int delta)
{
    const int64_t v = std::max<int64_t>(numberOf(m_ui.j1939DataLength->text()), 0) + delta;
    if (v < 0 || v > MaxJ1939Length)
        return;
    m_ui.j1939DataLength->setText(QString::number(v));
    m_MsgBuff.SetDataLength(uint16_t(v));
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    showData(int(v));
    updateDestinationBox();
}
