/*
 * Adapts the general print job to a text document through the base class's hooks. The constructor
 * copies the document's name and lines; OnPreparePrinting fills m_choice, lets the chooser edit it
 * and carries the result into the job, and OnPrint uses its margin on every page.
 */
#include "veltrix/ui/main/TextPrintView.h"

#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QFontMetrics>
#include <QPainter>

TTextPrintView::TTextPrintView(TTextDocument *doc, TChooser chooser)
    : TPrintView(doc ? doc->Name() : QString()), m_doc(doc), m_chooser(std::move(chooser))
{
    if (doc)
        Lines() = doc->Lines();
}

bool TTextPrintView::OnPreparePrinting(TPrintInfo &info)
{
    if (info.bPreview || !m_doc)
        return true;
    TPlusMemo *editor = m_doc->Editor();
    m_choice.strFileName = m_doc->Name();
    m_choice.bSelection = editor && editor->SelLength() > 0;
    m_choice.nLeftMargin = m_doc->LeftMargin();
    m_choice.bHeader = info.fHeader;
    m_choice.bWrapLines = info.fWrapLines;
    if (m_chooser && !m_chooser(m_choice))
        return false;
    if (editor && m_choice.bSelection)
        Lines() = editor->SelText().split(QLatin1Char('\n'));
    info.fHeader = m_choice.bHeader;
    info.fWrapLines = m_choice.bWrapLines;
    m_doc->SetLeftMargin(m_choice.nLeftMargin);
    return true;
}

void TTextPrintView::OnPrint(QPainter &painter, TPrintInfo &info)
{
    // 5 mm in on every side, and the left margin in characters of the print font.
    const int charWidth = QFontMetrics(Font(), painter.device()).averageCharWidth();
    // Applied in the counting pass too, so both passes break alike. A margin of 4 at 20 units a
    // character starts the text at 130; a negative one counts as 0.
    info.rectDraw.adjust(50 + std::max(0, m_choice.nLeftMargin) * charWidth, 50, -50, -50);
    TPrintView::OnPrint(painter, info);
}
