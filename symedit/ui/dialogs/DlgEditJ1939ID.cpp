/*
 * Holds the identifier in m_editor and shows its parts in separate controls. A user's change goes
 * from the control to m_editor, while FillControls carries the values the other way with m_filling
 * set, so that filling is not taken for input. The caller sets the identifier before showing the
 * dialog, because showEvent does the first fill, and reads CANID after it closes.
 */
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "common/AfxMessageBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/SymHelper.h"
#include "symedit/ui/dialogs/DialogTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace symedit {

TEditJ1939IDDlg::TEditJ1939IDDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditJ1939IDDlg"));
    setWindowTitle(ZentGetResourceString(DlgEditJ1939ID_Caption));
    auto *top = new QVBoxLayout(this);
    m_hex = new QCheckBox(ZentGetResourceString(DlgEditJ1939ID_Label_HexValues), this);
    m_hex->setChecked(true);
    top->addWidget(m_hex);
    auto *form = new QFormLayout;
    m_pgn = new TzentEdit(this);
    m_priority = new QSpinBox(this);
    // The priority is a three-bit field of the J1939 identifier, hence 0 to 7.
    m_priority->setRange(0, 7);
    m_source = new QComboBox(this);
    m_destination = new QComboBox(this);
    for (QComboBox *box : {m_source, m_destination}) {
        box->setEditable(true);
        // A typed text must not join the list, or findText would later report it as an entry of
        // the address list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
        box->setMinimumWidth(160);
    }
    form->addRow(ZentGetResourceString(DlgEditJ1939ID_Label_PGN), m_pgn);
    form->addRow(ZentGetResourceString(DlgEditJ1939ID_Label_Priority), m_priority);
    form->addRow(ZentGetResourceString(DlgEditJ1939ID_Label_Source), m_source);
    form->addRow(ZentGetResourceString(DlgEditJ1939ID_Label_Destination), m_destination);
    top->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Cancel), QDialogButtonBox::RejectRole);
    // The help role makes the box emit helpRequested, which InstallDialogHelp connects to the
    // dialog's topic.
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Help), QDialogButtonBox::HelpRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallDialogHelp(*this, 17000, buttons);
    top->addWidget(buttons);

    connect(m_hex, &QCheckBox::clicked, this, [this] { FillControls(); });
    connect(m_pgn, &TzentEdit::OnUpdate, this, [this] { pgnUpdate(); });
    connect(m_priority, &QSpinBox::valueChanged, this, [this](int p) {
        if (!m_filling)
            m_editor.SetPriority(p);
    });
    auto addressChanged = [this](QComboBox *box, bool source) {
        // clear and addItems in FillControls change the current text as well. Without this return
        // they would overwrite the addresses in m_editor before FillControls reads them back.
        if (m_filling)
            return;
        // A typed text that is no entry counts as no entry chosen.
        const int entry = box->findText(box->currentText()) >= 0 ? box->findText(box->currentText()) : -1;
        if (source)
            m_editor.SetSourceEntry(entry, box->currentText());
        else
            m_editor.SetDestinationEntry(entry, box->currentText());
    };
    // The connection keeps its own copy of addressChanged, since the local lambda ends with the
    // constructor.
    connect(m_source, &QComboBox::currentTextChanged, this, [=, this] { addressChanged(m_source, true); });
    connect(m_destination, &QComboBox::currentTextChanged, this, [=, this] { addressChanged(m_destination, false); });
}

void TEditJ1939IDDlg::showEvent(QShowEvent *event)
{
    FillControls();
    QDialog::showEvent(event);
}

void TEditJ1939IDDlg::FillControls()
{
    m_filling = true;
    // The notation is set first because Hex() selects the form of both address lists below.
    m_editor.SetHex(m_hex->isChecked());
    m_pgn->SetAsString(m_editor.PGNText());
    m_priority->setValue(int(m_editor.Priority()));
    const bool hex = m_editor.Hex();
    m_source->clear();
    m_source->addItems(GetJ1939AddressList(hex, false));
    m_destination->clear();
    m_destination->addItems(GetJ1939AddressList(hex, true));
    m_source->setCurrentIndex(m_editor.SourceEntry());
    fillDestination();
    m_filling = false;
    // The message waits until the controls are complete and m_filling is off again.
    if (m_editor.SourceInvalid())
        AfxMessageBox(ZentGetResourceString(Localize_SInvalidSourceAddress), mtInformation, MsgButtons({mbOK}));
}

void TEditJ1939IDDlg::fillDestination()
{
    // FillControls calls this with the flag set and pgnUpdate with it clear, so the old value is
    // restored instead of ending the caller's guard.
    const bool filling = m_filling;
    m_filling = true;
    m_destination->setEnabled(m_editor.DestinationEnabled());
    m_destination->setCurrentIndex(m_editor.DestinationEntry());
    m_filling = filling;
}

// In J1939 the PGN decides whether there is a destination address: EA00 hex carries one, as its PF
// byte is below 240, and FEF1 hex does not. The destination box is therefore refreshed after the
// commit, and the edit then shows the text as m_editor gives it.
void TEditJ1939IDDlg::pgnUpdate()
{
    m_editor.CommitPGNText(m_pgn->text());
    fillDestination();
    m_pgn->SetAsString(m_editor.PGNText());
}

void TEditJ1939IDDlg::done(int result)
{
    // The priority edit's value counts for every result, a typed one too.
    m_priority->interpretText();
    // Set directly, because the value may have been typed without a valueChanged that reached
    // m_editor. The mask keeps three bits and leaves 0 to 7 unchanged.
    m_editor.SetPriority(m_priority->value() & 7);
    QDialog::done(result);
}

} // namespace symedit
