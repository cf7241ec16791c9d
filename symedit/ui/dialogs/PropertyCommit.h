#pragma once
// The commit of a typed property value into the model, without the window: find the object
// behind a navigator node, write through its setter, read back, and tell the window through a
// refresh port which parts depend on the property. The properties are tables of (node kind,
// tag) rows, not chains of conditions.

#include "symedit/views/core/NodeData.h"

#include <QString>
#include <QVariant>

namespace symedit {

class TAppSymbols;
class TGLMisc;
class TMultiplexor;
class TSymbol;
class TVariable;

// What the window refreshes after a commit; the port's calls are recorded in tests.
enum TRefreshStep {
    rsSymbolIcons,      // object: the symbol
    rsMuxNodes,         // object: the symbol whose multiplexer nodes are refreshed
    rsVariableIcons,    // object: the variable whose list's icons are refreshed
    rsErrorHint,        // object: the node's object; kind: the hint's node kind
    rsListIcons,        // the element list's error icons
    rsMuxInGrid,        // object: the multiplexer; oldName: its name before
    rsVarInGrid,        // object: the variable; oldName: its name before
    rsEnumLists,        // the enum name lists of the variable and signal pages
    rsNavigatorRebuild, // keeping the selected path
    rsSymbolListRow,    // object: the symbol
    rsSymbolNode,       // object: the symbol, without re-reading its children
    rsShowPageAgain,    // object: the node's object
    rsAssignmentNames,  // object: the signal whose assignment nodes get its new name
    rsMsgKeyNode,       // object: the key whose node text is refreshed and re-sorted
    rsCanIdFields,      // object: the symbol or key whose page identifier fields are filled again
    rsGridDataLength,   // object: the symbol or multiplexer whose data length the grid takes
    rsStartShowsStored, // object: the element whose page start edit shows the stored start
    rsDataLengthControls, // object: the symbol or multiplexer whose data-length controls follow its flag
    rsMinMaxShown,      // object: the variable or signal whose automatic minimum and maximum show again
    rsEnumIcons,        // the enums' navigator icons
};

class ICommitRefresh
{
public:
    virtual ~ICommitRefresh() = default;
    virtual void Refresh(TRefreshStep step, void *object, int kind = 0, const QString &oldName = QString()) = 0;
    // Whether the node is the one shown in the property area (else the list icons refresh).
    virtual bool IsShownNode(const TTreeNodeData *node) const = 0;
};

struct TCommitResult
{
    bool changed = false;    // the request differed from the current value
    bool accepted = false;   // the object holds exactly the request
    QString error;           // a setter raised: its text, for the window's error box
};

class TPropertyCommit
{
public:
    // misc: raises the file's modified flag (may be nullptr).
    TPropertyCommit(TAppSymbols &model, TGLMisc *misc, ICommitRefresh &refresh)
        : m_model(model), m_misc(misc), m_refresh(refresh) {}

    // Set while the window fills its controls: every commit does nothing.
    bool automatic = false;

    // Text properties, numbers typed as text included. The text receives the value held when
    // the write was not accepted.
    TCommitResult CommitText(const TTreeNodeData *node, QString &text, int tag);
    // Factor, offset, minimum, maximum; the value receives the stored one.
    TCommitResult CommitFloat(const TTreeNodeData *node, double &value, int tag);
    // Default values (tags 43, 312, 321); conversion errors are swallowed.
    TCommitResult CommitDefault(const TTreeNodeData *node, QVariant &value, int tag);
    // List indexes and numbers; the value receives the held one when not accepted.
    TCommitResult CommitIndex(const TTreeNodeData *node, int &value, int tag);
    // Check boxes; the caller resets its box from the model when not accepted.
    TCommitResult CommitCheck(const TTreeNodeData *node, bool value, int tag);
    // Colours (0xBBGGRR); kDefaultColor is stored as -1 (no colour).
    TCommitResult CommitColor(const TTreeNodeData *node, int color, int tag);
    static constexpr int kDefaultColor = 0x20000000;
    // After an element of the kind was added: the icons that can have changed.
    void RefreshAfterAdd(TNodeKind kind);

    struct TTextRow;

private:
    void *editableObject(const TTreeNodeData *node) const;
    void cascade(int cascade, const TTreeNodeData *node, void *object, const QString &oldName);
    void choiceCascade(int cascade, const TTreeNodeData *node, void *object, const QString &name, bool on);
    void symbolRefresh(const TTreeNodeData *node, TSymbol *s);
    void muxRefresh(const TTreeNodeData *node, TMultiplexor *m, bool allOfSymbol);
    void variableRefresh(const TTreeNodeData *node, TVariable *v);
    void hintOrListIcons(const TTreeNodeData *node, void *object, int kind);
    void markModified(bool modified);
    int format() const;

    TAppSymbols &m_model;
    TGLMisc *m_misc;
    ICommitRefresh &m_refresh;
};

} // namespace symedit
