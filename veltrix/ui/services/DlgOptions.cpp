#include "veltrix/ui/services/DlgOptions.h"

#include "common/controls/ZentColorBox.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/Commands.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/VirtualKeys.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The element shown last since the program started.
int g_lastElement = 0;

const int kTrueTypeSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

const char *const kTimeFormats[] = {"hh:nn:ss", "hh:nn:ss.zzz", "hh:nn:ss.zzz.x", "d.m. h:nn:ss", "d.m.yy h:nn:ss",
                                    "m/d hh:nn:ss", "d mmm h:nn:ss am/pm", "m/d/yy h:nn:ss am/pm",
                                    "m/d/yyyy h:nn:ss am/pm"};

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const TResStringRec *> items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const TResStringRec *r : items)
        c->addItem(text(*r));
    return c;
}

// A caption whose "&" letter moves the focus to its control.
QLabel *buddyLabel(const TResStringRec &caption, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text(caption), parent);
    l->setBuddy(buddy);
    return l;
}

QCheckBox *check(QWidget *parent, const char *name, const TResStringRec &caption)
{
    auto *c = new QCheckBox(text(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    return s;
}

// A group box of radio buttons whose ids are their positions.
QButtonGroup *radios(QWidget *parent, QLayout *into, const TResStringRec &title,
                     std::initializer_list<std::pair<const char *, const TResStringRec *>> items)
{
    auto *box = new QGroupBox(text(title), parent);
    auto *row = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    int id = 0;
    for (const auto &[name, caption] : items) {
        auto *r = new QRadioButton(text(*caption), box);
        r->setObjectName(QLatin1String(name));
        row->addWidget(r);
        group->addButton(r, id++);
    }
    row->addStretch();
    into->addWidget(box);
    return group;
}

void checkId(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}

// The colour boxes speak of -1 as the "Automatic" entry.
TColor fromBox(TColor c) { return c == ZentColors::clDefault ? clAutoColor : c; }
TColor toBox(TColor c) { return c == clAutoColor || c == clNotApplicable ? ZentColors::clDefault : c; }

} // namespace

// The sample of the Fonts and Colors page: the item's colours and
// attributes in the element's font.
class TSampleBox : public QWidget
{
public:
    explicit TSampleBox(QWidget *parent) : QWidget(parent) { setMinimumHeight(56); }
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
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setFont(m_font);
        p.setPen(m_fore);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("AaBbCcXxZz"));
    }

private:
    QFont m_font;
    QColor m_fore = Qt::black, m_back = Qt::white;
};

TOptionsDialog::TOptionsDialog(const TOptionsOwners &owners, int pageIndex, QWidget *parent)
    : QDialog(parent), m_owners(owners), m_nPageIndex(pageIndex)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(text(DlgOptions_Caption));
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(190);
    m_tree->viewport()->installEventFilter(this);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    row->addWidget(m_tree);
    row->addWidget(m_notebook, 1);
    column->addLayout(row, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(text(DlgOptions_OK), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(text(DlgOptions_Cancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    buttons->addButton(text(DlgOptions_Help), QDialogButtonBox::HelpRole)->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionsDialog::reject);
    column->addWidget(buttons);

    for (int i = 0; i < pgCount; ++i)
        m_notebook->addWidget(new QWidget(m_notebook));
    buildGeneral();
    buildEnvironment();
    buildWindows();
    buildDocuments();
    buildTextEditor();
    buildFonts();
    buildKeyboard();
    buildReceiveTransmit();
    buildTracer();
    buildTraceWindow();
    buildMacros();
    buildLibrary();
    buildInternet();
    buildJ1939();
    unavailablePage(pgJ1939AutoValues, DlgOptions_PageJ1939AutoValues);
    buildAdvanced();
    buildTree();
    load();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            pageShown(item->data(0, Qt::UserRole).toInt());
    });
    resize(720, 500);
    restoreSize();
    ShowPage(m_nPageIndex);
}

TOptionsDialog::~TOptionsDialog()
{
    TRegistry reg;
    if (reg.OpenKey(SizeKey(), true)) {
        reg.WriteInteger(QStringLiteral("Width"), width());
        reg.WriteInteger(QStringLiteral("Height"), height());
    }
}

QString TOptionsDialog::SizeKey()
{
    return QStringLiteral("\\%1\\Dialogs\\Options").arg(QLatin1String(kRegistryRoot));
}

void TOptionsDialog::restoreSize()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(SizeKey()) || reg.GetDataType(QStringLiteral("Width")) != TRegDataType::rdInteger
        || reg.GetDataType(QStringLiteral("Height")) != TRegDataType::rdInteger)
        return;
    resize(std::clamp(int(reg.ReadInteger(QStringLiteral("Width"))), 400, 4000),
           std::clamp(int(reg.ReadInteger(QStringLiteral("Height"))), 300, 4000));
}

int TOptionsDialog::Execute(const TOptionsOwners &owners, int pageIndex, QWidget *parent)
{
    TOptionsDialog dialog(owners, pageIndex, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.PageIndex() : -1;
}

QWidget *TOptionsDialog::page(int index, const TResStringRec &title)
{
    QWidget *w = m_notebook->widget(index);
    auto *layout = new QVBoxLayout(w);
    auto *caption = new QLabel(text(title), w);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
    auto *line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto *body = new QWidget(w);
    layout->addWidget(body, 1);
    m_enabled[index] = true;
    return body;
}

QWidget *TOptionsDialog::unavailablePage(int index, const TResStringRec &title)
{
    QWidget *body = page(index, title);
    auto *layout = new QVBoxLayout(body);
    auto *note = new QLabel(text(DlgOptions_PageNotAvailable), body);
    note->setObjectName(QStringLiteral("NotAvailableLabel"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    body->setEnabled(false);
    m_enabled[index] = false;
    return body;
}

void TOptionsDialog::buildTree()
{
    const TResStringRec *titles[pgCount] = {
        &DlgOptions_PageGeneral, &DlgOptions_PageEnvironment, &DlgOptions_PageWindows, &DlgOptions_PageDocuments,
        &DlgOptions_PageTextEditor, &DlgOptions_PageFontsAndColors, &DlgOptions_PageKeyboard,
        &DlgOptions_PageReceiveTransmit, &DlgOptions_PageTracer, &DlgOptions_PageTraceWindow, &DlgOptions_PageMacros,
        &DlgOptions_PageLibrary, &DlgOptions_PageInternet, &DlgOptions_PageJ1939, &DlgOptions_PageJ1939AutoValues,
        &DlgOptions_PageAdvanced};
    for (int i = 0; i <= pgInternet; ++i) {
        QTreeWidgetItem *node = i == pgTraceWindow ? new QTreeWidgetItem(m_nodes[pgTracer]) : new QTreeWidgetItem(m_tree);
        node->setText(0, text(*titles[i]));
        node->setData(0, Qt::UserRole, i);
        m_nodes[i] = node;
    }
    m_nodes[pgTracer]->setExpanded(true);
    // The J1939 page exists only with the J1939 add-in; the Advanced page
    // once revealed.
    if (m_owners.j1939) {
        m_nodes[pgJ1939] = new QTreeWidgetItem(m_tree);
        m_nodes[pgJ1939]->setText(0, text(*titles[pgJ1939]));
        m_nodes[pgJ1939]->setData(0, Qt::UserRole, int(pgJ1939));
    }
}

void TOptionsDialog::RevealAdvancedPage()
{
    if (m_pageAdvanced)
        return;
    m_pageAdvanced = new QTreeWidgetItem(m_tree);
    m_pageAdvanced->setText(0, text(DlgOptions_PageAdvanced));
    m_pageAdvanced->setData(0, Qt::UserRole, int(pgAdvanced));
    m_nodes[pgAdvanced] = m_pageAdvanced;
}

bool TOptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        RevealAdvancedPage();
        ShowPage(pgAdvanced);
        return true;
    }
    if (watched == m_keyField) {
        if (event->type() == QEvent::KeyPress) {
            PressKey(static_cast<QKeyEvent *>(event)->keyCombination());
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            ReleaseKey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TOptionsDialog::ShowPage(int p)
{
    QTreeWidgetItem *node = p >= 0 && p < pgCount ? m_nodes[p] : nullptr;
    if (!node)
        return false;
    m_tree->setCurrentItem(node);
    pageShown(p);
    return true;
}

int TOptionsDialog::CurrentPage() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

bool TOptionsDialog::IsPageEnabled(int p) const { return p >= 0 && p < pgCount && m_enabled[p]; }

void TOptionsDialog::pageShown(int index)
{
    m_notebook->setCurrentIndex(index);
    m_nPageIndex = index;
    if (m_filled[index])
        return;
    m_filled[index] = true;
    if (index == pgFontsAndColors)
        fillFonts();
    else if (index == pgKeyboard)
        fillCommands();
}

// ---- General, Environment, Windows, Documents ----

void TOptionsDialog::buildGeneral()
{
    QWidget *body = page(pgGeneral, DlgOptions_PageGeneral);
    auto *form = new QFormLayout(body);
    m_floatFormat = combo(body, "FloatFormatComboBox", {&DlgOptions_FloatFormatFixed, &DlgOptions_FloatFormatScientific,
                                                          &DlgOptions_FloatFormatShortest});
    m_decimalPlaces = spin(body, "DecimalPlacesEdit", 0, 15);
    m_sep = combo(body, "SepComboBox", {&DlgOptions_SepAuto, &DlgOptions_SepPoint, &DlgOptions_SepComma});
    m_signalNames = combo(body, "SignalNameDisplayModeComboBox",
                          {&DlgOptions_SignalShortNames, &DlgOptions_SignalQualifiedNames, &DlgOptions_SignalLongNames});
    m_symbolsEnabled = check(body, "SymbolsEnabledConnectionsCheckBox", DlgOptions_SymbolsEnabledConnections);
    m_symbolsEnabled->setEnabled(bool(m_owners.symbolsOnlyEnabledConnections));
    m_autoResetSignals = check(body, "AutoResetSignalValuesCheckBox", DlgOptions_AutoResetSignalValues);
    m_timeFormat = new QComboBox(body);
    m_timeFormat->setObjectName(QStringLiteral("TimeFormatComboBox"));
    m_timeFormat->setEditable(true);
    for (const char *f : kTimeFormats)
        m_timeFormat->addItem(QLatin1String(f));
    form->addRow(text(DlgOptions_FloatFormat), m_floatFormat);
    form->addRow(text(DlgOptions_DecimalPlaces), m_decimalPlaces);
    form->addRow(text(DlgOptions_DecimalSeparator), m_sep);
    form->addRow(text(DlgOptions_SignalNames), m_signalNames);
    form->addRow(m_symbolsEnabled);
    form->addRow(m_autoResetSignals);
    form->addRow(text(DlgOptions_TimeFormat), m_timeFormat);
    connect(m_floatFormat, &QComboBox::activated, this,
            [this](int format) { m_decimalPlaces->setValue(format == 0 ? 1 : 8); });
}

void TOptionsDialog::buildEnvironment()
{
    QWidget *body = page(pgEnvironment, DlgOptions_PageEnvironment);
    auto *form = new QFormLayout(body);
    m_startAction = combo(body, "StartActionComboBox",
                          {&DlgOptions_StartActionShowStartPage, &DlgOptions_StartActionLoadLastProject,
                           &DlgOptions_StartActionShowOpenProjectDialog, &DlgOptions_StartActionShowEmptyProject,
                           &DlgOptions_StartActionShowEmptyEnvironment});
    m_language = combo(body, "LanguageComboBox", {&DlgOptions_LanguageEnglish, &DlgOptions_LanguageGerman});
    m_style = combo(body, "StyleComboBox", {&DlgOptions_StyleWindows, &DlgOptions_StyleDark});
    m_showStatusBar = check(body, "ShowStatusbarCheckBox", DlgOptions_ShowStatusbar);
    m_autoSaveDesktop = check(body, "AutoSaveProjectDesktopCheckBox", DlgOptions_AutoSaveProjectDesktop);
    m_showSplash = check(body, "ShowSplashScreenCheckBox", DlgOptions_ShowSplashScreen);
    m_playSound = check(body, "PlaySoundOnEventCheckBox", DlgOptions_PlaySoundOnEvent);
    m_debugLog = check(body, "DebugLogCheckBox", DlgOptions_DebugLog);
    form->addRow(text(DlgOptions_StartAction), m_startAction);
    form->addRow(text(DlgOptions_Language), m_language);
    form->addRow(text(DlgOptions_Style), m_style);
    for (QCheckBox *c : {m_showStatusBar, m_autoSaveDesktop, m_showSplash, m_playSound, m_debugLog})
        form->addRow(c);
    const bool main = m_owners.mainWindow != nullptr;
    m_showStatusBar->setEnabled(main);
    m_autoSaveDesktop->setEnabled(main);
    m_playSound->setEnabled(main);
}

void TOptionsDialog::buildWindows()
{
    QWidget *body = page(pgWindows, DlgOptions_PageWindows);
    auto *form = new QFormLayout(body);
    m_borderSnap = check(body, "BorderSnapCheckBox", DlgOptions_BorderSnap);
    m_borderSnapDistance = spin(body, "BorderSnapDistanceEdit", 1, 100);
    form->addRow(m_borderSnap);
    form->addRow(text(DlgOptions_BorderSnapDistance), m_borderSnapDistance);
    connect(m_borderSnap, &QCheckBox::toggled, m_borderSnapDistance, &QWidget::setEnabled);
}

void TOptionsDialog::buildDocuments()
{
    QWidget *body = page(pgDocuments, DlgOptions_PageDocuments);
    auto *form = new QFormLayout(body);
    m_detectChange = check(body, "DetectFileChangeBox", DlgOptions_DetectFileChange);
    m_fileReload = check(body, "FileReloadBox", DlgOptions_FileReload);
    m_autoApply = check(body, "AutoApplyBox", DlgOptions_AutoApply);
    m_autoSaveOnApply = check(body, "AutoSaveOnApplyCheckBox", DlgOptions_AutoSaveOnApply);
    for (QCheckBox *c : {m_detectChange, m_fileReload, m_autoApply, m_autoSaveOnApply})
        form->addRow(c);
    m_recentFiles = new QListWidget(body);
    m_recentFiles->setObjectName(QStringLiteral("RecentFilesListBox"));
    form->addRow(new QLabel(text(DlgOptions_RecentFiles), body));
    form->addRow(m_recentFiles);
    connect(m_detectChange, &QCheckBox::toggled, this, [this](bool on) {
        m_fileReload->setEnabled(on);
        m_autoApply->setEnabled(on);
    });
}

// ---- Fonts and Colors ----

void TOptionsDialog::buildFonts()
{
    QWidget *body = page(pgFontsAndColors, DlgOptions_PageFontsAndColors);
    if (!m_owners.fonts) {
        body->setEnabled(false);
        m_enabled[pgFontsAndColors] = false;
    }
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
        box->SetLanguage(ZentGetResourceString(DlgOptions_Automatic) == QLatin1String("Automatisch") ? 7 : 9);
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
    connect(m_sizeBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { applySize(); });
    connect(m_items, &QListWidget::currentRowChanged, this, &TOptionsDialog::showItem);
    auto colourChanged = [this] {
        if (m_showing || !m_pCurrentDisplayItem)
            return;
        m_pCurrentDisplayItem->SetForeColor(fromBox(m_foreBox->Selected()));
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
            const int style = m_pCurrentDisplayItem->FontStyle();
            m_pCurrentDisplayItem->SetFontStyle(on ? style | bit : style & ~bit);
            showItem(m_items->currentRow());
        });
    connect(useDefaults, &QPushButton::clicked, this, [this] {
        if (!m_pCurrentUIElement)
            return;
        m_pCurrentUIElement->UseDefaults();
        showElement(m_settingsFor->currentIndex());
    });
}

void TOptionsDialog::fillFonts()
{
    if (!m_owners.fonts)
        return;
    m_showing = true;
    for (int i = 1; i <= m_owners.fonts->ElementCount(); ++i) {
        ComPtr<IUIElement> e = m_owners.fonts->Element(i);
        m_UICopies.push_back(e->Clone());
        m_settingsFor->addItem(e->DisplayName());
    }
    m_showing = false;
    const int shown = g_lastElement < m_settingsFor->count() ? g_lastElement : 0;
    if (m_settingsFor->currentIndex() == shown)
        showElement(shown);
    else
        m_settingsFor->setCurrentIndex(shown);
}

void TOptionsDialog::showElement(int index)
{
    if (m_showing || index < 0 || index >= int(m_UICopies.size()))
        return;
    g_lastElement = index;
    m_pCurrentUIElement = m_UICopies[size_t(index)];
    m_showing = true;
    m_fontBox->clear();
    QStringList families;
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
    chooseFont(face);
    m_items->setCurrentRow(0);
    showItem(0);
}

void TOptionsDialog::chooseFont(const QString &face)
{
    if (!m_pCurrentUIElement)
        return;
    m_showing = true;
    m_sizeBox->clear();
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

void TOptionsDialog::applySize()
{
    if (m_showing || !m_pCurrentUIElement)
        return;
    bool ok = false;
    int size = m_sizeBox->currentText().toInt(&ok);
    if (!ok || size <= 0)
        size = m_sizeBox->count() > 0 ? m_sizeBox->itemText(0).toInt() : m_pCurrentUIElement->FontSize();
    if (size <= 0)
        size = m_pCurrentUIElement->DefaultFontSize();
    m_showing = true;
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

void TOptionsDialog::showItem(int row)
{
    if (!m_pCurrentUIElement || row < 0)
        return;
    m_pCurrentDisplayItem = m_pCurrentUIElement->Item(row + 1);
    if (!m_pCurrentDisplayItem)
        return;
    m_showing = true;
    m_foreBox->SetSelected(toBox(m_pCurrentDisplayItem->RealForeColor()));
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
    font.setPointSize(std::max(1, m_pCurrentUIElement->FontSize()));
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    m_sample->Show(font, m_pCurrentDisplayItem->ForeColor(), m_pCurrentDisplayItem->BackColor());
}

// ---- Keyboard ----

void TOptionsDialog::buildKeyboard()
{
    QWidget *body = page(pgKeyboard, DlgOptions_PageKeyboard);
    if (!m_owners.keyboard) {
        body->setEnabled(false);
        m_enabled[pgKeyboard] = false;
    }
    auto *grid = new QGridLayout(body);
    m_category = new QComboBox(body);
    m_category->setObjectName(QStringLiteral("CategoryComboBox"));
    m_commandList = new QListWidget(body);
    m_commandList->setObjectName(QStringLiteral("CommandListView"));
    m_description = new QLabel(body);
    m_description->setWordWrap(true);
    m_currentShortcut = new QLineEdit(body);
    m_currentShortcut->setObjectName(QStringLiteral("CurrentShortcutEdit"));
    m_currentShortcut->setReadOnly(true);
    m_keyField = new QLineEdit(body);
    m_keyField->setObjectName(QStringLiteral("ShortcutEdit"));
    m_keyField->installEventFilter(this);
    m_assignedLabel = new QLabel(text(DlgOptions_CurrentlyAssignedTo), body);
    m_assignedTo = new QLabel(body);
    m_assign = new QPushButton(text(DlgOptions_Assign), body);
    m_assign->setObjectName(QStringLiteral("AssignButton"));
    m_remove = new QPushButton(text(DlgOptions_Remove), body);
    m_remove->setObjectName(QStringLiteral("RemoveButton"));
    auto *resetAll = new QPushButton(text(DlgOptions_ResetAll), body);
    resetAll->setObjectName(QStringLiteral("ResetAllButton"));
    grid->addWidget(buddyLabel(DlgOptions_Category, m_category, body), 0, 0);
    grid->addWidget(m_category, 1, 0);
    grid->addWidget(buddyLabel(DlgOptions_Commands, m_commandList, body), 2, 0);
    grid->addWidget(m_commandList, 3, 0, 8, 1);
    grid->addWidget(new QLabel(text(DlgOptions_Description), body), 0, 1, 1, 2);
    grid->addWidget(m_description, 1, 1, 2, 2);
    grid->addWidget(buddyLabel(DlgOptions_CurrentShortcut, m_currentShortcut, body), 3, 1, 1, 2);
    grid->addWidget(m_currentShortcut, 4, 1);
    grid->addWidget(m_remove, 4, 2);
    grid->addWidget(buddyLabel(DlgOptions_PressNewShortcut, m_keyField, body), 5, 1, 1, 2);
    grid->addWidget(m_keyField, 6, 1);
    grid->addWidget(m_assign, 6, 2);
    grid->addWidget(m_assignedLabel, 7, 1, 1, 2);
    grid->addWidget(m_assignedTo, 8, 1, 1, 2);
    grid->addWidget(resetAll, 10, 2);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    m_assign->setEnabled(false);
    m_remove->setEnabled(false);
    m_assignedLabel->hide();
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            fillCommands();
    });
    connect(m_commandList, &QListWidget::currentRowChanged, this, [this] { selectCommand(); });
    connect(m_assign, &QPushButton::clicked, this, [this] {
        QListWidgetItem *row = m_commandList->currentItem();
        if (!row || !m_pKeyboardMapCopy || !VirtualKeys::IsShortcutKey(m_InputShortCut))
            return;
        ComPtr<IKeyboardMapItem> item = m_pKeyboardMapCopy->Item(Variant(row->text()));
        if (!item)
            item = m_pKeyboardMapCopy->AddCommand(row->text());
        item->SetShortCut(m_InputShortCut);
        m_currentShortcut->setText(VirtualKeys::ToSequence(m_InputShortCut).toString(QKeySequence::NativeText));
        m_InputShortCut = 0;
        m_keyField->clear();
        keyFieldChanged();
        m_remove->setEnabled(true);
        m_assign->setEnabled(false);
        m_assignedLabel->hide();
        m_assignedTo->clear();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        QListWidgetItem *row = m_commandList->currentItem();
        if (!row || !m_pKeyboardMapCopy)
            return;
        if (ComPtr<IKeyboardMapItem> item = m_pKeyboardMapCopy->Item(Variant(row->text())))
            item->SetShortCut(0);
        m_currentShortcut->clear();
        m_remove->setEnabled(false);
    });
    connect(resetAll, &QPushButton::clicked, this, [this] {
        if (!m_pKeyboardMapCopy || (m_owners.confirmResetShortcuts && !m_owners.confirmResetShortcuts()))
            return;
        if (m_owners.resetShortcuts)
            m_owners.resetShortcuts();
        m_pKeyboardMapCopy->ResetFromActions();
        selectCommand();
    });
}

TKeyboardMap *TOptionsDialog::KeyboardCopy() const { return static_cast<TKeyboardMap *>(m_pKeyboardMapCopy.get()); }

void TOptionsDialog::fillCommands()
{
    if (!m_owners.keyboard)
        return;
    if (!m_pKeyboardMapCopy) {
        m_pKeyboardMapCopy = m_owners.keyboard->Clone();
        m_pCommands = makeComObject<TCommands>();
        if (m_owners.commands)
            m_pCommands->AddActions(m_owners.commands());
        m_showing = true;
        m_category->addItems(m_pCommands->Categories());
        m_category->addItem(text(DlgOptions_AllCommands));
        m_category->setCurrentIndex(m_category->count() - 1);
        m_showing = false;
    }
    const bool all = m_category->currentIndex() == m_category->count() - 1;
    const QString category = m_category->currentText();
    struct TRow { QString name; QIcon icon; };
    std::vector<TRow> rows;
    for (int i = 1; i <= m_pCommands->Count(); ++i) {
        ComPtr<ICommand> c = m_pCommands->Item(Variant(int32_t(i)));
        if (all || c->Category().compare(category, Qt::CaseInsensitive) == 0)
            rows.push_back({c->Name(), c->Icon()});
    }
    std::sort(rows.begin(), rows.end(), [](const TRow &a, const TRow &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    m_commandList->clear();
    for (const TRow &r : rows)
        new QListWidgetItem(r.icon, r.name, m_commandList);
    if (m_commandList->count() > 0) {
        m_commandList->setCurrentRow(0);
    } else {
        m_description->clear();
        m_currentShortcut->clear();
        m_remove->setEnabled(false);
        m_assign->setEnabled(false);
    }
}

void TOptionsDialog::selectCommand()
{
    QListWidgetItem *row = m_commandList->currentItem();
    if (!row || !m_pKeyboardMapCopy)
        return;
    const int index = m_pCommands->FindIndex(row->text());
    ComPtr<ICommand> c = index >= 0 ? m_pCommands->Item(Variant(int32_t(index + 1))) : nullptr;
    m_description->setText(c ? c->Description() : QString());
    ComPtr<IKeyboardMapItem> item = c && c->CommandID() != 0 ? m_pKeyboardMapCopy->FindByCommandID(c->CommandID())
                                                              : m_pKeyboardMapCopy->Item(Variant(row->text()));
    const TShortCut sc = item ? item->ShortCut() : (c ? c->ShortCut() : 0);
    m_currentShortcut->setText(VirtualKeys::ToSequence(sc).toString(QKeySequence::NativeText));
    m_remove->setEnabled(!m_currentShortcut->text().isEmpty());
    m_InputShortCut = 0;
    m_keyField->clear();
    keyFieldChanged();
}

void TOptionsDialog::PressKey(QKeyCombination key)
{
    if (key.key() == Qt::Key_Backspace && key.keyboardModifiers() == Qt::NoModifier) {
        m_InputShortCut = 0;
        m_keyField->clear();
    } else {
        m_InputShortCut = VirtualKeys::FromKey(key);
        m_keyField->setText(VirtualKeys::ToSequence(m_InputShortCut).toString(QKeySequence::NativeText));
        m_keyField->end(false);
    }
    keyFieldChanged();
}

void TOptionsDialog::ReleaseKey()
{
    if (!VirtualKeys::IsShortcutKey(m_InputShortCut)) {
        m_InputShortCut = 0;
        m_keyField->clear();
        keyFieldChanged();
    }
}

void TOptionsDialog::keyFieldChanged()
{
    if (!VirtualKeys::IsShortcutKey(m_InputShortCut)) {
        m_assign->setEnabled(false);
        m_assignedLabel->hide();
        m_assignedTo->clear();
        return;
    }
    m_assign->setEnabled(true);
    m_assignedLabel->show();
    ComPtr<IKeyboardMapItem> holder = m_pKeyboardMapCopy ? m_pKeyboardMapCopy->FindByShortCut(m_InputShortCut) : nullptr;
    m_assignedTo->setText(holder ? holder->CommandName() : text(DlgOptions_Unassigned));
}

// ---- Tracer, Library, Internet, Advanced ----

// ---- the pages of owners above this library ----

void TOptionsDialog::buildTextEditor()
{
    QWidget *body = page(pgTextEditor, DlgOptions_PageTextEditor);
    auto *form = new QFormLayout(body);
    m_autoIndent = check(body, "AutoIndentBox", DlgOptions_AutoIndent);
    m_backspaceUnindent = check(body, "BackspaceUnindentBox", DlgOptions_BackspaceUnindent);
    m_useTabs = check(body, "UseTabsCheckBox", DlgOptions_UseTabs);
    m_findAtCursor = check(body, "FindTextAtCursorCheckBox", DlgOptions_FindTextAtCursor);
    m_tabStops = spin(body, "TabStopsEdit", 1, 100);
    for (QCheckBox *c : {m_autoIndent, m_backspaceUnindent, m_useTabs, m_findAtCursor})
        form->addRow(c);
    form->addRow(buddyLabel(DlgOptions_TabStops, m_tabStops, body), m_tabStops);
    m_lineNumbers = new QListWidget(body);
    m_lineNumbers->setObjectName(QStringLiteral("LineNumbersList"));
    m_lineNumbers->setSortingEnabled(true);
    form->addRow(new QLabel(text(DlgOptions_LineNumbers), body));
    form->addRow(m_lineNumbers);
    if (!m_owners.textEditor) {
        body->setEnabled(false);
        m_enabled[pgTextEditor] = false;
    }
}

void TOptionsDialog::buildReceiveTransmit()
{
    QWidget *body = page(pgReceiveTransmit, DlgOptions_PageReceiveTransmit);
    auto *column = new QVBoxLayout(body);
    auto *rcv = new QGroupBox(text(DlgOptions_ReceiveList), body);
    auto *rcvColumn = new QVBoxLayout(rcv);
    m_rcvComments = check(rcv, "RcvShowSymbolCommentsCheckBox", DlgOptions_ShowSymbolComments);
    m_autoExpand = check(rcv, "AutoExpandSymbolsCheckBox", DlgOptions_AutoExpandSymbols);
    m_rcvSymbolsHex = check(rcv, "RcvShowSymbolsAndHexCheckBox", DlgOptions_ShowSymbolsAndHex);
    m_rcvClearList = check(rcv, "RcvClearListOnResetCheckBox", DlgOptions_ClearListOnReset);
    m_rcvClearCounters = check(rcv, "RcvClearCountersOnResetCheckBox", DlgOptions_ClearCountersOnReset);
    m_rcvClearTime = check(rcv, "RcvClearTimeDataOnResetCheckBox", DlgOptions_ClearTimeDataOnReset);
    for (QCheckBox *c : {m_rcvComments, m_autoExpand, m_rcvSymbolsHex, m_rcvClearList, m_rcvClearCounters, m_rcvClearTime})
        rcvColumn->addWidget(c);
    auto *xmt = new QGroupBox(text(DlgOptions_TransmitList), body);
    auto *xmtColumn = new QVBoxLayout(xmt);
    m_xmtComments = check(xmt, "XmtShowSymbolCommentsCheckBox", DlgOptions_ShowSymbolComments);
    m_xmtSymbolsHex = check(xmt, "XmtShowSymbolsAndHexCheckBox", DlgOptions_ShowSymbolsAndHex);
    m_xmtClearCounters = check(xmt, "XmtClearCountersOnResetCheckBox", DlgOptions_ClearCountersOnReset);
    m_xmtClearTime = check(xmt, "XmtClearTimeDataOnResetCheckBox", DlgOptions_ClearTimeDataOnReset);
    m_xmtReschedule = check(xmt, "XmtRescheduleMessagesOnResetCheckBox", DlgOptions_RescheduleMessagesOnReset);
    for (QCheckBox *c : {m_xmtComments, m_xmtSymbolsHex, m_xmtClearCounters, m_xmtClearTime, m_xmtReschedule})
        xmtColumn->addWidget(c);
    column->addWidget(rcv);
    column->addWidget(xmt);
    column->addStretch();
    connect(m_rcvClearList, &QCheckBox::toggled, this, &TOptionsDialog::clearListToggled);
    if (!m_owners.rcvXmt) {
        body->setEnabled(false);
        m_enabled[pgReceiveTransmit] = false;
    }
}

// A cleared list has no counters or time data left: both go with it.
void TOptionsDialog::clearListToggled(bool on)
{
    if (on) {
        m_rcvClearCounters->setChecked(true);
        m_rcvClearTime->setChecked(true);
    }
    m_rcvClearCounters->setEnabled(!on);
    m_rcvClearTime->setEnabled(!on);
}

void TOptionsDialog::buildTraceWindow()
{
    QWidget *body = page(pgTraceWindow, DlgOptions_PageTraceWindow);
    auto *column = new QVBoxLayout(body);
    m_traceStatusBar = check(body, "TraceStatusBarCheckBox", DlgOptions_TraceStatusBar);
    m_traceColCaptions = check(body, "TraceColCaptionsCheckBox", DlgOptions_TraceColCaptions);
    m_traceHexView = check(body, "TraceShowHexViewCheckBox", DlgOptions_TraceShowHexView);
    m_traceDataHint = check(body, "TraceShowDataHintInactiveWindowCheckBox", DlgOptions_TraceShowDataHintInactiveWindow);
    m_traceOverwriteWarning =
        check(body, "TraceShowFileOverwriteWarningCheckBox", DlgOptions_TraceShowFileOverwriteWarning);
    for (QCheckBox *c : {m_traceStatusBar, m_traceColCaptions, m_traceHexView, m_traceDataHint, m_traceOverwriteWarning})
        column->addWidget(c);
    m_traceTimestamps = combo(body, "TraceTimestampsComboBox",
                              {&DlgOptions_TraceTimestampsRelative, &DlgOptions_TraceTimestampsAbsolute,
                               &DlgOptions_TraceTimestampsDifferential});
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(buddyLabel(DlgOptions_TraceTimestamps, m_traceTimestamps, body));
    timeRow->addWidget(m_traceTimestamps);
    timeRow->addStretch();
    column->addLayout(timeRow);
    m_traceIdFormat = radios(body, column, DlgOptions_TraceIDFormat,
                             {{"TraceIDFormatHexRadioButton", &DlgOptions_Hexadecimal},
                              {"TraceIDFormatDecRadioButton", &DlgOptions_Decimal}});
    m_traceLength = radios(body, column, DlgOptions_TraceLengthDisplay,
                           {{"TraceLengthDisplayLengthRadioButton", &DlgOptions_LengthBytes},
                            {"TraceLengthDisplayDLCRadioButton", &DlgOptions_LengthDLC}});
    m_traceDataFormat = radios(body, column, DlgOptions_TraceDataFormat,
                               {{"TraceDataFormatHexRadioButton", &DlgOptions_Hexadecimal},
                                {"TraceDataFormatDecRadioButton", &DlgOptions_Decimal},
                                {"TraceDataFormatASCIIRadioButton", &DlgOptions_ASCII}});
    m_tracePgns = radios(body, column, DlgOptions_TracePGNFormat,
                         {{"TraceDecPGNRadioButton", &DlgOptions_Decimal}, {"TraceHexPGNRadioButton", &DlgOptions_Hexadecimal}});
    m_traceAddresses = radios(body, column, DlgOptions_TraceAddressFormat,
                              {{"TraceDecAddressRadioButton", &DlgOptions_Decimal},
                               {"TraceHexAddressRadioButton", &DlgOptions_Hexadecimal}});
    column->addStretch();
    // The J1939 forms mean something only with the J1939 add-in.
    for (QButtonGroup *g : {m_tracePgns, m_traceAddresses})
        static_cast<QWidget *>(g->parent())->setVisible(bool(m_owners.j1939));
    if (!m_owners.traceManager) {
        body->setEnabled(false);
        m_enabled[pgTraceWindow] = false;
    }
}

void TOptionsDialog::buildMacros()
{
    QWidget *body = page(pgMacros, DlgOptions_PageMacros);
    auto *column = new QVBoxLayout(body);
    auto *question = new QLabel(text(DlgOptions_MacroReloadQuestion), body);
    question->setWordWrap(true);
    column->addWidget(question);
    m_reload = new QButtonGroup(body);
    const std::pair<const char *, const TResStringRec *> choices[] = {
        {"ReloadAlwaysRadio", &DlgOptions_ReloadAlways}, {"ReloadNeverRadio", &DlgOptions_ReloadNever},
        {"ReloadAskRadio", &DlgOptions_ReloadAsk}};
    int id = 0;
    for (const auto &[name, caption] : choices) {
        auto *r = new QRadioButton(text(*caption), body);
        r->setObjectName(QLatin1String(name));
        m_reload->addButton(r, id++);
        column->addWidget(r);
    }
    column->addSpacing(8);
    m_autoShowStatus = check(body, "AutoShowMacroStatusCheckBox", DlgOptions_AutoShowMacroStatus);
    m_statusTimestamps = check(body, "MacroStatusShowTimestampsCheckBox", DlgOptions_MacroStatusShowTimestamps);
    m_checkMaxArguments = check(body, "MacroCheckMaxArgumentsCheckBox", DlgOptions_MacroCheckMaxArguments);
    for (QCheckBox *c : {m_autoShowStatus, m_statusTimestamps, m_checkMaxArguments})
        column->addWidget(c);
    column->addStretch();
    if (!m_owners.macros) {
        body->setEnabled(false);
        m_enabled[pgMacros] = false;
    }
}

void TOptionsDialog::buildJ1939()
{
    QWidget *body = page(pgJ1939, DlgOptions_PageJ1939);
    auto *form = new QFormLayout(body);
    m_processRequests = check(body, "ProcessRequestsCheckBox", DlgOptions_ProcessRequests);
    m_ctsPacks = spin(body, "CTSPacksCountEdit", 1, 255);
    m_reCts = spin(body, "ReCTSCountEdit", 0, 100);
    m_rtsPacks = spin(body, "RTSPacksCountEdit", 1, 255);
    m_retries = spin(body, "RetriesCountEdit", 0, 100);
    m_interpacket = spin(body, "InterpacketTimeEdit", 0, 255);
    form->addRow(m_processRequests);
    form->addRow(buddyLabel(DlgOptions_CTSPacksCount, m_ctsPacks, body), m_ctsPacks);
    form->addRow(buddyLabel(DlgOptions_ReCTSCount, m_reCts, body), m_reCts);
    form->addRow(buddyLabel(DlgOptions_RTSPacksCount, m_rtsPacks, body), m_rtsPacks);
    form->addRow(buddyLabel(DlgOptions_RetriesCount, m_retries, body), m_retries);
    form->addRow(buddyLabel(DlgOptions_InterpacketTime, m_interpacket, body), m_interpacket);
    auto *reset = new QPushButton(text(DlgOptions_J1939Reset), body);
    reset->setObjectName(QStringLiteral("J1939ResetButton"));
    form->addRow(QString(), reset);
    // Only the dialog's fields: OK decides.
    connect(reset, &QPushButton::clicked, this, [this] {
        const TJ1939Options defaults;
        m_ctsPacks->setValue(defaults.ctsPacksCount);
        m_reCts->setValue(defaults.reCTSCount);
        m_rtsPacks->setValue(defaults.rtsPacksCount);
        m_retries->setValue(defaults.retriesCount);
        m_interpacket->setValue(defaults.interpacketTime);
    });
    if (!m_owners.j1939) {
        body->setEnabled(false);
        m_enabled[pgJ1939] = false;
    }
}

// The document types' own settings: which keep a recent list, which text
// types number their lines, and each type's default folder.
void TOptionsDialog::fillDocumentTypes()
{
    if (!m_owners.documents)
        return;
    const auto checkable = [](QListWidget *list, const QString &caption, bool on, TDocTemplate *type) {
        auto *item = new QListWidgetItem(caption, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(type)));
    };
    for (const auto &owned : m_owners.documents->Templates()) {
        TDocTemplate *t = owned.get();
        if (t->RegSubKey().isEmpty())
            continue;
        if (t->OpenFilterCount() > 0 && !t->StoreMRUAlways())
            checkable(m_recentFiles, t->FileNewName(), t->StoreMRU(), t);
        if (auto *text = dynamic_cast<TTextDocTemplate *>(t); text && !text->Reserved().isEmpty())
            checkable(m_lineNumbers, text->Reserved(), text->EditorLineNumbers(), t);
        if (t->OpenFilterCount() > 0) {
            const int row = m_dirGrid->rowCount();
            m_dirGrid->insertRow(row);
            auto *kind = new QTableWidgetItem(t->GetOpenFilterName(0));
            kind->setFlags(Qt::ItemIsEnabled);
            kind->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(t)));
            m_dirGrid->setItem(row, 0, kind);
            m_dirGrid->setItem(row, 1, new QTableWidgetItem(t->DefaultPath()));
        }
    }
    m_dirGrid->resizeColumnToContents(0);
    m_dirGrid->setColumnWidth(0, m_dirGrid->columnWidth(0) + 4);
}

void TOptionsDialog::writeDocumentTypes()
{
    if (!m_owners.documents)
        return;
    const auto typeOf = [](const QVariant &v) { return static_cast<TDocTemplate *>(v.value<void *>()); };
    for (int i = 0; i < m_recentFiles->count(); ++i)
        typeOf(m_recentFiles->item(i)->data(Qt::UserRole))->ChangeStoreMRU(m_recentFiles->item(i)->checkState() == Qt::Checked);
    for (int i = 0; i < m_lineNumbers->count(); ++i)
        static_cast<TTextDocTemplate *>(typeOf(m_lineNumbers->item(i)->data(Qt::UserRole)))
            ->SetEditorLineNumbers(m_lineNumbers->item(i)->checkState() == Qt::Checked);
    for (int row = 0; row < m_dirGrid->rowCount(); ++row)
        typeOf(m_dirGrid->item(row, 0)->data(Qt::UserRole))->SetDefaultPath(m_dirGrid->item(row, 1)->text().trimmed());
    for (const auto &owned : m_owners.documents->Templates())
        owned->WriteSettings();
}

void TOptionsDialog::loadOwnedPages()
{
    fillDocumentTypes();
    if (m_owners.symbolsOnlyEnabledConnections)
        m_symbolsEnabled->setChecked(m_owners.symbolsOnlyEnabledConnections.read());
    if (m_owners.textEditor) {
        const TTextEditorOptions o = m_owners.textEditor.read();
        m_autoIndent->setChecked(o.autoIndent);
        m_backspaceUnindent->setChecked(o.backspaceUnindent);
        m_useTabs->setChecked(o.indentWithTabs);
        m_findAtCursor->setChecked(o.findTextAtCursor);
        m_tabStops->setValue(o.tabStops);
    }
    if (m_owners.rcvXmt) {
        const TRcvXmtOptions o = m_owners.rcvXmt.read();
        m_rcvComments->setChecked(o.rcvShowSymbolComments);
        m_autoExpand->setChecked(o.autoExpandSymbols);
        m_rcvSymbolsHex->setChecked(o.rcvShowSymbolsAndHex);
        m_rcvClearCounters->setChecked(o.rcvClearCountersOnReset);
        m_rcvClearTime->setChecked(o.rcvClearTimeDataOnReset);
        m_rcvClearList->setChecked(o.rcvClearListOnReset);
        clearListToggled(o.rcvClearListOnReset);
        m_xmtComments->setChecked(o.xmtShowSymbolComments);
        m_xmtSymbolsHex->setChecked(o.xmtShowSymbolsAndHex);
        m_xmtClearCounters->setChecked(o.xmtClearCountersOnReset);
        m_xmtClearTime->setChecked(o.xmtClearTimeDataOnReset);
        m_xmtReschedule->setChecked(o.xmtRescheduleMessagesOnReset);
    }
    if (const TTraceManager *t = m_owners.traceManager) {
        m_traceStatusBar->setChecked(t->ShowStatusBar());
        m_traceColCaptions->setChecked(t->ShowColCaptions());
        m_traceHexView->setChecked(t->ShowHexView());
        m_traceDataHint->setChecked(t->ShowDataHintInactiveWindow());
        m_traceOverwriteWarning->setChecked(t->ShowFileOverwriteWarning());
        m_traceTimestamps->setCurrentIndex(std::clamp(t->DefaultTimestampFormat(), 0, 2));
        checkId(m_traceIdFormat, std::clamp(t->DefaultCanIdFormat(), 0, 1));
        checkId(m_traceLength, t->DefaultShowDLC() ? 1 : 0);
        checkId(m_traceDataFormat, std::clamp(t->DefaultDataFormat(), 0, 2));
        checkId(m_tracePgns, t->DefaultShowHexPGNs() ? 1 : 0);
        checkId(m_traceAddresses, t->DefaultShowHexAddresses() ? 1 : 0);
    }
    if (m_owners.macros) {
        m_macroOptions = m_owners.macros.read();
        checkId(m_reload, std::clamp(m_macroOptions.reload, 0, 2));
        m_autoShowStatus->setChecked(m_macroOptions.autoShowMacroStatus);
        m_statusTimestamps->setChecked(m_macroOptions.showTimestamps);
        m_checkMaxArguments->setChecked(m_macroOptions.checkMaxArguments);
        for (QAbstractButton *b : m_reload->buttons())
            b->setEnabled(m_macroOptions.vbsMacros);
        for (QCheckBox *c : {m_autoShowStatus, m_statusTimestamps, m_checkMaxArguments})
            c->setEnabled(m_macroOptions.standardMacros);
    }
    if (m_owners.j1939) {
        const TJ1939Options o = m_owners.j1939.read();
        m_processRequests->setChecked(o.processRequests);
        m_ctsPacks->setValue(o.ctsPacksCount);
        m_reCts->setValue(o.reCTSCount);
        m_rtsPacks->setValue(o.rtsPacksCount);
        m_retries->setValue(o.retriesCount);
        m_interpacket->setValue(o.interpacketTime);
    }
}

void TOptionsDialog::writeOwnedPages()
{
    if (m_owners.textEditor)
        m_owners.textEditor.write({m_autoIndent->isChecked(), m_backspaceUnindent->isChecked(), m_useTabs->isChecked(),
                                   m_findAtCursor->isChecked(), m_tabStops->value()});
    if (m_owners.rcvXmt) {
        TRcvXmtOptions o;
        o.rcvShowSymbolComments = m_rcvComments->isChecked();
        o.autoExpandSymbols = m_autoExpand->isChecked();
        o.rcvShowSymbolsAndHex = m_rcvSymbolsHex->isChecked();
        o.rcvClearListOnReset = m_rcvClearList->isChecked();
        o.rcvClearCountersOnReset = m_rcvClearCounters->isChecked();
        o.rcvClearTimeDataOnReset = m_rcvClearTime->isChecked();
        o.xmtShowSymbolComments = m_xmtComments->isChecked();
        o.xmtShowSymbolsAndHex = m_xmtSymbolsHex->isChecked();
        o.xmtClearCountersOnReset = m_xmtClearCounters->isChecked();
        o.xmtClearTimeDataOnReset = m_xmtClearTime->isChecked();
        o.xmtRescheduleMessagesOnReset = m_xmtReschedule->isChecked();
        m_owners.rcvXmt.write(o);
    }
    if (TTraceManager *t = m_owners.traceManager) {
        TTraceManager::TWindowDefaults d;
        d.showStatusBar = m_traceStatusBar->isChecked();
        d.showColCaptions = m_traceColCaptions->isChecked();
        d.showHexView = m_traceHexView->isChecked();
        d.showDataHintInactiveWindow = m_traceDataHint->isChecked();
        d.timestampFormat = m_traceTimestamps->currentIndex();
        d.canIdFormat = std::max(0, m_traceIdFormat->checkedId());
        d.showDLC = m_traceLength->checkedId() == 1;
        d.dataFormat = std::max(0, m_traceDataFormat->checkedId());
        d.showHexPGNs = m_tracePgns->checkedId() == 1;
        d.showHexAddresses = m_traceAddresses->checkedId() == 1;
        t->SetWindowDefaults(d);
        // Checking it shows the warning again from now on, in this session too.
        t->SetShowFileOverwriteWarning(m_traceOverwriteWarning->isChecked());
    }
    if (m_owners.macros) {
        TMacroOptions o = m_macroOptions;
        o.reload = std::max(0, m_reload->checkedId());
        o.autoShowMacroStatus = m_autoShowStatus->isChecked();
        o.showTimestamps = m_statusTimestamps->isChecked();
        o.checkMaxArguments = m_checkMaxArguments->isChecked();
        m_owners.macros.write(o);
    }
    if (m_owners.j1939)
        m_owners.j1939.write({m_processRequests->isChecked(), m_ctsPacks->value(), m_reCts->value(), m_rtsPacks->value(),
                              m_retries->value(), m_interpacket->value()});
}

void TOptionsDialog::buildTracer()
{
    QWidget *body = page(pgTracer, DlgOptions_PageTracer);
    if (!m_owners.traceManager) {
        body->setEnabled(false);
        m_enabled[pgTracer] = false;
    }
    auto *form = new QFormLayout(body);
    m_bufferType = combo(body, "TraceBufferTypeComboBox", {&DlgOptions_TraceBufferDynamic, &DlgOptions_TraceBufferLinear,
                                                             &DlgOptions_TraceBufferRing, &DlgOptions_TraceBufferFile});
    // A buffer of no messages would break the ring buffers later: 1 and more only.
    m_bufferSize = spin(body, "TraceBufferSizeEdit", 1, 100000000);
    m_firstEntry = check(body, "TraceFirstEntrySetsStartTimeCheckBox", DlgOptions_TraceFirstEntrySetsStartTime);
    m_tempDir = new QLineEdit(body);
    m_tempDir->setObjectName(QStringLiteral("TraceTempDirEdit"));
    form->addRow(text(DlgOptions_TraceBufferType), m_bufferType);
    m_spaceLabel = new QLabel(body);
    m_spaceLabel->setObjectName(QStringLiteral("SpaceLabel"));
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_bufferSize, 1);
    sizeRow->addWidget(m_spaceLabel);
    form->addRow(text(DlgOptions_TraceBufferSize), sizeRow);
    form->addRow(m_firstEntry);
    form->addRow(text(DlgOptions_TraceTempDir), m_tempDir);
    m_includeFileName = check(body, "TraceIncludeFilenameCheckBox", DlgOptions_TraceIncludeFilename);
    m_appendFilterName = check(body, "TraceAppendFilterNameCheckBox", DlgOptions_TraceAppendFilterName);
    form->addRow(m_includeFileName);
    form->addRow(m_appendFilterName);
    connect(m_bufferType, &QComboBox::currentIndexChanged, this, [this](int type) {
        m_bufferSize->setEnabled(type == 1 || type == 2);
        showSpace();
    });
    connect(m_bufferSize, &QSpinBox::valueChanged, this, &TOptionsDialog::showSpace);
}

// What a buffer of that many messages takes, for the enabled size only.
void TOptionsDialog::showSpace()
{
    const TTraceManager *t = m_owners.traceManager;
    if (!t || !m_bufferSize->isEnabled() || m_bufferSize->value() <= 0) {
        m_spaceLabel->clear();
        return;
    }
    const double kB = t->CalcMemoryUsage(uint32_t(m_bufferSize->value()));
    m_spaceLabel->setText(kB > 1000 ? QStringLiteral("(%1 MB)").arg(kB / 1000, 0, 'f', 2)
                                    : QStringLiteral("(%1 kB)").arg(kB, 0, 'f', 2));
}

void TOptionsDialog::buildLibrary()
{
    QWidget *body = page(pgLibrary, DlgOptions_PageLibrary);
    auto *form = new QFormLayout(body);
    m_libDir = new QLineEdit(body);
    m_libDir->setObjectName(QStringLiteral("LibDirEdit"));
    form->addRow(text(DlgOptions_LibraryDir), m_libDir);
    m_dirGrid = new QTableWidget(0, 2, body);
    m_dirGrid->setObjectName(QStringLiteral("DirGrid"));
    m_dirGrid->setHorizontalHeaderLabels({text(DlgOptions_LibraryFileType), text(DlgOptions_LibraryPath)});
    m_dirGrid->verticalHeader()->hide();
    m_dirGrid->horizontalHeader()->setStretchLastSection(true);
    m_dirGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    form->addRow(m_dirGrid);
}

void TOptionsDialog::buildInternet()
{
    QWidget *body = page(pgInternet, DlgOptions_PageInternet);
    auto *form = new QFormLayout(body);
    m_updateCheck = check(body, "UpdateCheckCheckBox", DlgOptions_UpdateCheck);
    m_updateInterval = spin(body, "UpdateCheckIntervalEdit", 1, 1000);
    m_updateInterval->setSuffix(u' ' + text(DlgOptions_Days));
    m_proxyAuth = check(body, "ProxyAuthenticationCheckBox", DlgOptions_ProxyAuthentication);
    m_proxyUser = new QLineEdit(body);
    m_proxyUser->setObjectName(QStringLiteral("ProxyUserNameEdit"));
    m_proxyPassword = new QLineEdit(body);
    m_proxyPassword->setObjectName(QStringLiteral("ProxyPasswordEdit"));
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    auto *updateRow = new QHBoxLayout;
    updateRow->addWidget(m_updateCheck);
    updateRow->addWidget(m_updateInterval);
    updateRow->addStretch();
    form->addRow(updateRow);
    form->addRow(m_proxyAuth);
    form->addRow(text(DlgOptions_ProxyUserName), m_proxyUser);
    form->addRow(text(DlgOptions_ProxyPassword), m_proxyPassword);
    connect(m_updateCheck, &QCheckBox::toggled, m_updateInterval, &QWidget::setEnabled);
    connect(m_proxyAuth, &QCheckBox::toggled, m_proxyUser, &QWidget::setEnabled);
    connect(m_proxyAuth, &QCheckBox::toggled, m_proxyPassword, &QWidget::setEnabled);
}

void TOptionsDialog::buildAdvanced()
{
    QWidget *body = page(pgAdvanced, DlgOptions_PageAdvanced);
    auto *form = new QFormLayout(body);
    auto *caution = new QLabel(text(DlgOptions_AdvancedCaution), body);
    caution->setWordWrap(true);
    auto *icon = new QLabel(body);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    form->addRow(icon, caution);
    m_waitRcvEvent = spin(body, "WaitForRcvEventTimeoutEdit", 10, 10000);
    m_maxMsgRead = spin(body, "MaxMsgReadEdit", 100, 30000);
    m_setupDelay = spin(body, "TransmitSetupTimeDelayEdit", 0, 10000);
    m_gridUpdate = spin(body, "GridUpdateIntervalEdit", 10, 1000);
    m_gridUpdate->setSingleStep(10);
    m_suppressBuslight = check(body, "SuppressBuslightCheckBox", DlgOptions_SuppressBuslight);
    m_useRcvEvent = check(body, "UseRcvEventCheckBox", DlgOptions_UseRcvEvent);
    m_saveCompiled = check(body, "SaveCompiledMacrosCheckBox", DlgOptions_SaveCompiledMacros);
    m_useTimer = check(body, "UseTransmitMMTimerCheckBox", DlgOptions_UseTransmitMMTimer);
    m_sendPriority = combo(body, "SendThreadPriorityComboBox",
                           {&DlgOptions_SendThreadPriorityLowest, &DlgOptions_SendThreadPriorityLower,
                            &DlgOptions_SendThreadPriorityNormal, &DlgOptions_SendThreadPriorityHigher,
                            &DlgOptions_SendThreadPriorityHigh, &DlgOptions_SendThreadPriorityTimeCritical});
    form->addRow(buddyLabel(DlgOptions_WaitForRcvEventTimeout, m_waitRcvEvent, body), m_waitRcvEvent);
    form->addRow(buddyLabel(DlgOptions_MaxMsgRead, m_maxMsgRead, body), m_maxMsgRead);
    form->addRow(buddyLabel(DlgOptions_TransmitSetupTimeDelay, m_setupDelay, body), m_setupDelay);
    form->addRow(text(DlgOptions_GridUpdateInterval), m_gridUpdate);
    form->addRow(buddyLabel(DlgOptions_SendThreadPriority, m_sendPriority, body), m_sendPriority);
    for (QCheckBox *c : {m_suppressBuslight, m_useRcvEvent, m_saveCompiled, m_useTimer})
        form->addRow(c);
    auto *reset = new QPushButton(text(DlgOptions_ResetAdvanced), body);
    reset->setObjectName(QStringLiteral("ResetButton"));
    form->addRow(QString(), reset);
    const auto changed = [this] { m_fAdvancedOptionChanged = true; };
    for (QSpinBox *s : {m_waitRcvEvent, m_maxMsgRead, m_setupDelay, m_gridUpdate})
        connect(s, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox *c : {m_suppressBuslight, m_useRcvEvent, m_saveCompiled, m_useTimer})
        connect(c, &QCheckBox::toggled, this, changed);
    connect(m_sendPriority, &QComboBox::currentIndexChanged, this, changed);
    // Reset acts at once: the defaults are set and written, and the page shows them.
    connect(reset, &QPushButton::clicked, this, [this] {
        if (m_owners.settings) {
            m_owners.settings->ResetAdvancedOptions();
            m_owners.settings->WriteAdvancedSettings();
        }
        if (m_owners.advanced.reset)
            m_owners.advanced.reset();
        loadAdvanced();
    });
    const bool owned = bool(m_owners.advanced);
    for (QWidget *w : std::initializer_list<QWidget *>{m_waitRcvEvent, m_maxMsgRead, m_setupDelay, m_suppressBuslight,
                                                       m_useRcvEvent, m_saveCompiled, m_useTimer, m_sendPriority})
        w->setEnabled(owned);
}

void TOptionsDialog::loadAdvanced()
{
    if (m_owners.settings)
        m_gridUpdate->setValue(m_owners.settings->m_nGridUpdateInterval);
    if (m_owners.advanced) {
        m_advanced = m_owners.advanced.read();
        m_waitRcvEvent->setValue(m_advanced.waitRcvEventTimeout);
        m_maxMsgRead->setValue(m_advanced.maxMsgRead);
        m_setupDelay->setValue(m_advanced.transmitSetupTimeDelay);
        m_suppressBuslight->setChecked(m_advanced.suppressBuslight);
        m_useRcvEvent->setChecked(m_advanced.useRcvEvent);
        m_saveCompiled->setChecked(m_advanced.saveCompiledMacros);
        m_saveCompiled->setEnabled(m_advanced.standardMacros);
        m_useTimer->setChecked(m_advanced.useTransmitMMTimer);
        m_sendPriority->setCurrentIndex(std::clamp(m_advanced.sendThreadPriority - 1, 0, 5));
    }
    m_fAdvancedOptionChanged = false;
}

// ---- loading and writing back ----

void TOptionsDialog::load()
{
    if (const TAppSettings *s = m_owners.settings) {
        m_floatFormat->setCurrentIndex(std::clamp(s->m_FloatFormat, 0, 2));
        m_decimalPlaces->setValue(s->m_nDecimalPlaces);
        m_sep->setCurrentIndex(std::clamp(s->m_DecSep, 0, 2));
        m_signalNames->setCurrentIndex(std::clamp(s->m_nSignalNameDisplayMode, 0, 2));
        m_autoResetSignals->setChecked(s->m_bAutoResetSignalValues);
        m_timeFormat->setEditText(s->m_strTimeFormat);
        m_startAction->setCurrentIndex(std::clamp(s->m_StartAction, 0, 4));
        m_language->setCurrentIndex(s->m_bLanguage == 7 ? 1 : 0);
        m_style->setCurrentIndex(s->m_bDarkStyle ? 1 : 0);
        m_showSplash->setChecked(s->m_bShowSplashScreen);
        m_debugLog->setChecked(s->m_fDebugLog);
        m_borderSnap->setChecked(s->m_bWindowBorderSnap);
        m_borderSnapDistance->setValue(s->m_nWindowBorderSnapDistance);
        m_borderSnapDistance->setEnabled(s->m_bWindowBorderSnap);
        m_detectChange->setChecked(s->m_fDetectFileChange);
        m_fileReload->setChecked(s->m_fFileReload);
        m_autoApply->setChecked(s->m_fAutoApply);
        m_fileReload->setEnabled(s->m_fDetectFileChange);
        m_autoApply->setEnabled(s->m_fDetectFileChange);
        m_autoSaveOnApply->setChecked(s->m_fAutoSaveOnApply);
        m_libDir->setText(s->m_strLibraryDir);
        m_updateCheck->setChecked(s->m_bUpdateCheck);
        m_updateInterval->setValue(s->m_nUpdateCheckInterval);
        m_updateInterval->setEnabled(s->m_bUpdateCheck);
        m_proxyAuth->setChecked(s->m_bProxyAuthentication);
        m_proxyUser->setText(s->m_strProxyUserName);
        m_proxyPassword->setText(s->m_strProxyPassword);
        m_proxyUser->setEnabled(s->m_bProxyAuthentication);
        m_proxyPassword->setEnabled(s->m_bProxyAuthentication);
    }
    if (QObject *w = m_owners.mainWindow) {
        m_showStatusBar->setChecked(w->property("ShowStatusBar").toBool());
        m_autoSaveDesktop->setChecked(w->property("AutoSaveProjectDesktop").toBool());
        m_playSound->setChecked(w->property("PlaySoundOnEvent").toBool());
    }
    if (const TTraceManager *t = m_owners.traceManager) {
        m_bufferType->setCurrentIndex(std::clamp(t->DefaultBufferType(), 0, 3));
        m_bufferSize->setValue(int(std::min<uint32_t>(t->DefaultBufferSize(), 100000000)));
        m_bufferSize->setEnabled(t->DefaultBufferType() == 1 || t->DefaultBufferType() == 2);
        showSpace();
        m_firstEntry->setChecked(t->DefaultFirstEntrySetsStartTime());
        m_tempDir->setText(t->TempDir());
        m_includeFileName->setChecked(t->IncludeFilenameInHeader());
        m_appendFilterName->setChecked(t->AppendFilterName());
    }
    loadOwnedPages();
    loadAdvanced();
}

void TOptionsDialog::accept()
{
    if (m_sizeBox->hasFocus())
        applySize();
    writeBack();
    QDialog::accept();
}

void TOptionsDialog::writeBack()
{
    if (TAppSettings *s = m_owners.settings) {
        s->SetFloatFormat(m_floatFormat->currentIndex());
        s->SetDecimalPlaces(m_decimalPlaces->value());
        s->SetDecSep(m_sep->currentIndex());
        s->SetSignalNameDisplayMode(m_signalNames->currentIndex());
        s->m_bAutoResetSignalValues = m_autoResetSignals->isChecked();
        s->SetTimeFormat(m_timeFormat->currentText());
        s->SetStartAction(m_startAction->currentIndex());
        s->SetLocale(m_language->currentIndex() == 1 ? QStringLiteral("deu") : QStringLiteral("enu"));
        s->m_bDarkStyle = m_style->currentIndex() == 1;
        s->m_strStyle = s->m_bDarkStyle ? QStringLiteral("Dark") : QStringLiteral("Windows");
        s->m_bShowSplashScreen = m_showSplash->isChecked();
        s->SetDebugLogEnabled(m_debugLog->isChecked());
        s->m_bWindowBorderSnap = m_borderSnap->isChecked();
        s->m_nWindowBorderSnapDistance = m_borderSnapDistance->value();
        s->m_fDetectFileChange = m_detectChange->isChecked();
        s->m_fFileReload = m_fileReload->isChecked();
        s->m_fAutoApply = m_autoApply->isChecked();
        s->SetAutoSaveOnApply(m_autoSaveOnApply->isChecked());
        s->SetLibraryDirectory(m_libDir->text());
        s->m_bUpdateCheck = m_updateCheck->isChecked();
        s->m_nUpdateCheckInterval = m_updateInterval->value();
        // Authentication without a user name or a password is no authentication.
        s->m_strProxyUserName = m_proxyUser->text();
        s->SetProxyPassword(m_proxyPassword->text());
        s->m_bProxyAuthentication =
            m_proxyAuth->isChecked() && !m_proxyUser->text().isEmpty() && !m_proxyPassword->text().isEmpty();
        if (m_fAdvancedOptionChanged) {
            s->m_nGridUpdateInterval = m_gridUpdate->value();
            s->WriteAdvancedSettings();
        }
        if (m_owners.symbolsOnlyEnabledConnections)
            m_owners.symbolsOnlyEnabledConnections.write(m_symbolsEnabled->isChecked());
        s->WriteToRegistry();
    }
    if (QObject *w = m_owners.mainWindow) {
        w->setProperty("ShowStatusBar", m_showStatusBar->isChecked());
        w->setProperty("AutoSaveProjectDesktop", m_autoSaveDesktop->isChecked());
        w->setProperty("PlaySoundOnEvent", m_playSound->isChecked());
    }
    if (m_owners.fonts && m_filled[pgFontsAndColors]) {
        for (const ComPtr<IUIElement> &copy : m_UICopies)
            if (ComPtr<IUIElement> live = m_owners.fonts->FindElement(copy->Kind()))
                live->Assign(copy.get());
        m_owners.fonts->WriteSettings();
    }
    if (m_owners.keyboard && m_pKeyboardMapCopy) {
        m_owners.keyboard->Assign(m_pKeyboardMapCopy.get());
        m_owners.keyboard->WriteSettingsToRegistry();
    }
    if (TTraceManager *t = m_owners.traceManager) {
        t->SetDefaultBufferType(m_bufferType->currentIndex());
        t->SetDefaultBufferSize(uint32_t(std::max(1, m_bufferSize->value())));
        t->SetDefaultFirstEntrySetsStartTime(m_firstEntry->isChecked());
        t->SetTempDir(m_tempDir->text());
        t->SetIncludeFilenameInHeader(m_includeFileName->isChecked());
        t->SetAppendFilterName(m_appendFilterName->isChecked());
    }
    writeOwnedPages();
    writeDocumentTypes();
    if (m_fAdvancedOptionChanged && m_owners.advanced) {
        TAdvancedOptions o = m_advanced;
        o.waitRcvEventTimeout = m_waitRcvEvent->value();
        o.maxMsgRead = m_maxMsgRead->value();
        o.transmitSetupTimeDelay = m_setupDelay->value();
        o.suppressBuslight = m_suppressBuslight->isChecked();
        o.useRcvEvent = m_useRcvEvent->isChecked();
        o.saveCompiledMacros = m_saveCompiled->isChecked();
        o.useTransmitMMTimer = m_useTimer->isChecked();
        o.sendThreadPriority = m_sendPriority->currentIndex() + 1;
        m_owners.advanced.write(o);
    }
    if (TTraceManager *t = m_owners.traceManager)
        t->WriteSettings();
}
