#pragma once
// TCANdbForm: the DBC window's one widget. In document mode it lists the
// document's messages with their boxes and applies the file to the project
// (the Apply handler is the owner's); the top file row belongs to the
// dialog mode. The form only shows; the list is TDbcMessageModel.

#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TDbcMessageModel;

namespace dbc {
class TDBCFile;
class TWorkThread;
} // namespace dbc

class TCANdbForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TCANdbForm(QWidget *parent = nullptr);
    ~TCANdbForm() override;

    // Document mode: no file row, no Cancel, Apply in Cancel's place.
    void SetDocumentMode();
    // Document mode for a new document (no file yet): the file row chooses
    // the file, which loads into the document's model; OnFileLoaded then
    // names it to the owner.
    void ShowFileRow();
    bool HasFileRow() const { return m_fileRow; }
    std::function<void(const QString &fileName)> OnFileLoaded;
    // Dialog mode (the symbol editor's import or export): the file row,
    // Cancel, and Apply named after the direction.
    enum TCallKind { ckImport, ckExport };
    void SetDialogMode(TCallKind kind);
    TCallKind CallKind() const { return m_callKind; }
    bool IsDialogMode() const { return m_dialogMode; }
    // Dialog mode's Apply: import copies the ticked messages into the
    // symbols object, export writes the file on the worker; true when done
    // (an export finishes later and reports through OnDialogDone).
    bool DialogApply();
    std::function<void(bool accepted)> OnDialogDone;
    QPushButton *CancelButton() const { return m_btnCancel; }
    QPushButton *OpenButton() const { return m_btnOpen; }
    void SetFile(dbc::TDBCFile *file);
    dbc::TDBCFile *File() const;
    // Fills the list from the model (selection text applied first, as read).
    void RefreshList(const QString &selection);
    // Loads a file on the worker; the list refills when it ends. A missing
    // file gives the not-found box.
    void LoadFile(const QString &fileName, const QString &selection);
    bool IsLoading() const;
    // Stops a running load and waits for it (the window is going).
    void StopWork();

    void RetranslateUi();
    // The smallest size the form allows besides what its rows need.
    void SetLeastSize(const QSize &size);
    QSize minimumSizeHint() const override;

    // The column sort state as the settings keep it (one order per column,
    // psoNone for all but the sorted one), and back.
    void RestoreSort(const std::array<int, 8> &columns);
    std::array<int, 8> SortState() const;
    // The open dialog's folder kept with the settings.
    QString Folder() const { return m_folder; }
    void SetFolder(const QString &folder) { m_folder = folder; }

    TDbcMessageModel *Model() const { return m_model; }
    QTableView *List() const { return m_list; }
    QLabel *SelectionLabel() const { return m_lbSelElements; }
    QPushButton *ApplyButton() const { return m_btnApply; }
    QPushButton *SelectAllButton() const { return m_btnSelectAll; }
    QPushButton *SelectNoneButton() const { return m_btnSelectNone; }
    QProgressBar *Progress() const { return m_progress; }
    QLineEdit *FileEdit() const { return m_eFileName; }
    // The edit's right-hand button that reads the typed file (import only).
    QAction *ReloadAction() const { return m_reload; }
    // Whether the edit's text names what the direction needs: import an
    // existing file, export a file name with an extension; both in an
    // existing folder.
    bool FileTextValid() const;
    QWidget *TopPanel() const { return m_topPanel; }
    bool CanApply() const { return m_fCanApply; }

    // The owner's handlers: Apply, and a change of the ticked messages.
    std::function<void()> OnApply;
    std::function<void()> OnSelectionChanged;

protected:
    // Space on the list ticks or unticks every selected row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void updateSelectionLabel();
    void loadFinished();
    void progressTick();

    TDbcMessageModel *m_model = nullptr;
    QWidget *m_topPanel = nullptr;
    QLabel *m_lbDatabase = nullptr;
    QLineEdit *m_eFileName = nullptr;
    QPushButton *m_btnOpen = nullptr;
    QLabel *m_lbTitel = nullptr;
    QProgressBar *m_progress = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_btnSelectAll = nullptr;
    QPushButton *m_btnSelectNone = nullptr;
    QLabel *m_lbSelElements = nullptr;
    QPushButton *m_btnApply = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QTimer *m_progTimer = nullptr;
    std::unique_ptr<dbc::TWorkThread> m_thread;
    unsigned m_workSerial = 0;  // which worker's end is awaited
    QString m_strSelected;
    QString m_strLastFileName;
    bool m_fCanApply = false;
    bool m_documentMode = false;
    bool m_dialogMode = false;
    bool m_fileRow = false;
    QString m_folder;
    void showSortIndicator();
    TCallKind m_callKind = ckImport;
    void chooseFile();
    void exportFinished();
    // The reload button and Apply after the edit, the load or the ticks changed.
    void updateFileState();
    QAction *m_reload = nullptr;
    QSize m_leastSize;
};
