#pragma once

#include "common/controls/ZentControls.h"

#include <QPointer>
#include <QTreeWidget>

enum TScrollBars { sbNone, sbVertical, sbBoth };

// Tree view with fixed item heights, a top-item event and label editing that
// the owner can refuse: a refused name reopens the editor with the refused
// text selected, so the user corrects it instead of losing it.
class TzentTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TzentTreeView(QWidget *parent = nullptr);

    // -1: the desktop's default height.
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    bool NonEvenItemHeight() const { return m_nonEvenItemHeight; }
    // Off: an odd ItemHeight is drawn one pixel lower, as the desktop's tree
    // does, so that two-line items stay aligned on even rows.
    void SetNonEvenItemHeight(bool on);
    // The height a row gets from ItemHeight and NonEvenItemHeight; -1 for the default.
    int EffectiveItemHeight() const;
    TScrollBars ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollBars bars);
    // 0 or less: no limit.
    int MaxEditLength() const { return m_maxEditLength; }
    void SetMaxEditLength(int length) { m_maxEditLength = length; }
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);
    // Labels drawn from kept text layouts (TCachedTextDelegate), for trees of many nodes that
    // repaint their rows at each selection; the look stays the style's.
    bool KeepTextLayouts() const { return m_keepTextLayouts; }
    void SetKeepTextLayouts(bool on) { m_keepTextLayouts = on; }

    // Opens the label editor on a node, preset with text (selected).
    void EditLabel(QTreeWidgetItem *node, const QString &text);
    // The label editor while one is open.
    QLineEdit *LabelEditor() const { return m_editor; }
    QTreeWidgetItem *TopItem() const;

    // Set by an OnBeforeEdited handler to refuse the new text.
    struct EditDecision {
        bool Accept = true;
    };

signals:
    void OnChangeTopItem();
    void OnBeforeEdited(TzentTreeView *sender, QTreeWidgetItem *node, const QString &text, EditDecision *decision);
    void OnAfterEdited(TzentTreeView *sender, QTreeWidgetItem *node);

protected:
    bool event(QEvent *event) override;

private:
    friend class ZentTreeViewDelegate;
    void checkTopItem();
    void editorOpened(QLineEdit *editor);
    // False when the owner refused the text; the editor then reopens.
    bool commitLabel(QTreeWidgetItem *node, const QString &text);

    int m_itemHeight = -1;
    bool m_nonEvenItemHeight = false;
    TScrollBars m_scrollBars = sbBoth;
    int m_maxEditLength = 0;
    TzentViewStyle m_viewStyle = vsStandard;
    bool m_keepTextLayouts = false;
    QTreeWidgetItem *m_lastTop = nullptr;
    QPointer<QLineEdit> m_editor;
    QString m_presetText;
};
