// TXmtDocument: an open transmit list file (".xmt"). Opening a file only
// reads its lines (Text); its window fills a transmit list from them. Saving
// writes the document's own transmit list, which starts with the settings of
// the project's transmit list.
#pragma once

#include "veltrix/app/Document.h"

#include <QStringList>

#include <memory>

class TXmtMessages;

class TXmtDocument final : public TDocument
{
    Q_OBJECT

public:
    explicit TXmtDocument(TDocuments *collection);
    ~TXmtDocument() override;

    const QStringList &Text() const { return m_text; }
    TXmtMessages &Messages() { return *m_messages; }
    // The list with the file's rows (read from Text the first time).
    TXmtMessages &FillMessages();

    // Makes "XmtList" documents of this class (before the document types are
    // made) and their window kind.
    static void Register();

protected:
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;

private:
    QStringList m_text;
    bool m_filled = false;
    std::unique_ptr<TXmtMessages> m_messages;
};
