// documents_screenshots <output folder> <en|de>: grabs the text window with a
// symbol file in its editor (light and dark) and the question that a file
// changed on disk, as PNG files.
#include "tests/support/Screenshots.h"
#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "common/ZentResourceStrings.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Language.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>

namespace {

// The words of the symbol file format, standing in for the symbols
// subsystem's own language in these pictures.
class TDemoSymbolsLanguage : public TLanguage
{
public:
    using TLanguage::TLanguage;
    bool GetKeyword(int index, QString *keyword) const override
    {
        static const char *const words[] = {"FormatVersion", "Title", "Enums", "Send", "Receive", "SendReceive",
                                            "ID", "Len", "Mux", "Var", "Type", "unsigned", "signed", "float",
                                            "CycleTime", "Sig", "Timeout", "True", "False"};
        if (index < 0 || index >= int(std::size(words)))
            return false;
        *keyword = QString::fromLatin1(words[index]);
        return true;
    }
    bool GetOperator(int index, QString *op) const override
    {
        static const char ops[] = "=,/[]{}";
        if (index < 0 || index >= int(sizeof ops - 1))
            return false;
        *op = QChar::fromLatin1(ops[index]);
        return true;
    }
    bool GetStartStopKey(int index, TStartStopKey *key) const override
    {
        if (index == 0)
            *key = {QStringLiteral("comment"), QStringLiteral("//"), QString(), false};
        else if (index == 1)
            *key = {QStringLiteral("string"), QStringLiteral("\""), QStringLiteral("\""), false};
        else
            return false;
        return true;
    }
};

const char kSymbols[] =
    "FormatVersion=6.0 // Do not edit this line!\n"
    "Title=\"Engine bus\"\n"
    "\n"
    "{ENUMS}\n"
    "enum Gear(0=\"Park\", 1=\"Reverse\", 2=\"Neutral\", 3=\"Drive\")\n"
    "\n"
    "{SEND}\n"
    "\n"
    "[EngineData]\n"
    "ID=123h\t// engine speed and temperature\n"
    "Type=Extended\n"
    "Len=8\n"
    "CycleTime=100\n"
    "Var=EngineSpeed unsigned 0,16 /u:rpm /f:0.25\n"
    "Var=CoolantTemp signed 16,8 /u:\xC2\xB0" "C /o:-40\n"
    "Var=Gear unsigned 24,3 /e:Gear\n"
    "\n"
    "[Brakes]\n"
    "ID=2A0h\n"
    "Len=2\n"
    "Mux=Front 0,1 0\n"
    "Var=Pressure unsigned 8,8 /u:bar\n";

void save(QWidget *w, const QString &path) { SaveScreenshot(w, path); }

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B2B2B));
    p.setColor(QPalette::WindowText, QColor(0xDDDDDD));
    p.setColor(QPalette::Base, QColor(0x1E1E1E));
    p.setColor(QPalette::AlternateBase, QColor(0x2D2D30));
    p.setColor(QPalette::Text, QColor(0xD4D4D4));
    p.setColor(QPalette::PlaceholderText, QColor(0x858585));
    p.setColor(QPalette::Highlight, QColor(0x264F78));
    p.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
    p.setColor(QPalette::Button, QColor(0x333333));
    p.setColor(QPalette::ButtonText, QColor(0xDDDDDD));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "documents_screenshots");
    if (!args)
        return 2;
    const QString out = args->out;
    const bool german = args->german;
    AppTexts::ApplyLanguage(german ? QStringLiteral("deu") : QStringLiteral("enu"));
    ZentApplyCommonLanguage(german ? 7 : 9);   // the message boxes' own captions
    const QString lang = german ? QStringLiteral("de") : QStringLiteral("en");
    TLanguage::RegisterFactory(QStringLiteral("CAN Symbols"), [](TTextDocument *doc, const QString &name) {
        return std::make_unique<TDemoSymbolsLanguage>(doc, name);
    });

    const QString file = out + QStringLiteral("/engine.sym");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(kSymbols);
    f.close();

    TDocuments docs;
    docs.AddBuiltInTypes();
    if (auto *symbols = dynamic_cast<TTextDocTemplate *>(docs.FindDocTemplate(kKindText, QStringLiteral("CAN Symbols"))))
        symbols->SetEditorLineNumbers(true);
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        auto *doc = qobject_cast<TTextDocument *>(docs.OpenFileByName(file));
        if (!doc)
            return 1;
        auto *window = qobject_cast<TTextWindow *>(doc->ActiveWindow());
        window->resize(620, 420);
        window->Memo()->SetSelection(int(QString::fromUtf8(kSymbols).indexOf(QStringLiteral("EngineSpeed"))), 11);
        QApplication::processEvents();
        save(window, QStringLiteral("%1/editor_%2_%3.png").arg(out, dark ? QStringLiteral("dark") : QStringLiteral("light"), lang));
        doc->Close(scNo);
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
    const TMessageBoxRequest request =
        AfxMessageBoxRequest(QString(), ZentFormat(Documents_FileModifiedFmt, {QStringLiteral("engine.sym"), QStringLiteral("Veltrix")}),
                             mtConfirmation, MsgButtons({mbYes, mbNo}), false);
    QMessageBox *box = AfxCreateMessageBox(request);
    box->show();
    box->adjustSize();
    QApplication::processEvents();
    save(box, QStringLiteral("%1/changed_on_disk_%2.png").arg(out, lang));
    delete box;
    return 0;
}
