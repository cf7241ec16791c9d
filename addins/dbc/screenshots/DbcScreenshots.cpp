// Renders the DBC window in document mode (a standard, an extended, a
// J1939 group without J1939 and a message with extended multiplexing, the
// last two with their warning) and the parse-error box, in English or
// German (take-screenshots.sh).
#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "common/Format.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QMessageBox>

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
    file.LoadFromStream("BU_: Engine Gateway\n"
                        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
                        "BO_ 100 BrakeStatus: 8 Engine\n SG_ Pressure : 0|16@1+ (0.1,0) [0|6553.5] \"bar\" Gateway\n"
                        "BO_ 2147484160 GatewayInfo: 8 Gateway\n SG_ Counter : 0|8@1+ (1,0) [0|255] \"\" Engine\n"
                        "BO_ 2566844672 EEC1: 8 Engine\n SG_ EngineSpeed : 24|16@1+ (0.125,0) [0|8031.875] \"rpm\" Gateway\n"
                        "BO_ 512 Diagnostics: 8 Gateway\n SG_ Service : 0|8@1+ (1,0) [0|255] \"\" Engine\n"
                        "BA_ \"VFrameFormat\" BO_ 2566844672 3;\n"
                        "CM_ BO_ 100 \"Brake pressure of both axles\";\n");
    // Extended multiplexing is only listed, with its warning.
    for (dbc::TSymbol &s : file.SymbolObjects().GlSyms)
        if (s.sName == QLatin1String("Diagnostics"))
            s.Mux.MuxType = dbc::mtExtMux;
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
