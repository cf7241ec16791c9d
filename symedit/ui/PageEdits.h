#pragma once

// The property pages' edit events: every control of a page commits its value through the
// commit rules when the user leaves, confirms or chooses it, shows the value the model holds
// afterwards, and keeps the controls that depend on it in step. The window's CommitActiveEdit
// hook commits the focused edit before any command or save.

#include "symedit/ui/dialogs/PropertyCommit.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class TzentEdit;

namespace symedit {

class TAppSymbols;
class TMainForm;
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

    // ICommitRefresh
    void Refresh(TRefreshStep step, void *object, int kind, const QString &oldName) override;
    bool IsShownNode(const TTreeNodeData *node) const override;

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
    void choiceChanged(QWidget *box);
    void colorChosen(QWidget *box);
    void spinChanged(QWidget *spin, int value);
    void checkClicked(QWidget *box);
    void afterCommit(const TCommitResult &r, int tag, bool on = false);
    void showPageAgain();
    void refreshNodeText(const QString &name = QString());
    void setDecimalPlacesControls(int tag, bool on);

    TMainForm &m_form;
    TAppSymbols &m_model;
    TPropertyArea &m_area;
    std::unique_ptr<TPropertyCommit> m_commit;
    bool m_filling = false;
};

} // namespace symedit
