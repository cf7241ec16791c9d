/*
 * Joins the main window and the document to the start page, the dialogs and the outside-change
 * check by filling in their callbacks. The constructor sets these once; from then on control
 * arrives through them, from a choice on the start page, a request by the document or the
 * activation of the window. Most of the callbacks capture this object, so it has to live as long
 * as they can be called; as a QObject it is a child of the window.
 */
#include "symedit/ui/WindowLinks.h"

#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/EnumValueCommands.h"
#include "symedit/ui/LayoutCommands.h"
#include "symedit/ui/NavigatorCommands.h"
#include "symedit/ui/SearchCommands.h"
#include "symedit/ui/DlgConvertFormat.h"
#include "symedit/ui/DlgFileSelect.h"
#include "symedit/ui/DlgOptions.h"
#include "symedit/ui/DlgSymError.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/PrintCommands.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/ui/texts/FormMainTexts.h"
#include "symedit/views/GlobalMisc.h"

#include <QAction>
#include <QRegularExpression>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>

namespace symedit {

TWindowLinks::TWindowLinks(TMainForm &form, TDocument &doc) : QObject(&form), m_form(form), m_doc(doc)
{
    form.AdoptPart(this);
    linkStartPage();
    linkDialogs();
    linkOutsideCheck();
    new TPrintCommands(form);
    new TNavigatorCommands(form, doc);
    new TSearchCommands(form, doc);
    new TEnumValueCommands(form, doc);
    new TLayoutCommands(form, &doc);
}

// -------------------------------------------------------------- start page --

void TWindowLinks::linkStartPage()
{
    m_startPage = new TStartupForm;
    m_startPage->setObjectName(QStringLiteral("StartPage"));
    m_startPage->OnStatusChanged = [this](TStartupForm *, TStartupStatusType type, const QVariant &value) {
        OnStartPageAction(type, value);
    };
    // The window shows the page after its first show unless a file was given to open.
    m_form.SetStartPage(m_startPage);
    m_doc.ShowStartPage = [this] { ShowStartPage(); };
    // After a language change the page is filled anew, but only while it is showing, since
    // ShowStartPage would otherwise put it in front of the editor.
    m_form.RegisterRetranslate([this] {
        if (m_form.StartPageShown())
            ShowStartPage();
    });
    // Queued, so it runs from the event loop after this constructor has returned; with this object
    // as context, Qt drops the call if the object is gone by then.
    QMetaObject::invokeMethod(this, [this] { ShowStartPage(); }, Qt::QueuedConnection);
}

void TWindowLinks::ShowStartPage()
{
    // With automatic loading, the page stays away as long as a document is there; once the file
    // state is fsClose it may appear.
    if (m_form.IsAutoLoad() && m_form.Misc().FileState() != fsClose)
        return;
    // The hook may be unset, which counts as no ARXML import.
    const bool arxml = m_form.ArxmlImportLoaded && m_form.ArxmlImportLoaded();
    const QStringList extensions{QStringLiteral(".sym"), QStringLiteral(".dbc"), QStringLiteral(".arxml")};
    m_startPage->Initialize(m_form.Misc().RecentFiles().ListEntries(10, false, extensions), arxml,
                            m_form.Misc().m_nLanguage == ZENT_LANGUAGE_GERMAN);
    // The index is looked up at each call, so it holds even if pages are added to the host area.
    m_form.ShowHostPage(m_form.HostArea()->indexOf(m_startPage));
    m_startPage->NewFileList()->setFocus();
}

void TWindowLinks::HideStartPage()
{
    // Without this check a call while the editor is showing would pull the focus to the tree.
    if (!m_form.StartPageShown())
        return;
    m_form.ShowEditor();
    m_form.MainTree()->setFocus();
}

// Leaves the page only if the document has reached the state that the choice should lead to. If
// the user cancels the open dialog with no document loaded, the state is not fsOpen and the page
// stays.
void TWindowLinks::hideStartPageWhen(int fileState)
{
    if (m_form.Misc().FileState() == fileState)
        HideStartPage();
}

// What value holds depends on the type: a number for a new file, a file name for a recent one; the
// other choices do not use it.
void TWindowLinks::OnStartPageAction(TStartupStatusType type, const QVariant &value)
{
    switch (type) {
    case sstNewFile:
        m_doc.NewFile(false, value.toInt(), false);
        hideStartPageWhen(fsNew);
        break;
    case sstOpenLastFile:
        m_doc.OpenFile(value.toString(), omRecent);
        hideStartPageWhen(fsOpen);
        break;
    case sstOpenFile:
        // Goes through the window's own action, so the page and the command share one route. The
        // state is checked straight afterwards, which relies on the opening being finished when
        // trigger() returns.
        m_form.Action(QStringLiteral("File_Open"))->trigger();
        hideStartPageWhen(fsOpen);
        break;
    // An import is expected to end in a new document, so the state to wait for is fsNew, not
    // fsOpen.
    case sstExternDBC:
        m_doc.ImportDbcInto(true);
        hideStartPageWhen(fsNew);
        break;
    case sstExternARXML:
        m_doc.ImportArxmlInto(true);
        hideStartPageWhen(fsNew);
        break;
    case sstShown: break;
    }
}

// ----------------------------------------------------------------- dialogs --

void TWindowLinks::linkDialogs()
{
    m_doc.ShowSymbolFileError = [this](const QString &fileName, TFileType type, const TParseErrorInfo &error) {
        QStringList keywords;
        // Without a Finder the list stays empty and the dialog is shown without keywords.
        if (m_form.Process().Finder)
            m_form.Process().Finder->GetKeywords(keywords);
        return symedit::ShowSymbolFileError(&m_form, fileName, type, QString(), error, keywords);
    };
    m_doc.AskNewFormat = [this](int defaultFormat) {
        // Works on a copy that the dialog can change; 0 tells the document that no format was
        // chosen.
        int format = defaultFormat;
        return ShowNewFileDialog(&m_form, format) ? format : 0;
    };
    m_doc.ShowConvertFormatDlg = [this](int format, QString &fileName, bool saveAsNew) {
        return symedit::ShowConvertFormatDlg(&m_form, m_form.Model(), format, fileName, saveAsNew);
    };
    m_form.ShowOptionsDialog = [this] {
        // Fetched each time the dialog opens, not when the hook is set, because the Finder can be
        // null; the options are then built from zeros.
        const TIInterfaceHelper *finder = m_form.Process().Finder;
        const auto candb = finder ? RegisteredCANdbOptions(*finder) : OptionsRules::CANdbOptionsFor(false, 0, 0, 0);
        TOptionsDlg dialog(&m_form, m_form.Misc(), m_form.Model(), candb);
        return dialog.exec() == QDialog::Accepted;
    };
}

// ---------------------------------------------------------- outside change --

void TWindowLinks::linkOutsideCheck()
{
    // Passes on each file the document reports as stored, so the check learns of the editor's own
    // writes too.
    m_doc.FileStored = [this](const QString &fileName) { m_outside.Record(fileName); };
    m_outside.AskReload = [](const QString &fileName) {
        const QString text = ZentFormat(Doc_FileChangedOutside, {fileName, ZentGetResourceString(FormMain_Caption)});
        return AfxMessageBox(text, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    m_outside.SaveAsQuestion = [this] {
        return m_form.QuerySaveChanges(true) ? TOutsideChangeCheck::saSaved : TOutsideChangeCheck::saCancel;
    };
    m_outside.Reload = [this] {
        // The name is taken before the document is closed, and the file is opened again only if
        // the closing succeeded.
        const QString fileName = m_form.Misc().OpenFileName();
        if (m_doc.CloseDocument(false, false))
            m_doc.OpenFile(fileName, omNormal);
    };
    m_form.OnActivated = [this] { CheckOutsideChanges(); };
}

void TWindowLinks::CheckOutsideChanges()
{
    TGLMisc &misc = m_form.Misc();
    // Only a document opened from a file, with the editor showing, is checked.
    if (misc.FileState() != fsOpen || m_form.StartPageShown())
        return;
    // Kept from before the call, because OnActivation can run the Reload hook, which closes and
    // opens the document while the call is still going on.
    const TFileType before = misc.FileType();
    const TFileType after = m_outside.OnActivation(misc.OpenFileName(), before, misc.FileModified());
    // A reload may have closed the document or opened it with a type of its own.
    if (misc.FileState() != fsOpen || misc.FileType() != before || after == before)
        return;
    // Reached only when the same document has changed its type. Type, title and the Save action
    // change together; Save is enabled only for ftNormal with unsaved changes, so any other type
    // disables it even if the text was modified.
    misc.SetFileType(after);
    m_form.SetTitle(after == ftNormal ? 2 : 3, misc.OpenFileName());
    m_form.Action(QStringLiteral("File_Save"))->setEnabled(after == ftNormal && misc.FileModified());
}

} // namespace symedit
