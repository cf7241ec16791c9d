// symedit_document_screenshots <output folder> <en|de>: the symbol editor's
// document: every property page with its list, the warning list and both
// conflicts forms, as PNG files, each followed by the captions that do not fit.

#include "common/AfxMessageBox.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/Keys.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/WindowLinks.h"
#include "symedit/ui/FrmConflict.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/FrmPreview.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QAction>
#include <QTreeWidget>

#include <cstdio>

using namespace symedit;

namespace {

int g_clipped = 0;

bool Shot(QWidget *w, const TScreenshotArgs &args, const QString &name)
{
    QApplication::processEvents();
    const bool ok = SaveScreenshot(w, args.Path(name + QLatin1Char('_') + args.Lang() + QStringLiteral(".png")));
    for (const QString &line : TextFit::Clipped(*w)) {
        std::printf("  %s clipped: %s\n", qPrintable(name), qPrintable(line));
        ++g_clipped;
    }
    return ok;
}

const char *kFile = R"(FormatVersion=6.0 // Do not edit this line!
Title="Powertrain"
Comment="Engine and body messages"

{ENUMS}
Enum=Gear
0="Neutral"
1...5="Drive"

{SIGNALS}
Sig=Speed unsigned 16 /u:"km/h" /f:0.01

{SEND}

[EngineCmd]
ID=10h
Len=8
Var=Torque signed 0,16 /u:"Nm"
SigRef=Speed 16

{RECEIVE}

[Body]
ID=200h
Mux=Doors 0,8 01h
Len=8
Var=FrontLeft bit 8,1
Mux=Lights 0,8 02h
Len=8
Var=Level unsigned 8,8 /e:Gear

[J1939Engine]
ID=18FEF100h
Type=J1939
Len=8
Var=WheelSpeed unsigned 8,16
)";

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto args = ScreenshotArgs(argc, argv, "symedit_document_screenshots");
    if (!args)
        return 2;
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Powertrain.sym"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(kFile);
    }
    TIInterfaceHelper finder(true);
    TAppSymbols model;
    model.SetLibraryFactory([&](ComPtr<ISymbols> &lib, QString &error) { return finder.GetISymbolsObject(lib, error); });
    TGLMisc misc(&model);
    TImagesModule images;
    TMainForm form({&finder, &model, nullptr, &misc, &images});
    auto *doc = new TDocument(form);
    auto *links = new TWindowLinks(form, *doc);
    misc.m_nLanguage = args->LanguageCode();
    form.ApplyLanguage(true);
    form.resize(1280, 860);
    form.show();
    form.AfterShow();
    links->ShowStartPage();
    bool ok = Shot(&form, *args, QStringLiteral("main_start_page"));
    ok = doc->OpenFile(file, omNormal) && ok;
    if (!ok)
        std::printf("the file did not open\n");
    form.ShowEditor();
    QTreeWidget *tree = form.MainTree();
    tree->expandAll();
    const struct
    {
        const char *Node;
        const char *Name;
    } nodes[] = {
        {"Symbols", "page_symbols"}, {"Enums", "page_enums"}, {"Gear", "page_enum"}, {"Signals", "page_signals"},
        {"Speed", "page_signal"}, {"EngineCmd (010h)", "page_symbol"}, {"Body (200h)", "page_symbol_mux"},
        {"J1939Engine (18FEF100h)", "page_symbol_j1939"}, {"Doors", "page_multiplexer"}, {"Level", "page_variable"},
    };
    for (const auto &n : nodes) {
        auto items = tree->findItems(QLatin1String(n.Node), Qt::MatchExactly | Qt::MatchRecursive);
        // The roots by kind: their captions are translated.
        for (TNodeKind kind : {nkSymbols, nkEnums, nkSignals})
            if (items.isEmpty() && TNavigatorTree::RootCaption(kind) != QLatin1String(n.Node) &&
                QLatin1String(n.Node) == QLatin1String(kind == nkSymbols ? "Symbols" : kind == nkEnums ? "Enums" : "Signals"))
                items << doc->Navigator().Root(kind);
        if (items.isEmpty()) {
            std::printf("  no node %s\n", n.Node);
            ok = false;
            continue;
        }
        doc->SelectNavigatorNode(items[0], 1 | 2 | 4 | 8);
        ok = Shot(&form, *args, QLatin1String(n.Name)) && ok;
    }
    // The placed signal below the send symbol.
    const auto cmd = tree->findItems(QStringLiteral("EngineCmd (010h)"), Qt::MatchExactly | Qt::MatchRecursive);
    // The send symbol's element list: its variable's data type is the longest text of that column.
    if (!cmd.isEmpty()) {
        doc->SelectNavigatorNode(cmd[0], 1 | 2 | 4 | 8);
        form.BottomTabs()->setCurrentIndex(0);
        ok = Shot(&form, *args, QStringLiteral("elements_symbol")) && ok;
    }
    for (int i = 0; !cmd.isEmpty() && i < cmd[0]->childCount(); ++i)
        if (NodeDataOf(cmd[0]->child(i))->Kind() == nkMsgSignal) {
            doc->SelectNavigatorNode(cmd[0]->child(i), 2 | 4 | 8);
            ok = Shot(&form, *args, QStringLiteral("page_assigned_signal")) && ok;
        }
    // The key pages, over keys of their own (the file's format has none).
    {
        TKeys &keys = model.Keys();
        TCANMessage msg;
        msg.CanId = 0x123;
        msg.DLC = 3;
        msg.DataLo = 0x563412;
        TMessageKey *key = keys.AddMessageKey(5, msg);
        TMacroKey *macro = keys.AddMacroKey(6, QStringLiteral("Startup.mac"));
        QStringList freeKeys;
        keys.GetFreeFunctionKeys(freeKeys);
        TPropertyPages &pages = doc->PropertyArea().Pages();
        // Bound to the first symbol, which it follows with its identifier.
        if (model.Count() > 0)
            key->SetSymbol(model.GetSymbol(0));
        pages.FillMessageKeyPage(*key, freeKeys, true);
        pages.FillMsgKeyCombos(*key, model);
        pages.Stack()->setCurrentWidget(pages.Page(ppMsgKey));
        ok = Shot(&form, *args, QStringLiteral("page_message_key")) && ok;
        pages.FillMacroKeyPage(*macro, freeKeys);
        pages.Stack()->setCurrentWidget(pages.Page(ppMacroKey));
        ok = Shot(&form, *args, QStringLiteral("page_macro_key")) && ok;
    }
    QList<QString> warnings{QStringLiteral("Symbol 'Body': the CAN ID 200h is used by another symbol."),
                            QStringLiteral("Variable 'Body.Doors.FrontLeft': the bit range overlaps 'Level'.")};
    doc->ShowWarningList(&warnings, false);
    ok = Shot(&form, *args, QStringLiteral("warning_list")) && ok;
    // The print preview: the whole page, 100 % and the margins shown.
    form.Action(QStringLiteral("File_PrintPreview"))->trigger();
    ok = Shot(&form, *args, QStringLiteral("preview_whole_page")) && ok;
    if (auto *preview = qobject_cast<TPreviewForm *>(form.HostArea()->currentWidget()))
        preview->SetZoomIndex(pz100);
    ok = Shot(&form, *args, QStringLiteral("preview_100")) && ok;
    form.Action(QStringLiteral("Preview_WholePage"))->trigger();
    form.Action(QStringLiteral("Preview_Margins"))->trigger();
    ok = Shot(&form, *args, QStringLiteral("preview_margins")) && ok;
    form.Action(QStringLiteral("Preview_Close"))->trigger();
    misc.SetFileModified(true);
    misc.SetFileType(ftReadOnly);
    ok = Shot(&form, *args, QStringLiteral("status_modified_read_only")) && ok;
    misc.SetFileType(ftNormal);

    SetConflictFormPresenter([&](TConflictForm &f) {
        f.show();
        ok = Shot(&f, *args, f.Style() == TConflictForm::csImport ? QStringLiteral("conflicts_import")
                                                                  : QStringLiteral("conflicts_export")) && ok;
        return int(QDialog::Rejected);
    });
    ShowDBCImportConflicts(&form, {{1, QStringLiteral("EngineData"), 0x100}, {2, QStringLiteral("Body"), 0x200},
                                   {7, QStringLiteral("Gateway"), 0x7FF}});
    int index = -1;
    bool correct = false;
    ShowDBCExportConflicts(&form,
                           {{1, QStringLiteral("Engine-Data"), nullptr}, {4, QStringLiteral("Body.Doors"), nullptr},
                            {5, QStringLiteral("Body"), nullptr}},
                           index, correct);
    std::printf("%d clipped captions\n", g_clipped);
    return ok ? 0 : 1;
}
