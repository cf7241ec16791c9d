// THtmlDocument: an HTML file opened as a document of the program. It keeps
// the file's lines (read as UTF-8, else as Latin-1); its window is the
// checked HTML window. An HTML document cannot be printed.
#pragma once

#include "veltrix/app/Document.h"

#include <QStringList>

class THtmlDocument final : public TDocument
{
    Q_OBJECT

public:
    explicit THtmlDocument(TDocuments *collection);

    // When set, the window's caption.
    QString FixedWindowCaption() const { return m_strFixedWindowCaption; }
    void SetFixedWindowCaption(const QString &caption) { m_strFixedWindowCaption = caption; }
    const QStringList &Text() const { return m_Text; }
    bool Print() override { return false; }

    // An HTML file's bytes as text: UTF-8 when they are valid UTF-8, else Latin-1.
    static QString Decode(const QByteArray &bytes);
    // Makes "HTML" documents of this class (before the document types are made).
    static void Register();

protected:
    // A file that cannot be read fails the open and keeps the old lines.
    bool LoadDocument(const QString &fileName) override;

private:
    QString m_strFixedWindowCaption;
    QStringList m_Text;
};
