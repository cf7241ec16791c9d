// TCallbackLibraryDocument: a callback library opened as a document. What
// the user changes in its window (switched on, the export of each event)
// belongs to the project item and goes there at once, so saving writes the
// library's own bytes unchanged.
#pragma once

#include "veltrix/app/Document.h"

class TCallbackLibraryDocument final : public TDocument
{
    Q_OBJECT

public:
    using TDocument::TDocument;

    // Gives the built-in callback library type its document class and enters
    // the window kind that shows such a document; Unregister takes both back.
    static void Register();
    static void Unregister();

protected:
    bool LoadDocument(const QString &fileName) override;
    bool StoreDocument(const QString &fileName) override;
};
