#pragma once

// The document part of the symbol editor's main window: the file commands
// (new, open, save, save as, obfuscated save), closing, importing into the
// document, exporting and converting it, and the navigator, property area,
// element list and warning list that show it. It answers the model's
// questions (IModelUi) and the views' refresh hooks (IEditorWindow) for the
// window.

#include "symedit/model/ModelUi.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/views/EditorWindow.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QTreeWidgetItem;

namespace symedit {

class TElementList;
class TNavigatorTree;
class TPropertyArea;
struct TSyntaxConflict;
struct TConflict;

// How a file is opened by its extension and attributes.
TFileType FileKindOf(const QString &fileName, bool arxmlLoaded);
// The name the save dialog proposes: the file name, ".sym" for DBC and ARXML
// documents, "<name>_obfuscated.sym" for the obfuscated save.
QString ProposedSaveName(const QString &fileName, TFileType type, TSaveStyle style);

class TDocument : public QObject, public IModelUi
{
    Q_OBJECT
public:
    explicit TDocument(TMainForm &form);
    ~TDocument() override;

    // --- seams of later parts ---------------------------------------------
    // The new-file dialog: the chosen format number, 0 when cancelled.
    std::function<int(int defaultFormat)> AskNewFormat;
    // The conversion wizard: 0 nothing, 1 converted in place, 3 converted
    // into the file it wrote (fileName may be changed).
    std::function<int(int format, QString &fileName, bool saveAsNew)> ShowConvertFormatDlg;
    // Shows and hides the start page.
    std::function<void()> ShowStartPage;
    // The symbol file error dialog for a file the symbols library refused:
    // true when the user corrected the file and it is to be read again.
    std::function<bool(const QString &fileName, TFileType type, const TParseErrorInfo &error)> ShowSymbolFileError;
    // The document's file was read or written by the editor itself (its time is ours).
    std::function<void(const QString &fileName)> FileStored;
    // The conflicts form before a DBC export: false to go to the conflict at
    // index; correct when automatic correction was asked for.
    std::function<bool(const std::vector<TSyntaxConflict> &, int &index, bool &correct)> ShowExportConflicts;
    std::function<void(const std::vector<TConflict> &)> ShowImportConflicts;

    // --- file commands ------------------------------------------------------
    void NewFile(bool ask, int format, bool hideStartPage);
    bool OpenFile(const QString &fileName, TOpenMode mode, const QStringList &elementPath = {});
    void OpenDialog();
    void Save();
    void SaveAs(TSaveStyle style);
    bool CloseDocument(bool ask, bool showStartPage);
    void ImportDbcInto(bool newDocument);
    void ImportArxmlInto(bool newDocument);
    void ExportDbc();
    void ConvertDocument();
    // The one-time notice after a DBC file was opened read-only.
    void ShowReadOnlyDbcNotice();
    // The notice itself: the hint dialog's result (2: not again).
    std::function<int(const QString &text)> ShowReadOnlyHint;

    // --- navigator and pages -------------------------------------------------
    void RebuildNavigator(const QStringList &path, int depth);
    void ValidateAndRebuild(const QStringList &path, int depth);
    // Flags: 1 force, 2 reload the layout grid, 4 re-sort the list, 8 select in the tree.
    void SelectNavigatorNode(QTreeWidgetItem *node, int flags);
    // The navigator node of a conflict's object, selected.
    void GotoConflict(const TSyntaxConflict &conflict);
    void ShowWarningList(const QList<QString> *warnings, bool keepSelection);
    void ShowCorrectionList(const QStringList *corrections);
    // Shows the conflicts and corrects the names when asked; 0 when the user chose a conflict.
    int ShowDBCSyntaxConflicts(const std::vector<TSyntaxConflict> &conflicts, bool &corrected);

    TNavigatorTree &Navigator() const { return *m_navigator; }
    TPropertyArea &PropertyArea() const { return *m_area; }
    TElementList &ElementList() const { return *m_list; }
    QListWidget *WarningList() const { return m_errors; }
    // A warning line's model object (its whole object's address, a key only: never read
    // through, since the object may be gone since the list was filled).
    static constexpr int kWarningObjectRole = 0x0100 + 42;
    // How long the model took to read the last symbol file (ms), for the window's share of an open.
    double LastLoadMs() const { return m_lastLoadMs; }

    // --- IModelUi ------------------------------------------------------------
    void ShowMessage(TBox kind, const QString &text) override;
    TAnswer AskYesNo(const QString &text) override;
    void BeginBusy() override;
    void EndBusy() override;
    void ShowErrorList(const QList<TWarningEntry> &entries, bool keepSelection) override;
    void WaitUntil(const std::function<bool()> &finished) override;
    int CurrentLanguage() const override;

    // --- the views' refresh hooks (IEditorWindow, through EditorWindow()) -----
    IEditorWindow &EditorWindow() const { return *m_hooks; }
    void RefreshRows();
    void ShowNodePage(QTreeWidgetItem *node);
    void Revalidate();

private:
    void bindActions();
    void openSymbolFile(const QString &fileName, TFileType type, bool fromCommandLine, const QStringList &path);
    void openDbcFile(const QString &fileName);
    void openArxmlFile(const QString &fileName);
    void afterOpen(const QString &fileName, TFileType type);
    void afterImport(const std::vector<TConflict> &conflicts);
    void setOpenFile(const QString &fileName);
    void enableDocumentActions(bool open);
    // Empties the navigator and the property area, which point into the
    // model's elements: before the model lets go of them.
    void releaseViews();
    void fillList(const QStringList &lines, const QString &countLine, bool keepSelection, bool selectLast);
    bool documentShown() const;

    TMainForm &m_form;
    std::unique_ptr<TNavigatorTree> m_navigator;
    std::unique_ptr<IEditorWindow> m_hooks;
    TPropertyArea *m_area = nullptr;
    TElementList *m_list = nullptr;
    QListWidget *m_errors = nullptr;
    int m_busy = 0;
    double m_lastLoadMs = 0;
};

} // namespace symedit
