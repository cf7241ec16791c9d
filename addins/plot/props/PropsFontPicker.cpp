#include "addins/plot/props/PropsFontPicker.h"

#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/props/PropsTexts.h"

#include <QFontDialog>

#include <cmath>

namespace {
TPropsFontPicker::TPresenter &presenter()
{
    static TPropsFontPicker::TPresenter p;
    return p;
}
} // namespace

TPropsFontPicker::TPropsFontPicker(QWidget *parent) : QPushButton(ZentGetResourceString(plotprops::PropsFontPicker_Caption), parent)
{
    connect(this, &QPushButton::clicked, this, &TPropsFontPicker::pick);
}

TPropsFontPicker::TPresenter TPropsFontPicker::SetPresenter(TPresenter p)
{
    std::swap(presenter(), p);
    return p;
}

QString TPropsFontPicker::Describe(const TPlotFont &font)
{
    // Stored heights are pixels at 96 dpi; a negative one is the character height.
    const int points = font.Height ? int(std::lround(std::abs(font.Height) * 72.0 / 96.0)) : 8;
    QString text = QStringLiteral("%1, %2 pt").arg(font.Name.isEmpty() ? QStringLiteral("Tahoma") : font.Name).arg(points);
    if (font.Style & TPlotFont::Bold)
        text += QStringLiteral(", Bold");
    if (font.Style & TPlotFont::Italic)
        text += QStringLiteral(", Italic");
    return text;
}

QString TPropsFontPicker::Description() const { return Describe(m_font); }

void TPropsFontPicker::pick()
{
    TPlotFont chosen = m_font;
    if (presenter()) {
        if (!presenter()(chosen))
            return;
    } else {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, PlotChartStyle::Font(m_font), this);
        if (!ok)
            return;
        chosen.Name = f.family();
        chosen.Height = -int(std::lround(f.pointSizeF() * 96.0 / 72.0));
        chosen.Style = (f.bold() ? TPlotFont::Bold : 0) | (f.italic() ? TPlotFont::Italic : 0)
                       | (f.underline() ? TPlotFont::Underline : 0) | (f.strikeOut() ? TPlotFont::StrikeOut : 0);
    }
    m_font = chosen;
    emit Changed();
}
