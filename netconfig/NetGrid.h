#pragma once

// TNetGrid, the grid of the nets configuration: the tree of devices, hardware
// and nets shown as the rows of a string grid, one row per visible entry
// below the (hidden) computer, drawn entirely here: column 0 the tree with
// connecting lines, expand glyphs, images and the caption, column 1 the info
// text and, when shown, the handle and the device-number binding. Every
// other row is tinted, an empty tree says that no device was found, Enter,
// Left and Right open and close entries, and nets are moved between hardware
// by drag and drop under the rules of TNetConfiguration.

#include "common/controls/ZentStringGrid.h"

#include <QPoint>

#include <functional>
#include <vector>

class QContextMenuEvent;
class QMimeData;
class QPainter;

namespace NetConfig {

class TListEntr;
class TNetConfiguration;

class TNetGrid : public TzentStringGrid
{
    Q_OBJECT

public:
    enum Column { ObjectColumn, InfoColumn, HandleColumn, BindingColumn };
    static constexpr int kIndent = 20;
    static constexpr int kRowHeight = 20;

    explicit TNetGrid(TNetConfiguration &cfg, QWidget *parent = nullptr);

    static QColor RowTint();

    void SetColumns(bool handles, bool binding);
    int ColumnKind(int column) const;
    int HandleColumnIndex() const { return m_handles ? 2 : -1; }
    int BindingColumnIndex() const { return m_binding ? (m_handles ? 3 : 2) : -1; }

    // Takes the visible entries anew (the tree changed shape or its texts);
    // the current entry stays current when it is still shown.
    void Redisplay();
    TListEntr *ItemAtRow(int row) const;
    int RowOfItem(const TListEntr *entry) const;
    TListEntr *CurrentEntry() const { return ItemAtRow(currentRow()); }
    // Selects the entry's row; the entries it lies in open when closed.
    void SelectEntry(TListEntr *entry);
    // An entry with children opens or closes and the grid follows.
    void ToggleEntry(TListEntr *entry);
    // The x where the entry's row starts in column 0: its level times 20, less 20.
    static int IndentOf(const TListEntr *entry);

    // Drag and drop of nets. The data names the net; a drop looks it up in
    // this tree and never trusts it.
    static QString MimeType();
    QMimeData *MimeDataOf(TListEntr *net) const;
    // Whether the data may be dropped on the row; marks the hardware that
    // would take it as the drop target (or clears every target).
    bool CanDropAt(const QMimeData *data, int row) const;
    // Moves the net to the hardware of the row; the net as it is now in the
    // tree, or none when nothing moved.
    TListEntr *DropAt(const QMimeData *data, int row);

    // Where the window's menu opens for a context-menu request, in screen
    // coordinates: at the mouse over a row with an entry (which becomes
    // current), below the current entry's caption for the keyboard's menu
    // key; none (a null point) where no entry is.
    QPoint ContextMenuPoint(const QContextMenuEvent &event);

    // One cell as the grid shows it (the delegate's whole painting).
    void DrawCell(QPainter &painter, const QRect &cell, int row, int column) const;

    // A double click on a net: the window edits it.
    std::function<void(TListEntr *)> OnEditEntry;

signals:
    void currentEntryChanged();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void AddVisible(TListEntr *entry);
    void DrawTreeCell(QPainter &painter, const QRect &cell, TListEntr *entry, int row) const;
    void UpdateHeader();
    bool TogglesOnEnter(const QKeyEvent *event) const;
    bool OpenContextMenu(QContextMenuEvent *event);
    TListEntr *DraggedOf(const QMimeData *data) const;
    void StartNetDrag();
    void EndDrag();

    TNetConfiguration &m_cfg;
    std::vector<TListEntr *> m_rows;
    bool m_handles = false, m_binding = false;
    TListEntr *m_dragItem = nullptr;
    QPoint m_pressPos;
};

} // namespace NetConfig
