// TXmtWindow: the window of a transmit-list document. It shows the
// document's transmit list in a message grid with one of two column sets
// (CAN, or J1939 once the list holds J1939 messages), sorts by a header
// click (asking first when the list is in the user's own order) and keeps
// the column order and visible columns in the window layout. Messages and
// transmit list files dropped on the grid join the list.
#pragma once

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class TMsgGridView;
class TMsgListColumns;
class TXmtMessages;

class TXmtWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit TXmtWindow(TXmtMessages &list, QWidget *parent = nullptr);
    ~TXmtWindow() override;

    TXmtMessages &Messages() const { return m_list; }
    TMsgListColumns &Columns() const { return *m_columns; }
    bool UsesJ1939Columns() const;
    TMsgGridView *Grid() const { return m_grid; }

    // Sorting by the column of a header section; see the class comment.
    void HeaderSectionClicked(int section);
    // Asked before a manual order is given up; the default shows a message box.
    std::function<bool()> m_confirmCancelManualSort;

    // Applies pending layout strings and the J1939 choice, then rebuilds the grid.
    void ApplyColumns();
    void ResetColumns();
    void OnLoadLayout(const QVariantMap &values);
    QVariantMap OnSaveLayout() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Drops on the grid: message texts and transmit list files.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildGrid();
    void showSortMarks();

    TXmtMessages &m_list;
    std::unique_ptr<TMsgListColumns> m_columnsCAN, m_columnsJ1939;
    TMsgListColumns *m_columns = nullptr;
    QString m_layoutOrder, m_layoutColumns;
    TMsgGridView *m_grid = nullptr;
};
