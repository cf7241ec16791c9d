#include "veltrix/app/HtmlDocument.h"

#include "veltrix/app/Documents.h"

#include <QFile>
#include <QStringDecoder>

THtmlDocument::THtmlDocument(TDocuments *collection) : TDocument(collection) {}

QString THtmlDocument::Decode(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the file's end makes the file Latin-1
    // instead of vanishing from the page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool THtmlDocument::LoadDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QString text = Decode(bytes);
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
