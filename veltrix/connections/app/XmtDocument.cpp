/*
 * Keeps an open transmit list file in two stages: LoadDocument reads only its lines, and
 * FillMessages turns them into rows when a window asks for them. Register ties the document class
 * and its window kind to the application; the window maker takes the list from the document and
 * gives the window functions that ask the document for names and folders. Changes in the list come
 * back through two callbacks, one marking the document unsaved, the other writing the sort
 * settings to the project's file item. StoreDocument writes the list, not the lines.
 */
#include "veltrix/connections/app/XmtDocument.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtProjectItem.h"

#include "veltrix/connections/XmtTexts.h"
#include "veltrix/connections/app/ConnectionsWindowsRegistration.h"
#include "veltrix/connections/app/XmtWindowAuto.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/Project_Impl.h"

#include <QPointer>

namespace {

// The file item of the open project for a document's file, or none.
TVTFile *projectFileItem(const QString &fullName)
{
    TApplication *app = TApplication::Instance();
    if (fullName.isEmpty() || !app || !app->IsProjectOpen() || !app->ActiveProject())
        return nullptr;
    return MyDekl::FindProjectFileItem(&app->ActiveProject()->items(), fullName);
}

} // namespace

TXmtDocument::TXmtDocument(TDocuments *collection)
    : TDocument(collection), m_messages(std::make_shared<TXmtMessages>())
{
    // Only settings are taken from the connections' own list; without connections the new list
    // keeps its defaults.
    if (TConnections *c = TConnections::Instance())
        m_messages->CopySettings(c->XmtMessages());
    m_messages->m_onModified = [this] { SetIsSaved(false); };
    m_messages->m_onListChanged = [this] { StoreSortInProject(); };
}

TXmtDocument::~TXmtDocument()
{
    // The list may outlive the document, as a window's connection shares it. Both callbacks hold
    // this document's address, so they are cleared before the share is given up.
    m_messages->m_onModified = nullptr;
    m_messages->m_onListChanged = nullptr;
    m_messages.reset();
}

void TXmtDocument::Register()
{
    TDocuments::SetBuiltInDocumentClass(QStringLiteral("XmtList"),
                                        [](TDocuments *collection) { return new TXmtDocument(collection); });
    TWindowKinds::Register({WindowKind::XmtWindow, QStringLiteral("TXmtWindow"),
                            [](TWindow *owner) -> QWidget * {
                                auto *doc = qobject_cast<TXmtDocument *>(owner->Document());
                                if (!doc)
                                    throw ENoDocument("a transmit window needs its transmit-list document");
                                // The window gets only a reference to the list. The empty slot
                                // connected below does nothing when called; the shared_ptr in its
                                // capture is what keeps the list alive until Qt drops the
                                // connection with the window.
                                auto *window = new TXmtWindow(doc->FillMessages(), owner);
                                // The list stays until the window is gone, its views with it.
                                QObject::connect(window, &QObject::destroyed, [list = doc->m_messages] {});
                                window->m_selectItem = ShowListItemProperties;
                                AttachTransmitWindow(window);
                                // The window can outlast its document, so these functions hold a
                                // QPointer and answer an empty string once the document is gone.
                                window->m_documentName = [document = QPointer<TXmtDocument>(doc)] {
                                    return document ? document->Name() : QString();
                                };
                                window->m_newDocumentFolder = [document = QPointer<TXmtDocument>(doc)] {
                                    return document ? document->NewDocumentFolder() : QString();
                                };
                                window->m_documentFileName = [document = QPointer<TXmtDocument>(doc)] {
                                    return document ? document->FullName() : QString();
                                };
                                AddInControlHost::AttachObject(
                                    window, TAutoXmtWindow::create(window, doc).as<IUnknown>());
                                return window;
                            },
                            QString(), true});
}

TXmtMessages &TXmtDocument::FillMessages()
{
    // The rows are made from the file's lines when the first window opens,
    // once the connections the rows name exist.
    if (!m_filled) {
        // Set before the load, so a call that comes in while the rows are made returns the list
        // instead of loading a second time.
        m_filled = true;
        m_messages->LoadFromText(m_text, ZentGetResourceString(MsgList_CreatorFile), FullName());
    }
    return *m_messages;
}

bool TXmtDocument::LoadDocument(const QString &fileName)
{
    QString error;
    // Lines read anew make earlier rows out of date; the next FillMessages call builds them again.
    m_filled = false;
    if (!TXmtListFile::ReadLines(fileName, m_text, &error)) {
        ConnectionsHost().OutputMessage(error, 3);
        return false;
    }
    m_messages->m_documentName = Name();
    // A file of the project keeps its sort settings on its item there.
    if (TVTFile *item = projectFileItem(fileName))
        XmtProjectItem::LoadSort(*m_messages, item->attributes());
    return true;
}

QString TXmtDocument::NewDocumentFolder() const
{
    TApplication *app = TApplication::Instance();
    QString folder;
    // A project without a file name counts as no project here. With no template either, the folder
    // stays empty.
    if (app && app->IsProjectOpen() && app->ActiveProject() && !app->ActiveProject()->fullName().isEmpty())
        folder = app->ActiveProject()->path();
    else if (Template())
        folder = Template()->DefaultFolder();
    if (TPathVariables *variables = TPathVariables::Instance())
        folder = variables->ExpandPath(folder);
    return folder;
}

void TXmtDocument::StoreSortInProject()
{
    TVTFile *item = projectFileItem(FullName());
    if (!item)
        return;
    // The item's other attributes stay as they are; the project changes
    // only when the sort settings did.
    TVTAttributes &a = item->attributes();
    TVTAttributes wanted(nullptr);
    // For example, the lines Path=a and sortcolumn=2 leave only Path=a in the copy, as case does
    // not matter; SaveSort then puts the current settings on it, and comparing the two sets of
    // lines decides whether the item is written.
    for (const TVTAttributes::Line &line : a.lines())
        if (line.first.compare(QLatin1String("SortColumn"), Qt::CaseInsensitive) != 0 &&
            line.first.compare(QLatin1String("SortDescending"), Qt::CaseInsensitive) != 0)
            wanted.setStringAttribute(line.first, line.second);
    XmtProjectItem::SaveSort(*m_messages, wanted);
    if (wanted.lines() != a.lines()) {
        a.assign(wanted);
        item->changed();
    }
}

bool TXmtDocument::StoreDocument(const QString &fileName)
{
    QString error;
    if (m_messages->SaveToFile(fileName, &error))
        return true;
    // The save writes a temporary file beside the document; the user knows
    // the document by its own name.
    if (const QString target = SaveTarget(); !target.isEmpty() && target != fileName)
        error.replace(fileName, target);
    ConnectionsHost().OutputMessage(error, 3);
    return false;
}
