#pragma once

// TNetForm ("Net Properties"): edits one net: its name, its bit rate (a
// BTR0BTR1 word on driver API 2; clock, nominal and data bit rates, CAN FD
// and the ISO mode on driver API 4), its RP1210 channel and its binding to a
// device number. Every field is checked before anything is written into the
// net, so a refused OK leaves the net as it was.

#include "netconfig/NetItem.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace NetConfig {

class TBitrate;

class TNetForm : public QDialog
{
    Q_OBJECT

public:
    explicit TNetForm(QWidget *parent = nullptr);

    // Prepares the dialog for the net (no modal run); EditNet also runs it.
    void Prepare(TNetItem *net);
    bool EditNet(TNetItem *net);
    void OnInUseChange(bool override);
    // The checks and then the changes of OK; false keeps the dialog open.
    bool Apply();
    TNetItem *Net() const { return m_net; }
    // The "..." buttons: 0 driver API 2 list, 1 nominal, 2 data.
    void ManageBitrates(int which);

    QFrame *MessagePanel;
    QLabel *MessageLabel;
    QTabWidget *PageControl;
    QWidget *GeneralTabSheet, *GeneralV4TabSheet, *RP1210TabSheet, *DeviceIDTabSheet;
    QLineEdit *NameEdit, *NameV4Edit;
    QComboBox *BitrateComboBox;
    QToolButton *ManageBitratesButton;
    QLineEdit *BTR0BTR1Edit;
    QLabel *BitrateValue, *SamplePointValue, *SampleCountValue, *JumpWidthValue, *TimeQuantaValue;
    QCheckBox *FDCheckBox;
    QComboBox *BitrateClockComboBox, *NominalBitrateComboBox, *DataBitrateComboBox, *IsoModeComboBox;
    QToolButton *ManageNominalBitratesButton, *ManageDataBitratesButton;
    QCheckBox *DataBitrateCheckBox;
    QLabel *IsoModeLabel, *DataBitrateLabel;
    QCheckBox *RP1210CheckBox;
    QSpinBox *RP1210ChannelEdit;
    QLabel *RP1210ChannelInUseLabel, *RP1210WarningLabel;
    QCheckBox *BindToDeviceIDCheckBox;
    QLineEdit *DeviceIDEdit;
    QSpinBox *ChannelEdit;
    QPushButton *OKButton, *CancelButton, *HelpButton;

    // Choose entries as the net editor does (also after managing bit rates).
    void ChooseBtrEntry(uint16_t word, const QString &previous);
    void BitrateChanged();
    void ClockSelected();
    void FDClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowMessage(const QString &text, bool warning);
    void HideMessage();
    void ShowIsoControls();
    void UpdateRP1210Label();
    TBitrate *Chosen(QComboBox *box) const;
    // An entry for a timing of the net that no listed definition has; it is
    // chosen, and OK keeps the net's timing while it stays chosen.
    static void AddOwnEntry(QComboBox *box, const QString &text);
    static bool IsOwnEntry(const QComboBox *box);
    void FillList(QComboBox *box, const std::vector<TBitrate *> &items);
    bool NameCheck(QString &caption);
    TNetItemV4 *V4() const { return dynamic_cast<TNetItemV4 *>(m_net); }
    QLineEdit *NameInUse() const;

    TNetItem *m_net = nullptr;
    bool m_warning = false, m_hint = false, m_nameError = false;
    bool m_stateKnown = false;
    TIsoMode m_isoMode = imNotSupported;
};

} // namespace NetConfig
