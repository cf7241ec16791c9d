#pragma once
// The font button of the properties pages: holds a chart font, opens the
// font dialog on a click and tells of a choice. A plain Qt button stands
// here for the suite's own font picker; Description() is the text the pages
// show beside it. Tests answer the dialog through SetPresenter.

#include "addins/plot/model/PlotGroups.h"

#include <QPushButton>

#include <functional>

class TPropsFontPicker : public QPushButton
{
    Q_OBJECT

public:
    explicit TPropsFontPicker(QWidget *parent = nullptr);

    const TPlotFont &Font() const { return m_font; }
    void SetFont(const TPlotFont &font) { m_font = font; }
    // "Arial, 10 pt, Bold".
    QString Description() const;
    static QString Describe(const TPlotFont &font);
    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // Answers the font dialog (true: chosen, font changed in place); returns the previous one.
    using TPresenter = std::function<bool(TPlotFont &font)>;
    static TPresenter SetPresenter(TPresenter presenter);

signals:
    void Changed();

private:
    void pick();

    TPlotFont m_font;
};
