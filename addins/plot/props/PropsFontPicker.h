#pragma once
// The font button of the properties pages: the suite's font picker over a
// chart font. The chart stores fonts as the plot file does (pixel height,
// style bits, 0x00BBGGRR colour, charset, pitch, quality, orientation); the
// picker edits family, size, styles and colour, and the fields it does not
// show are kept. Tests answer the dialog through SetPresenter.

#include "addins/plot/model/PlotGroups.h"
#include "common/controls/ZentFontPicker.h"

#include <functional>

class TPropsFontPicker : public TzentFontPicker
{
    Q_OBJECT

public:
    explicit TPropsFontPicker(QWidget *parent = nullptr);

    const TPlotFont &Font() const { return m_font; }
    void SetFont(const TPlotFont &font);
    // The picker's own words: "Arial 8 pt, bold, Black".
    QString Description() const { return GetSelectedFontDescription(); }
    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    static TzentFont ToZent(const TPlotFont &font);
    // font with family, size, styles and colour taken from chosen.
    static TPlotFont FromZent(const TzentFont &chosen, TPlotFont font);

    // Answers the font dialog (true: chosen, font changed in place); returns the previous one.
    using TPresenter = std::function<bool(TPlotFont &font)>;
    static TPresenter SetPresenter(TPresenter presenter);

signals:
    void Changed();

protected:
    bool RunDialog(TzentFont &font) override;

private:
    TPlotFont m_font;
};
