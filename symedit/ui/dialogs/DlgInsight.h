#pragma once
// The Symbols Insight dialog: a keyboard-driven pick list over the open file, its commands
// and recent files, filtered as the user types; also the pick list of Assign Signal. The rows
// and the filter are TInsightRows; the list is a view over them with a delegate for the bold
// categories, the expand glyph, the grey description and the highlighted match.

#include "symedit/ui/dialogs/InsightRows.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QStyledItemDelegate>

class QLineEdit;
class QListView;
class QPushButton;

namespace symedit {

class TSignal;

class TInsightListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TInsightListModel(TInsightRows &rows, QObject *parent = nullptr) : QAbstractListModel(parent), m_rows(rows) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // After the rows changed: the count and every row again.
    void Reset();
    TInsightRows &Rows() const { return m_rows; }
    std::function<QIcon(void *action)> commandImage;

private:
    TInsightRows &m_rows;
};

class TInsightDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TInsightDelegate(const TInsightListModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TInsightListModel &m_model;
};

struct TInsightChoice
{
    void *object = nullptr;
    int kind = 0;
    // A recent file's path: its row's object lives only as long as the dialog.
    QString fileName;
};

class TInsightDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TInsightDlg(QWidget *parent = nullptr);

    void ReadLocalizationResStrings(const QString &windowCaption);
    // reference: the object Assign Signal fits its signals to (none: every signal).
    void Initialize(const TInsightSources &sources, int formatVersion, TItemKinds supported, bool immediatelySearch,
                    TErrorObject *reference = nullptr);
    // The selected item row; false for a category or none.
    bool GetSelectedItem(TInsightChoice &choice) const;

    QLineEdit *SearchEdit() const { return m_search; }
    QListView *ListView() const { return m_list; }
    QPushButton *OkButton() const { return m_ok; }
    const TInsightRows &Rows() const { return m_rows; }
    // Selects a visible row and scrolls it to the middle.
    void SelectRow(int n);
    int SelectedRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void searchChanged(const QString &text);
    void startSearching();
    void stopSearching();
    void expand(int n, TInsightRows::TExpandRequest request);
    void choose(int n);
    void selectionChanged();
    bool dialogKey(QKeyEvent *key);
    bool listKey(QKeyEvent *key);

    TInsightRows m_rows;
    TInsightListModel *m_model = nullptr;
    QLineEdit *m_search = nullptr;
    QAction *m_clear = nullptr;
    QListView *m_list = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr;
    bool m_fImmediatelySearch = false;
    bool m_fSearching = false;
};

// Runs the dialog; true with the chosen item row's object and kind.
bool ExecuteInsightDialog(QWidget *owner, const QString &windowCaption, const TInsightSources &sources,
                          TErrorObject *reference, TInsightChoice &choice, bool immediatelySearch,
                          TItemKinds supported, int formatVersion);
// "Symbols Insight": every category, searching at once.
bool ShowSymbolsInsight(QWidget *owner, const TInsightSources &sources, int formatVersion, TInsightChoice &choice);
// "Assign Signal": the signals valid for the node's symbol or multiplexer (or its parent's).
bool SelectSignalToAssign(QWidget *owner, const TInsightSources &sources, const TTreeNodeData *node,
                          const TTreeNodeData *parent, int formatVersion, TSignal *&signal);

} // namespace symedit
