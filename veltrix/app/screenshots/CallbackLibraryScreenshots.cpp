// callback_library_screenshots <output folder> <en|de>: grabs the callback
// library window with a library of the project (each page, the dark scheme
// once) and without a library, as PNG files.
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/AddInTexts.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/CallbackLibraryWnd.h"
#include "veltrix/app/InitAddInsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void save(QWidget *w, const QString &path)
{
    w->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // argv[0] is the program itself, so the two arguments make argc 3. Exit code 2 marks a wrong
    // call, 1 a library that could not be copied.
    if (argc < 3) {
        std::fprintf(stderr, "usage: callback_library_screenshots <output folder> <en|de>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // Anything but exactly "de" selects English; the language is applied before the first window
    // is built.
    const bool german = qstrcmp(argv[2], "de") == 0;
    const QString lang = german ? QStringLiteral("de") : QStringLiteral("en");
    AddInTexts::ApplyLanguage(german ? 7 : 9);

    // Declared before the project, manager and windows, so it is destroyed after them and the
    // copied library stays on disk as long as they live.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Callbacks.so"));
    if (!QFile::copy(QStringLiteral(CALLBACK_LIBRARY), path)) {
        std::fprintf(stderr, "cannot copy the callback library\n");
        return 1;
    }
    TProject project;
    TProjectItem *item = project.addItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    // The three attributes are on the item before TakeProject hands the project to the manager.
    item->object()->attributes().setStringAttribute(QStringLiteral("OnEnable"), QStringLiteral("CbEnable"));
    item->object()->attributes().setStringAttribute(QStringLiteral("OnResume"), QStringLiteral("CbResume"));
    item->object()->attributes().setStringAttribute(QStringLiteral("OnReceive"), QStringLiteral("CbReceive"));
    TCallbackLibraryManager manager;
    manager.SetReporter([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    manager.TakeProject(&project);

    TCallbackLibraryWindow window(manager.Find(path));
    window.resize(640, 560);
    window.show();
    const char *const pages[3] = {"general", "transmit", "receive"};
    // The names run parallel to the page indexes. The loop ends on index 2, so the dark picture
    // below shows the receive page.
    for (int p = 0; p < 3; ++p) {
        window.PageControl()->setCurrentIndex(p);
        save(&window, QStringLiteral("%1/callback_library_%2_%3.png").arg(out, QLatin1String(pages[p]), lang));
    }
    window.ToggleScheme();
    save(&window, QStringLiteral("%1/callback_library_receive_dark_%2.png").arg(out, lang));

    TCallbackLibraryWindow none(nullptr);
    none.resize(640, 560);
    none.show();
    save(&none, QStringLiteral("%1/callback_library_none_%2.png").arg(out, lang));
    // The waiting dialog of a folder scan, before and while registering.
    TInitAddInsDialog waiting;
    // show() returns at once, unlike exec(), so the same open dialog can be grabbed, given a
    // message and grabbed again.
    waiting.show();
    save(&waiting, QStringLiteral("%1/init_addins_%2.png").arg(out, lang));
    waiting.ShowMessage(ZentFormat(AddIns_RegisteringAddInFmt, {QStringLiteral("Instruments Panel")}));
    save(&waiting, QStringLiteral("%1/init_addins_registering_%2.png").arg(out, lang));
    // Called while project and windows still exist; the locals go only after the return, in
    // reverse order of declaration.
    manager.ReleaseProject();
    return 0;
}
