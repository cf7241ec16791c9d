// The library browser tool window: one group per kind of library file, each
// listing the files of its folder and sub-folders, plus the registered VBS
// macro files with their macro commands. Symbol files unfold into their
// symbols, multiplexers and variables (read on a worker). Files open, delete,
// join the active project and are dragged as paths; send symbols and
// multiplexers are dragged as message texts.
#pragma once

#include "common/vtcore/ToolClient.h"
#include "packages/toolwindows/DisabledEditCommands.h"
#include "packages/toolwindows/LibraryBrowserCommands.h"
#include "packages/toolwindows/LibraryGroups.h"
#include "packages/toolwindows/LibrarySymbolFile.h"
#include "typelibs/VTCommands.h"

#include <QTreeWidget>

class QMenu;

// The data of one library node.
struct TLibBrwsTreeNodeData
{
    TTreeNodeType type = ntRootNode;
    QString name;          // file name with extension, folder, Sub or item name
    QString fullPath;      // files and folders; a root's group folder
    QString data;          // the Sub's name
    QString comment;
    QString extensionList; // folders: the group's "ext;image|..." list
    TTreeNodeType directoryChildrenType = ntRootNode;
    bool filesHaveChildren = false;
    TSharedSymbolFile symbols; // a loaded symbol file and its items
    int symbol = -1, mux = -1, variable = -1;
};

class TLibraryTree;

class TLibraryBrowser : public TToolClient, public TDisabledEditCommands, public IFileCommands
{
    Q_OBJECT

public:
    explicit TLibraryBrowser(QWidget *parent = nullptr);
    ~TLibraryBrowser() override;

    QString GetIdent() const override { return QStringLiteral("LibBrws"); }
    QString GetObjectKind() const override;
    bool AreMultipleInstancesAllowed() const override { return false; }

    TLibraryBrowserCommands &Commands() { return m_commands; }
    void SetHost(TLibraryBrowserHost host) { m_commands.SetHost(std::move(host)); }
    // The settings root ("Software\Zent\Veltrix\6.0").
    void SetRegistryRoot(const QString &root) { m_registryRoot = root; }
    QTreeWidget *Tree() const;
    // Whether a move from the press point starts a drag (beyond 2 pixels).
    static bool DragDistancePassed(const QPoint &origin, const QPoint &pos);
    TLibrarySymbolLoader &Loader() { return m_loader; }

    // Reads the group folders and relists every expanded group, keeping the
    // selection and the scroll position.
    void DoUpdate();
    // Relists one group (after a document of its kind was saved).
    void RefreshGroup(TTreeRootType type);
    QTreeWidgetItem *FindRoot(TTreeRootType type) const;
    TTreeRootType GetTreeRootType(const QTreeWidgetItem *node) const;
    static TLibBrwsTreeNodeData *DataOf(const QTreeWidgetItem *node);
    // Writes the expanded state of every group root.
    void WriteExpandedStatesToRegistry() const;
    // Called once the host window exists: reads everything.
    void Initialize();

    // The default action (Enter, double click), the file commands and the
    // context menu of a node.
    void ProcessNode(QTreeWidgetItem *node);
    void DoFileOpen(QTreeWidgetItem *node);
    void DoFileDelete(QTreeWidgetItem *node, bool forGood);
    void DoAddToProject(QTreeWidgetItem *node);
    void DoCopyAndAddToProject(QTreeWidgetItem *node);
    void MacroEdit(QTreeWidgetItem *node);
    void MacroExecute(QTreeWidgetItem *node);
    void EditWithSymbolEditor(QTreeWidgetItem *node);
    // The actions of a node's menu by name, "-" between groups.
    QStringList MenuActions(const QTreeWidgetItem *node) const;
    QMenu *CreateContextMenu(QTreeWidgetItem *node, QWidget *parent);
    // What a drag of the node carries: format and text; format 0 for none.
    std::pair<int, QString> DragPayload(const QTreeWidgetItem *node) const;
    // Whether the symbol editor exists in the program folder.
    bool SymbolEditorAvailable() const;

    // A saved document of a language or window kind relists its group.
    void OnDocumentSaved(const QString &kind, const QString &language);

    // IUnknown (the window lives as long as its widget).
    HRESULT QueryInterface(const IID &, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // IEditCommands: only Delete, for a file or folder node; the rest stay disabled.
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT Delete() override;
    // IFileCommands: none.
    HRESULT QueryFileCommandEnabled(int32_t, bool &enabled) override
    {
        enabled = false;
        return S_OK;
    }
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    HRESULT Export() override { return E_NOTIMPL; }
    HRESULT Print() override { return E_NOTIMPL; }

protected:
    void OnUpdateDisplay() override { DoUpdate(); }
    bool OnTranslateAccelerator(QKeyCombination key) override;

private:
    friend class TLibraryTree;
    QTreeWidgetItem *expandedFileNode(const QString &fileName) const;
    QList<QTreeWidgetItem *> makeSymbolItems(const TSharedSymbolFile &file, const QList<TLibrarySymbolNode> &nodes,
                                             qsizetype first, qsizetype count);
    void listSymbols(QTreeWidgetItem *node, const TSharedSymbolFile &file,
                     const std::shared_ptr<const QList<TLibrarySymbolNode>> &nodes, qsizetype first);
    // A node not yet in the tree.
    QTreeWidgetItem *makeNode(const QString &caption, int image, std::unique_ptr<TLibBrwsTreeNodeData> data,
                              bool expandButton);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &caption, int image,
                             std::unique_ptr<TLibBrwsTreeNodeData> data, bool expandButton);
    QString groupFolder(const TLibraryGroup &group) const;
    void enumGroup(const TLibraryGroup &group);
    void listGroup(QTreeWidgetItem *root, const TLibraryGroup &group);
    void enumFiles(QTreeWidgetItem *node, TTreeNodeType kind, const QString &path, const QString &extensions,
                   bool filesHaveChildren);
    void listVBSMacroFiles(QTreeWidgetItem *root);
    void listMacroCommands(QTreeWidgetItem *node);
    bool checkAddIn(const TLibraryGroup &group);
    void readExpandedState(QTreeWidgetItem *node, const char *name);
    void writeExpandedState(QTreeWidgetItem *node, const char *name) const;
    void expanding(QTreeWidgetItem *node);
    void collapsed(QTreeWidgetItem *node);
    void symbolsLoaded(const QString &fileName, TSharedSymbolFile file, const mivosym::SymbolError &error);
    void selectionChanged();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void setIcon(QTreeWidgetItem *node, int image);
    QIcon imageIcon(int image) const;

    TLibraryTree *m_tree = nullptr;
    TLibraryBrowserCommands m_commands;
    TLibrarySymbolLoader m_loader;
    QString m_registryRoot;
    bool m_fInitialized = false;
    bool m_fSkipMouseDown = false;
    bool m_fListing = false;   // expansions made by the browser itself list nothing twice
};
