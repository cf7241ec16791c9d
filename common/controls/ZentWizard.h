/*
 * Declares the wizard widget, its pages, two groups of settings and a wrapper for each navigation
 * button. The wizard keeps a list of pages plus the active page and its index, and a page points
 * back to its wizard. The settings objects live inside the wizard and hold a pointer to it, so a
 * setter can ask for a new layout or repaint. Button kinds tie the parts together: the same value
 * is a bit in a page's button sets and an index into the wizard's arrays.
 */
#pragma once
// TzentWizard: turns a dialog into a step-by-step wizard — a column of steps on the left, a
// title bar with the active page's title and subtitle, the pages, and a bar of up to six
// navigation buttons. Each page says which buttons it shows and which are enabled; every
// button press goes to the form through an event that can stop the default move.

#include "common/controls/ZentColors.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

class QPushButton;
class TzentWizard;

// The numeric values matter: wbBit shifts by them, and m_buttons and OnButtonClick are indexed by
// them. A new kind has to keep the values consecutive from 0.
enum TzentWizardButtonKind { bkStart, bkBack, bkNext, bkFinish, bkCancel, bkHelp };
// Counts from the last kind, so bkHelp = 5 gives 6. A kind added after bkHelp would fall outside
// both arrays unless this line is changed too.
inline constexpr int kWizardButtonCount = bkHelp + 1;
using TzentWizardButtonSet = unsigned;
// bkNext is 2, so its bit is 1 << 2 = 4. wbSet ORs such bits: back, next and cancel give 2 + 4 +
// 16 = 22, and a call with no arguments gives 0, the empty set.
constexpr TzentWizardButtonSet wbBit(TzentWizardButtonKind k) { return 1u << int(k); }
template <class... K>
constexpr TzentWizardButtonSet wbSet(K... k) { return (0u | ... | wbBit(k)); }

enum TzentStepPaintStyle { pspsStandard, pspsIndented, pspsAdvanced };
enum TzentBackgroundImageStyle { pbisStretch, pbisTop, pbisBottom, pbisTopHorizontal, pbisBottomHorizontal };

// A wrong argument to the wizard ("Invalid Border Width: %d").
class EzentWizardError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Holds the texts, button sets and colour of one page. The inline getters read stored values, so
// they work before the page belongs to a wizard.
class TzentWizardPage : public QWidget
{
    Q_OBJECT
public:
    explicit TzentWizardPage(QWidget *parent = nullptr);
    ~TzentWizardPage() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    QString SubTitle() const { return m_subTitle; }
    void SetSubTitle(const QString &subTitle);
    TzentWizardButtonSet EnabledButtons() const { return m_enabled; }
    void SetEnabledButtons(TzentWizardButtonSet set);
    TzentWizardButtonSet VisibleButtons() const { return m_visible; }
    void SetVisibleButtons(TzentWizardButtonSet set);
    // Only for a visible kind, and only when the state changes.
    void EnableButton(TzentWizardButtonKind kind, bool enabled);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    int PageIndex() const;
    TzentWizard *Wizard() const;
    void SetWizard(TzentWizard *wizard);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TzentWizard;
    void changed();

    // Null until the page is given to a wizard, so page code that runs before then, such as a
    // setter, has to cope with a null wizard.
    TzentWizard *m_pWizard = nullptr;
    QString m_caption, m_title, m_subTitle;
    // Both sets start as 22 (back, next and cancel). Start, finish and help stay off until a page
    // asks for them in both sets: visible to be shown, enabled to be pressed.
    TzentWizardButtonSet m_enabled = wbSet(bkBack, bkNext, bkCancel);
    TzentWizardButtonSet m_visible = wbSet(bkBack, bkNext, bkCancel);
    TColor m_color = ZentColors::clBtnFace;
};

// The steps column's settings; every change repaints, some relayout.
class TzentWizardStepsSettings
{
public:
    explicit TzentWizardStepsSettings(TzentWizard *owner);

    int Size() const { return m_size; }
    void SetSize(int v);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int v);
    int ItemEffectHeight() const { return m_itemEffectHeight; }
    void SetItemEffectHeight(int v);
    int StartX() const { return m_startX; }
    void SetStartX(int v);
    int StartY() const { return m_startY; }
    void SetStartY(int v);
    TzentStepPaintStyle PaintStyle() const { return m_style; }
    void SetPaintStyle(TzentStepPaintStyle s);
    const QPixmap &BackgroundImage() const { return m_image; }
    void SetBackgroundImage(const QPixmap &p);
    TzentBackgroundImageStyle BackgroundImageStyle() const { return m_imageStyle; }
    void SetBackgroundImageStyle(TzentBackgroundImageStyle s);
    TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor c);
    bool Border() const { return m_border; }
    void SetBorder(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor ActiveColor() const { return m_activeColor; }
    void SetActiveColor(TColor c);
    TColor DeactiveColor() const { return m_deactiveColor; }
    void SetDeactiveColor(TColor c);
    bool ParentBackground() const { return m_parentBackground; }
    void SetParentBackground(bool on);
    QFont ActiveFont() const { return m_activeFont; }
    void SetActiveFont(const QFont &f);
    TColor ActiveFontColor() const { return m_activeFontColor; }
    void SetActiveFontColor(TColor c);
    QFont DeactiveFont() const { return m_deactiveFont; }
    void SetDeactiveFont(const QFont &f);
    TColor DeactiveFontColor() const { return m_deactiveFontColor; }
    void SetDeactiveFontColor(TColor c);
    int Width() const { return m_width; }
    void SetWidth(int v);

private:
    void repaint(bool relayout = false);

    // Not owned. The wizard contains this object, so the pointer stays valid for the object's
    // whole life.
    TzentWizard *m_pOwner;
    int m_size = 10, m_itemHeight = 50, m_itemEffectHeight = 50, m_startX = 10, m_startY = 10, m_width = 150;
    TzentStepPaintStyle m_style = pspsStandard;
    QPixmap m_image;
    TzentBackgroundImageStyle m_imageStyle = pbisStretch;
    TColor m_backgroundColor = ZentColors::clWindow;
    bool m_border = true;
    TColor m_color = ZentColors::clGray, m_activeColor = ZentColors::clMaroon, m_deactiveColor = ZentColors::clSilver;
    bool m_parentBackground = false;
    QFont m_activeFont, m_deactiveFont;
    // A QFont carries no colour, so the text colour of each state is kept beside its font.
    TColor m_activeFontColor = ZentColors::clWindowText, m_deactiveFontColor = ZentColors::clWindowText;
};

// Settings of the title bar, tied to the wizard by a pointer like those of the steps column. The
// two text colours have getters but no public setters.
class TzentWizardTitleSettings
{
public:
    explicit TzentWizardTitleSettings(TzentWizard *owner);

    int Height() const { return m_height; }
    void SetHeight(int v);
    TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor c);
    bool Border() const { return m_border; }
    void SetBorder(bool on);
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont &f);
    TColor TitleFontColor() const { return m_titleColor; }
    QFont SubtitleFont() const { return m_subtitleFont; }
    void SetSubtitleFont(const QFont &f);
    TColor SubtitleFontColor() const { return m_subtitleColor; }

private:
    TzentWizard *m_pOwner;
    int m_height = 50;
    TColor m_backgroundColor = ZentColors::clWindow;
    bool m_border = true;
    QFont m_titleFont, m_subtitleFont;
    TColor m_titleColor = ZentColors::MakeRGB(218, 21, 24), m_subtitleColor = ZentColors::clBlack;
};

// One navigation button: its caption, modal result (2 cancel and 11 close close the form),
// hint and width.
class TzentWizardButton
{
public:
    // Takes plain pointers and deletes neither, so the QPushButton has to outlive every call that
    // reaches it through this wrapper.
    TzentWizardButton(TzentWizard *wizard, QPushButton *control) : m_pWizard(wizard), m_pControl(control) {}
    QPushButton *Control() const { return m_pControl; }
    QString Caption() const;
    void SetCaption(const QString &caption);
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int v) { m_modalResult = v; }
    QString Hint() const;
    void SetHint(const QString &hint);
    int Width() const;
    void SetWidth(int width);

private:
    TzentWizard *m_pWizard;
    QPushButton *m_pControl;
    int m_modalResult = 0;
};

class TzentWizard : public QWidget
{
    Q_OBJECT
public:
    using TPageChanging = std::function<void(TzentWizard *, TzentWizardPage *&toPage)>;
    using TPageChanged = std::function<void(TzentWizard *)>;
    using TButtonClick = std::function<void(TzentWizard *, bool &stop)>;

    // The parent is the form the wizard fills.
    explicit TzentWizard(QWidget *parent);
    // The members, m_pages among them, are gone by the time the QWidget base destructor deletes
    // the remaining child widgets. A page destroyed that late must no longer reach back into its
    // wizard.
    ~TzentWizard() override;

    TzentWizardPage *AddPage();
    void DeletePage(TzentWizardPage *page);
    void NextPage();
    void PreviousPage();
    int PageCount() const { return int(m_pages.size()); }
    TzentWizardPage *Page(int index) const;
    int IndexOf(const TzentWizardPage *page) const;
    TzentWizardPage *ActivePage() const { return m_pActivePage; }
    void SetActivePage(TzentWizardPage *page);
    int PageIndex() const { return m_nPageIndex; }
    void SetPageIndex(int index);

    TzentWizardStepsSettings &Steps() { return m_steps; }
    TzentWizardTitleSettings &Title() { return m_title; }
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor c);
    int BorderWidth() const { return m_borderWidth; }
    // Below 0 raises "Invalid Border Width: %d"; 0 switches the three borders off.
    void SetBorderWidth(int w);
    bool ButtonsBorder() const { return m_buttonsBorder; }
    void SetButtonsBorder(bool on);
    int ButtonsHeight() const { return m_buttonsHeight; }
    void SetButtonsHeight(int h);
    QString ButtonsText() const { return m_buttonsText; }
    void SetButtonsText(const QString &text);
    // No check is made: the kind must be one of the six and its slot must already be filled,
    // because the pointer is dereferenced at once.
    TzentWizardButton &Button(TzentWizardButtonKind kind) { return *m_buttons[size_t(kind)]; }
    QWidget *StepsControl() const { return m_pStepsControl; }
    QWidget *TitleControl() const { return m_pTitleControl; }
    QWidget *ButtonsPanel() const { return m_pButtonsPanel; }
    // The page bounds: right of the steps, below the title, above the buttons.
    QRect PageRect() const;

    // The target page is passed as a reference to a pointer, so a handler can put another page in
    // its place. An empty std::function throws when called, so each handler needs a test before
    // its call.
    TPageChanging OnPageChanging;
    TPageChanged OnPageChanged;
    std::array<TButtonClick, kWizardButtonCount> OnButtonClick;

    void UpdateButtons();
    void ArrangeButtons();
    void Relayout();
    // Presses a navigation button as a click does.
    void Click(TzentWizardButtonKind kind);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TzentWizardPage;
    friend class TzentWizardStepsSettings;
    friend class TzentWizardTitleSettings;
    void UpdateLayout(int titleHeight, bool allPages);
    int TitleHeight() const;
    void ChangeActivePage(TzentWizardPage *page);
    void AttachPage(TzentWizardPage *page);
    void RemovePage(TzentWizardPage *page);
    void RepaintParts();

    std::vector<TzentWizardPage *> m_pages;
    bool m_fInSetActivePage = false;
    bool m_fInLayout = false;
    // Built while the wizard is still under construction: members declared below, such as
    // m_borderWidth, have no value yet, so the settings constructors may store the pointer but not
    // read those members through it.
    TzentWizardStepsSettings m_steps{this};
    TzentWizardTitleSettings m_title{this};
    TColor m_borderColor = ZentColors::clBtnShadow;
    int m_borderWidth = 1;
    bool m_buttonsBorder = true;
    int m_buttonsHeight = 35;
    QString m_buttonsText;
    QWidget *m_pStepsControl = nullptr;
    QWidget *m_pTitleControl = nullptr;
    QWidget *m_pButtonsPanel = nullptr;
    // Owns the wrappers, one slot per kind, null until assigned. The QPushButtons they point to
    // are not freed with them.
    std::array<std::unique_ptr<TzentWizardButton>, kWizardButtonCount> m_buttons;
    // Null here and -1 in the index both stand for no active page; the two describe the same page
    // and have to change together.
    TzentWizardPage *m_pActivePage = nullptr;
    int m_nPageIndex = -1;
};

// Single-line text cut with "..." after the last whole word that fits (a character cut when
// not even the first word fits).
QString ElideAtWord(const QString &text, const QFontMetrics &fm, int width);
