// TCallbackLibraryWindow: the document window of a callback library. It
// shows the library's version information, switches its callbacks on and
// off, assigns one export of the library to each event, and shows the
// prototype such an export must have. Every change goes straight to the
// library (and from there to the project item).
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class TCallbackLibrary;

class TCallbackLibraryWindow final : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kObjectKind = QStringLiteral("{87684723-0EE3-46E4-A1EA-6573F90DCC4D}");

    // library: the manager's library of the document's file, or none.
    explicit TCallbackLibraryWindow(TCallbackLibrary *library, QWidget *parent = nullptr);
    ~TCallbackLibraryWindow() override;
    // The window of a library file, the library taken from the manager.
    static TCallbackLibraryWindow *CreateForFile(const QString &fileName, QWidget *parent = nullptr);

    QString GetObjectKind() const { return kObjectKind; }
    TCallbackLibrary *Library() const { return m_library; }

    // The controls, named as in the form, for the tests and the screenshots.
    QTableWidget *DllInfoValueList() const { return m_info; }
    QCheckBox *EnabledCheckBox() const { return m_enabled; }
    QTabWidget *PageControl() const { return m_pages; }
    QTableWidget *ValueListEditor(int page) const { return m_editors[page]; }
    QTextEdit *FunctionMemo(int page) const { return m_memos[page]; }
    bool IsDarkScheme() const { return m_fDark; }
    // Sets the export of an editor row (1-based below the title), as a
    // choice from the drop-down list does.
    void SetRowFunction(int page, int row, const QString &name);
    // Switches all three prototype panels between the light and dark scheme.
    void ToggleScheme();
    void UpdateTexts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillInformation();
    void fillEditors();
    void applyScheme();
    void onCellChanged(int page, int row, int column);

    QPointer<QObject> m_guard;
    TCallbackLibrary *m_library;
    bool m_fFilling = false;
    bool m_fDark = false;
    QLabel *m_infoLabel;
    QTableWidget *m_info;
    QCheckBox *m_enabled;
    QTabWidget *m_pages;
    QLabel *m_labels[3] = {};
    QTableWidget *m_editors[3] = {};
    QTextEdit *m_memos[3] = {};
};
