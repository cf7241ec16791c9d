// Renders the package wizard's pages and a markup label to PNG files, in the
// language given ("enu" or "deu"), so that their look can be checked by eye.
//   projectsystem_screenshots <output folder> <language>
#include "projectsystem/Packager.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ui/DlgPackage.h"
#include "projectsystem/ui/ZentMarkupLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

// Stands in for the host application with constant answers, so that repeated runs picture the same
// data. Its three connections differ on purpose: a is enabled and valid, b is the same with J1939,
// and c keeps the default state.
class TSampleHost : public IProjectHost
{
public:
    QString name() const override { return QStringLiteral("Veltrix"); }
    QString currentDirectory() const override { return QDir::tempPath(); }
    int messageFilterCount() const override { return 3; }
    QList<TPackConnection> connections() const override
    {
        TPackConnection a;
        a.name = QStringLiteral("Engine");
        a.device = QStringLiteral("MivoUSB-1");
        a.netName = QStringLiteral("Powertrain");
        a.bitrate = QStringLiteral("500 kBit/s");
        a.enabled = a.valid = true;
        a.bus = 1;
        a.hasHardware = true;
        a.hardwareName = QStringLiteral("Mivo USB/2");
        a.hasChannel = true;
        a.channel = 1;
        // A copy of a, so b shares its device, bit rate, hardware and both flags; just the fields
        // set below differ.
        TPackConnection b = a;
        b.name = QStringLiteral("Truck");
        b.netName = QStringLiteral("J1939 Net");
        b.j1939 = true;
        b.bus = 2;
        b.channel = 2;
        // Starts from a fresh struct, not from a copy, so bit rate, flags and hardware fields stay
        // at the struct's defaults.
        TPackConnection c;
        c.name = QStringLiteral("Old");
        c.device = QStringLiteral("MivoPCI-1");
        c.netName = QStringLiteral("Body");
        c.bus = 3;
        return {a, b, c};
    }
};

// WriteOnly truncates, so the file holds just these six bytes whatever was there before.
void touch(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("sample");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before the first widget or pixmap is made.
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("enu");
    // Saving a pixmap does not create folders, so the path has to exist first.
    QDir().mkpath(out);

    // Declared before the project, so the folder and its files are removed after the project is
    // gone.
    QTemporaryDir work;
    TSampleHost host;
    TProject project;
    // After the project, which takes the host's language from the registry.
    ProjectTexts::setLanguage(language);
    project.setApplication(&host);
    for (const char *f : {"Engine.sym", "Body.dbc", "Start.mcr", "Drive.trc", "Gauges.ipf"}) {
        touch(work.filePath(QString::fromLatin1(f)));
        project.addItem(work.filePath(QString::fromLatin1(f)), QString::fromLatin1("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"));
    }
    // The file exists while it is added and is deleted right after, which leaves the project with
    // an item whose file is missing.
    touch(work.filePath(QStringLiteral("Missing.plt")));
    project.addItem(work.filePath(QStringLiteral("Missing.plt")), QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"));
    QFile::remove(work.filePath(QStringLiteral("Missing.plt")));
    project.setInstructions(QStringLiteral("Connect the adapter to the vehicle bus.\nStart the bench."));

    TPackager packager(project);
    packager.m_strContact = QStringLiteral("Anna Berger");
    packager.m_strCompanyName = QStringLiteral("Test Bench GmbH");
    TPackageDialog dialog(packager);
    dialog.show();
    // No event loop runs here, so pending show and layout events are handled by hand before a
    // picture is taken.
    app.processEvents();
    const char *pages[] = {"summary", "instructions", "options"};
    // The counter is both the wizard step and the index into pages, so the names must follow the
    // order of the steps. With i = 1 and "deu" the file is package-instructions-deu.png.
    for (int i = 0; i < 3; ++i) {
        dialog.setStep(TPackageStep(i));
        app.processEvents();
        // One arg() call fills the three places in a single pass, so a "%2" inside the folder name
        // is not taken for a placeholder.
        dialog.grab().save(QStringLiteral("%1/package-%2-%3.png").arg(out, QString::fromLatin1(pages[i]), language));
    }

    TzentMarkupLabel label;
    // Small enough that the long caption below has to wrap and then be cut off with the ellipsis.
    label.resize(360, 64);
    label.setTransparent(false);
    label.setColor(Qt::white);
    label.setPadding(6, 6, 6);
    label.setEndEllipsis(true);
    label.setCaption(QStringLiteral("<b>Files:</b>  5 <i>italic</i> <u>underlined</u><br>"
                                    "<font color=\"#FF0000\">red</font>, <font color=\"Navy\" size=\"14\">navy 14</font> "
                                    "and plain text that wraps at blanks across the width of the label until the "
                                    "height runs out and the ellipsis marks the cut"));
    label.show();
    app.processEvents();
    label.grab().save(QStringLiteral("%1/markup-label-%2.png").arg(out, language));
    return 0;
}
