// SymEdit: the symbol editor. Every start is a process of its own with one
// document; the main program and its project manager start it with "/f:"
// (the file) and "/s:" (the element to select).

#include "common/AfxMessageBox.h"
#include "common/controls/FileDialogSizing.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "platform/registry/Registry.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/WindowLinks.h"
#include "symedit/views/GlobalMisc.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

// Without a desktop nobody can answer: the message goes to standard error
// and the answer is the safe one (OK, or Cancel where Cancel is offered, so
// that a close with changes is refused).
int messageToStandardError(const TMessageBoxRequest &request)
{
    const QString text = request.Instruction.isEmpty() ? request.Content
                                                       : request.Instruction + QStringLiteral(": ") + request.Content;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (HasButton(request.Buttons, mbCancel))
        return mrCancel;
    return HasButton(request.Buttons, mbOK) ? mrOk : mrNo;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FileDialogSizing::Install(app);
    QApplication::setApplicationName(QStringLiteral("Mivo Symbol Editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/SymEditImages/app.svg")));
    QApplication::setApplicationDisplayName(QStringLiteral("Mivo Symbol Editor"));
    if (!DesktopAvailable())
        SetMessageBoxPresenter(messageToStandardError);

    // The process-wide objects, made in this order and freed in the order
    // the editor's units rely on: model, editor state, reader, finder.
    auto finder = std::make_unique<symedit::TIInterfaceHelper>(true);
    auto model = std::make_unique<symedit::TAppSymbols>();
    model->SetLibraryFactory([f = finder.get()](ComPtr<ISymbols> &lib, QString &error) {
        return f->GetISymbolsObject(lib, error);
    });
    auto reader = std::make_unique<TRegistry>(KEY_READ);
    auto misc = std::make_unique<symedit::TGLMisc>(model.get());
    auto images = std::make_unique<symedit::TImagesModule>();

    int result = 0;
    {
        symedit::TMainForm form({finder.get(), model.get(), reader.get(), misc.get(), images.get()});
        auto *document = new symedit::TDocument(form);   // the window owns its document part
        new symedit::TWindowLinks(form, *document);      // and the links to its dialogs
        const QStringList args = QApplication::arguments().mid(1);
        if (!args.isEmpty())
            form.ReadCommandLine(args);
        form.show();
        result = QApplication::exec();
    }
    model.reset();
    misc.reset();
    reader.reset();
    images.reset();
    finder.reset();
    return result;
}
