#pragma once

// The toolbar customizer the main window and the customize dialog share:
// the customizable toolbars with their design-time layout, the item
// container (the commands that are on no toolbar), the free plain and blank
// separators, and moving items between toolbars and the container, by drag
// and drop while the customize dialog is open or by the calls below.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMimeData;
class QToolBar;
class QWidget;

class TToolbarCustomizer : public QObject
{
    Q_OBJECT

public:
    explicit TToolbarCustomizer(QObject *parent = nullptr);
    ~TToolbarCustomizer() override;

    // The mime type of a dragged toolbar item.
    static const char *const MimeType;

    // Registers a toolbar; its present actions and visibility are its design layout.
    void AddToolbar(QToolBar *toolbar);
    // A command that starts on no toolbar (it waits in the item container).
    void AddCommand(QAction *command);
    const QList<QToolBar *> &Toolbars() const { return m_toolbars; }
    // The command items on no toolbar, in container order.
    QList<QAction *> ItemContainer() const;
    bool OffersBlankSeparators() const { return m_bBlankSeparators; }
    void SetOffersBlankSeparators(bool on) { m_bBlankSeparators = on; }
    QList<QAction *> &FreeSeparators() { return m_freeSeparators; }
    QList<QAction *> &FreeBlankSeparators() { return m_freeBlankSeparators; }

    // A new separator (blank: an empty gap) with a unique name, in the item container.
    QAction *CreateUniqueSeparator(bool blank);
    static bool IsSeparator(const QAction *item);
    static bool IsBlankSeparator(const QAction *item);

    // Puts the item on the toolbar before `before` (null: at the end),
    // taking it from wherever it was.
    void DropOnToolbar(QAction *item, QToolBar *toolbar, QAction *before = nullptr);
    // Takes the item off its toolbar into the item container; separators go
    // to the front of their free list.
    void DropOnContainer(QAction *item);
    // The toolbar the item is on, or null.
    QToolBar *ToolbarOf(const QAction *item) const;
    // Back to the design-time toolbars.
    void Reset();

    // While customizing, toolbars accept dropped items and their buttons can be dragged.
    void SetCustomizing(bool on);
    bool Customizing() const { return m_bCustomizing; }
    QMimeData *CreateDragData(QAction *item) const;
    QAction *ItemOfDragData(const QMimeData *data) const;

signals:
    // The toolbars or the item container changed (the dialog refills its lists).
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TDesign
    {
        QPointer<QToolBar> toolbar;
        QList<QAction *> actions;
        bool visible = true;
    };
    void watchButtons(QToolBar *toolbar);
    void removeFromEverywhere(QAction *item);
    QAction *registerItem(QAction *item);

    QList<QToolBar *> m_toolbars;
    QList<TDesign> m_design;
    QList<QAction *> m_items;       // every item the customizer knows, by id = position
    QList<QAction *> m_container;   // commands and separators on no toolbar
    QList<QAction *> m_freeSeparators;
    QList<QAction *> m_freeBlankSeparators;
    bool m_bBlankSeparators = true;
    bool m_bCustomizing = false;
    int m_nSeparatorCount = 0;
};
