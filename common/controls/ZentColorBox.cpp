/*
 * Offers named colours with swatches in a combo box whose entry 0 holds a freely chosen colour.
 * Each item carries its TColor as item data, and DrawItem paints both the popup rows and the
 * closed box from it. The option setters go through rebuild, which refills the list, lets
 * listeners add to it by OnGetColors and then restores the selection from m_kept. Choices by the
 * user arrive in onActivated or keyPressEvent and end in OnSelect, which SetSelected does not
 * emit.
 */
#include "common/controls/ZentColorBox.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPointer>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

using namespace ZentColors;

namespace {

struct ColorNameEntry {
    TColor color;
    const char *english;
    const char *german;
};

// Names as the settings dialogs of the suite have always shown them.
const ColorNameEntry kNames[] = {
    {clBlack, "Black", "Schwarz"}, {clMaroon, "Maroon", "Braun"}, {clGreen, "Green", "Grün"},
    {clOlive, "Olive", "Olivgrün"}, {clNavy, "Navy", "Dunkelblau"}, {clPurple, "Purple", "Purpur"},
    {clTeal, "Teal", "Grünblau"}, {clGray, "Gray", "Grau"}, {clSilver, "Silver", "Silber"},
    {clRed, "Red", "Rot"}, {clLime, "Lime", "Limone"}, {clYellow, "Yellow", "Gelb"},
    {clBlue, "Blue", "Blau"}, {clFuchsia, "Fuchsia", "Fuchsie"}, {clAqua, "Aqua", "Aqua"},
    {clWhite, "White", "Weiss"}, {clMoneyGreen, "Money Green", "Dollargrün"},
    {clSkyBlue, "Sky Blue", "Himmelblau"}, {clCream, "Cream", "Creme"},
    {clMedGray, "Medium Gray", "Mittelgrau"}, {clNone, "None", "Ohne"},
    {clDefault, "Default", "Vorgabe"}, {clScrollBar, "Scroll Bar", "Bildlaufleiste"},
    {clBackground, "Background", "Hintergrund"}, {clActiveCaption, "Active Caption", "Aktive Titelleiste"},
    {clInactiveCaption, "Inactive Caption", "Inaktiver Titel"}, {clMenu, "Menu Background", "Menühintergrund"},
    {clWindow, "Window Background", "Fensterhintergrund"}, {clWindowFrame, "Window Frame", "Fensterrahmen"},
    {clMenuText, "Menu Text", "Menütext"}, {clWindowText, "Window Text", "Fenstertext"},
    {clCaptionText, "Caption Text", "Titeltext"}, {clActiveBorder, "Active Border", "Aktiver Rahmen"},
    {clInactiveBorder, "Inactive Border", "Inaktiver Rahmen"},
    {clAppWorkSpace, "Application Workspace", "Arbeitsbereich"},
    {clHighlight, "Highlight Background", "Hervorgehobener Hintergrund"},
    {clHighlightText, "Highlight Text", "Hervorgehobener Text"}, {clBtnFace, "Button Face", "Schalterfläche"},
    {clBtnShadow, "Button Shadow", "Schalterschatten"}, {clGrayText, "Gray Text", "Grauer Text"},
    {clBtnText, "Button Text", "Schaltertext"}, {clInactiveCaptionText, "Inactive Caption Text", "Inaktiver Titel Text"},
    {clBtnHighlight, "Button Highlight", "Schalterhervorhebung"}, {cl3DDkShadow, "3D Dark Shadow", "3D Dunkler Schatten"},
    {cl3DLight, "3D Light", "3D Hell"}, {clInfoText, "Info Text", "Quickinfo Text"},
    {clInfoBk, "Info Background", "Quickinfo Hintergrund"}, {clHotLight, "Hot Light", "Hell"},
    {clGradientActiveCaption, "Gradient Active Caption", "Gradient aktiver Titel"},
    {clGradientInactiveCaption, "Gradient Inactive Caption", "Gradient inaktiver Titel"},
    {clMenuHighlight, "Menu Highlight", "Markiertes Menü"}, {clMenuBar, "Menu Bar", "Menüleiste"},
};

// Any other language number gets the English names.
constexpr int kGerman = 7;
// Selected() returns this when no entry is current, and SetSelected takes it to clear the
// selection.
constexpr TColor kNoSelection = TzentColorBox::NoSelection;

// Paints the popup's entries the same way as the closed box.
class ColorItemDelegate : public QStyledItemDelegate
{
public:
    // The box is the delegate's parent and deletes it; the delegate does not own m_box.
    explicit ColorItemDelegate(TzentColorBox *box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        m_box->DrawItem(*painter, option.rect, index.row(), selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(qMax(s.height(), option.fontMetrics.height() + 4));
        // The height must be settled first, because the swatch is about as wide as the row is
        // high. A row 20 high gets 25 more pixels of width, and DrawItem starts its text 24 pixels
        // in.
        s.setWidth(s.width() + s.height() + 5);
        return s;
    }

private:
    TzentColorBox *m_box;
};

} // namespace

// The order matters: without system colours rebuild takes the first 20 entries by index, up to
// clMedGray. Anything inserted before that point would push a basic colour out of the short list.
const QList<TColor> &TzentColorBox::StandardColorList()
{
    static const QList<TColor> list = {
        clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
        clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream,
        clMedGray, clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace,
        clBtnHighlight, clBtnShadow, clBtnText, clCaptionText, clDefault, clGradientActiveCaption,
        clGradientInactiveCaption, clGrayText, clHighlight, clHighlightText, clHotLight,
        clInactiveBorder, clInactiveCaption, clInactiveCaptionText, clInfoBk, clInfoText, clMenu,
        clMenuBar, clMenuHighlight, clMenuText, clNone, clScrollBar, cl3DDkShadow, cl3DLight,
        clWindow, clWindowFrame, clWindowText};
    return list;
}

// A colour that is not in the table gives a null string, not its number.
QString TzentColorBox::ColorName(TColor color, int language)
{
    for (const ColorNameEntry &e : kNames)
        if (e.color == color)
            return QString::fromUtf8(language == kGerman ? e.german : e.english);
    return QString();
}

TzentColorBox::TzentColorBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new ColorItemDelegate(this));
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &TzentColorBox::onActivated);
    // Nobody can be connected to OnGetColors yet, so colours from a listener first appear with a
    // later rebuild.
    rebuild();
    applyColors();
}

TColor TzentColorBox::ItemColor(int index) const
{
    return itemData(index).value<TColor>();
}

TColor TzentColorBox::Selected() const
{
    const int i = currentIndex();
    return i < 0 ? kNoSelection : ItemColor(i);
}

void TzentColorBox::SetSelected(TColor color)
{
    // Remembered even if the list is still empty, so that the next rebuild can select it.
    m_kept = color;
    int index = findData(QVariant::fromValue(color));
    // A colour without an entry overwrites the custom one, so the box can show any value.
    // NoSelection is left out and leads to index -1.
    if (index < 0 && color != kNoSelection && count() > 0) {
        setItemData(0, QVariant::fromValue(color));
        index = 0;
    } else if (index == 0) {
        // The custom entry happens to hold a named colour: show the name.
        for (int i = 1; i < count(); ++i)
            if (ItemColor(i) == color) {
                index = i;
                break;
            }
    }
    // setCurrentIndex does nothing for an unchanged index, yet the colour behind entry 0 may have
    // just changed, so the repaint is asked for here.
    if (index == currentIndex())
        update();
    else
        setCurrentIndex(index);
}

void TzentColorBox::rebuild()
{
    m_building = true;
    // Read before clear() removes entry 0; the very first call finds no items and starts with 0.
    const TColor custom = count() > 0 ? ItemColor(0) : 0;
    // A local copy, because an OnGetColors listener that calls SetSelected changes m_kept.
    const TColor kept = m_kept;
    clear();
    const QList<TColor> &all = StandardColorList();
    auto add = [this](TColor c) { addItem(ColorName(c, m_language), QVariant::fromValue(c)); };
    if (m_systemColors) {
        for (TColor c : all) {
            if ((c == clDefault && !m_includeDefault) || (c == clNone && !m_includeNone))
                continue;
            add(c);
        }
    } else {
        // clDefault and clNone lie beyond the first 20 entries, so the two additions below do not
        // double them.
        for (int i = 0; i < 20; ++i)
            add(all[i]);
        if (m_includeDefault)
            add(clDefault);
        if (m_includeNone)
            add(clNone);
    }
    insertItem(0, m_language == kGerman ? QStringLiteral("Individuell...") : QStringLiteral("Custom..."),
               QVariant::fromValue(custom));
    // Sent after the filling and before the selection is restored, so a colour added by a listener
    // can be found again instead of landing in the custom entry.
    emit OnGetColors(this);
    m_building = false;
    SetSelected(kept);
}

void TzentColorBox::rebuildKeepingSelection()
{
    // A selected colour that the new options drop is not lost: if clWindow is selected and system
    // colours go off, SetSelected stores it in entry 0.
    m_kept = Selected();
    rebuild();
    // Reached when nothing was selected before; the box then falls back to the custom entry.
    if (currentIndex() < 0 && count() > 0)
        setCurrentIndex(0);
}

void TzentColorBox::SetSystemColors(bool on)
{
    if (on != m_systemColors) {
        m_systemColors = on;
        rebuildKeepingSelection();
    }
}

void TzentColorBox::SetIncludeDefault(bool on)
{
    if (on != m_includeDefault) {
        m_includeDefault = on;
        rebuildKeepingSelection();
    }
}

void TzentColorBox::SetIncludeNone(bool on)
{
    if (on != m_includeNone) {
        m_includeNone = on;
        rebuildKeepingSelection();
    }
}

void TzentColorBox::SetLanguage(int language)
{
    if (language == m_language)
        return;
    // Calls rebuild directly, without the fallback to entry 0, so a box with no selection keeps
    // none when the language changes.
    m_kept = Selected();
    m_language = language;
    rebuild();
}

bool TzentColorBox::PickCustomColor()
{
    // Entry 0 can hold a system colour, which is turned into RGB values for the dialog.
    const TColor current = ColorToRGB(ItemColor(0));
    QColorDialog::setCustomColor(0, ToQColor(current));
    // The dialog is the box's child, so that the box keeps the focus for it
    // (an item view keeps its editor open), but a box freed while the dialog
    // runs takes the dialog along: neither is touched then.
    const QPointer<TzentColorBox> self(this);
    const QPointer<QColorDialog> dialog = new QColorDialog(ToQColor(current), this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!self || !dialog)
        return false;
    const QColor chosen = dialog->selectedColor();
    // The colour is read before this. Without the delete, each use would leave a dialog behind
    // until the box itself goes.
    delete dialog.data();
    if (!accepted || !chosen.isValid())
        return false;
    setItemData(0, QVariant::fromValue(FromQColor(chosen)));
    m_kept = FromQColor(chosen);
    update();
    return true;
}

void TzentColorBox::hidePopup()
{
    m_fromList = true; // the choice that follows comes from the list
    QComboBox::hidePopup();
}

void TzentColorBox::onActivated(int index)
{
    // The flag is taken and cleared at once, so it counts for one activation and is settled before
    // the dialog runs.
    const bool fromList = m_fromList;
    m_fromList = false;
    // Entry 0 opens the dialog when chosen from the list, while arrow keys can rest on it without
    // one. False can also mean that the box was deleted meanwhile, so no member may be touched
    // after it.
    if (index == 0 && fromList && !PickCustomColor())
        return;
    m_kept = Selected();
    emit OnSelect();
}

void TzentColorBox::keyPressEvent(QKeyEvent *event)
{
    // Marks a choice by key, so that onActivated does not open the dialog; on entry 0, Enter does
    // so below.
    m_fromList = false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex() == 0) {
        if (PickCustomColor()) {
            m_kept = Selected();
            emit OnSelect();
        }
        // Reached after a cancel as well, and perhaps after the box is gone: from here on only the
        // event may be used.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TzentColorBox::DrawItem(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    // The closed box passes -1 when nothing is selected, and then nothing is drawn.
    if (index < 0 || index >= count())
        return;
    const TColor color = ItemColor(index);
    const TColor rgb = ColorToRGB(color);
    const int h = rect.height();
    const QRect swatch(rect.left() + 1, rect.top() + 1, h - 2, h - 2);
    painter.fillRect(swatch, ToQColor(rgb));
    // One channel above 192 is enough, so pure red counts as light and gets a black outline. A
    // grey of 128 does not: its outline takes its own colour, or white on a selected row.
    const bool light = RedOf(rgb) > 192 || GreenOf(rgb) > 192 || BlueOf(rgb) > 192;
    painter.save();
    painter.setPen(light ? QColor(Qt::black) : selected ? QColor(Qt::white) : ToQColor(rgb));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.restore();
    // In a row 20 high at the left edge the swatch covers pixels 1 to 18 and the text starts at
    // 24.
    const QRect textRect(swatch.right() + 6, rect.top(), rect.right() - swatch.right() - 6, h);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
}

void TzentColorBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // With text and icon cleared the style draws just the frame and the arrow; DrawItem then fills
    // the edit field.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (!isEnabled())
        return; // a disabled box shows no colour
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setPen(palette().color(QPalette::Text));
    DrawItem(p, field.adjusted(0, 1, 0, -1), currentIndex(), false);
}

void TzentColorBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // setPalette in applyColors raises a change event of its own, and this test keeps it from
    // calling applyColors again.
    if (event->type() == QEvent::EnabledChange)
        applyColors();
}

void TzentColorBox::applyColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(isEnabled() ? clWindow : clBtnFace));
    setPalette(pal);
}
