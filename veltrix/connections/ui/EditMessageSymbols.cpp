// The edit-message dialog's symbols: the list of the connection's send
// symbols with search and sort, the multiplexers of the chosen one, and how
// a symbol, a multiplexer or the custom message set up the message.
#include "veltrix/connections/ui/EditMessageDialog.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/ui/EditMessageNumbers.h"
#include "veltrix/connections/ui/EditMessageTexts.h"
#include "veltrix/connections/ui/SymbolsListDelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using namespace EditMessageNumbers;

// ---- symbols ----

void TEditMessageDialog::buildSymbolList()
{
    // Cleared first so that a dialog without a connection or a symbol source ends up with an empty
    // list instead of the previous connection's symbols.
    m_symbols.clear();
    if (m_connection && EditMsgSymbols::Source())
        m_symbols = EditMsgSymbols::Source()->SendSymbols(m_connection);
}

// Rebuilds the list widget from m_symbols. m_filtered holds indexes into m_symbols, with -1 for
// the custom message, so it has to be rebuilt whenever m_symbols changes. In edit mode the call
// does nothing.
void TEditMessageDialog::filterSymbols(const QString &text)
{
    if (m_fEdit)
        return;
    m_filtered.clear();
    // The custom message is offered without a search text only, so a search that matches no symbol
    // leaves the list empty.
    if (text.isEmpty())
        m_filtered.push_back(-1);
    for (size_t i = 0; i < m_symbols.size(); ++i) {
        const TEditMsgSymbol &s = m_symbols[i];
        if (s.j1939 && !m_fJ1939Bus)
            continue;
        if (!text.isEmpty() && !s.MatchesSearchText(text, m_J1939SymbolsOption, m_fJ1939Bus))
            continue;
        m_filtered.push_back(int(i));
    }
    // Unsorted, the custom message stays first and the symbols keep the order of m_symbols.
    // Sorted, the custom message takes part through a temporary symbol that carries its localized
    // name. The sort is stable, so entries that compare equal keep that order.
    if (findChild<QAction *>(QStringLiteral("SortedItem"))->isChecked()) {
        TEditMsgSymbol custom;
        custom.name = rs(DlgEditMsg_CustomMessage);
        auto of = [&](int i) -> const TEditMsgSymbol & { return i < 0 ? custom : m_symbols[size_t(i)]; };
        std::stable_sort(m_filtered.begin(), m_filtered.end(), [&](int a, int b) {
            return TEditMsgSymbol::Less(of(a), of(b), m_J1939SymbolsOption, m_fJ1939Bus);
        });
    }
    // The chosen symbol is remembered by its index, not its row, because filtering and sorting
    // move the rows. The flag makes symbolsListSelected ignore the changes of the current row
    // while the widget is emptied and refilled.
    const int keep = m_currentSymbol;
    m_fUpdating = true;
    m_ui.symbols->clear();
    for (int i : m_filtered) {
        auto *item = new QListWidgetItem(
            i < 0 ? rs(DlgEditMsg_CustomMessage) : m_symbols[size_t(i)].Caption(m_J1939SymbolsOption, m_fJ1939Bus),
            m_ui.symbols);
        // The index travels with the row, so symbolsListSelected needs no knowledge of the filter
        // or the sort order.
        item->setData(Qt::UserRole, i);
        item->setIcon(TSymbolsListDelegate::EntryImage(i));
    }
    m_fUpdating = false;
    // With nothing to select, m_currentSymbol and the message stay as they were.
    if (m_filtered.empty())
        return;
    // With m_filtered {-1, 4, 7} and symbol 7 chosen, row 2 is selected again; had the search
    // removed it, row 0 would be. The flag is already off here, so a change to another symbol is
    // acted upon.
    const auto it = std::find(m_filtered.begin(), m_filtered.end(), keep);
    m_ui.symbols->setCurrentRow(it == m_filtered.end() ? 0 : int(it - m_filtered.begin()));
    m_ui.symbols->scrollToItem(m_ui.symbols->currentItem());
}

void TEditMessageDialog::symbolsListSelected()
{
    if (m_fUpdating)
        return;
    QListWidgetItem *item = m_ui.symbols->currentItem();
    if (!item)
        return;
    const int s = item->data(Qt::UserRole).toInt();
    // Refiltering selects the same symbol again; stopping here keeps the bytes and the multiplexer
    // already entered.
    if (s == m_currentSymbol)
        return;
    // The old symbol's multiplexers go before the new one is set up. For the custom message they
    // stay gone, as setupSymbolMessage alone refills the tree.
    m_ui.muxComment->clear();
    m_fUpdating = true;
    m_ui.muxes->clear();
    m_fUpdating = false;
    selectSymbol(s);
    // The first multiplexer is chosen at once to give the message its length and data, except
    // while m_fShowing is set.
    if (!m_fShowing && m_ui.muxes->topLevelItemCount() > 0)
        m_ui.muxes->setCurrentItem(m_ui.muxes->topLevelItem(0));
    // With one entry or none there is nothing to choose, so the tree is left out of the tab order.
    m_ui.muxes->setFocusPolicy(m_ui.muxes->topLevelItemCount() > 1 ? Qt::StrongFocus : Qt::NoFocus);
}

// Switches to another symbol, or to the custom message for -1. Lower values are stored without
// setting anything up.
void TEditMessageDialog::selectSymbol(int s)
{
    if (s == m_currentSymbol)
        return;
    m_currentSymbol = s;
    // Reset before the setup, since the old number counts into the previous symbol's multiplexers.
    m_currentMux = -1;
    if (s == -1)
        setupCustomMessage();
    else if (s >= 0)
        setupSymbolMessage();
}

// Reads the length from the field that belongs to the message kind. "10h" gives 16, an unreadable
// entry gives -1, and 70000 is cut to 65535 so that it still fits 16 bits.
int TEditMessageDialog::lengthFromControls() const
{
    const int64_t v = m_MsgBuff.IsJ1939() ? numberOf(m_ui.j1939DataLength->text())
                                          : numberOf(m_ui.dataLength->currentText());
    return v < 0 ? -1 : int(std::min<int64_t>(v, 0xFFFF));
}

// Pads to 8 digits for a 29-bit identifier and 3 for an 11-bit one: 1A hex is shown as "0000001A"
// or "01A".
void TEditMessageDialog::showId()
{
    m_ui.id->setText(m_MsgBuff.IsExtended() ? QStringLiteral("%1").arg(m_MsgBuff.ID(), 8, 16, QLatin1Char('0')).toUpper()
                                            : QStringLiteral("%1").arg(m_MsgBuff.ID(), 3, 16, QLatin1Char('0')).toUpper());
}

// An 11-bit identifier carries no PGN, so the field is emptied. Otherwise 65265 is shown as "FEF1"
// with the hex box ticked and as "65265" without it.
void TEditMessageDialog::showPGN()
{
    if (!m_MsgBuff.IsExtended()) {
        m_ui.pgn->clear();
        return;
    }
    const uint32_t pgn = J1939Helpers::MsgBuffGetPGN(m_MsgBuff);
    m_ui.pgn->setText(m_ui.hex->isChecked() ? QStringLiteral("%1").arg(pgn, 4, 16, QLatin1Char('0')).toUpper()
                                            : QString::number(pgn));
}

// Brings the controls in line with m_MsgBuff, so its J1939, extended and FD flags must be set
// before the call. It also enables controls by what the connection allows; callers that lock some
// of them for a symbol have to do so afterwards.
void TEditMessageDialog::updateMessageKind()
{
    const bool hasSymbols = !m_symbols.empty();
    const bool j1939 = m_MsgBuff.IsJ1939();
    m_ui.symbolsOptions->setVisible(hasSymbols);
    m_ui.muxes->setEnabled(hasSymbols);
    for (const char *name : {"AcronymItem", "LongNameItem", "DecPGNItem", "HexPGNItem"})
        findChild<QAction *>(QLatin1String(name))->setVisible(j1939);
    m_ui.j1939OptionLabel->setVisible(j1939);
    showId();
    // Without symbols and with a single connection there is nothing to choose above the
    // identifier, so typing starts there, or in the symbol list if the identifier is locked.
    if (!hasSymbols && m_connections.size() == 1) {
        if (m_ui.id->isEnabled())
            m_ui.id->setFocus();
        else
            m_ui.symbols->setFocus();
    }
    // Marks the following changes as made by the program and not by the user.
    m_fUpdating = true;
    m_ui.dataLength->setVisible(!j1939);
    m_ui.j1939DataLength->setVisible(j1939);
    if (j1939) {
        fillAddressBox(m_ui.source, false);
        fillAddressBox(m_ui.destination, true);
        showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
        showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
        m_ui.notebook->setCurrentIndex(1);
    } else {
        fillDataLengthList();
        m_ui.extended->setChecked(m_MsgBuff.IsExtended());
        m_ui.rtr->setChecked(m_MsgBuff.IsRTR());
        m_ui.singleShot->setChecked(m_MsgBuff.IsSingleShot());
        m_ui.fd->setChecked(m_MsgBuff.IsFD());
        m_ui.brs->setChecked(m_MsgBuff.IsBRS());
        m_ui.esi->setChecked(m_MsgBuff.IsESI());
        // CAN FD has no remote frames, and the bit rate switch and error state bits exist in FD
        // frames alone.
        m_ui.rtr->setEnabled(!m_MsgBuff.IsFD());
        m_ui.brs->setEnabled(m_MsgBuff.IsFD());
        m_ui.esi->setEnabled(m_MsgBuff.IsFD());
        m_ui.notebook->setCurrentIndex(0);
    }
    m_fUpdating = false;
    showDataBytes(m_MsgBuff.DataLength(), selStart(), symbol() ? selLength() : -1);
    m_ui.pgn->setVisible(j1939);
    m_ui.pgnLabel->setVisible(j1939);
    m_ui.pgnHexLabel->setVisible(j1939 && m_ui.hex->isChecked());
    if (m_connection) {
        m_ui.extended->setEnabled(m_connection->PeliCAN());
        m_ui.paused->setEnabled(!m_connection->ListenOnly());
    } else {
        m_ui.extended->setEnabled(true);
        m_ui.paused->setEnabled(true);
    }
}

// Releases the fields a symbol may have locked, then completes the message from what the controls
// hold, so entries made earlier carry over into the custom message.
void TEditMessageDialog::setupCustomMessage()
{
    m_ui.id->setEnabled(true);
    updateMessageKind();
    if (m_MsgBuff.IsJ1939()) {
        m_ui.j1939DataLength->setEnabled(true);
        m_ui.pgn->setEnabled(true);
        m_ui.priority->setEnabled(true);
        m_ui.source->setEnabled(true);
        const int sa = addressOf(m_ui.source);
        // Address 255 means all nodes and cannot be a source. Such a value, or an unreadable one,
        // is replaced in both the message and the box by the user's own source address.
        if (sa >= 0 && sa <= 254) {
            J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, uint8_t(sa));
        } else {
            J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, m_bUserSource);
            showAddress(m_ui.source, m_bUserSource);
        }
        // Below PDU2Start the identifier has a destination address in it; from there on the same
        // bits belong to the PGN. The box's entry is used only while the box is enabled, since a
        // locked box does not hold the user's choice.
        const bool pdu1 = J1939::IDtoPDUFormat(m_MsgBuff.ID()) < J1939::PDU2Start;
        if (pdu1 && m_ui.destination->isEnabled()) {
            const int da = addressOf(m_ui.destination);
            const uint8_t address = da >= 0 && da <= 255 ? uint8_t(da) : DefaultDestination();
            J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, address);
            showAddress(m_ui.destination, address);
        } else {
            updateDestinationBox();
        }
        showPGN();
        m_fUpdating = true;
        m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
        m_fUpdating = false;
        // An unreadable length counts as 8, and a longer one than MaxJ1939Length is cut to it.
        const int64_t n = numberOf(m_ui.j1939DataLength->text());
        showData(int(std::min<int64_t>(n < 0 ? 8 : n, MaxJ1939Length)));
    } else {
        m_ui.dataLength->setEnabled(true);
        m_ui.extended->setEnabled(m_connection ? m_connection->PeliCAN() : true);
        m_ui.fd->setEnabled(true);
        const int64_t n = numberOf(m_ui.dataLength->currentText());
        m_MsgBuff.SetDataLength(uint16_t(n < 0 ? 8 : n));
    }
    showId();
    showDataBytes(m_MsgBuff.DataLength(), 0, -1);
    // Takes back any read-only state and colouring of the byte fields.
    for (QLineEdit *e : m_ui.data) {
        e->setReadOnly(false);
        e->setPalette(QPalette());
        e->setFocusPolicy(Qt::StrongFocus);
    }
    // A listen-only connection does not transmit, so the message starts paused. Otherwise a new
    // message starts running, while an edited one keeps its state.
    if (m_connection && m_connection->ListenOnly())
        m_ui.paused->setChecked(true);
    else if (!m_fEdit)
        m_ui.paused->setChecked(false);
    // Has to follow updateMessageKind, which enables the tree as soon as the connection has
    // symbols.
    m_ui.muxes->setEnabled(false);
    updateSymbolComment();
}

// Needs a chosen symbol, since symbol() is dereferenced unchecked; selectSymbol calls it for
// indexes from 0 only.
void TEditMessageDialog::setupSymbolMessage()
{
    const TEditMsgSymbol &s = *symbol();
    m_ui.muxes->setEnabled(true);
    m_fUpdating = true;
    m_ui.muxes->clear();
    bool anyFlexible = false;
    for (size_t i = 0; i < s.muxes.size(); ++i) {
        const TEditMsgMux &m = s.muxes[i];
        // Remote-request multiplexers get no row, so row numbers and indexes into s.muxes can
        // differ; the index is therefore stored with the item.
        if (m.isRTR)
            continue;
        anyFlexible = anyFlexible || m.validForAllDataLengths || m.dynamicDataLength;
        auto *item = new QTreeWidgetItem(m_ui.muxes);
        item->setText(0, m.name);
        item->setText(1, m.validForAllDataLengths ? rs(DlgEditMsg_MuxAllDataLengths)
                                                  : rs(DlgEditMsg_LengthCaption) + QLatin1Char('=') +
                                                        QString::number(m.dataLength));
        item->setData(0, Qt::UserRole, int(i));
        item->setIcon(0, TSymbolsListDelegate::Image(TSymbolsListDelegate::imMultiplexer));
    }
    // If no listed multiplexer accepts differing lengths, an extra row lets the user enter other
    // data. It stores -1, the same value m_currentMux has when none is chosen.
    if (!s.muxes.empty() && !anyFlexible) {
        auto *item = new QTreeWidgetItem(m_ui.muxes);
        item->setText(0, rs(DlgEditMsg_Other));
        item->setData(0, Qt::UserRole, -1);
        item->setIcon(0, TSymbolsListDelegate::Image(TSymbolsListDelegate::imMultiplexer));
    }
    m_fUpdating = false;
    m_MsgBuff.SetIsExtended(s.extended);
    if (s.fd)
        m_MsgBuff.SetIsFD(true);
    // Set before updateMessageKind, which picks the notebook page and the length field by it.
    m_MsgBuff.SetIsJ1939(s.j1939 && m_fJ1939Bus);
    updateMessageKind();
    if (s.j1939 && m_fJ1939Bus) {
        setupJ1939Symbol();
    } else if (m_fEdit) {
        // An edited message keeps the identifier bits outside the symbol's mask: 123 hex with mask
        // 7F0 and symbol identifier 450 becomes 453. A new message takes the symbol's identifier
        // whole.
        m_MsgBuff.SetID((m_MsgBuff.ID() & ~s.idMask) | (s.canId & s.idMask));
    } else {
        m_MsgBuff.SetID(s.canId);
    }
    showId();
    m_ui.id->setEnabled(false);
    // The symbol dictates the frame format, so these boxes are set and locked here, after
    // updateMessageKind has enabled them.
    if (!m_MsgBuff.IsJ1939()) {
        m_ui.extended->setChecked(s.extended);
        m_ui.extended->setEnabled(false);
        m_ui.fd->setChecked(s.fd);
        m_ui.fd->setEnabled(false);
        m_ui.brs->setEnabled(s.fd);
        m_ui.brs->setChecked(s.fd && s.brs);
        m_ui.esi->setEnabled(s.fd);
        if (s.fd)
            m_MsgBuff.SetIsBRS(s.brs);
    }
    showDataBytes(-1, s.muxStart, s.muxLength);
    updateSymbolComment();
}

// Builds the identifier from the symbol's PGN, addresses and priority. A part named in j1939Fixed
// comes from the symbol and locks its control; the others stay open to the user.
void TEditMessageDialog::setupJ1939Symbol()
{
    const TEditMsgSymbol &s = *symbol();
    // Kept because an edited message takes its priority from the identifier as it was before these
    // changes.
    const uint32_t old = m_MsgBuff.ID();
    J1939Helpers::MsgBuffSetPGN(m_MsgBuff, s.pgn);
    const bool pdu1 = J1939::PGNtoPDUFormat(s.pgn) < J1939::PDU2Start;
    if (s.j1939Fixed & efDestination) {
        J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, s.destinationAddress);
        showAddress(m_ui.destination, s.destinationAddress);
        m_ui.destination->setEnabled(false);
    } else if (pdu1) {
        // A locked box may still show an address that an earlier symbol fixed, so the default is
        // used. An enabled box holds the user's entry, which is kept if it is readable.
        if (!m_ui.destination->isEnabled()) {
            J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, DefaultDestination());
        } else {
            const int da = addressOf(m_ui.destination);
            if (da >= 0 && da <= 255)
                J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, uint8_t(da));
        }
        m_ui.destination->setEnabled(true);
        updateDestinationBox();
    } else {
        updateDestinationBox();
    }
    if (s.j1939Fixed & efSource) {
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, s.sourceAddress);
        showAddress(m_ui.source, s.sourceAddress);
        m_ui.source->setEnabled(false);
    } else {
        // Going back to the user's own address keeps a source fixed by an earlier symbol from
        // being carried over.
        if (!m_ui.source->isEnabled()) {
            m_ui.source->setEnabled(true);
            showAddress(m_ui.source, m_bUserSource);
        }
        const int sa = addressOf(m_ui.source);
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, sa >= 0 && sa <= 254 ? uint8_t(sa) : m_bUserSource);
    }
    // Editing keeps the message's own priority, for instance 6 from 18FEF100 hex; a new message
    // takes the symbol's.
    J1939Helpers::MsgBuffSetPriority(m_MsgBuff, m_fEdit ? uint8_t(J1939::IDtoPriority(old)) : s.priority);
    const bool priorityFree = !(s.j1939Fixed & efPriority);
    m_ui.priority->setEnabled(priorityFree);
    m_fUpdating = true;
    m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
    m_fUpdating = false;
    m_ui.pgn->setEnabled(false);
    m_ui.pgn->setText(m_ui.hex->isChecked() ? QStringLiteral("%1").arg(s.pgn, 4, 16, QLatin1Char('0')).toUpper()
                                            : QString::number(s.pgn));
}

// Applies the current multiplexer to the message: cycle time, length, pause state, data and
// selector bits, in that order, and then the controls. byUser decides whether the selector range
// is passed on with its length or with 0.
void TEditMessageDialog::muxSelected(bool byUser)
{
    QTreeWidgetItem *item = m_ui.muxes->currentItem();
    if (!item)
        return;
    m_currentMux = item->data(0, Qt::UserRole).toInt();
    const TEditMsgMux *m = mux();
    const TEditMsgSymbol *s = symbol();
    const bool listenOnly = m_connection && m_connection->ListenOnly();
    // Without a multiplexer the message keeps its bytes and length, and both length fields are
    // opened.
    if (!m) {
        m_ui.cycleTime->setText(QStringLiteral("0"));
        if (!m_fEdit && !listenOnly)
            m_ui.paused->setChecked(false);
        showData(m_MsgBuff.DataLength());
        if (byUser)
            showDataBytes(m_MsgBuff.DataLength(), 0, 0);
        m_ui.dataLength->setEnabled(true);
        m_ui.j1939DataLength->setEnabled(true);
        m_ui.muxComment->clear();
        return;
    }
    m_ui.cycleTime->setText(QString::number(m->cycleTimeMs));
    const bool flexible = m->validForAllDataLengths || m->dynamicDataLength;
    // An edited message keeps its own length if the multiplexer allows several; otherwise the
    // multiplexer sets it.
    if (!(m_fEdit && flexible))
        m_MsgBuff.SetDataLength(m->validForAllDataLengths ? m->defaultXmtDataLength : m->dataLength);
    if (!m_fEdit && !listenOnly)
        m_ui.paused->setChecked(m->paused);
    // A new message starts with the default data, filled up with zeros: 3 default bytes in a
    // message of 8 leave 5 zeros. The length must already be set, as it bounds the loop.
    if (!m_fEdit) {
        const QByteArray &d = m->defaultData;
        for (int i = 0; i < m_MsgBuff.DataLength(); ++i)
            m_MsgBuff.SetData8(i, i < d.size() ? uint8_t(d[i]) : 0);
    }
    // The selector bits are forced in last, over default and edited data alike, so that the
    // message matches the chosen multiplexer. With mask 0F and multiplexer data 05, byte A3
    // becomes A5. The mask has 64 bits, so only the first 8 bytes can be touched.
    const uint64_t mask = s ? s->SelectorMask() : 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t maskByte = uint8_t(mask >> (8 * i));
        if (maskByte)
            m_MsgBuff.SetData8(i, uint8_t((m_MsgBuff.GetData8(i) & ~maskByte) | (uint8_t(m->muxData >> (8 * i)) & maskByte)));
    }
    if (m_MsgBuff.IsJ1939())
        m_ui.j1939DataLength->setText(QString::number(m_MsgBuff.DataLength()));
    else
        m_ui.dataLength->setEditText(QString::number(m_MsgBuff.DataLength()));
    showData(m_MsgBuff.DataLength());
    showDataBytes(m_MsgBuff.DataLength(), s ? s->muxStart : 0, byUser && s ? s->muxLength : 0);
    // A multiplexer with one set length locks the length fields.
    m_ui.dataLength->setEnabled(flexible);
    m_ui.j1939DataLength->setEnabled(flexible);
    m_ui.muxComment->setPlainText(m->comment);
    if (m_MsgBuff.IsJ1939())
        updateDestinationBox();
}
