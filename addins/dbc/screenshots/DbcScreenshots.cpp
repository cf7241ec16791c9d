// Renders the DBC window in document mode (a standard, an extended, a
// J1939 group without J1939 and a message with extended multiplexing, the
// last two with their warning), a new document with its file row, the symbol editor's import dialog (a file
// read with such rows) and export dialog (a target named), and the
// parse-error box, in English or German (take-screenshots.sh).
#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/CANdbDialog.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "common/Format.h"
#include "tests/support/Screenshots.h"

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

const char kFile[] = "BU_: Engine Gateway\n"
                     "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
                     "BO_ 100 BrakeStatus: 8 Engine\n SG_ Pressure : 0|16@1+ (0.1,0) [0|6553.5] \"bar\" Gateway\n"
                     "BO_ 2147484160 GatewayInfo: 8 Gateway\n SG_ Counter : 0|8@1+ (1,0) [0|255] \"\" Engine\n"
                     "BO_ 2566844672 EEC1: 8 Engine\n SG_ EngineSpeed : 24|16@1+ (0.125,0) [0|8031.875] \"rpm\" Gateway\n"
                     "BO_ 512 Diagnostics: 8 Gateway\n SG_ Service M : 0|8@1+ (1,0) [0|255] \"\" Engine\n"
                     " SG_ Sub m1M : 8|8@1+ (1,0) [0|255] \"\" Engine\n SG_ Value m2 : 16|8@1+ (1,0) [0|255] \"\" Engine\n"
                     "BA_ \"VFrameFormat\" BO_ 2566844672 3;\n"
                     "CM_ BO_ 100 \"Brake pressure of both axles\";\n";

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "dbc_screenshots");
    if (!args)
        return 2;
    dbcaddin::ApplyDbcAddInLanguage(args->LanguageCode());
    bool ok = true;

    dbc::TDBCFile file;
    // Read as a J1939 group, then listed by a host without J1939: its warning shows.
    file.SetJ1939Supported(true);
    file.LoadFromStream(kFile);
    file.SetJ1939Supported(false);
    file.SetOpened(true);
    {
        TCANdbForm form;
        form.SetDocumentMode();
        form.SetFile(&file);
        form.RefreshList(QStringLiteral("64;98FEF100;"));
        form.show();
        ok &= SaveScreenshot(&form, args->Path("dbc-document-" + args->Lang() + ".png"));
    }
    {
        // A new document (the add-in's ImportDBC): the file row, nothing loaded yet.
        dbc::TDBCFile empty;
        empty.SetOpened(true);
        TCANdbForm form;
        form.SetDocumentMode();
        form.ShowFileRow();
        form.SetFile(&empty);
        form.RefreshList(QString());
        form.show();
        ok &= SaveScreenshot(&form, args->Path("dbc-new-document-" + args->Lang() + ".png"));
    }
    QTemporaryDir dir;
    {
        // The import dialog after the user chose a file: the same rows, all ticked.
        const QString path = dir.filePath(QStringLiteral("Powertrain.dbc"));
        QFile out(path);
        ok &= out.open(QIODevice::WriteOnly) && out.write(kFile) > 0;
        out.close();
        dbc::TDBCFile imported;
        imported.SetJ1939Supported(true);
        TCANdbForm *form = nullptr;
        const std::unique_ptr<QDialog> dialog = CreateCANdbDialog(imported, true, nullptr, form);
        form->LoadFile(path, QStringLiteral("ALL"));
        ok &= TestWait::until([&] { return !form->IsLoading(); });
        // As an editor without J1939 lists the group: with its warning.
        imported.SetJ1939Supported(false);
        dialog->show();
        ok &= SaveScreenshot(dialog.get(), args->Path("dbc-import-" + args->Lang() + ".png"));
    }
    {
        // The export dialog with the symbol editor's messages and a target named.
        TCANdbForm *form = nullptr;
        const std::unique_ptr<QDialog> dialog = CreateCANdbDialog(file, false, nullptr, form);
        form->FileEdit()->setText(dir.filePath(QStringLiteral("Export.dbc")));
        dialog->show();
        ok &= SaveScreenshot(dialog.get(), args->Path("dbc-export-" + args->Lang() + ".png"));
    }
    {
        QString text = ZentFormat(dbcaddin::Localize_SParsingErrorFmt,
                                  {ZentGetResourceString(dbcaddin::DlgCANdbForm_CaptionImport),
                                   QStringLiteral("Invalid string constant on line 9")});
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QMessageBox box(QMessageBox::Critical, ZentGetResourceString(dbcaddin::DlgCANdbForm_CaptionImport), text);
        box.show();
        ok &= SaveScreenshot(&box, args->Path("dbc-parse-error-" + args->Lang() + ".png"));
    }
    return ok ? 0 : 1;
}
