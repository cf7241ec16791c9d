#include "veltrix/connections/app/XmtDocument.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtMessages.h"

#include "veltrix/connections/XmtTexts.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/app/Documents.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

TXmtDocument::TXmtDocument(TDocuments *collection)
    : TDocument(collection), m_messages(std::make_unique<TXmtMessages>(this))
{
    if (TConnections *c = TConnections::Instance())
        m_messages->CopySettings(c->XmtMessages());
    m_messages->m_onModified = [this] { SetIsSaved(false); };
}

TXmtDocument::~TXmtDocument()
{
    m_messages->m_onModified = nullptr;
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
                                return new TXmtWindow(doc->FillMessages(), owner);
                            },
                            QString(), true});
}

TXmtMessages &TXmtDocument::FillMessages()
{
    // The rows are made from the file's lines when the first window opens,
    // once the connections the rows name exist.
    if (!m_filled) {
        m_filled = true;
        m_messages->LoadFromText(m_text, ZentGetResourceString(MsgList_CreatorFile), FullName());
    }
    return *m_messages;
}

bool TXmtDocument::LoadDocument(const QString &fileName)
{
    QString error;
    m_filled = false;
    if (!TXmtListFile::ReadLines(fileName, m_text, &error)) {
        ConnectionsHost().OutputMessage(error, 3);
        return false;
    }
    m_messages->m_documentName = Name();
    return true;
}

bool TXmtDocument::StoreDocument(const QString &fileName)
{
    QString error;
    if (m_messages->SaveToFile(fileName, &error))
        return true;
    ConnectionsHost().OutputMessage(error, 3);
    return false;
}
