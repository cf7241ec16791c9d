// TTextPrintView: the print of a text document. Before a print (not a
// preview) the print dialog asks for the selection or the whole text, the
// header, line wrapping and the left margin; the document keeps the margin.
#pragma once

#include "packages/dialogs/DialogStructs.h"
#include "veltrix/ui/main/PrintView.h"

#include <QPointer>

#include <functional>

class TTextDocument;

class TTextPrintView : public TPrintView
{
public:
    // Shows the print dialog for the record; false when the user cancels.
    using TChooser = std::function<bool(TPrintStruct &print)>;
    TTextPrintView(TTextDocument *doc, TChooser chooser);

    // The choice the dialog gave (after a print).
    const TPrintStruct &Choice() const { return m_choice; }

protected:
    bool OnPreparePrinting(TPrintInfo &info) override;
    void OnPrint(QPainter &painter, TPrintInfo &info) override;

private:
    QPointer<TTextDocument> m_doc;
    TChooser m_chooser;
    TPrintStruct m_choice;
};
