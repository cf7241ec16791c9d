#include "veltrix/ui/main/TextPrintView.h"

TTextPrintView::TTextPrintView(const QString &title, const QStringList &lines, bool header, bool wrap)
    : TPrintView(title), m_header(header), m_wrap(wrap)
{
    Lines() = lines;
}

bool TTextPrintView::OnPreparePrinting(TPrintInfo &info)
{
    info.fHeader = m_header;
    info.fWrapLines = m_wrap;
    return true;
}
