// TAddInDocTemplate: a document type that an add-in registers, with the
// class of its document object and of its window (an in-process class made
// by CLSID), whether its files are binary, and the registering add-in's
// cookie. Its documents are TAddInDocuments.
#pragma once

#include "veltrix/app/DocTemplate.h"

class TAddInDocTemplate : public TDocTemplate
{
public:
    TAddInDocTemplate(const QString &docString, const QString &documentCLSID, const QString &windowCLSID,
                      TDocumentClass classDoc, bool binary, quint32 cookie);

    // Completes the type from the registry: the window class's module (its
    // icons) and whether it is a control. False for a window class that is
    // no GUID: the type is not registered then.
    bool Initialize();
    TDocument *CreateNewDocument(TDocuments *collection) override;

    bool Binary() const { return m_fBinary; }
    quint32 Cookie() const { return m_dwCookie; }
    QString DocumentCLSID() const { return m_strDocumentCLSID; }
    QString WindowCLSID() const { return m_strWindowCLSID; }

private:
    bool m_fBinary;
    quint32 m_dwCookie;
    QString m_strDocumentCLSID;
    QString m_strWindowCLSID;
};
