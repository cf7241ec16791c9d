// TAddInDocument: a document of an add-in's own type. The host keeps the
// file content (text lines or binary bytes), writes and reads the file with
// its small header (AddInDocFormat) and hands the content to the add-in as
// an IVTStream: to the window's control, or to a separate document object
// made by CLSID when the type has one or no window ("windowless").
#pragma once

#include "platform/com/ComPtr.h"
#include "veltrix/app/Document.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

struct IDispatch;
struct IVTStream;
struct IVTToolDocument;

class TAddInDocument : public TDocument
{
    Q_OBJECT

public:
    explicit TAddInDocument(TDocuments *collection);
    ~TAddInDocument() override;

    void Initialize() override;
    void OnClose() override;
    bool CanApply() const override;
    bool Apply() override;

    bool Binary() const { return m_fBinary; }
    void SetBinary(bool value) { m_fBinary = value; }
    bool IsWindowless() const;
    // The separate document object (null when the window's control is it).
    IDispatch *GetToolObject() const override { return m_pDispIntf.get(); }
    // The content as the add-in reads it, positioned at 0; null before any content.
    ComPtr<IVTStream> GetVTStream() const;

    // What a window without a control for the content would show.
    const QStringList *TextContent() const;
    const QByteArray *BinaryContent() const { return m_data ? &*m_data : nullptr; }

protected:
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;

private:
    bool loadFromFileWindowless(const QString &fileName);
    bool loadFromFileWithWindow(const QString &fileName);
    bool loadText(const QString &fileName);
    // The add-in's bytes for saving: from the active window's content.
    bool takeAddInBytes(QByteArray *bytes) const;

    // Text content as lines, or (files that are UTF-8 as they stand) as bytes:
    // the lines are then made only when somebody asks for them.
    mutable std::optional<QStringList> m_text;
    std::optional<QByteArray> m_utf8;
    QString m_loadError;  // what the add-in's load threw, for the box that says the file gave no document
    std::optional<QByteArray> m_data;
    ComPtr<IDispatch> m_pDispIntf;
    ComPtr<IVTToolDocument> m_pDocument;
    bool m_fBinary = false;
};
