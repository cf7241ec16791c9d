// Figures of the tool windows: the project manager's rebuild for a large
// project with many signals, and the properties window's rebuild of many
// sets against reading every value by name once, and the longest stall of
// the main thread while the library browser unfolds a large symbol file.
#include "common/automation/Properties.h"
#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/ProjectManagerModel.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class TSample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
public:
    int Value() const { return m_value; }
    void setValue(int v) { m_value = v; }
    int m_value = 1;
};

double projectTreeMs()
{
    QTemporaryDir dir;
    TProject project;
    project.setName(QStringLiteral("Bench"));
    for (int f = 0; f < 100; ++f) {
        TProjectItem *folder = project.addItem(QStringLiteral("Folder %1").arg(f), TProjectItemKind::VirtualFolder);
        for (int i = 0; i < 20; ++i) {
            const QString path = dir.filePath(QStringLiteral("f%1_%2.sym").arg(f).arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            folder->projectItemsRequired().addFile(path);
        }
    }
    QList<TPrjMngrSignal> list;
    for (int i = 0; i < 10000; ++i)
        list << TPrjMngrSignal{QStringLiteral("s%1").arg(i), QStringLiteral("Bus.s%1").arg(i), QString(), true, nullptr};
    TProjectManagerModel model;
    TProjectManagerSources sources;
    sources.signalList = [&list] { return list; };
    model.SetSources(sources);
    model.SetProject(&project);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        model.DoUpdate();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    model.SetProject(nullptr);
    return best;
}

double propsRebuildRatio()
{
    const int sets = 100, props = 30;
    std::vector<std::unique_ptr<TSample>> owners;
    QList<ComPtr<IVTProperties>> refs;
    for (int s = 0; s < sets; ++s) {
        owners.push_back(std::make_unique<TSample>());
        auto *set = new TProperties(owners.back().get(), nullptr, &VTPropertiesTypeLib(), &VTPropertiesTypeLib(),
                                    QStringLiteral("S%1").arg(s), QStringLiteral("Sample"));
        refs << ComPtr<IVTProperties>(set);
        for (int p = 0; p < props; ++p)
            set->Add(nullptr, QStringLiteral("C%1").arg(p % 3), QStringLiteral("Value"),
                     QStringLiteral("Value %1").arg(p, 2, 10, QLatin1Char('0')), QString(), vtPropertyTypeInteger);
    }
    // Reading every value by name once: the floor any rebuild stands on.
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const ComPtr<IVTProperties> &set : refs)
        for (int32_t i = 1; i <= set->Count(); ++i)
            sum += set->Item(Variant(set->Item(Variant(i))->Name()))->AsString().size();
    const double readNs = double(t.nsecsElapsed());
    TPropertiesWindow window;
    window.resize(300, 600);
    for (const ComPtr<IVTProperties> &set : refs)
        window.AddProperties(set.get());
    t.restart();
    window.ShowProperties(0);
    const double rebuildNs = double(t.nsecsElapsed());
    std::fprintf(stderr, "(read %.2f ms, rebuild %.2f ms, %lld)\n", readNs / 1e6, rebuildNs / 1e6, sum);
    return rebuildNs / readNs;
}

// A symbol file of about 20,000 lines: 2,000 symbols of ten lines each.
void writeLargeSymbolFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text = "FormatVersion=6.0 // Do not edit this line!\nTitle=\"Bench\"\n\n{SENDRECEIVE}\n\n";
    for (int i = 0; i < 2000; ++i) {
        text += "[S" + QByteArray::number(i) + "]\nID=" + QByteArray::number(0x100 + i, 16).toUpper() + "h\nType=Extended\nLen=8\n";
        for (int v = 0; v < 6; ++v)
            text += "Var=V" + QByteArray::number(v) + " unsigned " + QByteArray::number(v * 8) + ",8\n";
        text += "\n";
    }
    file.write(text);
}

double browserStallMs()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Symbols")));
    writeLargeSymbolFile(dir.filePath(QStringLiteral("Symbols/large.sym")));
    const QString root = QStringLiteral("Software\\ToolWindowsBench");
    TRegistry reg;
    reg.DeleteKey(root);
    if (reg.OpenKey(root + QStringLiteral("\\Symbols"), true))
        reg.WriteString("DefaultPath", dir.filePath(QStringLiteral("Symbols")));
    reg.CloseKey();
    TLibraryBrowser browser;
    browser.SetRegistryRoot(root);
    browser.resize(300, 500);
    browser.show();
    browser.Initialize();
    QTreeWidgetItem *group = browser.FindRoot(rtSymbolFiles);
    group->setExpanded(true);
    QTreeWidgetItem *file = group->childCount() > 0 ? group->child(0) : nullptr;
    if (!file)
        return -1;
    // The window's first paint is not part of the figure.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The longest gap between two turns of the event loop from the
    // expansion until the symbols are listed (the listing included).
    QElapsedTimer clock, total;
    double longest = 0;
    QString failure;
    QObject::connect(&browser.Loader(), &TLibrarySymbolLoader::loaded,
                     [&](const QString &, TSharedSymbolFile, const mivosym::SymbolError &e) {
                         if (e.failed())
                             failure = QStringLiteral("line %1: %2").arg(e.line).arg(e.text);
                     });
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.nsecsElapsed() / 1e6);
        clock.restart();
    });
    clock.start();
    total.start();
    tick.start();
    file->setExpanded(true);
    longest = std::max(longest, clock.nsecsElapsed() / 1e6);
    clock.restart();
    while (file->childCount() < 2000 && failure.isEmpty() && total.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, clock.nsecsElapsed() / 1e6);
    tick.stop();
    reg.DeleteKey(root);
    std::fprintf(stderr, "(%s: %d symbols in %.0f ms%s)\n", qPrintable(file->text(0)), file->childCount(),
                 double(total.elapsed()), qPrintable(failure.isEmpty() ? QString() : QStringLiteral(", ") + failure));
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("BENCH toolwindows.project_tree_ms %.1f ms\n", projectTreeMs());
    std::printf("BENCH toolwindows.props_rebuild_ratio %.2f ratio\n", propsRebuildRatio());
    std::printf("BENCH toolwindows.browser_stall_ms %.1f ms\n", browserStallMs());
    return 0;
}

#include "ToolWindowsBench.moc"
