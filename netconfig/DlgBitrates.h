#pragma once

// TBitratesDialog ("Manage Bit Rates"): browses the bit-rate definitions of
// one type and clock, shows the timing of each and lets the user add,
// duplicate, edit, move and remove their own. It works on a deep copy of the
// program's definitions; the caller takes Manager() over after OK.

#include "netconfig/Bitrate.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace NetConfig {

class TBitratesDialog : public QDialog
{
    Q_OBJECT

public:
    TBitratesDialog(QWidget *parent, const TBitrateManager &manager);

    TBitrateManager &Manager() { return m_manager; }
    TBitrate *InitialBitrate = nullptr; // of the caller's manager
    uint32_t Clock = 8000000;
    TBitrateType BitrateType = btSJA1000;
    bool AllowTypeSelection = true;

    // Fills the controls for the properties above (showing the dialog does this).
    void Prepare();
    TBitrate *Current() const { return m_current; }
    // Reads the four value edits into the current definition; false (with the
    // box shown and the edit focused) when one is out of range.
    bool TakeOverValues();
    void AddBitrate();
    void DuplicateBitrate();
    void RemoveBitrate();
    // The list's pop-up menu: add, remove and duplicate, enabled as their buttons.
    void FillListMenu(QMenu &menu);
    void MoveSelected(int delta);
    void BTR0BTR1EditingFinished();
    void CaptionEditingFinished();
    void done(int result) override;

    QRadioButton *NominalRadioButton, *DataRadioButton;
    QLabel *ClockLabel, *ListLabel, *NewBitratesLinkLabel;
    QComboBox *ClockComboBox;
    QListWidget *BitrateListView;
    QToolButton *MoveUpButton, *MoveDownButton;
    QPushButton *AddButton, *RemoveButton, *DuplicateButton;
    QLineEdit *CaptionEdit, *PrescalerEdit, *Tseg1Edit, *Tseg2Edit, *SjwEdit;
    QLabel *PrescalerRange, *Tseg1Range, *Tseg2Range, *SjwRange;
    QLineEdit *BitrateEdit, *SamplePointEdit, *TqEdit, *TimeQuantaEdit, *BTR0BTR1Edit;
    QLabel *BTR0BTR1Label;
    QPushButton *OKButton, *CancelButton, *HelpButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Fill();
    void TypeClicked();
    void ClockSelected();
    void SetRangeLabels();
    void Selected();
    void ShowCurrent();
    void EnableFields();
    void LinkActivated();
    TBitrate *ItemBitrate(int row) const;
    void AddListItem(TBitrate *b);

    TBitrateManager m_manager;
    TBitrate *m_initial = nullptr; // of the copy
    TBitrate *m_current = nullptr;
    bool m_prepared = false;
    bool m_filling = false;
};

} // namespace NetConfig
