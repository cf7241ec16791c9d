// The package wizard (TPackageDialog): summary, instructions and contact
// data, options; on OK the entries go back into the packager and the project.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TPackager;
class TProject;
class TzentCheckBox;
class TzentEdit;
class TzentMemo;
class TzentMarkupLabel;

// The first three values are also the page indices of Notebook (0 to 2). stepSelectFolder, 3, has
// no page and stands for a finished wizard.
enum class TPackageStep { stepSummary, stepInstructions, stepOptions, stepSelectFolder };

class TPackageDialog : public QDialog
{
    Q_OBJECT

public:
    TPackageDialog(TPackager &packager, QWidget *parent = nullptr);

    TPackageStep step() const { return m_step; }
    void setStep(TPackageStep step);
    // The summary lines as they are shown (markup included), for checks.
    QStringList summaryLines() const;
    // Refers to the last buildSummary() run.
    bool hasWarningLine() const { return m_warnings > 0; }

    // The widgets are created in FormCreate() and owned through their Qt parents, so callers must
    // not delete them.
    QPushButton *PreviousButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *ResetButton = nullptr;
    QStackedWidget *Notebook = nullptr;
    QScrollArea *ScrollBox = nullptr;
    TzentEdit *FileNameEdit = nullptr;
    TzentEdit *ContactEdit = nullptr;
    TzentEdit *CompanyEdit = nullptr;
    TzentEdit *AddressEdit = nullptr;
    TzentEdit *AddressEdit2 = nullptr;
    TzentEdit *AddressEdit3 = nullptr;
    TzentEdit *PhoneEdit = nullptr;
    TzentEdit *FaxEdit = nullptr;
    TzentEdit *EMailEdit = nullptr;
    TzentMemo *InstructionsMemo = nullptr;
    TzentCheckBox *CreateDefaultFolderStructureCheckBox = nullptr;
    TzentCheckBox *ZipCheckBox = nullptr;
    TzentCheckBox *ShowFolderCheckBox = nullptr;

public slots:
    void NextButtonClick();
    void PreviousButtonClick();
    void ResetButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    // Called by FormCreate() once the widgets exist, not by the show event.
    void FormShow();
    void buildSummary();
    void addLine(const QString &markup, int indent, bool gap, bool warning);

    // The dialog does not own the packager or the project; both must outlive it.
    TPackager &m_packager;
    TProject &m_project;
    TPackageStep m_step = TPackageStep::stepSummary;
    // Container of the summary labels; replaced as a whole by each build and, once set, owned by
    // ScrollBox.
    QWidget *m_summary = nullptr;
    // Top of the next summary line, in pixels inside m_summary.
    int m_summaryY = 10;
    int m_warnings = 0;
    QStringList m_lines;
    // Set at the first show, so that the summary is rebuilt for the real width just once.
    bool m_shown = false;
};
