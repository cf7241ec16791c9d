#pragma once
// The conflicts of a converted working copy as a table: one row per flagged model object in
// the wizard's order, four columns (item name, conflict label, value, description), a pick
// list per row and the rules that write an edited value back to the object.

#include "symedit/model/SymTypes.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace symedit {

class TAppSymbols;
class TErrorObject;

class TConflictTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colItemName, colConflict, colValue, colDescription, colCount };

    explicit TConflictTable(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Lists every flagged object of the copy; whether any row exists.
    bool Fill(TAppSymbols *symbols);
    void Clear();
    TErrorObject *Object(int row) const;
    bool Changed(int row) const { return row >= 0 && row < int(m_changed.size()) && m_changed[size_t(row)]; }
    // The values the Value cell offers (empty: free text).
    QStringList PickList(int row) const;
    // Writes the text to the row's object by its first error reason; true (and the row's check
    // mark) only when the object reads back what was entered.
    bool ApplyValue(int row, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    TAppSymbols *m_pSymbols = nullptr;
    std::vector<TErrorObject *> m_objects; // not owned: the copy's objects
    std::vector<bool> m_changed;
};

} // namespace symedit
