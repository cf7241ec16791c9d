/*
 * Moves an add-in document's content between file, memory and the add-in. IsWindowless picks the
 * road: a separate object made in Initialize gets text at once through OnLoad, while content for a
 * window's control is held here and handed out by GetVTStream. Text sits in m_utf8 as bytes or in
 * m_text as lines, binary content in m_data, and m_fBinary selects between them. Saving asks the
 * active window's content for its bytes and puts the header in front. SetBinary and Initialize
 * have to come before loading.
 */
#include "veltrix/app/AddInDocument.h"

#include "common/BusyCursor.h"
#include "common/Debug.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/Guid.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AddInDocFormat.h"
#include "veltrix/app/AddInDocTemplate.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextFile.h"
#include "veltrix/app/VTStream.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowTexts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

namespace {

bool readWhole(const QString &fileName, QByteArray *bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

TAddInDocument::TAddInDocument(TDocuments *collection) : TDocument(collection) {}

TAddInDocument::~TAddInDocument()
{
    // m_pDocument is still set here when OnClose did not run or kept the document alive. OnClose
    // clears it otherwise, so the object is not told twice.
    if (m_pDocument)
        m_pDocument->OnDocumentDestroy();
}

bool TAddInDocument::IsWindowless() const
{
    const TDocTemplate *type = Template();
    // A document without a template counts as windowless too. So does a type with both a window
    // and a separate document object, because the object and not the control loads the file.
    return !type || !type->HasWindow() || type->HasDocument();
}

void TAddInDocument::Initialize()
{
    TDocument::Initialize();
    auto *type = dynamic_cast<TAddInDocTemplate *>(Template());
    if (!type || !IsWindowless())
        return;
    GUID classId;
    if (!GUID::tryParse(type->DocumentCLSID(), classId))
        return;
    ComPtr<IUnknown> object;
    try {
        object = createInstance<IUnknown>(classId);
    } catch (const std::exception &e) {
        // The document goes on without its object: a binary file can still be read into m_data,
        // but a windowless text load returns false.
        TApplication::ShowMessage(TMsgKind::Error, QString(), QString::fromUtf8(e.what()));
        return;
    }
    if (!object)
        return;
    m_pDispIntf = object.as<IDispatch>();
    m_pDocument = object.as<IVTToolDocument>();
    if (m_pDocument)
        m_pDocument->OnDocumentCreate(static_cast<IVTDocument *>(AutoObject()));
}

void TAddInDocument::OnClose()
{
    TDocument::OnClose();
    // When kept alive, the object stays connected after the close, and the destructor sends
    // OnDocumentDestroy instead.
    if (KeepDocumentAlive())
        return;
    if (m_pDocument)
        m_pDocument->OnDocumentDestroy();
    m_pDocument = nullptr;
    m_pDispIntf = nullptr;
}

bool TAddInDocument::CanApply() const
{
    // A missing object, a missing IFileCommands, a failed call and a false answer all come out as
    // false.
    auto file = m_pDispIntf ? m_pDispIntf.as<IFileCommands>() : ComPtr<IFileCommands>();
    bool enabled = false;
    return file && SUCCEEDED(file->QueryFileCommandEnabled(1, enabled)) && enabled;
}

bool TAddInDocument::Apply()
{
    auto file = m_pDispIntf ? m_pDispIntf.as<IFileCommands>() : ComPtr<IFileCommands>();
    bool succeeded = false;
    return file && SUCCEEDED(file->Apply(succeeded)) && succeeded;
}

const QStringList *TAddInDocument::TextContent() const
{
    // The lines are made from the bytes on the first request and then kept, which is why m_text is
    // mutable. Content "a\r\nb" gives two lines; empty content splits into one empty line, which
    // is removed, so the list is empty. The bytes stay in m_utf8 as the source for GetVTStream.
    if (!m_text && m_utf8) {
        QString text = QString::fromUtf8(*m_utf8);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = text.split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        m_text = lines;
    }
    return m_text ? &*m_text : nullptr;
}

ComPtr<IVTStream> TAddInDocument::GetVTStream() const
{
    // m_utf8 goes before m_text, since the lines may be just a copy made by TextContent. Lines
    // {"a", "b"} become "a\r\nb", without a closing break.
    QByteArray bytes;
    if (m_fBinary && m_data)
        bytes = *m_data;
    else if (!m_fBinary && m_utf8)
        bytes = *m_utf8;
    else if (!m_fBinary && m_text)
        bytes = m_text->join(QStringLiteral("\r\n")).toUtf8();
    else
        return nullptr;
    return TVTStream::createInMemory(bytes);
}

// ---------------------------------------------------------------------------------
// loading

bool TAddInDocument::LoadDocument(const QString &fileName)
{
    // Cleared first, so that the box below does not show the reason of an earlier load.
    m_loadError.clear();
    const bool loaded = IsWindowless() ? loadFromFileWindowless(fileName) : loadFromFileWithWindow(fileName);
    // Windowless or not, a file that gives no document is said, not dropped in silence.
    if (!loaded)
        TApplication::ShowMessage(TMsgKind::Warning, QString(),
                                  fileName + QStringLiteral("\n\n")
                                      + (m_loadError.isEmpty() ? ZentGetResourceString(AddInDoc_InvalidFileFormat) : m_loadError));
    return loaded;
}

bool TAddInDocument::loadText(const QString &fileName)
{
    TTextFileContent content;
    QString error;
    if (!TextFile::Read(fileName, TTextDocument::UTF8AutoCheck(), &content, &error))
        return false;
    m_text = content.lines;
    return true;
}

bool TAddInDocument::loadFromFileWindowless(const QString &fileName)
{
    TBusyCursor wait; // while the file is handed to the add-in
    if (m_fBinary) {
        QByteArray bytes;
        if (!readWhole(fileName, &bytes))
            return false;
        m_data = bytes;
        return true;
    }
    if (!m_pDocument)
        return false;
    try {
        // A file that is no text (a NUL byte in it) goes to the add-in as its
        // bytes: its own reader says what is wrong and where, which the
        // host's text decoder cannot.
        if (!loadText(fileName)) {
            QByteArray bytes;
            if (!readWhole(fileName, &bytes))
                return false;
            m_text.reset();
            m_utf8 = std::move(bytes);
        }
        ComPtr<IVTStream> stream = GetVTStream();
        const bool result = stream && m_pDocument->OnLoad(stream.get());
        // The host does not keep a second copy of the text once OnLoad has returned.
        if (m_text)
            m_text->clear();
        m_utf8.reset();
        return result;
    } catch (const std::exception &e) {
        m_loadError = QString::fromUtf8(e.what());
        DebugOut(QStringLiteral("TAddInDocument"), QStringLiteral("LoadFromFileWindowless"),
                 QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), m_loadError));
        return false;
    }
}

bool TAddInDocument::loadFromFileWithWindow(const QString &fileName)
{
    if (m_fBinary) {
        QByteArray bytes;
        qsizetype headerSize = 0;
        QString kind;
        // The header is read to learn its size; the kind it names is not compared with this
        // document's type here.
        if (!readWhole(fileName, &bytes) || !AddInDocFormat::ReadBinaryHeader(bytes, &headerSize, &kind))
            return false;
        m_data = bytes.mid(headerSize);
        return true;
    }
    // A file that is UTF-8 as it stands goes to the add-in as its bytes: a
    // large plot would otherwise pass through a line list and back.
    QByteArray bytes;
    QByteArray content;
    // An empty file stays off this road, although TakeUtf8Content would accept it, and meets the
    // check for no lines below.
    if (readWhole(fileName, &bytes) && !bytes.isEmpty() && AddInDocFormat::TakeUtf8Content(bytes, &content)) {
        m_text.reset();
        m_utf8 = std::move(content);
        return true;
    }
    if (!loadText(fileName) || m_text->isEmpty())
        return false;
    // The check for no lines came before the header is cut, so a file holding just the CLSID line
    // loads as empty content.
    AddInDocFormat::StripTextHeader(*m_text);
    return true;
}

// ---------------------------------------------------------------------------------
// saving

bool TAddInDocument::takeAddInBytes(QByteArray *bytes) const
{
    QWidget *window = ActiveWindow();
    if (!window)
        return false;
    // The buffer is shared with the stream, so what OnSave writes there can be read back below.
    auto buffer = std::make_shared<QBuffer>();
    ComPtr<IVTStream> stream = TVTStream::create(buffer);
    auto *frame = qobject_cast<TWindow *>(window);
    // The active window may be a TWindow, whose Content is the widget to ask, or the widget
    // itself.
    QWidget *content = frame ? frame->Content() : window;
    if (auto *tool = AddInControlHost::Query<IVTToolDocument>(content))
        tool->OnSave(stream.get());
    *bytes = buffer->data();
    return true;
}

bool TAddInDocument::StoreDocument(const QString &fileName)
{
    QByteArray bytes;
    if (!takeAddInBytes(&bytes))
        return false;
    // The content is fetched before the header is built, because TextHeader inspects it to decide
    // on the byte-order mark.
    const QByteArray header = m_fBinary ? AddInDocFormat::BinaryHeader(Kind()) : AddInDocFormat::TextHeader(bytes, Kind());
    // A file that cannot be written is reported by the save road with the
    // system's reason, as a text document's is; the old file stays.
    TSaveFile file(fileName);
    // The conditions stop at the first failure, so commit is reached after both writes have
    // succeeded.
    if (!file.open(QIODevice::WriteOnly) || !FileWrite::WriteAll(file, header) || !FileWrite::WriteAll(file, bytes) ||
        !file.commit())
        throw EAppError(ZentFormat(Document_SaveFailedFmt, {fileName, file.errorString()}));
    return true;
}
