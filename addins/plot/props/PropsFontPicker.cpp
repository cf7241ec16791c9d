/*
 * Converts between the chart's font record and the picker's font, keeping the record in m_font as
 * the full value. A choice in the picker is merged into that record and announced through Changed;
 * a presenter, when set, takes the place of the font dialog.
 */
#include "addins/plot/props/PropsFontPicker.h"

#include "addins/plot/chart/PlotChartStyle.h"

#include <cmath>

namespace {
TPropsFontPicker::TPresenter &presenter()
{
    static TPropsFontPicker::TPresenter p;
    return p;
}
} // namespace

TPropsFontPicker::TPropsFontPicker(QWidget *parent) : TzentFontPicker(parent)
{
    SetSelectedFont(ToZent(m_font));
    connect(this, &TzentFontPicker::OnChange, this, [this] {
        // Merged only on a real difference, because the conversion rounds: a height of 14 pixels
        // shows as 11 points and would come back as -15. It also keeps the record RunDialog has
        // just stored.
        if (SelectedFont() != ToZent(m_font))
            m_font = FromZent(SelectedFont(), m_font);
        emit Changed();
    });
}

TPropsFontPicker::TPresenter TPropsFontPicker::SetPresenter(TPresenter p)
{
    std::swap(presenter(), p);
    return p;
}

void TPropsFontPicker::SetFont(const TPlotFont &font)
{
    m_font = font;
    SetSelectedFont(ToZent(font));
}

TzentFont TPropsFontPicker::ToZent(const TPlotFont &font)
{
    TzentFont z;
    z.Font = PlotChartStyle::Font(font);
    // Stored heights are pixels at 96 dpi; the picker speaks whole points.
    const int pixels = font.Height ? std::abs(font.Height) : 11;
    z.Font.setPointSize(std::max(1, int(std::lround(pixels * 72.0 / 96.0))));
    z.Color = TColor(quint32(font.Color));
    return z;
}

TPlotFont TPropsFontPicker::FromZent(const TzentFont &chosen, TPlotFont font)
{
    font.Name = chosen.Font.family();
    // Qt reports -1 here for a font sized in pixels; 8 points is used then, giving a height of
    // -11.
    const double points = chosen.Font.pointSizeF() > 0 ? chosen.Font.pointSizeF() : 8.0;
    font.Height = -int(std::lround(points * 96.0 / 72.0));
    font.Style = (chosen.Font.bold() ? TPlotFont::Bold : 0) | (chosen.Font.italic() ? TPlotFont::Italic : 0)
                 | (chosen.Font.underline() ? TPlotFont::Underline : 0)
                 | (chosen.Font.strikeOut() ? TPlotFont::StrikeOut : 0);
    font.Color = int(chosen.Color);
    return font;
}

bool TPropsFontPicker::RunDialog(TzentFont &font)
{
    if (!presenter())
        return TzentFontPicker::RunDialog(font);
    TPlotFont chosen = FromZent(font, m_font);
    if (!presenter()(chosen))
        return false;
    // The presenter may set fields the picker does not show; keep them.
    m_font = chosen;
    font = ToZent(chosen);
    return true;
}
