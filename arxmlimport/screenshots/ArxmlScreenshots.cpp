// Renders the import dialog empty, while reading, with frames listed, and
// with the warning of a failed read, in English or German (take-screenshots.sh).
#include "arxmlimport/ui/DataModule.h"
#include "arxmlimport/ui/DlgImport.h"
#include "common/AfxMessageBox.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// Keeps the event loop turning until the dialog reports the end of its read; false means 60
// seconds passed without it.
bool waitFor(arxml::TImportDlg &dlg)
{
    bool done = false;
    QObject::connect(&dlg, &arxml::TImportDlg::ReadFinished, [&] { done = true; });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done;
}

} // namespace

// Exit code 2 stands for unusable arguments, 1 for a picture or a counted wait that failed, 0 for
// success. Results are gathered with &=, so one failed picture does not keep the later ones from
// being made.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "arxmlimport_screenshots");
    if (!args)
        return 2;
    arxml::DataModule().RefreshLanguage(args->LanguageCode());
    QTemporaryDir dir;
    bool ok = true;

    {
        arxml::TImportDlg dlg;
        dlg.show();
        ok &= SaveScreenshot(&dlg, args->Path("arxml-import-empty-" + args->Lang() + ".png"));
    }
    {
        // a file large enough that the read is still running at the picture
        QByteArray xml = "<AUTOSAR><AR-PACKAGES><AR-PACKAGE><SHORT-NAME>P</SHORT-NAME><ELEMENTS>";
        for (int i = 0; i < 400000; ++i)
            xml += "<UNIT><SHORT-NAME>U" + QByteArray::number(i) + "</SHORT-NAME></UNIT>";
        xml += "</ELEMENTS></AR-PACKAGE></AR-PACKAGES></AUTOSAR>";
        const QString big = dir.filePath(QStringLiteral("Powertrain.arxml"));
        QFile f(big);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        f.close();
        arxml::TImportDlg dlg;
        dlg.show();
        dlg.OpenFile(big);
        // Gives the bar a fixed value for the picture instead of the one the read has reached by
        // now.
        dlg.Progress()->setValue(40);
        ok &= SaveScreenshot(&dlg, args->Path("arxml-import-reading-" + args->Lang() + ".png"));
        // Lets the read end before the dialog goes out of scope; the result does not count towards
        // the exit code.
        waitFor(dlg);
    }
    {
        arxml::TImportDlg dlg;
        dlg.show();
        dlg.OpenFile(QStringLiteral(ARXML_FIXTURE));
        ok &= waitFor(dlg);
        ok &= SaveScreenshot(&dlg, args->Path("arxml-import-listed-" + args->Lang() + ".png"));
    }
    {
        const QString bad = dir.filePath(QStringLiteral("Broken.arxml"));
        QFile f(bad);
        f.open(QIODevice::WriteOnly);
        // The third line closes an AR-PACKAGE that was not opened, so the XML parser fails there.
        f.write("<AUTOSAR>\n  <AR-PACKAGES>\n  </AR-PACKAGE>\n</AUTOSAR>\n");
        f.close();
        arxml::TImportDlg dlg;
        dlg.show();
        // Has to be in place before OpenFile, since the failed read brings up the box. The
        // presenter shows it without waiting for a user, takes the picture and answers OK at once.
        SetMessageBoxPresenter([&](const TMessageBoxRequest &request) {
            QMessageBox *box = AfxCreateMessageBox(request, &dlg);
            box->show();
            ok &= SaveScreenshot(box, args->Path("arxml-import-error-box-" + args->Lang() + ".png"));
            delete box;
            return int(mrOk);
        });
        dlg.OpenFile(bad);
        ok &= waitFor(dlg);
        ok &= SaveScreenshot(&dlg, args->Path("arxml-import-error-" + args->Lang() + ".png"));
        // The presenter holds a reference to dlg, so it is taken out before dlg is destroyed.
        SetMessageBoxPresenter({});
    }
    return ok ? 0 : 1;
}
