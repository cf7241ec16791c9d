// The Fonts and Colors page: each view's font and its display items' colours
// and attributes, edited on copies that OK commits.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "common/controls/ZentColorBox.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace OptionsWidgets;

namespace {

// The element shown last since the program started.
int g_lastElement = 0;

// Offered for scalable faces and for faces that are not installed. Keep it ascending: applySize
// looks for the place of a typed size by walking up the list.
const int kTrueTypeSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

// The colour boxes speak of -1 as the "Automatic" entry.
TColor fromBox(TColor c) { return c == ZentColors::clDefault ? clAutoColor : c; }
// Two values fall together here: "automatic" and "not applicable" both show as the default entry.
// fromBox can only give back clAutoColor, so a colour that is not applicable must not be sent
// through the box and back.
TColor toBox(TColor c) { return c == clAutoColor || c == clNotApplicable ? ZentColors::clDefault : c; }

} // namespace

// The sample of the Fonts and Colors page: the item's colours and
// attributes in the element's font.
class TSampleBox : public QWidget
{
public:
    // A plain QWidget has no size hint of its own, so without a minimum the layout could squeeze
    // the sample away.
    explicit TSampleBox(QWidget *parent) : QWidget(parent) { setMinimumHeight(56); }
    // Keeps the values and asks for a repaint; the drawing itself happens later in paintEvent.
    void Show(const QFont &font, TColor fore, TColor back)
    {
        m_font = font;
        m_fore = FontsColors::ToQColor(fore);
        m_back = FontsColors::ToQColor(back);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_back);
        p.setPen(palette().color(QPalette::Mid));
        // An outline drawn with a one pixel pen reaches one pixel past the rectangle at the right
        // and bottom, hence the -1 to keep it visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setFont(m_font);
        p.setPen(m_fore);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("AaBbCcXxZz"));
    }

private:
    QFont m_font;
    // Used if the box is painted before the first Show.
    QColor m_fore = Qt::black, m_back = Qt::white;
};

// Creates the page and wires a chain: the element list calls showElement, which goes on to
// chooseFont, applySize and showItem. Edits go to m_pCurrentDisplayItem or m_pCurrentUIElement,
// and showItem then redraws the controls and the sample. m_showing marks changes made by the code
// itself, so that the handlers do not take them for the user's.
void TOptionsDialog::buildFonts()
{
    QWidget *body = page(pgFontsAndColors, DlgOptions_PageFontsAndColors);
    requireOwner(pgFontsAndColors, bool(m_owners.fonts));
    auto *grid = new QGridLayout(body);
    m_settingsFor = new QComboBox(body);
    m_settingsFor->setObjectName(QStringLiteral("SettingsComboBox"));
    m_fontBox = new QComboBox(body);
    m_fontBox->setObjectName(QStringLiteral("FontComboBox"));
    m_sizeBox = new QComboBox(body);
    m_sizeBox->setObjectName(QStringLiteral("SizeComboBox"));
    m_sizeBox->setEditable(true);
    m_items = new QListWidget(body);
    m_items->setObjectName(QStringLiteral("DisplayItemsListBox"));
    m_foreBox = new TzentColorBox(body);
    m_backBox = new TzentColorBox(body);
    for (TzentColorBox *box : {m_foreBox, m_backBox}) {
        // The box's language is picked by looking at the translated word itself: "Automatisch"
        // gives 7, any other text 9.
        box->SetLanguage(ZentGetResourceString(DlgOptions_Automatic) == QLatin1String("Automatisch") ? 7 : 9);
        // Gives the default entry the dialog's own wording. It is connected before
        // SetIncludeDefault, so a list built by that call is covered as well.
        connect(box, &TzentColorBox::OnGetColors, this, [](TzentColorBox *b) {
            for (int i = 0; i < b->count(); ++i)
                if (b->ItemColor(i) == ZentColors::clDefault)
                    b->setItemText(i, text(DlgOptions_Automatic));
        });
        box->SetIncludeDefault(true);
    }
    m_foreBox->setObjectName(QStringLiteral("ForeColorBox"));
    m_backBox->setObjectName(QStringLiteral("BackColorBox"));
    m_bold = check(body, "BoldCheckBox", DlgOptions_Bold);
    m_italic = check(body, "ItalicCheckBox", DlgOptions_Italic);
    m_underline = check(body, "UnderlineCheckBox", DlgOptions_Underline);
    m_sample = new TSampleBox(body);
    auto *useDefaults = new QPushButton(text(DlgOptions_UseDefaults), body);
    useDefaults->setObjectName(QStringLiteral("UseDefaultsButton"));
    grid->addWidget(buddyLabel(DlgOptions_ShowSettingsFor, m_settingsFor, body), 0, 0, 1, 2);
    grid->addWidget(m_settingsFor, 1, 0, 1, 2);
    grid->addWidget(useDefaults, 1, 2);
    grid->addWidget(buddyLabel(DlgOptions_Font, m_fontBox, body), 2, 0, 1, 2);
    grid->addWidget(buddyLabel(DlgOptions_Size, m_sizeBox, body), 2, 2);
    grid->addWidget(m_fontBox, 3, 0, 1, 2);
    grid->addWidget(m_sizeBox, 3, 2);
    grid->addWidget(buddyLabel(DlgOptions_DisplayItems, m_items, body), 4, 0);
    grid->addWidget(m_items, 5, 0, 6, 1);
    grid->addWidget(buddyLabel(DlgOptions_Foreground, m_foreBox, body), 4, 1, 1, 2);
    grid->addWidget(m_foreBox, 5, 1, 1, 2);
    grid->addWidget(buddyLabel(DlgOptions_Background, m_backBox, body), 6, 1, 1, 2);
    grid->addWidget(m_backBox, 7, 1, 1, 2);
    grid->addWidget(m_bold, 8, 1);
    grid->addWidget(m_italic, 8, 2);
    grid->addWidget(m_underline, 9, 1);
    grid->addWidget(new QLabel(text(DlgOptions_Sample), body), 11, 0);
    grid->addWidget(m_sample, 12, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    connect(m_settingsFor, &QComboBox::currentIndexChanged, this, &TOptionsDialog::showElement);
    connect(m_fontBox, &QComboBox::textActivated, this, &TOptionsDialog::chooseFont);
    connect(m_sizeBox, &QComboBox::activated, this, [this] { applySize(); });
    // A typed size arrives here on Enter or when the field loses the focus; the line above covers
    // a choice from the list.
    connect(m_sizeBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { applySize(); });
    connect(m_items, &QListWidget::currentRowChanged, this, &TOptionsDialog::showItem);
    auto colourChanged = [this] {
        // Filling the boxes in showItem must not write back into the item.
        if (m_showing || !m_pCurrentDisplayItem)
            return;
        m_pCurrentDisplayItem->SetForeColor(fromBox(m_foreBox->Selected()));
        // A disabled background box shows the default entry. Writing that back would turn "not
        // applicable" into "automatic".
        if (m_backBox->isEnabled())
            m_pCurrentDisplayItem->SetBackColor(fromBox(m_backBox->Selected()));
        showItem(m_items->currentRow());
    };
    connect(m_foreBox, &TzentColorBox::OnSelect, this, colourChanged);
    connect(m_backBox, &TzentColorBox::OnSelect, this, colourChanged);
    const struct { QCheckBox *box; int bit; } bits[] = {{m_bold, fsBold}, {m_italic, fsItalic}, {m_underline, fsUnderline}};
    for (const auto &b : bits)
        connect(b.box, &QCheckBox::toggled, this, [this, bit = b.bit](bool on) {
            if (m_showing || !m_pCurrentDisplayItem)
                return;
            // Sets or clears one bit and leaves the other attributes of the item as they were.
            const int style = m_pCurrentDisplayItem->FontStyle();
            m_pCurrentDisplayItem->SetFontStyle(on ? style | bit : style & ~bit);
            showItem(m_items->currentRow());
        });
    connect(useDefaults, &QPushButton::clicked, this, [this] {
        if (!m_pCurrentUIElement)
            return;
        m_pCurrentUIElement->UseDefaults();
        // Called directly, since the index does not change and the combo box would send no signal.
        showElement(m_settingsFor->currentIndex());
    });
}

// Clones each element in list order, so that a position in the combo box is also the index into
// m_UICopies. Elements count from 1, the copies from 0.
void TOptionsDialog::fillFonts()
{
    if (!m_owners.fonts)
        return;
    // The first addItem makes the combo box select entry 0 and fire its signal; the flag keeps
    // showElement from running halfway through.
    m_showing = true;
    for (int i = 1; i <= m_owners.fonts->ElementCount(); ++i) {
        ComPtr<IUIElement> e = m_owners.fonts->Element(i);
        m_UICopies.push_back(e->Clone());
        m_settingsFor->addItem(e->DisplayName());
    }
    m_showing = false;
    // The remembered position may lie beyond the list by now. With 3 entries, a remembered 5 falls
    // back to 0.
    const int shown = g_lastElement < m_settingsFor->count() ? g_lastElement : 0;
    // setCurrentIndex is silent when the index stays the same, so that case needs the direct call.
    if (m_settingsFor->currentIndex() == shown)
        showElement(shown);
    else
        m_settingsFor->setCurrentIndex(shown);
}

// Makes the copy at this index the current one and reloads the faces, sizes and display items for
// it. The index is remembered for the next time the dialog opens in this run.
void TOptionsDialog::showElement(int index)
{
    if (m_showing || index < 0 || index >= int(m_UICopies.size()))
        return;
    g_lastElement = index;
    m_pCurrentUIElement = m_UICopies[size_t(index)];
    m_showing = true;
    m_fontBox->clear();
    QStringList families;
    // Elements that ask for a fixed font get fixed pitch families only. Comparing with the last
    // entry drops neighbouring duplicates.
    for (const QString &family : QFontDatabase::families())
        if (!m_pCurrentUIElement->FixedFont() || QFontDatabase::isFixedPitch(family))
            if (families.isEmpty() || families.last() != family)
                families << family;
    // A face the machine lacks stays choosable: the setting is kept as it is.
    const QString face = m_pCurrentUIElement->FontFace();
    if (!families.contains(face))
        families << face;
    families.sort(Qt::CaseInsensitive);
    m_fontBox->addItems(families);
    m_fontBox->setCurrentText(face);
    m_items->clear();
    for (int i = 1; i <= m_pCurrentUIElement->DisplayItemCount(); ++i)
        m_items->addItem(m_pCurrentUIElement->Item(i)->DisplayName());
    m_showing = false;
    // Setting the text by code does not fire textActivated, so the sizes are loaded by hand.
    // m_showing must be off by now, or applySize would return at once.
    chooseFont(face);
    m_items->setCurrentRow(0);
    showItem(0);
}

// Rebuilds the size list for the face, stores the face in the copy and carries the element's
// present size over through applySize.
void TOptionsDialog::chooseFont(const QString &face)
{
    if (!m_pCurrentUIElement)
        return;
    m_showing = true;
    m_sizeBox->clear();
    // A face that is not installed reports no sizes of its own, so it gets the fixed list as well.
    const bool scalable = QFontDatabase::isSmoothlyScalable(face) || !QFontDatabase::families().contains(face);
    const QList<int> sizes = scalable ? QList<int>(std::begin(kTrueTypeSizes), std::end(kTrueTypeSizes))
                                      : QFontDatabase::pointSizes(face);
    for (int s : sizes)
        m_sizeBox->addItem(QString::number(s));
    m_pCurrentUIElement->SetFontFace(face);
    m_sizeBox->setEditText(QString::number(m_pCurrentUIElement->FontSize()));
    m_showing = false;
    applySize();
}

// Takes the size from the edit field, repairs it if needed, stores it in the copy and refreshes
// the sample.
void TOptionsDialog::applySize()
{
    if (m_showing || !m_pCurrentUIElement)
        return;
    bool ok = false;
    int size = m_sizeBox->currentText().toInt(&ok);
    // Text that is no number, or a number below 1, falls back to the first size listed: "abc"
    // becomes 8 with the fixed list.
    if (!ok || size <= 0)
        size = m_sizeBox->count() > 0 ? m_sizeBox->itemText(0).toInt() : m_pCurrentUIElement->FontSize();
    if (size <= 0)
        size = m_pCurrentUIElement->DefaultFontSize();
    m_showing = true;
    // A typed size joins the list only if the face can be scaled to it. For example, 13 goes in
    // between 12 and 14. It relies on chooseFont having stored the face already.
    if (m_sizeBox->findText(QString::number(size)) < 0 && QFontDatabase::isSmoothlyScalable(m_pCurrentUIElement->FontFace())) {
        int at = 0;
        while (at < m_sizeBox->count() && m_sizeBox->itemText(at).toInt() < size)
            ++at;
        m_sizeBox->insertItem(at, QString::number(size));
    }
    m_sizeBox->setEditText(QString::number(size));
    m_showing = false;
    m_pCurrentUIElement->SetFontSize(size);
    showItem(m_items->currentRow());
}

// Selects the display item for a list row and shows its colours, attributes and sample. Rows count
// from 0 and items from 1. Row -1, when nothing is selected, is ignored.
void TOptionsDialog::showItem(int row)
{
    if (!m_pCurrentUIElement || row < 0)
        return;
    m_pCurrentDisplayItem = m_pCurrentUIElement->Item(row + 1);
    if (!m_pCurrentDisplayItem)
        return;
    m_showing = true;
    m_foreBox->SetSelected(toBox(m_pCurrentDisplayItem->RealForeColor()));
    // An item without a background of its own gets a disabled box on the default entry.
    const bool ownBack = m_pCurrentDisplayItem->RealBackColor() != clNotApplicable;
    m_backBox->setEnabled(ownBack);
    m_backBox->SetSelected(ownBack ? toBox(m_pCurrentDisplayItem->RealBackColor()) : ZentColors::clDefault);
    const bool styles = m_pCurrentDisplayItem->FontStyleEnabled();
    const int style = m_pCurrentDisplayItem->FontStyle();
    m_bold->setEnabled(styles);
    m_italic->setEnabled(styles);
    m_underline->setEnabled(styles);
    m_bold->setChecked(style & fsBold);
    m_italic->setChecked(style & fsItalic);
    m_underline->setChecked(style & fsUnderline);
    m_showing = false;
    QFont font(m_pCurrentUIElement->FontFace());
    // QFont accepts only point sizes above 0.
    font.setPointSize(std::max(1, m_pCurrentUIElement->FontSize()));
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    // The sample takes ForeColor and BackColor, while the boxes above show the Real values, which
    // may be "automatic".
    m_sample->Show(font, m_pCurrentDisplayItem->ForeColor(), m_pCurrentDisplayItem->BackColor());
}
