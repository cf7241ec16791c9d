#pragma once
// TPropertiesDialog: the modal "Panel Properties" dialog of one panel — mode, update frame
// rate and grid on "General", the scene switching signal and the scenes' names, switch values
// and order on "Scenes", the add-in's title and version on "About". Nothing reaches the panel
// before OK or Apply; RunPanelProperties is the panel's command around it.

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TInstrumentsPanel;
class TzentColorBox;

class TPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TPropertiesDialog(TInstrumentsPanel &panel, QWidget *parent = nullptr);

    // Fills every page from the panel (done once at creation).
    void Fill();
    // Writes the pages to the panel; false when a scene row was refused (that row selected,
    // the rows above it applied).
    bool Apply();
    // An empty text clears the signal; a string signal is refused (with a warning when
    // messages are wanted) and the previous signal stays.
    void SetSignalText(const QString &text, bool messages);
    IVTSignal *SceneSignal() const { return m_sceneSignal.get(); }
    void MoveRowUp();
    void MoveRowDown();

    QTabWidget *Pages;
    QRadioButton *DesignButton, *RunButton;
    QCheckBox *AutoRate;
    QSpinBox *Rate;
    QCheckBox *GridShow, *GridSnap;
    QSpinBox *GridX, *GridY;
    TzentColorBox *GridColor;
    QLineEdit *SignalEdit;
    QToolButton *SignalButton;
    QTableWidget *SceneList;
    QToolButton *UpButton, *DownButton;
    QLabel *VersionText, *CopyrightText;
    QPushButton *OKButton, *CancelButton, *ApplyButton, *HelpButton;

    // How the panel shows the dialog: exec() unless a test answers (QDialog::DialogCode).
    using TPresenter = std::function<int(TPropertiesDialog &dialog)>;
    static TPresenter SetPresenter(TPresenter presenter);
    static int Present(TPropertiesDialog &dialog);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *generalPage();
    QWidget *scenesPage();
    QWidget *aboutPage();
    void fillScenes();
    void updateMoveButtons();
    void swapRows(int a, int b);
    void chooseSignal();
    void showSignal();
    bool applyRow(int row);
    void applyMode();

    TInstrumentsPanel &m_panel;
    QString m_signalText;
    ComPtr<IVTSignal> m_sceneSignal;
    // While the signal edit has the focus its text is not underlined.
    bool m_signalEditing = false;
};

// The panel's "Panel Properties..." command: the dialog over the panel, and after OK the
// panel takes the results (signal binding, status bar, the registry's user settings).
// Answers whether the dialog ended with OK.
bool RunPanelProperties(TInstrumentsPanel &panel);
