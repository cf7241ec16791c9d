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
    // Writes the list's sort settings on the document's file item of the
    // open project (nothing for a file outside the project).
    void StoreSortInProject();
    // Where an unsaved document would be saved: the folder of the open
    // project that has a file, else the default folder of the document kind,
    // with its placeholders expanded.
    QString NewDocumentFolder() const;

protected:
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;

private:
    QStringList m_text;
    bool m_filled = false;
    // Shared with the window's view, which reads the list to its end: a
    // window list frees the window after it closed the document.
    std::shared_ptr<TXmtMessages> m_messages;
};
