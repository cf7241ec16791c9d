#include "veltrix/app/CallbackLibraryDocument.h"

#include "veltrix/app/CallbackLibraryWnd.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

#include <QFile>
#include <QFileInfo>

namespace {

TDocTemplate *callbackLibraryType()
{
    TDocuments *docs = TDocuments::Instance();
    return docs ? docs->FindDocTemplate(QLatin1String(kKindCallbackLibrary), QString()) : nullptr;
}

} // namespace

void TCallbackLibraryDocument::Register()
{
    if (TDocTemplate *type = callbackLibraryType())
        type->SetDocumentClass([](TDocuments *collection) { return new TCallbackLibraryDocument(collection); });
    TWindowKinds::Register({WindowKind::CallbackLibraryWindow, QStringLiteral("TCallbackLibraryWindow"),
                            [](TWindow *owner) -> QWidget * {
                                if (!owner->Document())
                                    throw ENoDocument("no document for the callback library window");
                                return TCallbackLibraryWindow::CreateForFile(owner->Document()->FullName(), owner);
                            },
                            {}, true});
}

void TCallbackLibraryDocument::Unregister()
{
    TWindowKinds::Unregister(WindowKind::CallbackLibraryWindow);
    if (TDocTemplate *type = callbackLibraryType())
        type->SetDocumentClass({});
}

bool TCallbackLibraryDocument::LoadDocument(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.isReadable();
}

bool TCallbackLibraryDocument::StoreDocument(const QString &fileName)
{
    // The library's bytes as they are: saving keeps it unchanged, Save As
    // gives a copy under the new name.
    QFile::remove(fileName);
    return QFile::copy(FullName(), fileName);
}
