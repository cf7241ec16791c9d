// The edit-message dialog's J1939 page: PGN, priority, source and
// destination addresses, their notation, and how J1939 symbols are listed.
#include "veltrix/connections/ui/EditMessageDialog.h"

#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/ui/EditMessageAddressBox.h"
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

// ---- J1939 ----

void TEditMessageDialog::pgnChanged()
{
    const QString text = m_ui.pgn->text().trimmed();
    int64_t v = -1;
    if (m_ui.hex->isChecked()) {
        bool ok = false;
        v = text.toLongLong(&ok, 16);
        if (!ok)
            v = -1;
    } else {
        v = numberOf(text);
    }
    QPalette p = m_ui.pgn->palette();
    if (validPGN(v)) {
        J1939Helpers::MsgBuffSetPGN(m_MsgBuff, uint32_t(v));
        showId();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
    } else {
        p.setColor(QPalette::Text, Qt::red);
    }
    m_ui.pgn->setPalette(p);
    updateSymbolComment();
    updateDestinationBox();
}

void TEditMessageDialog::pgnExit()
{
    showPGN();
    m_ui.pgn->setPalette(QPalette());
}

void TEditMessageDialog::priorityExit()
{
    J1939Helpers::MsgBuffSetPriority(m_MsgBuff, uint8_t(m_ui.priority->value()));
    if (!m_ui.id->hasFocus())
        showId();
}

void TEditMessageDialog::sourceExit()
{
    if (m_fUpdating)
        return;
    const int sa = addressOf(m_ui.source);
    if (sa >= 0 && sa <= 254) {
        m_bUserSource = uint8_t(sa);
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, m_bUserSource);
        showId();
    }
    showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
}

void TEditMessageDialog::destinationExit()
{
    if (m_fUpdating || !m_ui.destination->isEnabled())
        return;
    const int da = addressOf(m_ui.destination);
    if (da >= 0 && da <= 255) {
        SetDefaultDestination(uint8_t(da));
        J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, uint8_t(da));
        showId();
    }
    updateDestinationBox();
}

void TEditMessageDialog::updateDestinationBox()
{
    const bool pdu1 = J1939::IDtoPDUFormat(m_MsgBuff.ID()) < J1939::PDU2Start;
    const TEditMsgSymbol *s = symbol();
    const bool fixed = s && (s->j1939Fixed & efDestination);
    if (pdu1 || m_MsgBuff.DataLength() > 8) {
        m_ui.destination->setEnabled(!fixed);
        showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
    } else {
        showAddress(m_ui.destination, 255);
        m_ui.destination->setEnabled(false);
    }
}

void TEditMessageDialog::fillAddressBox(QComboBox *box, bool withGlobal)
{
    EditMessageAddressBox::Fill(box, withGlobal, m_ui.hex->isChecked());
}

void TEditMessageDialog::showAddress(QComboBox *box, uint8_t address)
{
    const bool was = m_fUpdating;
    m_fUpdating = true;
    EditMessageAddressBox::Show(box, address, box == m_ui.destination, m_ui.hex->isChecked());
    m_fUpdating = was;
}

int TEditMessageDialog::addressOf(const QComboBox *box) const
{
    return EditMessageAddressBox::AddressOf(box, box == m_ui.destination);
}

void TEditMessageDialog::hexClicked()
{
    showPGN();
    m_ui.pgnHexLabel->setVisible(m_MsgBuff.IsJ1939() && m_ui.hex->isChecked());
    const bool sourceEnabled = m_ui.source->isEnabled(), destinationEnabled = m_ui.destination->isEnabled();
    fillAddressBox(m_ui.source, false);
    fillAddressBox(m_ui.destination, true);
    showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
    showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
    m_ui.source->setEnabled(sourceEnabled);
    m_ui.destination->setEnabled(destinationEnabled);
}

void TEditMessageDialog::showJ1939OptionLabel()
{
    static const TResStringRec *const texts[] = {&DlgEditMsg_Acronym, &DlgEditMsg_LongName, &DlgEditMsg_DecPGN,
                                                 &DlgEditMsg_HexPGN};
    m_ui.j1939OptionLabel->setText(rs(*texts[m_J1939SymbolsOption]));
}

void TEditMessageDialog::j1939OptionClicked()
{
    if (findChild<QAction *>(QStringLiteral("LongNameItem"))->isChecked())
        m_J1939SymbolsOption = soLongName;
    else if (findChild<QAction *>(QStringLiteral("DecPGNItem"))->isChecked())
        m_J1939SymbolsOption = soDecPGN;
    else if (findChild<QAction *>(QStringLiteral("HexPGNItem"))->isChecked())
        m_J1939SymbolsOption = soHexPGN;
    else
        m_J1939SymbolsOption = soAcronym;
    showJ1939OptionLabel();
    if (m_fEdit) {
        for (int i = 0; i < m_ui.symbols->count(); ++i) {
            const int s = m_ui.symbols->item(i)->data(Qt::UserRole).toInt();
            if (s >= 0)
                m_ui.symbols->item(i)->setText(m_symbols[size_t(s)].Caption(m_J1939SymbolsOption, m_fJ1939Bus));
        }
    } else {
        filterSymbols(m_ui.search->text());
    }
}
