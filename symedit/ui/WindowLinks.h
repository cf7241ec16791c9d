#pragma once
// TWindowLinks: joins the editor's dialogs and views to the main window and its document —
// the start page in the host area and its five choices, the symbol file error dialog, the
// options dialog, the conversion wizard and the outside-change check on activation. The
// dialogs themselves stay plain classes; only the decisions between them live here.

#include "symedit/ui/FrmStartup.h"
#include "symedit/ui/OutsideChangeCheck.h"

#include <QObject>

#include <functional>

namespace symedit {

class TDocument;
class TMainForm;

class TWindowLinks : public QObject
{
    Q_OBJECT
public:
    // Owned by the window; links the document's and the window's hooks at once.
    TWindowLinks(TMainForm &form, TDocument &doc);

    TStartupForm *StartPage() const { return m_startPage; }
    TOutsideChangeCheck &OutsideCheck() { return m_outside; }

    void ShowStartPage();
    void HideStartPage();
    // A choice on the start page; the page is left when the choice opened a document.
    void OnStartPageAction(TStartupStatusType type, const QVariant &value);
    // On activation: changed or made read-only by another program.
    void CheckOutsideChanges();

private:
    void linkStartPage();
    void linkDialogs();
    void linkOutsideCheck();
    void hideStartPageWhen(int fileState);

    TMainForm &m_form;
    TDocument &m_doc;
    TStartupForm *m_startPage = nullptr;
    TOutsideChangeCheck m_outside;
};

} // namespace symedit
