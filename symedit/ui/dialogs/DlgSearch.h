#pragma once
// The search dialog: edits the settings of the window's search element and returns the text
// to search for. The kinds offered under "in Objects" depend on the file's format; the kinds
// a format does not offer keep their member of Objects.

#include "symedit/views/core/SearchElement.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
struct TResStringRec;

namespace symedit {

struct TSearchObjectEntry
{
    const TResStringRec *text;
    TNodeKind kind;
};

// The "in Objects" entries for a format (0x301, 0x500, 0x600; others: the four common ones).
QVector<TSearchObjectEntry> SearchObjectEntries(int formatVersion);
// Objects with each entry's kind set or cleared after its check; other kinds untouched.
TSearchObjects ApplyObjectChecks(TSearchObjects objects, const QVector<TSearchObjectEntry> &entries,
                                 const QVector<bool> &checked);

class TSearchDlg : public QDialog
{
    Q_OBJECT
public:
    TSearchDlg(const TSearchElement &element, int formatVersion, QWidget *parent = nullptr);

    // Writes the dialog's settings into the element (OK).
    void ApplyTo(TSearchElement &element) const;
    QString SearchText() const;

    QComboBox *cbSearchText() const { return m_text; }
    QRadioButton *rbItemNavi() const { return m_itemNavi; }
    QRadioButton *rbObjects() const { return m_objects; }
    QListWidget *clbObjects() const { return m_list; }
    QCheckBox *cbCaseSensitive() const { return m_case; }
    QCheckBox *cbWholeWords() const { return m_whole; }
    QRadioButton *rbForward() const { return m_forward; }
    QRadioButton *rbBackward() const { return m_backward; }
    QRadioButton *rbCursor() const { return m_cursor; }
    QRadioButton *rbEntire() const { return m_entire; }
    QPushButton *btnSearch() const { return m_search; }
    QPushButton *btnCancel() const { return m_cancel; }

private:
    void buildControls();
    void fill(const TSearchElement &element);
    void locationClick();

    QVector<TSearchObjectEntry> m_entries;
    QComboBox *m_text = nullptr;
    QRadioButton *m_itemNavi = nullptr, *m_objects = nullptr;
    QListWidget *m_list = nullptr;
    QCheckBox *m_case = nullptr, *m_whole = nullptr;
    QRadioButton *m_forward = nullptr, *m_backward = nullptr, *m_cursor = nullptr, *m_entire = nullptr;
    QPushButton *m_search = nullptr, *m_cancel = nullptr;
};

// Shows the dialog for the element; on OK writes the settings back and returns true with the
// text, else returns false with an empty text and leaves the element unchanged.
bool ExecuteSearchDialog(QWidget *owner, TSearchElement &element, int formatVersion, QString &searchText);

} // namespace symedit
