/*
 * Drives the main window through its actions, ribbon commands and command line, and checks that
 * window, ribbon, model and editor state agree. Most tests build a fresh editor whose message
 * boxes are recorded and answered by the test, and replace the form's callbacks to observe
 * opening, rebuilding or committing without real files. One test loads a sample file through the
 * symbol library instead. Settings live in the registry and outlast an editor, so tests that
 * depend on them clear the root key first.
 */
#include "common/automation/ThemeHelper.h"
#include "common/AfxMessageBox.h"
#include "common/HelpOpener.h"
#include "platform/win/VersionInfo.h"
#include "symedit/ui/DlgInfo.h"
#include "common/ZentLanguage.h"
#include "platform/registry/Registry.h"
#include "platform/ribbon/RibbonBar.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/views/ViewsTexts.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/views/BitGrid.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/ui/SymEditSettings.h"
#include "symedit/views/GlobalMisc.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QUrl>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// The process objects of one editor run, a window over them, and the
// message boxes it showed.
struct Editor
{
    // The order of the members matters: misc takes the address of model, so model has to be
    // constructed before it and destroyed after it.
    TAppSymbols model;
    TGLMisc misc{&model};
    TImagesModule images;
    QList<TMessageBoxRequest> boxes;
    // Cancel is the default, so an unexpected question leaves things as they are unless a test
    // chooses another answer.
    int answer = mrCancel;
    TMessageBoxPresenter previous;
    std::unique_ptr<TMainForm> form;

    Editor()
    {
        // The lambda captures this, so an Editor must not be copied or moved, and its destructor
        // has to put the previous presenter back.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r;
            return answer;
        });
        // Built after the presenter is installed, so that a box shown during construction is
        // recorded too.
        form = std::make_unique<TMainForm>(TSymEditProcess{nullptr, &model, nullptr, &misc, &images});
    }
    ~Editor()
    {
        // The form goes first, while the images, the model and the recording presenter it may use
        // still exist.
        form.reset();
        images.ChangeLanguage(ZENT_LANGUAGE_ENGLISH);
        SetMessageBoxPresenter(previous);
    }
    QAction *action(const char *name) const { return form->Action(QLatin1String(name)); }
    TRibbonCommand *command(int id) const { return form->RibbonCommand(id); }
    // Sets just the state of an open, unmodified file; nothing is read from disk. Enabling the
    // actions is left to the test.
    void openFile(TFileState state = fsOpen)
    {
        misc.SetFileType(ftNormal);
        misc.SetFileState(state);
        misc.SetFileModified(false);
    }
};

void ClearEditorKeys()
{
    // Deletes the editor's whole settings key. It must run before the Editor is created where the
    // test depends on defaults, since the form restores settings on construction.
    TRegistry reg;
    reg.DeleteKey(QStringLiteral("\\") + kSymEditRootKey);
}

} // namespace

TEST(MainForm, PrintTabOnlyInThePreviewAndCloseLeavesThePreviewFirst)
{
    Editor e;
    EXPECT_EQ(e.form->Ribbon()->VisibleTabs(), (QList<int>{CmdTabStart, CmdTabEdit, CmdTabView}));
    e.form->SetPreviewShown(true);
    EXPECT_EQ(e.form->Ribbon()->VisibleTabs(), QList<int>{CmdTabPrint});
    e.form->show();
    // The first close is refused and merely leaves the preview, which brings back the three normal
    // tabs. The second one closes the window.
    EXPECT_FALSE(e.form->close());
    EXPECT_FALSE(e.form->PreviewShown()) << "closing only closed the preview";
    EXPECT_EQ(e.form->Ribbon()->VisibleTabs(), (QList<int>{CmdTabStart, CmdTabEdit, CmdTabView}));
    EXPECT_TRUE(e.form->close());
}

TEST(MainForm, PageWidthAndWholePageExcludeEachOther)
{
    Editor e;
    e.form->SetPreviewShown(true);
    int pageWidthRuns = 0;
    // The count tells a command that really ran from one that just kept its check mark.
    QObject::connect(e.action("Preview_PageWidth"), &QAction::triggered, [&] { ++pageWidthRuns; });
    e.command(CmdPreviewWholePage)->Execute();
    EXPECT_TRUE(e.command(CmdPreviewWholePage)->BooleanValue());
    EXPECT_TRUE(e.action("Preview_WholePage")->isChecked());
    // Choosing one zoom mode must clear the other in both places, the ribbon command and its
    // action.
    e.command(CmdPreviewPageWidth)->Execute();
    EXPECT_TRUE(e.command(CmdPreviewPageWidth)->BooleanValue());
    EXPECT_FALSE(e.command(CmdPreviewWholePage)->BooleanValue());
    EXPECT_FALSE(e.action("Preview_WholePage")->isChecked());
    EXPECT_EQ(pageWidthRuns, 1);
    e.command(CmdPreviewPageWidth)->Execute();   // switching it off does nothing
    EXPECT_TRUE(e.command(CmdPreviewPageWidth)->BooleanValue());
    EXPECT_EQ(pageWidthRuns, 1);
    // The other toggles set the check mark and run the action.
    e.command(CmdShowAsHex)->Execute();
    EXPECT_TRUE(e.action("Edit_EnumShowHexValue")->isChecked());
    e.command(CmdShowAsHex)->Execute();
    EXPECT_FALSE(e.action("Edit_EnumShowHexValue")->isChecked());
}

TEST(MainForm, ModifyingActionsMarkTheFileAndCommitTheEdit)
{
    Editor e;
    int commits = 0;
    // Stands in for the commit of an open cell editor, so that the calls can be counted.
    e.form->CommitActiveEdit = [&] { ++commits; };
    e.openFile();
    // QAction::trigger does nothing on a disabled action, so the file actions must be enabled
    // before the first trigger.
    e.form->EnableFileActions(true);
    // Searching still commits the pending edit, though it leaves the file unmodified.
    e.action("Edit_Search")->trigger();
    EXPECT_FALSE(e.misc.FileModified()) << "searching changes nothing";
    EXPECT_EQ(commits, 1);
    e.action("Edit_AddSymbol")->trigger();
    EXPECT_TRUE(e.misc.FileModified());
    EXPECT_EQ(commits, 2);
    // The flag is cleared again, so that the next trigger would be seen if it set it.
    e.misc.SetFileModified(false);
    e.misc.SetFileState(fsClose);
    e.action("Edit_AddSymbol")->trigger();
    EXPECT_FALSE(e.misc.FileModified()) << "a closed file stays unmodified";
    EXPECT_EQ(commits, 2) << "no edit to commit without a document";
}

TEST(MainForm, FileActionsFollowTheFormatIntoTheRibbon)
{
    Editor e;
    EXPECT_FALSE(e.action("File_Save")->isEnabled());
    EXPECT_FALSE(e.command(CmdSave)->Enabled());
    e.openFile();
    // The format must be set before the actions are enabled, because it decides which of them
    // apply: format 3.1 has message and macro keys but no signals.
    e.model.SetFormatVersionAsInt(kFormat31);
    e.form->EnableFileActions(true);
    EXPECT_TRUE(e.action("Edit_AddMsgKey")->isEnabled());
    EXPECT_TRUE(e.action("Edit_AddMacroKey")->isEnabled());
    EXPECT_FALSE(e.action("Edit_AddSignal")->isEnabled());
    EXPECT_TRUE(e.command(CmdAddMessageKey)->Enabled());
    EXPECT_FALSE(e.command(CmdAddSignal)->Enabled());
    EXPECT_TRUE(e.command(CmdImportDBC)->Enabled());
    EXPECT_FALSE(e.command(CmdImportARXML)->Enabled()) << "no ARXML import library";
    // This changes the ribbon command alone. The action stays enabled, so the sync below, which
    // copies from the actions, turns the command on again.
    EXPECT_TRUE(e.form->SetRibbonEnabled(CmdSave, false));
    EXPECT_FALSE(e.command(CmdSave)->Enabled());
    e.form->SyncRibbonFromActions();
    EXPECT_TRUE(e.command(CmdSave)->Enabled());
    // An id without a command is reported as false.
    EXPECT_FALSE(e.form->SetRibbonChecked(9999, true));
}

TEST(MainForm, RecentFileWithAmpersandOpensWithOne)
{
    Editor e;
    QStringList opened;
    // Replaces the real opening, so the paths need not exist. The mode shows that the call came
    // from the recent list.
    e.form->OpenFileByName = [&](const QString &file, TOpenMode mode) {
        EXPECT_EQ(mode, omRecent);
        opened << file;
        return true;
    };
    // A single ampersand in a label marks the shortcut letter, so the label doubles it. The name
    // handed to the opener must have one again.
    e.form->UpdateRecentFiles(QStringLiteral("/data/R&D.sym"));
    ASSERT_FALSE(e.form->Ribbon()->RecentLabels().isEmpty());
    EXPECT_EQ(e.form->Ribbon()->RecentLabels().first(), QStringLiteral("/data/R&&D.sym"));
    e.form->Ribbon()->SelectRecentItem(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/data/R&D.sym")});

    // A long path shows shortened to 45 characters and still opens whole.
    const QString deep = QStringLiteral("/home/user/projects/vehicle/powertrain/can/symbols/Engine.sym");
    // This path has 61 characters, so its label must be cut. The description keeps it whole, and
    // the newest entry comes first.
    e.form->UpdateRecentFiles(deep);
    const QString label = e.form->Ribbon()->RecentLabels().first();
    EXPECT_LE(label.size(), 45);
    EXPECT_TRUE(label.endsWith(QLatin1String("Engine.sym"))) << label.toStdString();
    EXPECT_EQ(e.form->Ribbon()->RecentDescriptions().first(), deep);
    e.form->Ribbon()->SelectRecentItem(0);
    EXPECT_EQ(opened.last(), deep);
}

TEST(MainForm, CommandLine)
{
    Editor e;
    QStringList opened;
    QStringList selected;
    // Lets the same callback succeed at first and fail in the last step.
    bool opens = true;
    e.form->OpenFileByName = [&](const QString &file, TOpenMode mode) {
        EXPECT_EQ(mode, omCommandLine);
        opened << file;
        // A successful open must also leave the editor state with an open file.
        if (opens)
            e.openFile();
        return opens;
    };
    e.form->RebuildItemNavigator = [&](const QStringList &path) { selected = path; };

    // The bad parameter stops the whole command line: the valid file after it is not opened.
    EXPECT_FALSE(e.form->ReadCommandLine({QStringLiteral("/x:bad"), QStringLiteral("/data/a.sym")}));
    ASSERT_EQ(e.boxes.size(), 1);
    EXPECT_EQ(e.boxes[0].Instruction, QStringLiteral("Wrong parameter"));
    EXPECT_TRUE(e.boxes[0].Content.startsWith(QStringLiteral("/x:bad \r\n \r\nThe specified parameter is not supported.")));
    EXPECT_TRUE(opened.isEmpty());

    // A symbol path needs a file to look in. Without one the call fails quietly, so the box count
    // stays at 1.
    EXPECT_FALSE(e.form->ReadCommandLine({QStringLiteral("/s:Sym.Var")}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(e.boxes.size(), 1) << "a path alone says nothing";

    EXPECT_TRUE(e.form->ReadCommandLine({QStringLiteral("/f:/data/a.sym"), QStringLiteral("/s:Sym.Var")}));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/data/a.sym")});
    // The path is split at the dot into one name for each navigator level.
    EXPECT_EQ(selected, (QStringList{"Sym", "Var"}));
    EXPECT_TRUE(e.form->IsAutoLoad());

    opens = false;
    // The earlier success left the state open. It is reset so that the failed open starts without
    // a file, and the auto load flag must fall back to false.
    e.misc.SetFileState(fsNone);
    EXPECT_FALSE(e.form->ReadCommandLine({QStringLiteral("/data/missing.sym")}));
    EXPECT_FALSE(e.form->IsAutoLoad());
}

TEST(MainForm, DefaultOpenSaysWhenTheFileIsMissing)
{
    Editor e;
    // No callback is set here, so the form's own opening runs and reports the missing path itself.
    EXPECT_FALSE(e.form->ReadCommandLine({QStringLiteral("/nowhere/none.sym")}));
    ASSERT_EQ(e.boxes.size(), 1);
    EXPECT_EQ(e.boxes[0].Instruction, QStringLiteral("File not found"));
    EXPECT_EQ(e.boxes[0].Content, QStringLiteral("/nowhere/none.sym"));
}

TEST(MainForm, LanguageSwitchRestoresEveryText)
{
    ClearEditorKeys();
    Editor e;
    int retranslated = 0;
    e.form->RegisterRetranslate([&] { ++retranslated; });
    // Collects the texts of actions, ribbon, tabs and title in a fixed order, so that two
    // snapshots can be compared as a whole.
    auto snapshot = [&] {
        QStringList texts;
        for (QAction *a : e.form->Actions())
            texts << a->text() << a->property("hint").toString() << a->toolTip();
        for (TRibbonCommand *c : e.form->Ribbon()->Commands())
            texts << c->Label() << c->TooltipTitle() << c->TooltipDescription() << c->Keytip() << c->LabelDescription();
        for (int i = 0; i < e.form->BottomTabs()->count(); ++i)
            texts << e.form->BottomTabs()->tabText(i);
        texts << e.form->windowTitle();
        return texts;
    };
    const QStringList english = snapshot();
    // The language is set in the editor state first; ApplyLanguage reads it from there.
    e.misc.m_nLanguage = ZENT_LANGUAGE_GERMAN;
    e.form->ApplyLanguage(false);
    EXPECT_EQ(retranslated, 1);
    EXPECT_EQ(e.action("File_New")->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(e.command(CmdNew)->TooltipTitle(), QStringLiteral("Neu (Strg+N)"));
    EXPECT_EQ(e.command(CmdTabEdit)->Label(), QStringLiteral("Bearbeiten"));
    EXPECT_EQ(e.command(CmdGroupExtern)->Label(), QStringLiteral("Extern"));
    EXPECT_EQ(e.form->HelpFile(), QStringLiteral("SymEdit_deu.html"));
    // The model's and the views' texts switch with the window's.
    EXPECT_EQ(ZentGetResourceString(SYMObj_Untitled), QStringLiteral("Unbenannt"));
    // Compared with the English text held in the resource itself, so the test does not depend on
    // the German wording.
    EXPECT_NE(ZentGetResourceString(GlobalMisc_AskAutoDataLength), QString::fromUtf8(GlobalMisc_AskAutoDataLength.Text));
    EXPECT_EQ(e.form->LayoutGrid()->Grid()->Language(), ZENT_LANGUAGE_GERMAN) << "the layout grid's state bar";
    EXPECT_NE(snapshot(), english);
    e.misc.m_nLanguage = ZENT_LANGUAGE_ENGLISH;
    e.form->ApplyLanguage(false);
    // The full comparison finds a text that was switched to German but not back, which the single
    // checks above would miss.
    EXPECT_EQ(snapshot(), english);
    EXPECT_EQ(ZentGetResourceString(SYMObj_Untitled), QStringLiteral("Untitled"));
    EXPECT_EQ(e.form->LayoutGrid()->Grid()->Language(), ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(e.command(CmdSymbolsInsight)->TooltipTitle(), QStringLiteral("Symbols Insight (Ctrl+.)"));
    // The same language again changes nothing unless forced.
    e.form->ApplyLanguage(false);
    // One call for German and one for English make 2. The repeated call is skipped, and the forced
    // one makes 3.
    EXPECT_EQ(retranslated, 2);
    e.form->ApplyLanguage(true);
    EXPECT_EQ(retranslated, 3);
}

TEST(MainForm, AutomaticLanguageOnAGermanSystemShowsGermanAndStaysAutomatic)
{
    ClearEditorKeys();
    Editor e;
    // Replaces the query of the system language, so the result does not depend on the machine
    // running the test.
    e.form->SystemLanguage = [] { return ZENT_LANGUAGE_GERMAN; };
    e.misc.m_nLanguage = 0;
    e.form->ApplyLanguage(true);
    EXPECT_EQ(e.action("File_Save")->text(), QStringLiteral("&Speichern"));
    // The stored 0 means automatic and must not be overwritten by the language it was resolved to.
    // The unknown 42 below, in contrast, is replaced.
    EXPECT_EQ(e.misc.m_nLanguage, 0);
    // A stored language the editor does not know is English.
    e.misc.m_nLanguage = 42;
    e.form->ApplyLanguage(true);
    EXPECT_EQ(e.action("File_Save")->text(), QStringLiteral("&Save"));
    EXPECT_EQ(e.misc.m_nLanguage, ZENT_LANGUAGE_ENGLISH);
}

TEST(MainForm, SaveQuestionBeforeClosing)
{
    Editor e;
    e.openFile();
    e.misc.SetOpenFileName(QStringLiteral("/data/a.sym"));
    // Set after openFile, which clears the flag.
    e.misc.SetFileModified(true);
    e.form->show();
    e.answer = mrCancel;   // also the answer without a desktop
    EXPECT_FALSE(e.form->close());
    ASSERT_EQ(e.boxes.size(), 1);
    EXPECT_EQ(e.boxes[0].Content, QStringLiteral("Save changed file as '/data/a.sym'?"));
    // Yes with a save that does not take (a cancelled save dialog) keeps the window open.
    int saves = 0;
    // Counts the saves without clearing the modified flag, which is how a cancelled save looks to
    // the closing code: it must check the flag again after the action.
    QObject::connect(e.action("File_Save"), &QAction::triggered, [&] { ++saves; });
    // Closing saves through this action, and a disabled action would not be triggered.
    e.action("File_Save")->setEnabled(true);
    e.answer = mrYes;
    EXPECT_FALSE(e.form->close());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(e.misc.FileModified());
    e.answer = mrNo;
    EXPECT_TRUE(e.form->close());
    // One box each for Cancel, Yes and No.
    EXPECT_EQ(e.boxes.size(), 3) << "No closes without a second question";
}

TEST(MainForm, QuickAccessAndPanelsSurviveARestart)
{
    ClearEditorKeys();
    {
        Editor e;
        e.form->Ribbon()->SetQuickAccessShown({CmdSave, CmdNew});
        e.form->SaveEditorSettings();
    }
    {
        Editor e;
        // The order is kept as well: Save before New.
        EXPECT_EQ(e.form->Ribbon()->QuickAccessShown(), (QList<int>{CmdSave, CmdNew}));
    }
    // A state that cannot be read must fall back to the buttons of the markup instead of the pair
    // saved before.
    WriteRibbonState(QByteArray("garbage, not a ribbon state"));
    Editor e;
    EXPECT_EQ(e.form->Ribbon()->QuickAccessShown(), SymEditRibbonMarkup().QuickAccessShown);
}

TEST(MainForm, NavigatorPopupFollowsTheTopLevelKind)
{
    EXPECT_EQ(TMainForm::PopupOfTopLevelKind(nkEnums), CmdContextPopupItemNaviMenuEnums);
    EXPECT_EQ(TMainForm::PopupOfTopLevelKind(nkSymbols), CmdContextPopupItemNaviMenuSymbols);
    EXPECT_EQ(TMainForm::PopupOfTopLevelKind(nkMacroKeys), CmdContextPopupItemNaviMenuMacroKeys);
    // A single symbol is no top level group, so it has no popup of this kind and gives 0.
    EXPECT_EQ(TMainForm::PopupOfTopLevelKind(nkSymbol), 0);
    Editor e;
    // The unique_ptr takes over the created menu and deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(e.form->Ribbon()->CreateContextPopup(CmdContextPopupItemNaviMenuMessageKeys));
    ASSERT_TRUE(menu);
    // Separators are written as a bar, so one comparison covers the entries, their order and their
    // grouping.
    QStringList shape;
    for (QAction *a : menu->actions())
        shape << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(shape, (QStringList{"Add Message &Key", "|", "&Delete", "|", "Re&fresh"}));
}

TEST(MainForm, OptionsAppliedAfterOk)
{
    ClearEditorKeys();
    Editor e;
    QStringList rebuilt;
    int rebuilds = 0;
    e.form->RebuildItemNavigator = [&](const QStringList &path) { rebuilt = path; ++rebuilds; };
    // Plays the options dialog: it changes the state directly and returns true for OK, after which
    // the form has to apply the new values.
    e.form->ShowOptionsDialog = [&] {
        e.misc.m_nLanguage = ZENT_LANGUAGE_GERMAN;
        e.misc.m_NumberFrmt = nfDecimal;
        e.misc.SetLayoutBitIndex(1);
        return true;
    };
    e.action("Tools_Options")->trigger();
    // The count is needed because the path is expected to be empty, and an empty list alone would
    // not show that the callback ran.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(rebuilt.isEmpty());
    EXPECT_EQ(e.model.NumberFormat(), nfDecimal);
    // Bit index 1 is the inverted layout, so the ribbon toggle must show it as on.
    EXPECT_TRUE(e.command(CmdInvertBitIndex)->BooleanValue());
    EXPECT_EQ(e.action("File_New")->text(), QStringLiteral("&Neu"));
    // Read back from the registry to show that OK also stores the settings. The default 0 would
    // mean automatic, so a missing value fails the check.
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kSymEditRootKey + QStringLiteral("\\General")));
    EXPECT_EQ(reg.ReadIntegerDef(QStringLiteral("Language"), 0), ZENT_LANGUAGE_GERMAN);
    // Cancel changes nothing.
    e.form->ShowOptionsDialog = [&] { e.misc.m_NumberFrmt = nfHexadecimal; return false; };
    // Returning false is a cancel: the navigator is not rebuilt, and the count stays at 1.
    e.action("Tools_Options")->trigger();
    EXPECT_EQ(rebuilds, 1);
}

TEST(MainForm, TitlesHelpAndAbout)
{
    ClearEditorKeys();
    Editor e;
    EXPECT_EQ(TzentThemeManager::mainForm(), e.form.get()) << "a style change repaints the main window";
    // Mode 0 shows the program name alone, 1 puts Untitled before it, and 3 puts the file name
    // there without its directory.
    e.form->SetTitle(0);
    EXPECT_EQ(e.form->windowTitle(), QStringLiteral("Mivo Symbol Editor"));
    e.form->SetTitle(1);
    EXPECT_EQ(e.form->windowTitle(), QStringLiteral("Untitled - Mivo Symbol Editor"));
    e.form->SetTitle(3, QStringLiteral("/data/Engine.dbc"));
    EXPECT_EQ(e.form->windowTitle(), QStringLiteral("Engine.dbc - Mivo Symbol Editor"));

    QList<QUrl> opened;
    // Records the address instead of starting a browser. The lambda refers to a local list, so the
    // previous opener is put back before the test ends.
    const TZentHelpOpener previous = ZentSetHelpOpener([&](const QUrl &url) { opened << url; return true; });
    e.action("Help_Contents")->trigger();
    e.misc.m_nLanguage = ZENT_LANGUAGE_GERMAN;
    e.form->ApplyLanguage(false);
    e.action("Help_Contents")->trigger();
    ZentSetHelpOpener(previous);
    // On failure the first message box is printed, as it may say why help did not open. ASSERT
    // guards the two index accesses below.
    ASSERT_EQ(opened.size(), 2) << (e.boxes.isEmpty() ? std::string() : e.boxes.first().Content.toStdString());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/Help/SymEdit_enu.html")));
    EXPECT_TRUE(opened[1].toLocalFile().endsWith(QStringLiteral("/Help/SymEdit_deu.html")));

    TInfoDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(about.Version(), platform::VersionInfo::moduleVersion(QStringLiteral("SymEdit")).text(4));
    // Three dots mean that all four parts of the version are shown.
    EXPECT_EQ(about.Version().count(QLatin1Char('.')), 3);
    EXPECT_EQ(about.VersionLabel()->text(), about.Version());
    EXPECT_EQ(about.size(), QSize(434, 409));
}

TEST(MainForm, LayoutCommandsFollowTheBottomTab)
{
    Editor e;
    EXPECT_EQ(e.misc.LayoutGrid(), e.form->LayoutGrid()) << "the editor state knows the grid";
    // Tab 1 is the layout. Its display toggle works without a selection, while the stacking
    // commands also need a selected item.
    e.form->BottomTabs()->setCurrentIndex(1);
    EXPECT_TRUE(e.action("Layout_InvertBitIndex")->isEnabled());
    EXPECT_FALSE(e.action("Layout_BringToFront")->isEnabled()) << "no grid item is selected";
    // Leaving the layout tab disables the actions, and the ribbon command follows its action.
    e.form->BottomTabs()->setCurrentIndex(2);
    EXPECT_FALSE(e.action("Layout_InvertBitIndex")->isEnabled());
    EXPECT_FALSE(e.action("Layout_SendToBack")->isEnabled());
    EXPECT_FALSE(e.command(CmdInvertBitIndex)->Enabled());
}

TEST(MainForm, OpensASymbolFileFromTheCommandLine)
{
    ClearEditorKeys();
    // The Editor helper passes no library finder, so this test builds its own objects. The module
    // path comes from a build macro.
    TIInterfaceHelper finder(false, QStringLiteral(VELTRIX_MIVOSYM_MODULE));
    TAppSymbols model;
    // The factory must be set before the file is opened, since it supplies the model with the
    // library object for reading symbols.
    model.SetLibraryFactory([&](ComPtr<ISymbols> &lib, QString &error) { return finder.GetISymbolsObject(lib, error); });
    TGLMisc misc(&model);
    TImagesModule images;
    QList<TMessageBoxRequest> boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r;
        return int(mrOk);
    });
    {
        TMainForm form({&finder, &model, nullptr, &misc, &images});
        const QString file = QStringLiteral(VELTRIX_SAMPLE_SYMBOLS);
        EXPECT_TRUE(form.ReadCommandLine({QStringLiteral("/f:") + file}));
        // value(0) gives an empty request for an empty list, so the message can be built even when
        // no box was shown.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).Content.toStdString();
        EXPECT_TRUE(form.IsAutoLoad());
        EXPECT_EQ(misc.FileState(), fsOpen);
        EXPECT_GT(model.Count(), 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Engine.sym - Mivo Symbol Editor"));
        EXPECT_TRUE(form.Action(QStringLiteral("File_Save"))->isEnabled());
        EXPECT_EQ(form.Ribbon()->RecentDescriptions().value(0), file);   // the label may be shortened
        // An unmodified file needs no question, so the answer is true at once.
        EXPECT_TRUE(form.QuerySaveChanges()) << "nothing changed yet";
    }
    SetMessageBoxPresenter(previous);
}

// At 1280 pixels every group of every tab stays open, in English and in
// German, whose captions are longer.
TEST(MainForm, TheRibbonStaysOpenAtTheDefaultWidthInBothLanguages)
{
    ClearEditorKeys();
    Editor e;
    e.form->resize(1280, 800);
    e.form->show();
    for (int language : {ZENT_LANGUAGE_ENGLISH, ZENT_LANGUAGE_GERMAN}) {
        e.misc.m_nLanguage = language;
        // Forced, because English may already be the current language and an unforced call would
        // then do nothing.
        e.form->ApplyLanguage(true);
        for (int tab : {CmdTabStart, CmdTabEdit, CmdTabView}) {
            e.form->Ribbon()->SetCurrentTab(tab);
            // Lets the pending layout of the newly chosen tab run before its collapsed groups are
            // read.
            QCoreApplication::processEvents();
            EXPECT_EQ(e.form->Ribbon()->CollapsedGroups(), QList<int>{}) << language << " tab " << tab;
        }
    }
    // The loop ends in German, so the texts are switched back for whatever runs after this test.
    e.misc.m_nLanguage = ZENT_LANGUAGE_ENGLISH;
    e.form->ApplyLanguage(true);
}
