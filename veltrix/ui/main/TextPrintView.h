// TTextPrintView: the print of a text document: its lines (or the editor's
// selection) under the document's name, with header and wrapping as chosen.
#pragma once

#include "veltrix/ui/main/PrintView.h"

class TTextPrintView : public TPrintView
{
public:
    TTextPrintView(const QString &title, const QStringList &lines, bool header = true, bool wrap = true);

protected:
    bool OnPreparePrinting(TPrintInfo &info) override;

private:
    bool m_header;
    bool m_wrap;
};
