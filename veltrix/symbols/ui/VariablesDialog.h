// TVariablesDialog: the variables of one multiplexer decoded from one
// message, editable (edit mode, from a transmit list) or only shown
// (inspect mode, from a receive list or a trace). Values are encoded into
// the dialog's own copy of the data as they are accepted; the caller reads
// Data() after OK. The raw tab shows a raw variable's bytes in a hex editor.
#pragma once

#include "veltrix/symbols/ui/VariablesPresenter.h"
#include "veltrix/symbols/ui/VariablesSettings.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class THexEditor;

class TVariablesDialog : public QDialog
{
    Q_OBJECT

public:
    TVariablesDialog(TMultiplexer &mux, const TDataBuff &data, bool readOnly, QWidget *parent = nullptr);
    ~TVariablesDialog() override;

    // How a refused value is told (an error box by default; tests record it).
    static void SetErrorBox(std::function<void(QWidget *, const QString &)> box);

    TVariablesPresenter &Presenter() { return m_presenter; }
    const TDataBuff &Data() const { return m_presenter.Data(); }
    QTableWidget *Grid() const { return m_grid; }
    QTabWidget *Pages() const { return m_pages; }
    THexEditor *HexEditor() const { return m_hex; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *HelpButton() const { return m_help; }
    // The help topic: the edit mode's, or the inspect mode's next to it.
    int HelpContext() const;
    // The width each grid column needs for its header and its texts, in
    // column order (the dialog is widened to fit them when shown).
    QList<int> NeededColumnWidths() const;
    QToolButton *LoadButton() const { return m_load; }
    QToolButton *ClearButton() const { return m_clear; }
    int ValueColumn() const { return m_presenter.HasSpnColumn() ? 2 : 1; }
    QToolButton *OptionsButton() const { return m_options; }
    // The options menu (value lists, Tab key) and the hex view's menu.
    QMenu *OptionsMenu() const { return m_optionsMenu; }
    QMenu *HexMenu() const { return m_hexMenu; }
    QMenu *VariablesMenu() const { return m_variablesMenu; }
    const TVariablesSettings &Settings() const { return m_settings; }
    // The selected row, -1 without one.
    int SelectedRow() const;

    // A value typed into a row (as the cell editor commits it).
    bool CommitValue(int row, const QString &text);
    // Loads bytes as a file read would (padded or cut to the view).
    void LoadBytes(const QByteArray &file);
    // The raw data's Load and Save buttons once a file is chosen: a file that
    // cannot be read or written is told through the error box, and a failed
    // save keeps the old file.
    bool LoadFromFile(const QString &fileName);
    bool SaveToFile(const QString &fileName);
    void ShowRawVariable(int rawIndex);
    // The Raw Data tab with the row's raw variable chosen and the hex view focused.
    bool OpenRawTab(int row);
    // The menu items of the selected row.
    void AddSelectedToWatchWindow();
    void CopySelectedName();

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    void fitColumns();
    void buildMenus();
    void applySettings();
    void selectRow(int row);
    bool gridKey(QKeyEvent *key);
    void closeValueEditor();
    bool valueEditorOpen() const;
    void writeRawBack();
    void showError(const QString &text);

    TVariablesPresenter m_presenter;
    QTabWidget *m_pages;
    QTableWidget *m_grid;
    QPlainTextEdit *m_longName;
    QLabel *m_hint;
    QComboBox *m_rawBox;
    THexEditor *m_hex;
    QLabel *m_size;
    QToolButton *m_load;
    QToolButton *m_save;
    QToolButton *m_clear;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
    QToolButton *m_options;
    QMenu *m_optionsMenu = nullptr;
    QMenu *m_hexMenu = nullptr;
    QMenu *m_variablesMenu = nullptr;
    TVariablesSettings m_settings;
    bool m_filling = false;
    bool m_refused = false;
};
