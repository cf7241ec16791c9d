// The library browser: the folder listing and its order, the registered VBS
// macro files and their commands, symbol file contents and drag texts, the
// file commands, and the window on a fixture library (refresh, selection,
// add-in groups, expanding symbol files, keys).
#include "busaccess/MsgBuff.h"
#include "common/DragFormats.h"
#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "typelibs/Veltrix6/Properties.h"
#include "platform/registry/Registry.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &text = "x\n")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The tree below a node as indented captions with their images.
QString dump(const QTreeWidgetItem *node, int depth = 0)
{
    QString out;
    for (int i = 0; i < node->childCount(); ++i) {
        const QTreeWidgetItem *c = node->child(i);
        out += QString(depth * 2, QLatin1Char(' ')) + c->text(0) + QLatin1Char('/') +
               QString::number(c->data(0, Qt::UserRole + 2).toInt()) + QLatin1Char('\n') + dump(c, depth + 1);
    }
    return out;
}

QTreeWidgetItem *child(QTreeWidgetItem *node, const QString &caption)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0) == caption)
            return node->child(i);
    return nullptr;
}

const QByteArray kSymbols = R"(FormatVersion=6.0 // Do not edit this line!
Title="Demo"

{SENDRECEIVE}

[Speed]
ID=100h
Len=8
Var=Value unsigned 0,8

[Mode]
ID=200h
Mux=Idle 0,4 1
Len=2
Var=A unsigned 8,8
Mux=Run 0,4 2
Len=2
Var=B unsigned 8,8

{RECEIVE}

[Status]
ID=18FEF100h-18FEF1FFh
Type=Extended
Len=8
)";

} // namespace

TEST(LibraryGroupsTest, ListsFoldersWithMatchingFilesBeforeFilesAndMatchesWholeExtensions)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeFile(root + "/b.sym");
    writeFile(root + "/A.SYM");
    writeFile(root + "/c.symx");
    writeFile(root + "/x.csym");
    writeFile(root + "/zeta/deep/deeper/in.sym");    // found at depth
    writeFile(root + "/Alpha/second/in.csym");
    writeFile(root + "/empty/readme.txt");            // no symbol file: not listed
    const auto ext = TreeNodeText::ParseExtensionList(QStringLiteral(".sym;2|.csym;4"));
    QStringList got;
    for (const TLibraryEntry &e : LibraryGroups::ListFolder(root, ext, true))
        got << e.caption + QLatin1Char('/') + QString::number(e.image);
    EXPECT_EQ(got, QStringList({"Alpha/0", "zeta/0", "A/2", "b/2", "x/4"}));
    EXPECT_TRUE(LibraryGroups::CheckHasFiles(root + "/zeta", {".sym"}));
    EXPECT_FALSE(LibraryGroups::CheckHasFiles(root + "/empty", {".sym"}));
    EXPECT_FALSE(LibraryGroups::CheckHasFiles(QString(), {".sym"}));
    EXPECT_FALSE(LibraryGroups::CheckHasFiles(root + "/gone", {".sym"}));
    EXPECT_TRUE(LibraryGroups::ListFolder(root + "/gone", ext, true).isEmpty());
}

TEST(LibraryGroupsTest, MacroCommandsFollowTheMacroFileRule)
{
    const QStringList lines{
        "'File description: Tools",
        "Sub DoIt()",
        "'Description: does it",
        "End Sub",
        "  Public Sub Plain",
        "Sub WithArg(x)",
        "Function Value()",
        "' Sub Commented()",
        "Call DoIt(1)",
        "x = 1 ' Sub Trailing()",
        "Sub Application_OnProjectOpen()",
        "Sub MivoClient_OnReceive()",
        "Sub J1939Node_OnClaim()",
        "Private Sub Helper() ' a helper",
        "End Sub",
    };
    QStringList names, comments;
    for (const auto &c : LibraryGroups::MacroCommands(lines)) {
        names << c.name;
        comments << c.comment;
    }
    EXPECT_EQ(names, QStringList({"DoIt", "Plain", "Helper"}));
    EXPECT_EQ(comments.first(), "does it");
    EXPECT_EQ(LibraryGroups::MacroFileDescription(lines), " Tools");
    EXPECT_EQ(LibraryGroups::MacroFileDescription({lines.first()}), QString());
}

TEST(LibraryGroupsTest, RegisteredMacroFilesNeedAnEnabledValueAndAnExistingFile)
{
    QTemporaryDir dir;
    const QString on = dir.filePath("on.vtm"), off = dir.filePath("off.vtm"), empty = dir.filePath("empty.vtm");
    for (const QString &f : {on, off, empty})
        writeFile(f);
    const QString key = QStringLiteral("Software\\LibraryTest\\Macros");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString(on, "1");
        reg.WriteString(off, "0");
        reg.WriteString(empty, "");
        reg.WriteString(dir.filePath("missing.vtm"), "1");
        reg.WriteInteger(QStringLiteral("Other"), 3);
    }
    EXPECT_EQ(LibraryGroups::RegisteredMacroFiles(key), QStringList({on}));
    EXPECT_TRUE(LibraryGroups::RegisteredMacroFiles(QStringLiteral("Software\\LibraryTest\\None")).isEmpty());
}

TEST(LibrarySymbolsTest, BuildsSortedSymbolsWithMultiplexersAndVariables)
{
    mivosym::SymbolFile file;
    mivosym::Symbol speed;
    speed.name = "Speed";
    speed.id = speed.idHigh = 0x100;
    mivosym::Multiplexer plain;
    plain.variables.resize(1);
    plain.variables[0].name = "Value";
    speed.multiplexers = {plain};
    mivosym::Symbol status;
    status.name = "Status";
    status.type = mivosym::SymbolType::Extended;
    status.id = 0x18FEF100;
    status.idHigh = 0x18FEF1FF;
    mivosym::Multiplexer a, b;
    a.name = "Idle";
    a.muxLength = b.muxLength = 4;
    b.name = "Run";
    a.variables.resize(1);
    a.variables[0].name = "A";
    b.variables.resize(1);
    b.variables[0].name = "B";
    status.multiplexers = {a, b};
    file.symbols = {status, speed};
    QStringList got;
    std::function<void(const QList<TLibrarySymbolNode> &, int)> walk = [&](const auto &nodes, int depth) {
        for (const auto &n : nodes) {
            got << QString(depth, '-') + n.caption + '/' + QString::number(n.image);
            walk(n.children, depth + 1);
        }
    };
    walk(LibrarySymbols::Build(file), 0);
    EXPECT_EQ(got, QStringList({"Speed (100h)/5", "-Value/7", "Status (18FEF100h-18FEF1FFh)/5", "-Idle/6", "--A/7",
                                "-Run/6", "--B/7"}));
    const auto none = LibrarySymbols::Build(mivosym::SymbolFile());
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].symbol, -1);
}

TEST(LibrarySymbolsTest, DragTextsOfSendSymbolsAndMultiplexers)
{
    mivosym::SymbolFile file;
    mivosym::Symbol send;
    send.name = "Send";
    send.id = 0x123;
    mivosym::Multiplexer m;
    m.dlc = 8;
    m.defaultData = QByteArray::fromHex("0102030405060708");
    send.multiplexers = {m};
    mivosym::Symbol muxed = send;
    muxed.multiplexers[0].muxStart = 0;
    muxed.multiplexers[0].muxLength = 8;
    muxed.multiplexers[0].muxValue = 0x05;
    muxed.multiplexers[0].defaultData = QByteArray::fromHex("1000000000000000");
    mivosym::Symbol receive = send;
    receive.direction = mivosym::kReceive;
    file.symbols = {send, muxed, receive};

    TMsgBuff expected;
    expected.SetID(0x123);
    expected.SetDataLength(8);
    for (int i = 0; i < 8; ++i)
        expected.SetData8(i, uint8_t(i + 1));
    EXPECT_EQ(LibrarySymbols::MessageText(file, 0, -1), expected.GetAsString());
    // Selector 05 over default 10: data byte 0 is 15.
    const QString mux = LibrarySymbols::MessageText(file, 1, 0);
    TMsgBuff muxMsg;
    muxMsg.SetID(0x123);
    muxMsg.SetDataLength(8);
    muxMsg.SetData8(0, 0x15);
    EXPECT_EQ(mux, muxMsg.GetAsString());
    EXPECT_TRUE(LibrarySymbols::MessageText(file, 1, -1).isEmpty());   // a symbol with a selector
    EXPECT_TRUE(LibrarySymbols::MessageText(file, 2, -1).isEmpty());   // receive only
    EXPECT_TRUE(LibrarySymbols::MessageText(file, 9, -1).isEmpty());
}

TEST(LibrarySymbolsTest, ErrorQuestionNamesFileErrorAndLine)
{
    ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
    mivosym::SymbolError e;
    e.kind = mivosym::ErrorKind::Syntax;
    e.text = "Unknown keyword";
    e.line = 12;
    const QString withLine = LibrarySymbols::ErrorQuestion("/lib/a.sym", e);
    EXPECT_TRUE(withLine.startsWith("/lib/a.sym\r\n\r\n"));
    EXPECT_TRUE(withLine.contains("Unknown keyword in line 12."));
    EXPECT_TRUE(withLine.endsWith(ZentGetResourceString(LibBrws_EditFile)));
    e.line = 0;
    EXPECT_TRUE(LibrarySymbols::ErrorQuestion("/lib/a.sym", e).contains("\r\n\r\nUnknown keyword.\r\n\r\n"));
    EXPECT_EQ(LibrarySymbols::FileComment("T", ""), "T");
    EXPECT_EQ(LibrarySymbols::FileComment("", "C"), "C");
    EXPECT_EQ(LibrarySymbols::FileComment("T", "C"), "T\r\nC");
}

class LibraryCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        TLibraryBrowserHost host;
        host.hasActiveProject = [] { return true; };
        host.projectFolder = [this] { return projectFolder; };
        host.saveProject = [this] { projectFolder = saveTo; };
        host.addToProject = [this](const QString &f) { added << f; };
        host.confirm = [this](const QString &i, const QString &c) {
            questions << i + '|' + c;
            return answer;
        };
        host.showError = [this](const QString &i, const QString &c) { errors << i + '|' + c; };
        commands.SetHost(host);
        source = lib.filePath("a.sym");
        writeFile(source, "new\n");
    }
    QTemporaryDir lib, project;
    TLibraryBrowserCommands commands;
    QString projectFolder, saveTo, source;
    QStringList added, questions, errors;
    bool answer = true;
};

TEST_F(LibraryCommandsTest, CopyAndAddCases)
{
    // Never saved and the user declines: nothing happens.
    answer = false;
    EXPECT_FALSE(commands.CopyAndAddToProject(source));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(added.isEmpty());
    // Saved on the question: copied and added.
    answer = true;
    saveTo = project.path();
    EXPECT_TRUE(commands.CopyAndAddToProject(source));
    const QString target = project.filePath("a.sym");
    EXPECT_EQ(added, QStringList{target});
    QFile::setPermissions(target, QFile::ReadOwner);
    // The target exists: asked, declined keeps it.
    writeFile(source, "newer\n");
    answer = false;
    EXPECT_FALSE(commands.CopyAndAddToProject(source));
    EXPECT_TRUE(questions.last().endsWith(target));
    // Accepted: replaced, writable again.
    answer = true;
    EXPECT_TRUE(commands.CopyAndAddToProject(source));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "newer\n");
    EXPECT_TRUE(QFileInfo(target).isWritable());
    // The file is the target itself: only added, its content kept.
    questions.clear();
    EXPECT_TRUE(commands.CopyAndAddToProject(target));
    EXPECT_TRUE(questions.isEmpty());
    QFile again(target);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "newer\n");
    // A missing source does nothing.
    EXPECT_FALSE(commands.CopyAndAddToProject(lib.filePath("gone.sym")));
}

TEST_F(LibraryCommandsTest, DeleteForGoodAfterConfirmingAndLongPathsWhole)
{
    const QString longName = lib.path() + '/' + QString(120, 'd') + '/' + QString(150, 'f') + ".sym";
    writeFile(longName);
    answer = false;
    EXPECT_FALSE(commands.Delete(longName, true));
    EXPECT_TRUE(QFile::exists(longName));
    answer = true;
    EXPECT_TRUE(commands.Delete(longName, true));
    EXPECT_FALSE(QFile::exists(longName));
    EXPECT_TRUE(questions.last().endsWith(longName));
    EXPECT_TRUE(commands.Delete(lib.path() + '/' + QString(120, 'd'), true));   // a folder
    EXPECT_FALSE(commands.Delete(lib.filePath("gone.sym"), true));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LibraryCommandsTest, SymbolEditorAbsentIsReported)
{
    TLibraryBrowserHost host = commands.Host();
    host.programFolder = [this] { return lib.filePath("nowhere"); };
    commands.SetHost(host);
    const QString error = commands.StartSymbolEditor(source);
    EXPECT_TRUE(error.contains(lib.filePath("nowhere/SymEdit")));
    EXPECT_EQ(errors.size(), 1);
}

class LibraryBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        registryRoot = QStringLiteral("Software\\LibraryBrowserTest\\") +
                       QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        TRegistry reg;
        reg.DeleteKey(registryRoot);
        setFolder("\\Symbols", "Symbols");
        setFolder("\\Trace", "Trace");
        setFolder("\\Plotter", "Plot");
        writeFile(lib.filePath("Symbols/demo.sym"), kSymbols);
        writeFile(lib.filePath("Symbols/broken.sym"), "FormatVersion=6.0\n\n{SEND}\n[A]\nID=xyz\n");
        writeFile(lib.filePath("Symbols/Sub/inner.sym"), kSymbols);
        writeFile(lib.filePath("Trace/run.trc"));
        writeFile(lib.filePath("Plot/p.plt"));
        browser = std::make_unique<TLibraryBrowser>();
        TLibraryBrowserHost host;
        host.addInConnected = [this](const QString &id) { return connected.contains(id); };
        host.openFile = [this](const QString &f) { opened << f; };
        host.confirm = [this](const QString &i, const QString &) {
            questions << i;
            return false;
        };
        // Each set as its object type, name and property names.
        host.showProperties = [this](IVTProperties *set) {
            QString text;
            lastSet = ComPtr<IVTProperties>(set);
            if (set) {
                text = set->ObjectType() + ' ' + set->ObjectName() + ':';
                for (int i = 1; i <= set->Count(); ++i)
                    text += ' ' + set->Item(Variant(i))->Name();
            }
            shown << text;
        };
        browser->SetHost(host);
        browser->SetRegistryRoot(registryRoot);
        browser->resize(300, 500);
        browser->show();
        browser->Initialize();
    }
    void setFolder(const char *key, const char *sub)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(registryRoot + QString::fromLatin1(key), true));
        reg.WriteString("DefaultPath", lib.filePath(QString::fromLatin1(sub)));
    }
    QTreeWidgetItem *root(TTreeRootType type) { return browser->FindRoot(type); }
    QTreeWidgetItem *expandFile(const QString &caption)
    {
        QTreeWidgetItem *symbols = root(rtSymbolFiles);
        symbols->setExpanded(true);
        QTreeWidgetItem *file = child(symbols, caption);
        file->setExpanded(true);
        return file;
    }

    QTemporaryDir lib;
    QString registryRoot;
    std::unique_ptr<TLibraryBrowser> browser;
    QStringList connected, opened, questions, shown;
    ComPtr<IVTProperties> lastSet;
};

TEST_F(LibraryBrowserTest, GroupsAndLazyListing)
{
    QStringList roots;
    for (int i = 0; i < browser->Tree()->topLevelItemCount(); ++i)
        roots << browser->Tree()->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, QStringList({"Projects", "Symbol Files", "VBS Macro Files", "Standard Macros", "Transmit Lists",
                                  "Trace Files", "Callback Libraries"}));
    // Collapsed groups only know whether they hold something.
    EXPECT_EQ(root(rtSymbolFiles)->childCount(), 0);
    EXPECT_EQ(root(rtSymbolFiles)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(root(rtProjects)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    root(rtSymbolFiles)->setExpanded(true);
    EXPECT_EQ(dump(root(rtSymbolFiles)), "Sub/0\nbroken/2\ndemo/2\n");
    QTreeWidgetItem *folder = child(root(rtSymbolFiles), "Sub");
    folder->setExpanded(true);
    EXPECT_EQ(dump(folder), "inner/2\n");
    EXPECT_EQ(folder->data(0, Qt::UserRole + 2).toInt(), 1);
    // The VBS group has no node data: selecting it clears the properties.
    browser->Tree()->setCurrentItem(root(rtVBSMacroFiles));
    EXPECT_EQ(shown.last(), "");
}

TEST_F(LibraryBrowserTest, RefreshKeepsSelectionAndExpandedStateAndFollowsAddIns)
{
    root(rtSymbolFiles)->setExpanded(true);
    browser->Tree()->setCurrentItem(child(root(rtSymbolFiles), "demo"));
    QFile::remove(lib.filePath("Symbols/broken.sym"));
    browser->DoUpdate();
    EXPECT_EQ(dump(root(rtSymbolFiles)), "Sub/0\ndemo/2\n");
    EXPECT_EQ(browser->Tree()->currentItem()->text(0), "demo");
    // The selected file vanished: the group root is selected.
    QFile::remove(lib.filePath("Symbols/demo.sym"));
    browser->DoUpdate();
    EXPECT_EQ(browser->Tree()->currentItem(), root(rtSymbolFiles));

    connected << "Plot6.VTAddIn" << "DbcAddIn6.VTAddIn";
    browser->DoUpdate();
    const int count = browser->Tree()->topLevelItemCount();
    EXPECT_EQ(browser->Tree()->topLevelItem(count - 1)->text(0), "Plot Files");
    root(rtPlotterFiles)->setExpanded(true);
    connected.removeAll("Plot6.VTAddIn");
    browser->DoUpdate();
    EXPECT_EQ(root(rtPlotterFiles), nullptr);
    connected << "Plot6.VTAddIn";
    browser->DoUpdate();
    ASSERT_NE(root(rtPlotterFiles), nullptr);
    EXPECT_TRUE(root(rtPlotterFiles)->isExpanded());   // its saved state comes back
    EXPECT_EQ(dump(root(rtPlotterFiles)), "p/16\n");

    // A new window reads the expanded states.
    browser->WriteExpandedStatesToRegistry();
    TLibraryBrowser second;
    second.SetHost(browser->Commands().Host());
    second.SetRegistryRoot(registryRoot);
    second.Initialize();
    EXPECT_TRUE(second.FindRoot(rtSymbolFiles)->isExpanded());
    EXPECT_FALSE(second.FindRoot(rtTraceFiles)->isExpanded());
}

TEST_F(LibraryBrowserTest, SymbolFileUnfoldsOnAWorkerAndDragsMessages)
{
    QTreeWidgetItem *file = expandFile("demo");
    ASSERT_TRUE(TestWait::until([&] { return file->childCount() > 0; }));
    EXPECT_EQ(dump(file), "Mode (200h)/5\n  Idle/6\n    A/7\n  Run/6\n    B/7\nSpeed (100h)/5\n  Value/7\n"
                          "Status (18FEF100h-18FEF1FFh)/5\n");
    EXPECT_TRUE(file->font(0).bold());
    EXPECT_EQ(file->toolTip(0), "Demo");
    const auto [format, text] = browser->DragPayload(child(file, "Speed (100h)"));
    EXPECT_EQ(format, DragFormat::MessageText);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(browser->DragPayload(child(file, "Status (18FEF100h-18FEF1FFh)")).first, 0);   // receive only
    EXPECT_EQ(browser->DragPayload(child(child(file, "Speed (100h)"), "Value")).first, 0);   // a variable
    EXPECT_EQ(browser->DragPayload(file), std::make_pair(int(DragFormat::ProjectFile), lib.filePath("Symbols/demo.sym")));
    EXPECT_EQ(browser->DragPayload(root(rtSymbolFiles)).first, 0);   // roots are not dragged
    // Folding drops the items and the bold state.
    file->setExpanded(false);
    EXPECT_EQ(file->childCount(), 0);
    EXPECT_FALSE(file->font(0).bold());
}

TEST_F(LibraryBrowserTest, SelectedNodesShowTheirPropertySets)
{
    QTreeWidgetItem *file = expandFile("demo");
    ASSERT_TRUE(TestWait::until([&] { return file->childCount() > 0; }));
    QTreeWidgetItem *mode = child(file, "Mode (200h)");
    const struct {
        QTreeWidgetItem *node;
        const char *set;
    } cases[] = {
        {child(root(rtSymbolFiles), "Sub"), "Folder Sub: Name FileName"},
        {file, "File demo.sym: Name FileName FileDate FileSize Comment Count FormatVersion DecimalPlaces "
               "UniqueVariables BRS"},
        // One multiplexer without selector: its values belong to the symbol.
        {child(file, "Speed (100h)"), "Symbol Speed: Name Comment CanId CanIdHex Direction Type DisplayMode "
                                      "DataLength CycleTime IsPaused IsTraced Timeout"},
        // Receive only: a time-out but no cycle time.
        {child(file, "Status (18FEF100h-18FEF1FFh)"),
         "Symbol Status: Name Comment CanId CanIdHex Direction Type DisplayMode DataLength IsTraced Timeout"},
        // A selector: the multiplexers carry the values.
        {mode, "Symbol Mode: Name Comment CanId CanIdHex Direction Type"},
        {child(mode, "Run"), "Multiplexer Run: Name Comment ByteOrder BitCount BitStart Value CycleTime IsPaused "
                             "DataLength DisplayMode IsTraced Timeout"},
        {child(child(mode, "Run"), "B"), "Variable B: Name Comment DataType DefaultValue Factor Offset ByteOrder "
                                         "BitCount BitStart DisplayMode EnumName FloatDecimalPlaces IsStandard "
                                         "IsTraced Max Min OutputFormat Unit"},
        {root(rtVBSMacroFiles), ""},
    };
    for (const auto &c : cases) {
        browser->Tree()->setCurrentItem(c.node);
        EXPECT_EQ(shown.last(), c.set);
    }
    browser->Tree()->setCurrentItem(child(file, "Status (18FEF100h-18FEF1FFh)"));
    ASSERT_TRUE(lastSet);
    EXPECT_EQ(lastSet->Item(Variant(QStringLiteral("CanIdHex")))->AsString(), "18FEF100h-18FEF1FF");
    EXPECT_EQ(lastSet->Item(Variant(QStringLiteral("CanId")))->AsString(), "419361024-419361279");
    EXPECT_TRUE(lastSet->Item(Variant(QStringLiteral("Direction")))->IsReadOnly());
    browser->Tree()->setCurrentItem(child(mode, "Run"));
    EXPECT_EQ(lastSet->Item(Variant(QStringLiteral("Value")))->AsString(), "2");
    browser->Tree()->setCurrentItem(file);
    EXPECT_EQ(lastSet->Item(Variant(QStringLiteral("FormatVersion")))->AsString(), "6.0");
}

TEST(LibraryBrowserDrag, StartsBeyondTwoPixelsInEitherDirection)
{
    const struct {
        QPoint to;
        bool starts;
    } cases[] = {{{0, 0}, false}, {{2, 2}, false}, {{-2, 1}, false}, {{3, 0}, true}, {{0, -3}, true}, {{2, 3}, true}};
    for (const auto &c : cases)
        EXPECT_EQ(TLibraryBrowser::DragDistancePassed({10, 10}, QPoint(10, 10) + c.to), c.starts) << c.to.x() << ',' << c.to.y();
}

TEST_F(LibraryBrowserTest, BrokenSymbolFileGetsTheErrorImageAndTheQuestion)
{
    QTreeWidgetItem *file = expandFile("broken");
    ASSERT_TRUE(TestWait::until([&] { return !questions.isEmpty(); }));
    EXPECT_EQ(file->data(0, Qt::UserRole + 2).toInt(), 3);
    EXPECT_EQ(file->childCount(), 0);
    EXPECT_TRUE(questions.first().startsWith(lib.filePath("Symbols/broken.sym")));
    EXPECT_TRUE(questions.first().contains("line 5"));
}

TEST_F(LibraryBrowserTest, KeysAndMenusByNode)
{
    root(rtSymbolFiles)->setExpanded(true);
    QTreeWidgetItem *folder = child(root(rtSymbolFiles), "Sub");
    folder->setExpanded(true);
    QTreeWidgetItem *inner = child(folder, "inner");
    browser->Tree()->setCurrentItem(inner);
    browser->Tree()->setFocus();
    // Delete inside a sub-folder does nothing; the menu offers it.
    QTest::keyClick(browser->Tree(), Qt::Key_Delete);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(browser->MenuActions(inner).contains("FileDelete"));
    EXPECT_FALSE(browser->MenuActions(inner).contains("EditWithSymbolEditor"));
    bool enabled = false;
    browser->QueryEditCommandEnabled(5, enabled);
    EXPECT_TRUE(enabled);
    browser->QueryEditCommandEnabled(3, enabled);
    EXPECT_FALSE(enabled);
    // Delete right below the group asks.
    browser->Tree()->setCurrentItem(child(root(rtSymbolFiles), "demo"));
    QTest::keyClick(browser->Tree(), Qt::Key_Delete);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(QFile::exists(lib.filePath("Symbols/demo.sym")));   // declined
    // Enter opens a trace file; a symbol file's double click only unfolds.
    root(rtTraceFiles)->setExpanded(true);
    browser->Tree()->setCurrentItem(child(root(rtTraceFiles), "run"));
    QTest::keyClick(browser->Tree(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{lib.filePath("Trace/run.trc")});
    EXPECT_EQ(browser->MenuActions(folder), QStringList{"FileDelete"});
    EXPECT_TRUE(browser->MenuActions(root(rtSymbolFiles)).isEmpty());
    std::unique_ptr<QMenu> menu(browser->CreateContextMenu(child(root(rtTraceFiles), "run"), nullptr));
    QStringList captions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            captions << a->text() + (a->isEnabled() ? "" : "(off)");
    EXPECT_EQ(captions, QStringList({"Add to Project(off)", "Copy and Add to Project(off)", "Open", "Delete"}));
}

TEST_F(LibraryBrowserTest, SavedDocumentRelistsItsGroupOnly)
{
    root(rtSymbolFiles)->setExpanded(true);
    root(rtTraceFiles)->setExpanded(true);
    writeFile(lib.filePath("Symbols/added.sym"));
    writeFile(lib.filePath("Trace/added.trc"));
    browser->OnDocumentSaved(QStringLiteral("{ABF79C99-1166-4A10-90D3-5058EB7E94C5}"), QString());
    EXPECT_TRUE(child(root(rtTraceFiles), "added"));
    EXPECT_FALSE(child(root(rtSymbolFiles), "added"));
    browser->OnDocumentSaved(QStringLiteral("{80FDDCF6-A897-4A13-8893-1450FCB1754F}"), QStringLiteral("CAN Symbols"));
    EXPECT_TRUE(child(root(rtSymbolFiles), "added"));
}

// A VBS macro file lists the commands the program loaded from it (the script
// engine tells event procedures from other Subs); a file the program does not
// know is read as text. A chosen Sub starts in its own file.
TEST_F(LibraryBrowserTest, VBSMacroFilesListTheProgramsCommandsAndRunTheChosenFilesSub)
{
    const QString loaded = lib.filePath("Macros/Loaded.vtm"), plain = lib.filePath("Macros/Plain.vtm");
    writeFile(loaded, "Sub Application_OnStart()\nEnd Sub\nSub Application_Helper()\nEnd Sub\n");
    writeFile(plain, "Sub Plain()\n'Description: by text\nEnd Sub\nSub Application_OnStart()\nEnd Sub\n");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(registryRoot + "\\Macros", true));
        reg.WriteString(loaded, "1");
        reg.WriteString(plain, "1");
    }
    QList<std::pair<QString, QString>> runs;
    TLibraryBrowserHost host = browser->Commands().Host();
    host.macroCommands = [loaded](const QString &file) -> std::optional<QList<TLibraryMacroCommand>> {
        if (file != loaded)
            return std::nullopt;
        return QList<TLibraryMacroCommand>{{"Application_Helper", "helps"}};
    };
    host.runMacro = [&runs](const QString &file, const QString &sub) {
        runs.append({file, sub});
        return true;
    };
    browser->SetHost(host);
    QTreeWidgetItem *vbs = root(rtVBSMacroFiles);
    vbs->setExpanded(true);
    ASSERT_EQ(dump(vbs), "Loaded/8\nPlain/8\n");
    child(vbs, "Loaded")->setExpanded(true);
    child(vbs, "Plain")->setExpanded(true);
    EXPECT_EQ(dump(vbs), "Loaded/8\n  Application_Helper/9\nPlain/8\n  Plain/9\n");
    EXPECT_EQ(child(child(vbs, "Loaded"), "Application_Helper")->toolTip(0), "helps");
    EXPECT_EQ(child(child(vbs, "Plain"), "Plain")->toolTip(0), "by text");
    browser->Tree()->setCurrentItem(child(child(vbs, "Loaded"), "Application_Helper"));
    browser->Tree()->setFocus();
    QTest::keyClick(browser->Tree(), Qt::Key_Return);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first(), std::make_pair(QFileInfo(loaded).absoluteFilePath(), QStringLiteral("Application_Helper")));
}

// The properties window belongs to what the user selected: a hidden browser
// hands it nothing, and a refresh that drops the current node clears nothing.
TEST_F(LibraryBrowserTest, OnlyAShownBrowserWithACurrentNodeTouchesTheProperties)
{
    root(rtTraceFiles)->setExpanded(true);
    browser->Tree()->setCurrentItem(child(root(rtTraceFiles), "run"));
    ASSERT_FALSE(shown.isEmpty());
    const qsizetype before = shown.size();
    browser->Tree()->setCurrentItem(nullptr);
    EXPECT_EQ(shown.size(), before);
    browser->hide();
    browser->Tree()->setCurrentItem(root(rtSymbolFiles));
    EXPECT_EQ(shown.size(), before);
    browser->show();
    browser->Tree()->setCurrentItem(child(root(rtTraceFiles), "run"));
    EXPECT_EQ(shown.size(), before + 1);
}
