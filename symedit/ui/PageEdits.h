#pragma once

// The property pages' edit events: every control of a page commits its value through the
// commit rules when the user leaves, confirms or chooses it, shows the value the model holds
// afterwards, and keeps the controls that depend on it in step. The window's CommitActiveEdit
// hook commits the focused edit before any command or save.

#include "symedit/ui/dialogs/PropertyCommit.h"

#include <QObject>

#include <functional>
#include <memory>

class QTreeWidgetItem;
class QVariant;
class QWidget;
class TzentEdit;

namespace symedit {

class TAppSymbols;
class TMainForm;
class TMessageKey;
class TMultiplexor;
class TPropertyArea;

class TPageEdits : public QObject, public ICommitRefresh
{
    Q_OBJECT
public:
    TPageEdits(TMainForm &form, TAppSymbols &model, TPropertyArea &area);
    ~TPageEdits() override;

    // Held while the program fills the pages: no control commits.
    class TFilling
    {
    public:
        explicit TFilling(TPageEdits &edits) : m_edits(edits), m_was(edits.m_filling) { edits.m_filling = true; }
        ~TFilling() { m_edits.m_filling = m_was; }
        TFilling(const TFilling &) = delete;
        TFilling &operator=(const TFilling &) = delete;

    private:
        TPageEdits &m_edits;
        bool m_was;
    };

    // Commits the focused page edit, if any.
    void CommitActiveEdit();
    TPropertyCommit &Commit() const { return *m_commit; }
    // The symbol page's J1939 identifier button: the dialog, then the identifier fields again.
    void EditJ1939Id();
    // The mask's reset button: 1FFFFFFFh; the file is modified only when the mask was another.
    void ResetMask();
    // Configure Columns and Reset Columns of the element list of the selected node.
    void ConfigureListColumns();
    void ResetListColumns();

    // A name committed elsewhere (the navigator's label): the bound message keys follow it.
    void NameCommitted(const TTreeNodeData *node, int tag) { updateMsgKeys(node, tag); }
    // The name field of the node's page shows the element's name.
    void ShowName(const TTreeNodeData &node);
    // The default-value buttons: the shown element's default value as data bytes.
    void EditDefaultData(int tag);
    // The message key page's choices: the symbol the key follows, the multiplexer whose value
    // it sends, and "Variables..." over the multiplexer's variables.
    void MsgKeySymbolChosen();
    void MsgKeyMuxChosen();
    void EditKeyVariableValues();
    // The dialogs, replaceable for tests: the data-bytes editor and the key values editor.
    std::function<bool(QWidget *owner, QVariant &value, int maxBits)> EditData;
    std::function<bool(QWidget *owner, TMessageKey &key, const TMultiplexor *mux)> EditKeyValues;

    // How many navigator nodes and list rows the refreshes touched since the last reset (a
    // figure of the benchmark: a commit refreshes what it names, never a whole list or tree).
    int TouchedCount() const { return m_touched; }
    void ResetTouched() { m_touched = 0; }

    // ICommitRefresh
    void Refresh(TRefreshStep step, void *object, int kind, const QString &oldName) override;
    bool IsShownNode(const TTreeNodeData *node) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire(QWidget *control);
    void guarded(const std::function<void()> &handler);
    bool blocked() const;
    const TTreeNodeData *activeNode() const;
    void editChanged(TzentEdit *edit);
    // How a typed text went: name refused (text holds the current name), not a number.
    enum TTyped { tyPlain, tyName, tyNameRefused, tyCanId, tyNoNumber };
    TCommitResult commitTyped(const TTreeNodeData *node, int tag, QString &text, TTyped &how);
    void commitEdit(TzentEdit *edit);
    bool commitCell(const TTreeNodeData &row, int tag, QString &text);
    void commitChoiceCell(const TTreeNodeData &row, int tag, int index, QString &text);
    void attributeChanged(QTreeWidgetItem *row);
    void choiceChanged(QWidget *box);
    void colorChosen(QWidget *box);
    void spinChanged(QWidget *spin, int value);
    void checkClicked(QWidget *box);
    void afterCommit(const TCommitResult &r, int tag, bool on = false);
    void showPageAgain();
    void refreshNodeText(const QString &name = QString());
    void setDecimalPlacesControls(int tag, bool on);
    // The bound message keys after a property of the node's symbol or multiplexer changed.
    void updateMsgKeys(const TTreeNodeData *node, int tag);
    // The hexadecimal CAN ID edits show their digits without "h" while they have the focus.
    void idEditFocus(TzentEdit *edit, bool in);
    // --- refresh port (PageEditsRefresh.cpp) ---
    // The node of an element: looked for around the shown node first, then in the whole tree.
    QTreeWidgetItem *nodeOf(const void *object) const;
    QTreeWidgetItem *root(TNodeKind kind) const;
    bool shows(const void *object) const;
    void refreshIconsBelow(QTreeWidgetItem *node) const;
    void refreshMuxNodes(void *symbol);
    void refreshInGrid(TRefreshStep step, void *object);
    void refreshGridDataLength(void *object);
    void refreshStartShown(void *object);
    void refreshDataLengthControls(void *object);
    void refreshMinMax(void *object);
    void refreshAssignmentNames(const void *signal);
    void refreshElementNode(void *object);
    void rebuildNavigator();

    TMainForm &m_form;
    TAppSymbols &m_model;
    TPropertyArea &m_area;
    std::unique_ptr<TPropertyCommit> m_commit;
    bool m_filling = false;
    mutable int m_touched = 0;
};

} // namespace symedit
