#pragma once

// The element list on the Elements tab: a flat tree view over a table model
// whose rows carry the node data of their elements; cell texts are made when
// painted. Columns come from the model's column set of the list kind.

#include "symedit/model/ColumnSets.h"
#include "symedit/views/core/NodeData.h"

#include <QAbstractTableModel>
#include <QVector>

#include <functional>

#include <vector>

class QTreeView;

namespace symedit {

class TAppSymbols;
class TMultiplexor;
class TSymbol;

// The list kinds: 0 none, 1 symbols, 2 a symbol's content, 3 a multiplexer's,
// 5 enums, 6 message keys, 7 macro keys, 8 virtual variables, 9 signals.
enum TListKind { lkNone = 0, lkSymbols = 1, lkSymbol = 2, lkMux = 3, lkEnums = 5, lkMsgKeys = 6, lkMacroKeys = 7, lkVirtualVars = 8, lkSignals = 9 };

// Stored widths (per mille of the client width) to pixels: zero widths share
// what is left; no column is narrower than 20 pixels.
QVector<int> ColumnPixelWidths(const QVector<int> &perMille, int columns, int clientWidth);
// The widths stretched to fill the client width, keeping their proportions
// (the list's automatic column widths). A column below its minimum (its
// caption's width) takes what it lacks from the columns with room to spare,
// the widest first, as long as the client width holds all minimums.
QVector<int> FitColumnWidths(const QVector<int> &pixels, int clientWidth, const QVector<int> &minimums = {});
// The sort column of a stored sort position; -1 when it lies outside.
int SortColumnOf(int sortPosition, int columns);

class TElementListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Commits a cell's typed text for the row's element; the text receives what it holds.
    // False when the name was refused: the editor opens again with the refused text.
    using TCellCommit = std::function<bool(const TTreeNodeData &row, int tag, QString &text)>;
    void SetCellCommit(TCellCommit commit) { m_commit = std::move(commit); }
    // A pick-list entry chosen in a cell (index -1: a number typed into the choice); the text
    // receives what the element holds.
    using TChoiceCommit = std::function<void(const TTreeNodeData &row, int tag, int index, QString &text)>;
    void SetChoiceCommit(TChoiceCommit commit) { m_choiceCommit = std::move(commit); }
    // A colour chosen in a colour cell (0xBBGGRR).
    using TColorCommit = std::function<void(const TTreeNodeData &row, int tag, int color)>;
    void SetColorCommit(TColorCommit commit) { m_colorCommit = std::move(commit); }
    // The in-place editor of each column and the entries of its pick list.
    void SetEditors(const QVector<TListColumnType> &types, const QVector<QStringList> &items);
    TListColumnType EditType(int column) const { return m_editTypes.value(column, lctNone); }
    QStringList Items(int column) const { return m_items.value(column); }
    // The colour a colour cell shows (the element's first or own multiplexer).
    int CellColor(const QModelIndex &index) const;
    static constexpr int kChoiceRole = Qt::UserRole + 1;   // QVariantList{index, text}
    static constexpr int kColorRole = Qt::UserRole + 2;
    void SetListKind(int kind) { m_listKind = kind; }
    int ListKind() const { return m_listKind; }

    void SetColumns(const QStringList &captions, const QVector<TElementListColumnType> &kinds, const QVector<int> &tags);
    void SetRows(std::vector<TTreeNodeData> rows);
    void Clear();
    const TTreeNodeData *Row(int row) const { return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr; }
    int Tag(int column) const { return m_tags.value(column, -1); }
    TElementListColumnType Kind(int column) const { return m_kinds.value(column, ctNone); }
    // Repaints the row of an object (after an edit).
    void RefreshObject(const void *object);
    void RefreshAll();

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_captions.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Whether the list's rules let the user edit the cell (reads the row's element).
    bool CellEditable(const QModelIndex &index) const;
    // The refused text the editor of that cell opens with, once.
    bool TakeReopenText(const QModelIndex &index, QString &text);

signals:
    void ReopenEditor(const QModelIndex &index);

public:
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    int m_listKind = 0;
    TCellCommit m_commit;
    TChoiceCommit m_choiceCommit;
    TColorCommit m_colorCommit;
    QVector<TListColumnType> m_editTypes;
    QVector<QStringList> m_items;
    QPersistentModelIndex m_reopenIndex;
    QString m_reopenText;
    QStringList m_captions;
    QVector<TElementListColumnType> m_kinds;
    QVector<int> m_tags;
    std::vector<TTreeNodeData> m_rows;
};

class TElementList : public QObject
{
    Q_OBJECT
public:
    TElementList(QTreeView *view, TAppSymbols &model, QObject *parent = nullptr);

    QTreeView *View() const { return m_view; }
    TElementListModel &Rows() { return m_rows; }
    int ListKind() const { return m_kind; }
    int SortColumn() const { return m_sortColumn; }
    // 0 none, 1 ascending, 2 descending.
    int SortOrder() const { return m_sortOrder; }
    // A header click: the next sort order of the column, kept in the list's settings.
    void HeaderClicked(int column);
    // Sorts the rows again by the sort column, after their elements changed.
    void SortAgain();

    void Clear();
    void ShowRootList(TNodeKind rootKind);
    // A symbol's multiplexers, or the variables and message signals of its hidden one.
    void ShowSymbolList(TSymbol &symbol);
    void ShowMultiplexerList(TMultiplexor &mux);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupColumns(TColumnSetId set, int kind);
    void setRows(std::vector<TTreeNodeData> rows);
    void applyWidths();

    QTreeView *m_view;
    TAppSymbols &m_model;
    TElementListModel m_rows;
    int m_kind = lkNone;
    int m_sortColumn = -1;
    int m_sortOrder = 0;
    TColumnSetId m_set = csSymbols;
    QVector<int> m_perMille;
};

} // namespace symedit
