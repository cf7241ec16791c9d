/*
 * Keeps custom and recent colours in lists that the colour boxes share by reference, so the lists
 * must outlive the boxes. When a box gathers its colours it appends the shared ones it lacks, and
 * a selection moves to the front of the recent list. Picking a custom colour copies the custom
 * list into the slots of Qt's colour dialog and, if a colour was chosen, replaces the list with
 * what the slots then hold.
 */
#include "packages/toolwindows/PropertyColorLists.h"

#include "packages/toolwindows/PropertyGridLogic.h"
#include "packages/toolwindows/ToolWindowsTexts.h"

#include <QColorDialog>

#include <algorithm>

bool TPropertyColorLists::HasCustom(TColor color) const
{
    for (const TCustom &c : custom)
        if (c.color == color)
            return true;
    return false;
}

void TPropertyColorLists::NoteShown(TColor color, int language)
{
    // Values with bits above the low 24 are not plain RGB values and never join the list.
    if (color > 0xFFFFFF || HasCustom(color) || !TzentColorBox::ColorName(color, language).isEmpty())
        return;
    if (PropertyGridLogic::ColorText(color).startsWith(QLatin1Char('#')))
        custom.append({color, ZentGetResourceString(PropertiesWindow_CustomColor)});
}

void TPropertyColorLists::NoteChosen(TColor color)
{
    // Removing the colour first keeps it single: choosing C in A, B, C gives C, A, B.
    recent.removeAll(color);
    recent.prepend(color);
    while (recent.size() > kMaxRecent)
        recent.removeLast();
}

void TPropertyColorLists::SetFromDialog(const QList<TColor> &colors)
{
    custom.clear();
    for (TColor c : colors)
        if (c <= 0xFFFFFF)
            custom.append({c, QString()});
}

TPropertyColorBox::TPropertyColorBox(TPropertyColorLists &lists, QWidget *parent) : TzentColorBox(parent), m_lists(lists)
{
    // Both handlers are connected before Rebuild, so a signal it raises is not missed.
    connect(this, &TzentColorBox::OnGetColors, this, [this] { addListEntries(); });
    connect(this, &TzentColorBox::OnSelect, this, [this] { m_lists.NoteChosen(Selected()); });
    Rebuild();
}

void TPropertyColorBox::addListEntries()
{
    const auto has = [this](TColor c) {
        // Entry 0 is left out of the comparison. The items are scanned anew for each colour, so
        // one that is both custom and recent is added once.
        for (int i = 1; i < count(); ++i)
            if (ItemColor(i) == c)
                return true;
        return false;
    };
    for (const TPropertyColorLists::TCustom &c : m_lists.custom)
        if (!has(c.color))
            addItem(PropertyGridLogic::ColorText(c.color), QVariant::fromValue(c.color));   // named as every colour is
    for (TColor c : m_lists.recent)
        if (!has(c))
            addItem(PropertyGridLogic::ColorText(c), QVariant::fromValue(c));
}

bool TPropertyColorBox::PickCustomColor()
{
    // The dialog starts with the shared custom colours and gives them back;
    // its first slot holds the editor's current colour.
    const int slotCount = QColorDialog::customCount();
    for (int i = 1; i < slotCount; ++i) {
        // Custom colour i - 1 goes to slot i. The slots past the list are set to white, since Qt
        // keeps them for the whole application and would show old colours.
        const TColor c = i - 1 < m_lists.custom.size() ? m_lists.custom[i - 1].color : 0xFFFFFF;
        QColorDialog::setCustomColor(i, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }
    const bool chosen = TzentColorBox::PickCustomColor();
    if (chosen) {
        QList<TColor> colors;
        int used = int(m_lists.custom.size()) + 1;
        // Finds the end of the slots to read. With 2 custom colours it starts at 3; a colour put
        // in slot 5 raises it to 6, so slots 1 to 5 are read, white ones between included.
        for (int i = 1; i < slotCount; ++i)
            if (QColorDialog::customColor(i).rgb() != QColor(Qt::white).rgb())
                used = std::max(used, i + 1);
        for (int i = 1; i < used && i < slotCount; ++i) {
            const QColor q = QColorDialog::customColor(i);
            // Red is the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
            colors << (TColor(q.red()) | (TColor(q.green()) << 8) | (TColor(q.blue()) << 16));
        }
        m_lists.SetFromDialog(colors);
    }
    return chosen;
}
