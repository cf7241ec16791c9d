#include "veltrix/connections/app/XmtDocument.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtMessages.h"

#include "veltrix/app/Documents.h"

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
}

bool TXmtDocument::LoadDocument(const QString &fileName)
{
    QString error;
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
