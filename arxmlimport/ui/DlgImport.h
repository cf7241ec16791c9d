#pragma once
// The import dialog: the user picks an AUTOSAR file, it is read on a thread
// of its own with a progress bar, its frames are listed with check boxes,
// and "Apply" ends the dialog with the checked frames.

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace canmatrix {
class TcanMatrix;
}

namespace arxml {

class TcmFormats;
class TcmWorkThread;
class TFrameListModel;

// Where the dialog goes over its parent: centred on the parent's monitor
// when it is maximised, else on its normal rectangle; never left of or above
// that monitor. None without a monitor (then the dialog centres on its owner).
std::optional<QPoint> ImportDialogLocation(const QList<QRect> &screens, const QRect &parentFrame,
                                           const QRect &parentNormal, bool parentMaximized, QSize dialog);

class TImportDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TImportDlg(QWidget *parent = nullptr);
    ~TImportDlg() override;

    void RestoreLocation(QWidget *parentWindow);
    // False for null; else the checked frames' names, true with at least one.
    bool GetSelectedFrames(QStringList *names) const;
    bool GetSelectedBus(canmatrix::TcanMatrix **cluster) const;

    // Starts reading a file, as choosing it in the open dialog does.
    void OpenFile(const QString &fileName);
    bool Reading() const;
    QString FileName() const;

    // For tests and screenshots.
    QTableView *MessageList() const { return lvMessages; }
    TFrameListModel *Model() const { return m_model; }
    QPushButton *ApplyButton() const { return btnApply; }
    QPushButton *SelectAllButton() const { return btnSelectAll; }
    QPushButton *SelectNoneButton() const { return btnSelectNone; }
    QProgressBar *Progress() const { return ProgressBar; }
    void SortByColumn(int column);

signals:
    // The read has ended and the lists are filled.
    void ReadFinished();

protected:
    void done(int result) override;

private:
    void buildControls();
    void localizeTexts();
    void OnOpenClick();
    void OnProgTimer();
    void OnThreadEnd();
    void OnBusChanged(int index);
    void updateButtons();
    void fillLists();
    void stopReading();
    void restoreSize();
    void saveSize() const;

    QLabel *lbDatabase = nullptr;
    QLineEdit *eFileName = nullptr;
    QToolButton *btnOpen = nullptr;
    QLabel *lbBus = nullptr;
    QComboBox *cbBus = nullptr;
    QLabel *lbTitel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QTableView *lvMessages = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;
    QLabel *lbSelElements = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer *ProgTimer = nullptr;
    TFrameListModel *m_model = nullptr;

    std::unique_ptr<TcmFormats> m_Formats;
    std::unique_ptr<TcmWorkThread> m_Thread;
    bool m_IgnoreCluster = true;
    bool m_stopping = false;  // closing while a read runs
    int m_nSortColumn = 0;
    Qt::SortOrder m_SortOrder = Qt::AscendingOrder;
};

} // namespace arxml
