/*
 * Reads an HTML file into a list of lines and registers the class as the maker of "HTML"
 * documents.
 */
#include "veltrix/app/HtmlDocument.h"

#include "veltrix/app/Documents.h"
#include "veltrix/app/HtmlText.h"

#include <QFile>

THtmlDocument::THtmlDocument(TDocuments *collection) : TDocument(collection) {}

QString THtmlDocument::Decode(const QByteArray &bytes) { return HtmlText::Decode(bytes); }

bool THtmlDocument::LoadDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // After a read error readAll may return part of the file, so the error state decides.
    if (file.error() != QFileDevice::NoError)
        return false;
    QString text = Decode(bytes);
    // Pairs are replaced first; otherwise "a\r\nb" would give three lines instead of two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    m_Text = text.split(u'\n');
    SetIsSaved(true);
    return true;
}

void THtmlDocument::Register()
{
    TDocuments::SetBuiltInDocumentClass(QStringLiteral("HTML"),
                                        [](TDocuments *collection) { return new THtmlDocument(collection); });
}
