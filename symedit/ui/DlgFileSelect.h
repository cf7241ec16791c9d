#pragma once
// TFileSelectDlg: asks for the format version of a new symbols file and shows what each
// version offers; in start-up mode it offers the recent files beside it. The description is
// a text browser fed the built page directly, so no file is written for it.

#include <QDialog>


class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTextBrowser;

namespace symedit {

enum TOperationType { otNew, otOpen };

class TFileSelectDlg : public QDialog
{
    Q_OBJECT
public:
    // The size the dialog is designed with; a stored size equal to it is not applied.
    static constexpr int kDesignWidth = 480, kDesignHeight = 420;

    TFileSelectDlg(QWidget *owner, int formatVersion, bool startUp, const QStringList &recentFiles);
    ~TFileSelectDlg() override;

    // The chosen format: true for 3.1, 5.0 or 6.0; otherwise the given one and false.
    bool Finalize(int &formatVersion) const;
    bool Finalize(int &formatVersion, TOperationType &operation, QString &fileName) const;

    QRadioButton *NewFileChoice() const { return m_pNew; }
    QRadioButton *OpenFileChoice() const { return m_pOpen; }
    QComboBox *FormatList() const { return m_pFormat; }
    QTextBrowser *Description() const { return m_pDescription; }
    QListWidget *FileList() const { return m_pFiles; }
    QWidget *OpenPanel() const { return m_pOpenPanel; }

private:
    void typeChanged();
    void showDescription();
    void readSettings();
    QString settingsKey() const;

    int m_nFormatVersion;
    bool m_fStartUp;
    QRadioButton *m_pNew = nullptr, *m_pOpen = nullptr;
    QComboBox *m_pFormat = nullptr;
    QTextBrowser *m_pDescription = nullptr;
    QSplitter *m_pSplitter = nullptr;
    QWidget *m_pNewPanel = nullptr, *m_pOpenPanel = nullptr;
    QListWidget *m_pFiles = nullptr;
};

// Start-up mode ("Please select"): true on OK.
bool ShowStartupFileDialog(QWidget *owner, int &formatVersion, TOperationType &operation, QString &fileName,
                           const QStringList &recentFiles);
// New-file mode ("New Symbols file"): true on OK with the chosen format.
bool ShowNewFileDialog(QWidget *owner, int &formatVersion);

} // namespace symedit
