// TVariablesDialog: the variables of one multiplexer decoded from one
// message, editable (edit mode, from a transmit list) or only shown
// (inspect mode, from a receive list or a trace). Values are encoded into
// the dialog's own copy of the data as they are accepted; the caller reads
// Data() after OK. The raw tab shows a raw variable's bytes in a hex editor.
#pragma once

#include "veltrix/symbols/ui/VariablesPresenter.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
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
    QToolButton *LoadButton() const { return m_load; }
    QToolButton *ClearButton() const { return m_clear; }
    int ValueColumn() const { return m_presenter.HasSpnColumn() ? 2 : 1; }

    // A value typed into a row (as the cell editor commits it).
    bool CommitValue(int row, const QString &text);
    // Loads bytes as a file read would (padded or cut to the view).
    void LoadBytes(const QByteArray &file);
    void ShowRawVariable(int rawIndex);

public slots:
    void accept() override;

private:
    void buildGrid();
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
    bool m_filling = false;
    bool m_refused = false;
};
