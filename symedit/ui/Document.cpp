/*
 * Runs the life of the open document: creating, opening, saving, converting, importing, exporting
 * and closing it, and keeping the navigator tree, property area, warning list and action states in
 * step with the model. Commands arrive from the actions bound in bindActions() and from hooks set
 * on the main form; the model calls back through the IModelUi methods, the views through
 * TEditorHooks. The shared state is the file state, type and name and the current node, all kept
 * in the form's settings object. Tree nodes and pages refer to model elements, so views are
 * released before the model is cleared and rebuilt after it is filled.
 */
#include "symedit/ui/Document.h"

#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "mivosym/SymbolTexts.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/ErrorObject.h"
#include "symedit/ui/DlgHint.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmConflict.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/ui/texts/LocalizeTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>
#include <QTreeWidget>

namespace symedit {

// --------------------------------------------------------------- file kinds --

TFileType FileKindOf(const QString &fileName, bool arxmlLoaded)
{
    // Decides by suffix and not by content. Only a .sym file can be ftNormal, and only if it is
    // writable; .dbc and .arxml count as read-only whatever their permissions, and .arxml only
    // when its import is loaded. A missing file, a folder or another suffix gives ftNone.
    const QFileInfo info(fileName);
    if (!info.isFile())
        return ftNone;
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("sym"))
        return info.isWritable() ? ftNormal : ftReadOnly;
    if (ext == QLatin1String("dbc"))
        return ftReadOnlyDBC;
    if (ext == QLatin1String("arxml") && arxmlLoaded)
        return ftReadOnlyARXML;
    return ftNone;
}

QString ProposedSaveName(const QString &fileName, TFileType type, TSaveStyle style)
{
    const QFileInfo info(fileName);
    if (style == ssObfuscate)
        return info.completeBaseName() + ZentGetResourceString(Doc_ObfuscatedSuffix) + QStringLiteral(".sym");
    if (type == ftReadOnlyDBC || type == ftReadOnlyARXML)
        return info.completeBaseName() + QStringLiteral(".sym");
    return info.fileName();
}

namespace {

// The views' refresh hooks, answered by the document.
class TEditorHooks : public IEditorWindow
{
public:
    explicit TEditorHooks(TDocument &doc) : m_doc(doc) {}
    // Flag 8 moves the tree's selection along, as the request comes from a view and not from a
    // click in the tree.
    void SelectTreeNode(QTreeWidgetItem *node) override { m_doc.SelectNavigatorNode(node, 8); }
    // The three row hooks ignore which element changed and refresh all rows.
    void RefreshMultiplexerRow(TMultiplexor *) override { m_doc.RefreshRows(); }
    void RefreshVariableRow(TVariable *) override { m_doc.RefreshRows(); }
    void RefreshSignalRow(TSignal *) override { m_doc.RefreshRows(); }
    void ShowSymbolPage(QTreeWidgetItem *node) override { m_doc.ShowNodePage(node); }
    void ShowMultiplexerPage(QTreeWidgetItem *node) override { m_doc.ShowNodePage(node); }
    void ShowVariablePage(QTreeWidgetItem *node) override { m_doc.ShowNodePage(node); }
    void ShowMessageSignalPage(QTreeWidgetItem *node) override { m_doc.ShowNodePage(node); }
    void RevalidateSymbol(TSymbol *) override { m_doc.Revalidate(); }
    void RevalidateMultiplexer(TMultiplexor *) override { m_doc.Revalidate(); }
    void RevalidateVariable(TVariable *) override { m_doc.Revalidate(); }
    void RevalidateMessageSignal(TMessageSignal *) override { m_doc.Revalidate(); }
    bool AskYesNo(const QString &text) override { return m_doc.AskYesNo(text) == IModelUi::anYes; }

private:
    TDocument &m_doc;
};

// The hourglass for one command, restored on every path.
class TBusy
{
public:
    // Nests freely, because BeginBusy() and EndBusy() count. The object passed in must outlive the
    // scope.
    explicit TBusy(IModelUi &ui) : m_ui(ui) { m_ui.BeginBusy(); }
    ~TBusy() { m_ui.EndBusy(); }

private:
    IModelUi &m_ui;
};

// Lets only the three known formats through; anything else becomes 0, which NewFile() takes as a
// cancelled choice.
int formatOfNumber(int number)
{
    return number == kFormat31 || number == kFormat50 || number == kFormat60 ? number : 0;
}

} // namespace

// ------------------------------------------------------------------ set-up --

TDocument::TDocument(TMainForm &form) : QObject(&form), m_form(form)
{
    // The order counts: the navigator, the hooks and the area are made before the model and the
    // settings get pointers to this object, since calls back can use them from then on.
    form.AdoptPart(this);
    m_navigator = std::make_unique<TNavigatorTree>(form.MainTree(), form.Model());
    m_hooks = std::make_unique<TEditorHooks>(*this);
    m_area = new TPropertyArea(form, form.Model(), this);
    // Points into the property area and is not owned here.
    m_list = &m_area->List();
    m_errors = form.findChild<QListWidget *>(QStringLiteral("lbErrors"));
    form.Model().SetUi(this);
    form.Misc().SetEditorWindow(m_hooks.get());
    // These members are replaceable; the defaults let the document work without the dialogs. The
    // default answers take the preset format, convert nothing and show no start page.
    AskNewFormat = [](int defaultFormat) { return defaultFormat; };
    ShowConvertFormatDlg = [](int, QString &, bool) { return 0; };
    ShowStartPage = [] {};
    ShowReadOnlyHint = [this](const QString &text) { return ShowHintDialog(text, 2, QString(), &m_form); };
    ShowExportConflicts = [this](const std::vector<TSyntaxConflict> &c, int &index, bool &correct) {
        return ShowDBCExportConflicts(&m_form, c, index, correct);
    };
    ShowImportConflicts = [this](const std::vector<TConflict> &c) { ShowDBCImportConflicts(&m_form, c); };
    form.OpenFileByName = [this](const QString &file, TOpenMode mode) { return OpenFile(file, mode, m_form.ElementPath()); };
    // The depth is the index of the path's last part: three names give 2, an empty path gives -1.
    form.RebuildItemNavigator = [this](const QStringList &path) { RebuildNavigator(path, int(path.size()) - 1); };
    form.ShowSelectedNodeAgain = [this] {
        QTreeWidgetItem *node = m_form.MainTree()->currentItem();
        // Clearing the current node first makes the same node count as new, so its page is built
        // again instead of being skipped.
        m_form.Misc().SetActNode(nullptr);
        if (node)
            SelectNavigatorNode(node, 2 | 4);
    };
    form.RegisterRetranslate([this] {
        // The language settings are refreshed before the node is shown again, because its list
        // takes the column titles from them.
        m_navigator->LocalizeRoots();
        m_area->Retranslate();
        // Column titles and pick lists were made in the language of their
        // time; the shown list is made again from the new ones.
        m_form.Model().Settings().RefreshLanguage();
        if (QTreeWidgetItem *act = m_form.Misc().ActNode())
            m_area->ShowNode(act, false);
    });
    // The window applied the stored language before this part was made, so that hook did not
    // run then: the column titles, made with the model in English, follow it now.
    m_form.Model().Settings().RefreshLanguage();
    bindActions();
    enableDocumentActions(false);
}

TDocument::~TDocument()
{
    // The model and the settings hold plain pointers to this object and its hooks, which end with
    // it.
    m_form.Model().SetUi(nullptr);
    m_form.Misc().SetEditorWindow(nullptr);
}

void TDocument::bindActions()
{
    // An action name the form does not know is skipped without a message. Connections use this
    // object as context, so they end with it.
    auto on = [this](const char *name, std::function<void()> run) {
        if (QAction *a = m_form.Action(QLatin1String(name)))
            connect(a, &QAction::triggered, this, std::move(run));
    };
    on("File_New", [this] { NewFile(true, 0, true); });
    on("File_Open", [this] { OpenDialog(); });
    on("File_Save", [this] { Save(); });
    on("File_SaveAs", [this] { SaveAs(ssNormal); });
    on("File_Obfuscate", [this] { SaveAs(ssObfuscate); });
    on("File_Close", [this] { CloseDocument(true, true); });
    on("File_ImportDBC", [this] { ImportDbcInto(false); });
    on("File_ImportARXML", [this] { ImportArxmlInto(false); });
    on("File_ExportDBC", [this] { ExportDbc(); });
    on("File_Convert", [this] { ConvertDocument(); });
    on("View_RefreshItemNavigator", [this] { ValidateAndRebuild({}, -1); });
    // A click already moved the tree's selection, so flag 8 is not passed here.
    connect(m_form.MainTree(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        SelectNavigatorNode(current, 2 | 4);
    });
}

// A new, still unsaved document counts as shown too; only the states for no document or a closed
// one do not.
bool TDocument::documentShown() const
{
    const TFileState s = m_form.Misc().FileState();
    return s == fsNew || s == fsOpen;
}

// Depends on the model's format version, so it has to be called after the format is set or the
// file is loaded. Callers set File_Save afterwards, as its state depends on how the document came
// about.
void TDocument::enableDocumentActions(bool open)
{
    m_form.EnableFileActions(open);
    m_form.EnableDBCActions(open);
    // The hook may be unset, which counts as "not loaded".
    m_form.EnableImportARXML(open && m_form.ArxmlImportLoaded && m_form.ArxmlImportLoaded());
    const int format = m_form.Model().FormatVersionAsInt();
    auto set = [this](const char *name, bool on) {
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(on);
    };
    for (const char *n : {"File_Close", "File_SaveAs", "File_Convert", "File_Obfuscate", "File_Print",
                          "File_PrintPreview", "Print_Quick", "Edit_AddEnum", "Edit_AddSymbol", "Edit_Search",
                          "View_RefreshItemNavigator"})
        set(n, open);
    set("Edit_AddSignal", open && format == kFormat60);
    set("Edit_AddVirtualVariable", open && format == kFormat50);
    set("Edit_AddMsgKey", open && format == kFormat31);
    set("Edit_AddMacroKey", open && format == kFormat31);
    // Switches these off together with the document. With a document open they are not switched on
    // here, since they depend on more than that.
    if (!open) {
        for (const char *n : {"File_Save", "File_ImportDBC", "File_ImportARXML", "File_ExportDBC", "Edit_AddMultiplexer",
                              "Edit_AddVariable", "Edit_AddAssignedSignal", "Edit_SearchAgain", "Edit_SearchForward",
                              "Edit_SearchBackward", "Edit_CloneItem", "Edit_RenameItem", "Edit_DeleteItem",
                              "Edit_DeleteAllItems", "Edit_EnumAddValue", "Edit_EnumEditValue", "Edit_EnumDelValue",
                              "Edit_EnumSortByValuesAsc", "Edit_EnumSortByValuesDesc", "Edit_EnumShowHexValue",
                              "Layout_BringToFront", "Layout_SendToBack", "Layout_InvertBitIndex"})
            set(n, false);
    }
    // Last, so that the ribbon takes over the final states of all actions.
    m_form.SyncRibbonFromActions();
}

// ---------------------------------------------------------------- new file --

void TDocument::NewFile(bool ask, int format, bool hideStartPage)
{
    TAppSymbols &model = m_form.Model();
    TGLMisc &misc = m_form.Misc();
    // The format is chosen before the old document goes: a cancelled choice keeps it.
    int chosen = ask ? formatOfNumber(AskNewFormat(model.Settings().DefaultFormatAsInt())) : formatOfNumber(format);
    // 0 means cancelled or unknown format; the old document is still untouched at this point.
    if (!chosen)
        return;
    if (!CloseDocument(true, false))
        return;
    // Only a choice made by the user becomes the new default, not a format set by an import.
    if (ask)
        model.Settings().SetDefaultFormatAsInt(chosen);
    // Has to follow CloseDocument(), which resets the model to its defaults and with it would undo
    // the format.
    model.SetFormatVersionAsInt(chosen);
    misc.SetFileType(ftNormal);
    misc.SetFileState(fsNew);
    misc.SetOpenFilePath(misc.DefaultPath());
    misc.SetOpenFileName(QString());
    model.SetTitle(ZentGetResourceString(Localize_SUntitle));
    misc.SetFileModified(false);
    m_form.SetTitle(1);
    misc.SetActNode(nullptr);
    m_navigator->BuildRoots();
    enableDocumentActions(true);
    // A new document can be saved at once; Save() then goes on to SaveAs(), since the state is
    // fsNew.
    m_form.Action(QStringLiteral("File_Save"))->setEnabled(true);
    // Flag 1 forces the full display of the root, the others read the layout, sort the list and
    // move the tree's selection.
    SelectNavigatorNode(m_navigator->Root(nkSymbols), 1 | 2 | 4 | 8);
    if (hideStartPage)
        m_form.ShowEditor();
}

// ------------------------------------------------------------------- open --

bool TDocument::OpenFile(const QString &fileName, TOpenMode mode, const QStringList &elementPath)
{
    // The kind of the file chooses the way in. A missing file gives just a message for a normal or
    // command line call; in the other modes the user is offered to drop it from the recent files.
    const bool arxml = m_form.ArxmlImportLoaded && m_form.ArxmlImportLoaded();
    const QFileInfo info(fileName);
    if (info.isFile()) {
        switch (const TFileType kind = FileKindOf(fileName, arxml)) {
        case ftNormal:
        case ftReadOnly: openSymbolFile(fileName, kind, mode == omCommandLine, elementPath); break;
        case ftReadOnlyDBC: openDbcFile(fileName); break;
        case ftReadOnlyARXML: openArxmlFile(fileName); break;
        default:
            AfxMessageBox(ZentGetResourceString(Doc_InvalidFileType), ZentFormat(Doc_FileNotSupported, {fileName}),
                          mtError, MsgButtons({mbOK}));
            break;
        }
    } else if (mode == omNormal || mode == omCommandLine) {
        AfxMessageBox(ZentGetResourceString(Localize_SFileNotFound), fileName, mtError, MsgButtons({mbOK}));
    } else if (AfxMessageBox(ZentGetResourceString(Localize_SFileNotFound), ZentFormat(Doc_RemoveRecent, {fileName}),
                             mtWarning, MsgButtons({mbYes, mbNo})) == mrYes) {
        m_form.Misc().RecentFiles().Remove(fileName);
        m_form.UpdateRecentFiles(QString());
        if (m_form.StartPageShown() && ShowStartPage)
            ShowStartPage();   // filled again without the file
    }
    // The open functions return nothing, so the result is read from the state: whether a document
    // of this name is open now.
    const bool open = m_form.Misc().FileState() == fsOpen && m_form.Misc().OpenFileName() == fileName;
    if (open)
        m_form.ShowEditor();
    return open;
}

void TDocument::OpenDialog()
{
    const bool arxml = m_form.ArxmlImportLoaded && m_form.ArxmlImportLoaded();
    TOpenSaveFileDialog dlg(&m_form);
    dlg.InitialDir = m_form.Misc().DefaultPath();
    dlg.Options = osMustExist | osHideReadOnly;
    // The filter alternates text and pattern, divided by "|". With the ARXML import loaded the
    // first pattern reads "*.sym;*.dbc;*.arxml", and a filter of its own is added at the end.
    QString filter = ZentGetResourceString(Doc_FilterAll) + QStringLiteral("|*.sym;*.dbc");
    if (arxml)
        filter += QStringLiteral(";*.arxml");
    filter += QLatin1Char('|') + ZentGetResourceString(Doc_FilterSym) + QLatin1Char('|') + ZentGetResourceString(Doc_FilterDbc);
    if (arxml)
        filter += QLatin1Char('|') + ZentGetResourceString(Doc_FilterArxml);
    dlg.Filter = filter;
    if (dlg.DoFileOpen() && !dlg.FileName.isEmpty())
        OpenFile(dlg.FileName, omNormal);
}

// Keeps the absolute name and the folder with a closing slash, as in "D:/net/a.sym" and "D:/net/".
// ConvertDocument() relies on that slash when it appends a file name.
void TDocument::setOpenFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    m_form.Misc().SetOpenFileName(info.absoluteFilePath());
    m_form.Misc().SetOpenFilePath(info.absolutePath() + QLatin1Char('/'));
}

void TDocument::openSymbolFile(const QString &fileName, TFileType type, bool fromCommandLine, const QStringList &path)
{
    // The save question comes before anything is read, so a cancel leaves the shown document as it
    // is. The later CloseDocument() in closeShown therefore does not ask again.
    if (documentShown() && !m_form.QuerySaveChanges())
        return;
    // The shown document goes while the library reads the new file on its thread: its tree,
    // pages and model are the window's work, and the read needs none of them.
    const auto closeShown = [this] {
        if (documentShown())
            CloseDocument(false, false);
    };
    TAppSymbols &model = m_form.Model();
    // Runs again only when the user corrected the file in the error dialog and the text was
    // written; every other path returns. On a further round no document is shown any more and
    // closeShown does nothing.
    for (;;) {
        QString error;
        TParseErrorInfo parse;
        bool loaded = false;
        {
            // The inner block ends the hourglass before a message or the error dialog appears.
            TBusy busy(*this);
            QElapsedTimer timer;
            timer.start();
            loaded = model.LoadFromFile(fileName, type, error, parse, closeShown);
            // Nanoseconds divided by a million give milliseconds with fractions.
            m_lastLoadMs = timer.nsecsElapsed() / 1e6;
        }
        if (loaded) {
            afterOpen(fileName, type);
            RebuildNavigator(path, int(path.size()) - 1);
            return;
        }
        // A failed open leaves no document, so the start page fills the window before the message
        // comes up. A command line call skips this.
        if (!fromCommandLine)
            ShowStartPage();
        // A file the library refused as a whole (too large, unreadable, not decrypted) has no
        // place in its text to show, and the error dialog would read all of it into its editor.
        const bool fileError = parse.nType == int(mivosym::ErrorKind::File);
        // Three things must hold for the error dialog: no general error text, a described parse
        // error that has a place in the text, and an installed dialog hook. Otherwise the plain
        // message below is used.
        if (error.isEmpty() && !parse.sDescription.isEmpty() && !fileError && ShowSymbolFileError) {
            if (ShowSymbolFileError(fileName, type, parse))
                continue;
            return;
        }
        // The first text available wins: the general error, the description of a file error
        // without a line, then the parse error with its line. If all are empty, no message is
        // shown.
        const QString text = !error.isEmpty() ? error
                             : fileError      ? parse.sDescription
                             : !parse.sDescription.isEmpty() ? ZentFormat(Doc_ParseError, {parse.nLine, parse.sDescription})
                                                              : QString();
        if (!text.isEmpty())
            AfxMessageBox(ZentGetResourceString(Localize_SErrOpenFile), text, mtError, MsgButtons({mbOK}));
        return;
    }
}

// Common end of the three open paths, called once the model holds the new content. The name must
// be stored before the title and FileStored use it, and the current node is dropped first since it
// belonged to the old tree.
void TDocument::afterOpen(const QString &fileName, TFileType type)
{
    TGLMisc &misc = m_form.Misc();
    misc.SetActNode(nullptr);
    m_form.UpdateRecentFiles(fileName);
    misc.SetFileType(type);
    misc.SetFileState(fsOpen);
    setOpenFile(fileName);
    misc.SetFileModified(false);
    // Title form 2 is for an editable file, 3 for the read-only kinds.
    m_form.SetTitle(type == ftNormal ? 2 : 3, misc.OpenFileName());
    enableDocumentActions(true);
    if (FileStored)
        FileStored(misc.OpenFileName());
    // After enableDocumentActions(), as nothing has changed yet that could be saved.
    m_form.Action(QStringLiteral("File_Save"))->setEnabled(false);
    m_area->Pages().RefreshEnumCombos(m_form.Model());
}

void TDocument::openDbcFile(const QString &fileName)
{
    // Here the old document is closed before the import starts, unlike for a symbol file, where
    // the load closes it on the way.
    if (documentShown() && !CloseDocument(true, false))
        return;
    bool ok = false;
    {
        TBusy busy(*this);
        ok = m_form.Model().OldImportDBCFileEx(fileName);
    }
    if (!ok)
        return;
    afterOpen(fileName, ftReadOnlyDBC);
    // The tree is built only after validation, so its icons can show the errors found.
    ValidateAndRebuild({}, -1);
    // After the window has shown the file.
    QMetaObject::invokeMethod(this, [this] { ShowReadOnlyDbcNotice(); }, Qt::QueuedConnection);
}

void TDocument::ShowReadOnlyDbcNotice()
{
    TGLMisc &misc = m_form.Misc();
    // The call was queued, so the document may have been closed or replaced by now. A notice
    // confirmed earlier is not shown again.
    if (misc.FileState() != fsOpen || misc.FileType() != ftReadOnlyDBC || misc.ConfirmedReadOnly())
        return;
    // Only the answer 2 counts as confirmation; any other keeps the notice for the next DBC file.
    misc.SetConfirmedReadOnly(ShowReadOnlyHint(ZentGetResourceString(Doc_ReadOnlyNotice)) == 2);
}

void TDocument::openArxmlFile(const QString &fileName)
{
    if (documentShown() && !CloseDocument(true, false))
        return;
    if (!m_form.Model().LoadARXMLFile(fileName))
        return;
    afterOpen(fileName, ftReadOnlyARXML);
    // An empty conflict list: only the validation, the tree and the enum lists are wanted.
    afterImport({});
}

// ------------------------------------------------------------------- save --

void TDocument::Save()
{
    // An edit still open in a cell or field must reach the model first, or the file would be
    // written without it.
    if (m_form.CommitActiveEdit)
        m_form.CommitActiveEdit();
    TGLMisc &misc = m_form.Misc();
    // A new document has no file yet and a read-only or imported one cannot be written back, so
    // both ask for a name.
    if (misc.FileState() != fsOpen || misc.FileType() != ftNormal) {
        SaveAs(ssNormal);
        return;
    }
    if (misc.OpenFileName().isEmpty())
        return;
    QString error;
    // The modified mark goes only after a successful write; on failure it stays, so closing still
    // asks.
    if (m_form.Model().SaveToFile(misc.OpenFileName(), error, ssNormal)) {
        misc.SetFileModified(false);
        m_form.SetTitle(2, misc.OpenFileName());
        if (FileStored)
            FileStored(misc.OpenFileName());
    } else if (!error.isEmpty()) {
        AfxMessageBox(ZentGetResourceString(Doc_ErrSaveFile), misc.OpenFileName() + QStringLiteral("\r\n\r\n") + error,
                      mtError, MsgButtons({mbOK}));
    }
}

void TDocument::SaveAs(TSaveStyle style)
{
    if (m_form.CommitActiveEdit)
        m_form.CommitActiveEdit();
    TGLMisc &misc = m_form.Misc();
    TAppSymbols &model = m_form.Model();
    TOpenSaveFileDialog dlg(&m_form);
    dlg.InitialDir = misc.DefaultPath();
    dlg.Filter = ZentGetResourceString(Doc_FilterSym);
    // A new document has no file name, so its title with ".sym" serves as the basis for the
    // proposal.
    const QString current = misc.OpenFileName().isEmpty() ? model.Title() + QStringLiteral(".sym") : misc.OpenFileName();
    dlg.FileName = ProposedSaveName(current, misc.FileType(), style);
    dlg.DefaultExt = QStringLiteral("sym");
    dlg.Options = osOverwritePrompt | osHideReadOnly;
    if (!dlg.DoFileSave() || dlg.FileName.isEmpty())
        return;
    QString chosen = dlg.FileName;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".sym");
    QString error;
    // Until this succeeds neither the name nor the state of the document has changed, so a failure
    // can simply return.
    if (!model.SaveToFile(chosen, error, style)) {
        if (!error.isEmpty())
            AfxMessageBox(ZentGetResourceString(Doc_ErrSaveFile), chosen + QStringLiteral("\r\n\r\n") + error, mtError,
                          MsgButtons({mbOK}));
        return;
    }
    if (style == ssObfuscate) {
        // The model garbled a copy; the document becomes the written file only now.
        // The reload serves events meanwhile: the views must not paint the
        // elements it frees.
        TAppSymbols backup;
        // The copy is taken before the model is cleared. If the written file cannot be loaded, it
        // is put back and the tree rebuilt, and the document keeps its old name and state.
        backup.Assign(&model);
        releaseViews();
        model.Clear();
        TParseErrorInfo parse;
        if (!model.LoadFromFile(chosen, ftNormal, error, parse)) {
            model.Clear();
            model.Assign(&backup);
            ValidateAndRebuild({}, -1);
            AfxMessageBox(ZentGetResourceString(Localize_SErrOpenFile), error.isEmpty() ? chosen : error, mtError,
                          MsgButtons({mbOK}));
            return;
        }
    }
    // From here the document is the chosen file. FileStored and the title read the name from the
    // settings, so setOpenFile() must come first.
    m_form.UpdateRecentFiles(chosen);
    misc.SetFileState(fsOpen);
    setOpenFile(chosen);
    if (FileStored)
        FileStored(misc.OpenFileName());
    misc.SetFileModified(false);
    m_form.SetTitle(2, misc.OpenFileName());
    if (style == ssObfuscate) {
        if (misc.FileType() != ftReadOnlyDBC && misc.FileType() != ftReadOnlyARXML)
            misc.SetFileType(ftNormal);
        // The reload replaced every element, so the tree and pages are made anew; an ordinary save
        // keeps them and only updates the title field.
        ValidateAndRebuild({}, -1);
    } else if (auto *title = m_area->Pages().Control<QLineEdit>("eSymbolsTitel")) {
        title->setText(model.Title());
    }
}

// ------------------------------------------------------------------ close --

bool TDocument::CloseDocument(bool ask, bool showStartPage)
{
    // False only when the user cancels the save question, in which case nothing was touched.
    // Without a shown document it still resets everything, which NewFile() relies on.
    if (ask && documentShown() && !m_form.QuerySaveChanges())
        return false;
    TGLMisc &misc = m_form.Misc();
    {
        TBusy busy(*this);
        // Before the model is cleared, because nodes and pages still refer to its elements.
        releaseViews();
        m_form.Model().Clear();
        m_form.Model().ResetToDefault();
        misc.SetFileState(fsClose);
        misc.SetFileType(ftNone);
        misc.SetOpenFilePath(QString());
        misc.SetOpenFileName(QString());
        m_form.SetTitle(0);
        enableDocumentActions(false);
        ShowErrorList({}, false);
    }
    // Outside the block, so the hourglass is gone when the preview closes and the start page
    // appears.
    if (m_form.PreviewShown() && m_form.ClosePreview)
        m_form.ClosePreview();
    if (showStartPage && !m_form.StartPageShown())
        ShowStartPage();
    return true;
}

// Clearing the tree frees its nodes, so the pointer to the current one has to go before anything
// else can use it.
void TDocument::releaseViews()
{
    m_navigator->Clear();  // with the tree's signals and painting off for it
    m_form.Misc().SetActNode(nullptr);
    m_area->Clear();
}

// ----------------------------------------------------------- import, export --

void TDocument::afterImport(const std::vector<TConflict> &conflicts)
{
    // Conflicts come last: by then the tree, pages and enum lists already show the imported
    // elements.
    ValidateAndRebuild({}, -1);
    m_area->Pages().RefreshEnumCombos(m_form.Model());
    if (!conflicts.empty() && ShowImportConflicts)
        ShowImportConflicts(conflicts);
}

void TDocument::ImportDbcInto(bool newDocument)
{
    if (newDocument)
        NewFile(false, kFormat60, false);
    TGLMisc &misc = m_form.Misc();
    std::vector<TConflict> conflicts;
    // The first argument is true when there is no document to merge into, or when it was just
    // created for this import.
    const bool ok = m_form.Model().OldImportDBCFile(!documentShown() || newDocument, conflicts);
    if (!ok) {
        if (newDocument)
            CloseDocument(false, true);
        return;
    }
    // Taken before the state changes. Importing with nothing open turns the result into a new,
    // editable document.
    const bool wasClosed = misc.FileState() == fsNone || misc.FileState() == fsClose;
    if (wasClosed)
        misc.SetFileType(ftNormal);
    afterImport(conflicts);
    if (wasClosed)
        misc.SetFileState(fsNew);
    if (newDocument) {
        misc.SetOpenFileName(m_form.Model().Title());
        m_form.SetTitle(2, m_form.Model().Title());
    }
    enableDocumentActions(true);
    m_form.Action(QStringLiteral("File_Save"))->setEnabled(misc.FileType() == ftNormal);
    // The imported content exists only in memory, so closing must ask even for a new document.
    misc.SetFileModified(true);
}

void TDocument::ImportArxmlInto(bool newDocument)
{
    if (newDocument)
        NewFile(false, kFormat60, false);
    TGLMisc &misc = m_form.Misc();
    std::vector<TConflict> conflicts;
    if (!m_form.Model().ImportARXMLFile(&m_form, conflicts)) {
        if (newDocument)
            CloseDocument(false, true);
        return;
    }
    // As for DBC, validation and tree come before the state is set.
    afterImport(conflicts);
    if (misc.FileState() == fsNone || misc.FileState() == fsClose) {
        misc.SetFileType(ftNormal);
        misc.SetFileState(fsNew);
    }
    if (newDocument) {
        misc.SetOpenFileName(m_form.Model().Title());
        m_form.SetTitle(2, m_form.Model().Title());
    }
    enableDocumentActions(true);
    misc.SetFileModified(true);
}

// Returns 1 when the export may go on and 0 when it stops. It goes on with conflicts left
// uncorrected too; corrected tells the caller whether the model was changed.
int TDocument::ShowDBCSyntaxConflicts(const std::vector<TSyntaxConflict> &conflicts, bool &corrected)
{
    corrected = false;
    // Stays -1 when no conflict is picked; the range check keeps that from being used as an index.
    int index = -1;
    bool correct = false;
    const bool goOn = ShowExportConflicts(conflicts, index, correct);
    if (!goOn) {
        // Escape or Cancel picks no conflict: nothing to go to.
        if (index >= 0 && index < int(conflicts.size()))
            GotoConflict(conflicts[size_t(index)]);
        return 0;
    }
    if (correct) {
        QStringList report;
        m_form.Model().AutoCorrectDBC(conflicts, &report);
        corrected = true;
        ShowCorrectionList(&report);
        // The correction altered the document itself, not just the exported data.
        m_form.Misc().SetFileModified(true);
    }
    return 1;
}

void TDocument::ExportDbc()
{
    std::vector<TSyntaxConflict> conflicts;
    m_form.Model().CheckDBCSyntax(conflicts);
    if (!conflicts.empty()) {
        bool corrected = false;
        if (!ShowDBCSyntaxConflicts(conflicts, corrected))
            return;
        // Corrections may have changed names and errors shown in the tree, so it is made again
        // before the file is written.
        if (corrected)
            ValidateAndRebuild({}, -1);
    }
    m_form.Model().OldExportDBCFile();
}

void TDocument::ConvertDocument()
{
    TGLMisc &misc = m_form.Misc();
    QString target;
    // The target stays empty for a new document and for an ARXML file. For "D:/net/Motor.dbc" it
    // becomes "D:/net/Motor.sym", beside the original. It is passed by reference, so the dialog
    // can change it.
    if (misc.FileState() == fsOpen && (misc.FileType() == ftNormal || misc.FileType() == ftReadOnly))
        target = misc.OpenFileName();
    else if (misc.FileType() == ftReadOnlyDBC)
        target = misc.OpenFilePath() + ProposedSaveName(misc.OpenFileName(), ftReadOnlyDBC, ssNormal);
    const bool saveAsNew = misc.FileType() == ftReadOnly || misc.FileType() == ftReadOnlyDBC;
    const int result = ShowConvertFormatDlg(m_form.Model().FormatVersionAsInt(), target, saveAsNew);
    // Result 1 means the model was converted in place, so views and enum lists are rebuilt and the
    // document counts as modified. Result 3 means the outcome lies in the target file, which is
    // opened instead. Any other result changes nothing.
    if (result == 1) {
        misc.SetActNode(nullptr);
        ValidateAndRebuild({}, -1);
        m_area->Pages().RefreshEnumCombos(m_form.Model());
        misc.SetFileModified(true);
        if (m_form.Model().AnyErrors())
            m_form.Model().ShowErrorsOfFile(estAfterConverting);
    } else if (result == 3 && QFileInfo(target).isFile()) {
        // The converted file replaces the document only after the save question.
        if (CloseDocument(true, false))
            OpenFile(target, omNormal);
    }
}

// --------------------------------------------------------- navigator, pages --

void TDocument::RebuildNavigator(const QStringList &path, int depth)
{
    // Rebuilding replaces the nodes, so the old pointer must go first. It also makes the selected
    // node count as new, so that its page is built.
    m_form.Misc().SetActNode(nullptr);
    QTreeWidgetItem *select = m_navigator->Rebuild(path, depth);
    SelectNavigatorNode(select, 2 | 4 | 8);
}

void TDocument::ValidateAndRebuild(const QStringList &path, int depth)
{
    // Validation goes first because the tree is drawn from its results.
    m_form.Model().Validate();
    RebuildNavigator(path, depth);
}

void TDocument::SelectNavigatorNode(QTreeWidgetItem *node, int flags)
{
    TGLMisc &misc = m_form.Misc();
    // The flags add up: 1 forces the work even for the current node, 2 reads the layout info, 4
    // sorts the list again, 8 moves the tree's selection and 16 is passed on to the page. A click
    // sends 2 and 4, so 6, and a click on the current node ends here.
    if (!node || (node == misc.ActNode() && !(flags & 1)))
        return;
    TBusy busy(*this);
    // Needs the old current node for the comparison, so SetActNode() follows only afterwards.
    if (node != misc.ActNode())
        m_area->ShowNode(node, flags & 16);
    if (flags & 3)
        misc.ReadLayoutInfo(node, flags & 1);
    misc.SetActNode(node);
    m_form.ShowItemCount(node);
    if (flags & 8) {
        QTreeWidget *tree = m_form.MainTree();
        // Selecting by code must not come back through currentItemChanged as if the user had
        // clicked. The former blocking state is restored, not simply switched off.
        const bool blocked = tree->blockSignals(true);
        tree->setCurrentItem(node);
        tree->blockSignals(blocked);
    }
    // A forced call on the shown node keeps its page: the list is sorted again on request.
    if (flags & 4)
        m_area->List().SortAgain();
}

void TDocument::GotoConflict(const TSyntaxConflict &conflict)
{
    QTreeWidgetItem *node = TSymbolHelper::GetNodeFromObject(conflict.Data, m_form.MainTree());
    // A conflict whose element has no node in the tree is passed over.
    if (node)
        SelectNavigatorNode(node, 2 | 4 | 8);
}

void TDocument::ShowNodePage(QTreeWidgetItem *node)
{
    // Shows the page without making the node the current one and without moving the tree's
    // selection.
    if (node)
        m_area->ShowNode(node, false);
}

void TDocument::RefreshRows() { m_list->Rows().RefreshAll(); }

void TDocument::Revalidate()
{
    // Lighter than ValidateAndRebuild(): it checks what changed and then refreshes icons, error
    // hint and rows in place, so the tree, the selection and the open page survive an edit.
    TBusy busy(*this);
    m_form.Model().ValidateChanged();
    m_navigator->RefreshIcons();
    QTreeWidgetItem *act = m_form.Misc().ActNode();
    const TTreeNodeData *d = NodeDataOf(act);
    if (d)
        m_area->ShowErrorHint(act, d->Kind());
    m_list->Rows().RefreshAll();
}

// ------------------------------------------------------------ warning list --

void TDocument::fillList(const QStringList &lines, const QString &countLine, bool keepSelection, bool selectLast)
{
    QWidget *panel = m_errors->parentWidget();
    // Read before clear(), which loses the current row.
    const int kept = keepSelection ? m_errors->currentRow() : -1;
    m_errors->clear();
    m_errors->addItems(lines);
    m_errors->addItem(countLine);
    // With 5 lines and the count line there are rows 0 to 5. A kept row 3 stays 3, a kept row 8
    // from a longer list falls back to the last row, 5. Nothing kept or selectLast also gives the
    // last row, the count.
    const int row = !selectLast && kept >= 0 && kept < m_errors->count() ? kept : m_errors->count() - 1;
    m_errors->setCurrentRow(row);
    m_errors->setFocusPolicy(Qt::StrongFocus);
    panel->show();
}

void TDocument::ShowWarningList(const QList<QString> *warnings, bool keepSelection)
{
    // Null hides the panel, while an empty list would show it with a count of 0. The hidden list
    // also gives up the focus.
    if (!warnings) {
        m_errors->clear();
        m_errors->setFocusPolicy(Qt::NoFocus);
        m_errors->parentWidget()->hide();
        return;
    }
    fillList(*warnings, ZentFormat(Doc_WarningCount, {int(warnings->size())}), keepSelection, false);
}

void TDocument::ShowCorrectionList(const QStringList *corrections)
{
    if (!corrections) {
        ShowWarningList(nullptr, false);
        return;
    }
    // Ends on the count line, so the number of corrections is seen first.
    fillList(*corrections, ZentFormat(Doc_CorrectedCount, {int(corrections->size())}), false, true);
}

// ---------------------------------------------------------------- IModelUi --

void TDocument::ShowMessage(TBox kind, const QString &text)
{
    const TMsgDlgType type = kind == mbError ? mtError : kind == mbWarning ? mtWarning : mtInformation;
    AfxMessageBox(text, type, MsgButtons({mbOK}));
}

IModelUi::TAnswer TDocument::AskYesNo(const QString &text)
{
    // Closing the box without an answer counts as no.
    return AfxMessageBox(text, mtWarning, MsgButtons({mbYes, mbNo})) == mrYes ? anYes : anNo;
}

void TDocument::BeginBusy()
{
    // Only the outermost call makes the cursor. When openSymbolFile() closes the old document
    // during the load, the count goes from 1 to 2 and back, and the hourglass stays.
    if (m_busy++ == 0)
        m_busyCursor = std::make_unique<TBusyCursor>();
}

void TDocument::EndBusy()
{
    // A surplus call is ignored, so the count cannot fall below 0.
    if (m_busy > 0 && --m_busy == 0)
        m_busyCursor.reset();
}

void TDocument::ShowErrorList(const QList<TWarningEntry> &entries, bool keepSelection)
{
    // No entries means no panel, not a list with a count of 0.
    if (entries.isEmpty()) {
        ShowWarningList(nullptr, false);
        return;
    }
    QList<QString> lines;
    lines.reserve(entries.size());
    for (const TWarningEntry &e : entries)
        lines << e.Text;
    ShowWarningList(&lines, keepSelection);
    // Lines were added in the order of the entries, so row i belongs to entry i; the count line
    // gets no object. The cast to void yields the address of the complete object, whatever base it
    // is seen through, so a reader has to compare with that same address. The row does not keep
    // the object alive.
    for (int i = 0; i < entries.size() && i < m_errors->count(); ++i)
        if (const TErrorObject *object = entries[i].Object)
            m_errors->item(i)->setData(kWarningObjectRole, QVariant::fromValue(quintptr(dynamic_cast<const void *>(object))));
}

void TDocument::WaitUntil(const std::function<bool()> &finished)
{
    // Paints, but lets no command run while the library reads.
    while (!finished()) {
        // Timers and queued calls still run here, so views must not hold on to elements that a
        // load frees. The short sleep keeps the loop from using a full processor core.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(1);
    }
}

int TDocument::CurrentLanguage() const { return m_form.Misc().GetCurrentLanguage(); }

} // namespace symedit
