// Renders the export dialog over a transmit list's export settings (text
// and CSV pages) to PNG files, in English or German (take-screenshots.sh).
#include "veltrix/connections/export/MsgListExportSettings.h"

#include "veltrix/connections/MsgListColumns.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"
#include "veltrix/trace/TraceExportTexts.h"
#include "veltrix/trace/ui/ExportDataDialog.h"
#include "veltrix/trace/ui/ExportDialogTexts.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cstdio>

namespace {

// Grabs the widget as it looks now and writes it under the name with a language suffix, such as
// "xmt-export-csv-de.png". Pending events are handled first, so that a page switch or resize has
// taken effect in the picture.
bool save(QWidget &w, const QString &out, const QString &name, bool german)
{
    QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("de");
    const int lang = german ? 7 : 9;
    // The texts are switched before the dialog is built, so that it is created with captions in
    // the chosen language.
    ExportDialogTexts::ApplyLanguage(lang);
    TraceExportTexts::ApplyLanguage(lang);
    MsgListColumnTexts::ApplyLanguage(lang);
    XmtTexts::ApplyLanguage(lang);
    QDir().mkpath(out);
    bool ok = true;
    TXmtMessages list;
    // With false the pictures show the built-in defaults, and the run neither reads nor changes
    // the user's stored settings.
    TMsgListExportSettings s(list, false);
    TExportDataDialog dlg;
    dlg.SetSettings(&s);
    dlg.SetFilename(QStringLiteral("/home/user/Projects/Bench/Transmit1.txt"));
    dlg.Prepare();
    dlg.show();
    const char *pages[2] = {"xmt-export-text", "xmt-export-csv"};
    for (int p = 0; p < 2; ++p) {
        dlg.Pages()->setCurrentIndex(p);
        dlg.adjustSize();
        // A failed picture does not stop the loop; the other page is still tried and the exit code
        // becomes 1.
        ok &= save(dlg, out, QLatin1String(pages[p]), german);
    }
    return ok ? 0 : 1;
}
