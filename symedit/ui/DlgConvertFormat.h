#pragma once
// TConvertFormatDlg: the five-page wizard through which the user converts the open symbol
// file to another format version — target, settings, the converter's progress, the remaining
// conflicts for correction in place, and applying the working copy or saving it as a new file.

#include "symedit/convert/Converter.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TzentInfoPanel;
class TzentWizard;
class TzentWizardPage;

namespace symedit {

class TAppSymbols;
class TConflictGrid;
class TConflictTable;

class TConvertFormatDlg : public QDialog
{
    Q_OBJECT
public:
    enum TPage { pgStart, pgSettings, pgProgress, pgConflicts, pgFinish };

    TConvertFormatDlg(QWidget *owner, TAppSymbols &openModel);
    ~TConvertFormatDlg() override;

    void Initialize(int formatVersion, const QString &fileName, bool mustSaveAsNewFile);
    // Whether the save-as choice is taken (with its file and the open check box); stops a
    // running conversion and waits for it.
    bool Finalize(QString &newFile, bool &openFile);

    // The converter's pause between steps for every dialog made afterwards (350 ms; tests 0).
    static void SetStepPause(int ms);

    TzentWizard *Wizard() const { return m_pWizard; }
    TzentWizardPage *Page(TPage page) const { return m_pages[size_t(page)]; }
    QComboBox *TargetList() const { return m_pTargetList; }
    QCheckBox *MainBox(int i) const { return m_mainBoxes[size_t(i)]; }
    QCheckBox *SubBox(int i) const { return m_subBoxes[size_t(i)]; }
    QLabel *DirectionLabel() const { return m_pDirection; }
    TzentInfoPanel *SettingsInfo() const { return m_pSettingsInfo; }
    QPlainTextEdit *Memo() const { return m_pMemo; }
    TConflictGrid *Grid() const { return m_pGrid; }
    TConflictTable *Conflicts() const { return m_pConflicts; }
    TzentInfoPanel *ConflictInfo() const { return m_pConflictInfo; }
    QCheckBox *IgnoreBox() const { return m_pIgnore; }
    QRadioButton *ApplyChoice() const { return m_pApply; }
    QRadioButton *SaveChoice() const { return m_pSaveAs; }
    QLineEdit *FileNameBox() const { return m_pFileName; }
    QToolButton *BrowseButton() const { return m_pBrowse; }
    QCheckBox *OpenBox() const { return m_pOpenNew; }
    QWidget *WarningPanel() const { return m_pWarning; }
    TConverter *Converter() const { return m_pConverter.get(); }
    TConvertSettings ChosenSettings() const { return m_chosen; }
    int TargetVersion() const { return m_nTargetVersion; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void BuildPages();
    void BuildStartPage(TzentWizardPage *page);
    void BuildSettingsPage(TzentWizardPage *page);
    void BuildProgressPage(TzentWizardPage *page);
    void BuildConflictsPage(TzentWizardPage *page);
    void BuildFinishPage(TzentWizardPage *page);
    void SetTexts();
    void WireWizard();
    void TargetChanged();
    void PrepareSettings();
    void SettingClicked(QCheckBox *box);
    void ShowSettingInfo(QCheckBox *box);
    void StartConversion();
    void Proceeded(const QString &text, bool &proceed);
    void ConversionFinished(bool errorFound);
    bool FillGrid();
    void ShowRowInfo(int row);
    void ShowIgnoreInfo(bool over);
    void UpdateFinishPage();
    void Browse();
    void FinishClicked(bool &stop);
    void CancelRun();

    TAppSymbols &m_openModel;
    bool m_fCanceling = false;
    bool m_fAutomatic = false;
    int m_nCurrentVersion = 0;
    int m_nTargetVersion = 0;
    TConvertSettings m_possible = 0;
    TConvertSettings m_chosen = 0;
    std::unique_ptr<TConverter> m_pConverter;

    TzentWizard *m_pWizard = nullptr;
    std::array<TzentWizardPage *, 5> m_pages{};
    QLabel *m_pCurrentLabel = nullptr, *m_pCurrentValue = nullptr, *m_pTargetLabel = nullptr;
    QComboBox *m_pTargetList = nullptr;
    QLabel *m_pDirection = nullptr;
    std::array<QCheckBox *, 3> m_mainBoxes{}, m_subBoxes{};
    TzentInfoPanel *m_pSettingsInfo = nullptr;
    QPlainTextEdit *m_pMemo = nullptr;
    QCheckBox *m_pIgnore = nullptr;
    TConflictTable *m_pConflicts = nullptr;
    TConflictGrid *m_pGrid = nullptr;
    TzentInfoPanel *m_pConflictInfo = nullptr;
    QRadioButton *m_pApply = nullptr, *m_pSaveAs = nullptr;
    QLineEdit *m_pFileName = nullptr;
    QToolButton *m_pBrowse = nullptr;
    QCheckBox *m_pOpenNew = nullptr;
    QWidget *m_pWarning = nullptr;
    QLabel *m_pWarningText = nullptr;
};

// Shows the wizard for the open model. 0 not ended with OK; 1 the working copy was applied to
// the model; 2 saved as a new file (fileName holds it); 3 as 2, and the new file is to be opened.
int ShowConvertFormatDlg(QWidget *owner, TAppSymbols &openModel, int formatVersion, QString &fileName,
                         bool mustSaveAsNewFile);

} // namespace symedit
