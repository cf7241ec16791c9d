#pragma once

#include <QByteArray>
#include <QDialog>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>

class QActionGroup;
class TDataBuff;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class THexEditor;
class TzentLocalizerListener;
class TzentSizeGrip;

// Edits a block of data bytes in a hex editor, with loading from and saving
// to a file and clearing. The data comes and goes as hexadecimal text (two
// digits per byte) so that callers can keep it in a variant value. The number
// of bytes is fixed while the dialog is open.
class TEditDataDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TEditDataDialog(QWidget *owner = nullptr);
    ~TEditDataDialog() override;

    // Only a text value is taken: its length div 2 gives the number of bytes
    // (an empty text gives MaxBitCount div 8 bytes, all 0), and the digits
    // fill them. Any other value changes nothing.
    void SetDataValue(const QVariant &value, int maxBitCount);
    // The data as two hexadecimal digits per byte, all bytes.
    QVariant DataValue() const;
    void SetDataValueText(const QVariant &value) { setValue(value, 0); }

    // The dialog's own buffer (none until a value or data was set).
    const TDataBuff *Data() const { return m_data.get(); }
    // Stores a copy of the buffer.
    void SetData(const TDataBuff &data);

    // The commands behind the tool bar and the menu. Load and save show an
    // error naming a file that cannot be read or written and leave the data
    // (or the old file) as it was; they return false then.
    bool LoadFromFile(const QString &fileName);
    bool SaveToFile(const QString &fileName) const;
    void ClearData();

    THexEditor *HexEditor() const { return m_hexEditor; }
    QLabel *SizeLabel() const { return m_sizeLabel; }
    QMenu *PopupMenu() const { return m_popupMenu; }

    // OK: the hex editor's bytes go back into the data (its size unchanged).
    void accept() override;

    // Where a stored window rectangle ends up: moved (not shrunk) so that it
    // lies inside the desktop, left and top edges winning.
    static QRect FitIntoDesktop(const QRect &stored, const QRect &desktop);
    static constexpr int HelpContext = 10550;
    static const char *const SettingsKey;

    // What shows the help topic of every edit-data dialog (the program's
    // help, installed at start-up); the signal below is raised as well.
    static void SetHelpHandler(std::function<void(int helpContext)> handler);
    // The Help button's and F1's work.
    void ShowHelp();

signals:
    // The help button: the application shows this help topic.
    void HelpRequested(int helpContext);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setValue(const QVariant &value, int maxBitCount);
    void buildForm();
    void UpdateTexts();
    void readSettings();
    void writeSettings() const;
    void loadCommand();
    void saveCommand();
    void showError(const QString &text) const;
    void showBytes();

    std::unique_ptr<TDataBuff> m_data;
    THexEditor *m_hexEditor = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QToolButton *m_loadButton = nullptr, *m_saveButton = nullptr, *m_clearButton = nullptr;
    QPushButton *m_okButton = nullptr, *m_cancelButton = nullptr, *m_helpButton = nullptr;
    TzentSizeGrip *m_sizeGrip = nullptr;
    QMenu *m_popupMenu = nullptr, *m_rowMenu = nullptr, *m_columnMenu = nullptr;
    QAction *m_loadAction = nullptr, *m_saveAction = nullptr, *m_clearAction = nullptr;
    QActionGroup *m_rowGroup = nullptr, *m_columnGroup = nullptr;
    std::unique_ptr<TzentLocalizerListener> m_listener;
    bool m_placed = false;
};

// Shows the dialog for Value; on OK stores the edited data in Value and
// returns true. A program whose help is not the process's handler (the
// symbol editor's window) passes its own: it shows the dialog's topic.
bool EditDataBytes(QWidget *owner, QVariant &value, int maxBitCount,
                   const std::function<void(int helpContext)> &help = {});
