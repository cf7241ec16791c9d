#pragma once
// The J1939 identifier dialog: edits a 29-bit identifier through its parts (PGN, priority,
// source and destination address) over TJ1939IdEditor.

#include "symedit/ui/dialogs/J1939IdEditor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TzentEdit;

namespace symedit {

class TEditJ1939IDDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TEditJ1939IDDlg(QWidget *parent = nullptr);

    std::uint32_t CANID() const { return m_editor.CANID(); }
    void SetCANID(std::uint32_t id) { m_editor.SetCANID(id); }

    QCheckBox *HexCheckBox() const { return m_hex; }
    TzentEdit *PGNEdit() const { return m_pgn; }
    QSpinBox *PriorityEdit() const { return m_priority; }
    QComboBox *SourceAddressComboBox() const { return m_source; }
    QComboBox *DestinationAddressComboBox() const { return m_destination; }
    QPushButton *OkButton() const { return m_ok; }

    // Fills the controls from the identifier in the chosen notation (on showing and on a
    // click of the hexadecimal box).
    void FillControls();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillDestination();
    void pgnUpdate();

    TJ1939IdEditor m_editor;
    QCheckBox *m_hex = nullptr;
    TzentEdit *m_pgn = nullptr;
    QSpinBox *m_priority = nullptr;
    QComboBox *m_source = nullptr, *m_destination = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_filling = false;
};

} // namespace symedit
