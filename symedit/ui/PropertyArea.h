#pragma once

// The property area of the main window: the page of the selected navigator
// node with its header and error hint, and the bottom tabs (Elements,
// Layout, Linked, Attributes) with the element list, the linked items and
// the J1939 attributes. It also enables the editing commands the node allows.

#include "symedit/ui/PageRules.h"

#include <QObject>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace symedit {

class TAppSymbols;
class TElementList;
class TLinkedListView;
class TMainForm;
class TPageEdits;
class TPropertyPages;

class TPropertyArea : public QObject
{
    Q_OBJECT
public:
    enum TTab { tabElements, tabLayout, tabLinked, tabAttributes };

    TPropertyArea(TMainForm &form, TAppSymbols &model, QObject *parent = nullptr);
    ~TPropertyArea() override;

    TPropertyPages &Pages() const { return *m_pages; }
    TElementList &List() const { return *m_list; }
    TPageEdits &Edits() const { return *m_edits; }
    QLabel *Hint() const { return m_hint; }
    QLabel *Header() const { return m_header; }
    // The pictures before the header's caption (the node kind's) and the hint's text.
    QLabel *HeaderIcon() const { return m_headerIcon; }
    QLabel *HintIcon() const { return m_hintIcon; }
    TLinkedListView *Linked() const { return m_linked; }
    QTreeWidget *Attributes() const { return m_attributes; }
    TPropertyPage CurrentPage() const;
    const TNodeViewState &State() const { return m_state; }
    bool TabShown(TTab tab) const;

    // Fills page, list and tabs for the node and sets the commands' states.
    void ShowNode(QTreeWidgetItem *node, bool recomputeMinMax);
    // The empty page: no list, Elements tab "Items", Layout hidden.
    void Clear();
    void ShowErrorHint(QTreeWidgetItem *node, TNodeKind kind);
    void HideHint();
    void Retranslate();

private:
    void showPage(TNodeKind kind);
    void setElementsCaption(const QString &text);
    void showJ1939Attributes(int kind, const class TCustomSignal &object);
    void applyState(const TNodeViewState &state);
    void fillNodePage(QTreeWidgetItem *node, TNodeKind kind, bool recompute);

    TMainForm &m_form;
    TAppSymbols &m_model;
    TPropertyPages *m_pages = nullptr;
    TElementList *m_list = nullptr;
    TPageEdits *m_edits = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_headerIcon = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_hintIcon = nullptr;
    QTabWidget *m_tabs = nullptr;
    TLinkedListView *m_linked = nullptr;
    QTreeWidget *m_attributes = nullptr;
    TNodeViewState m_state;
    TNodeKind m_kind = nkNone;
    int m_sizedPage = -1; // the page whose size the scroll area follows; -1 before the first
};

} // namespace symedit
