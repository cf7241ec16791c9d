/*
 * Shows a panel's mode, frame rate, grid, scene signal and scenes in a dialog of three pages and
 * writes the edits back. The constructor builds the pages and then fills them from the panel;
 * after that, edits stay in the widgets and in the remembered signal until Apply runs. OK reaches
 * Apply through done(), which keeps the dialog open when a scene row is refused. Table rows carry
 * their scene with them, so moving a row changes nothing in the panel before Apply.
 * RunPanelProperties shows the dialog, through a presenter when one is set, and after OK finishes
 * the work on the panel, such as marking it modified and writing the settings.
 */
#include "addins/gaugepanel/panel/DlgProp.h"

#include "addins/gaugepanel/controls/ActorSettings.h"
#include "common/FormatSettings.h"

#include "addins/gaugepanel/controls/GaugeTexts.h"

#include "addins/gaugepanel/panel/DlgPropTexts.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "addins/gaugepanel/panel/ui/PanelPictures.h"
#include "common/HelpOpener.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentReflection.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <dlfcn.h>

namespace {

constexpr int kHelpContext = 1200;
// Kept on the item of column 0, so the scene travels with the row when swapRows moves the items.
constexpr int kSceneRole = Qt::UserRole;       // the row's scene
// Kept on the item of column 1; applyRow compares it with the present text to tell an edited value
// from an untouched one.
constexpr int kShownRole = Qt::UserRole + 1;   // the value text as filled

// The file this code was loaded from: the add-in inside a host, the test program otherwise.
QString ownFile()
{
    Dl_info info{};
    // A static of this function lies in the module that holds this code, so its address leads
    // dladdr to that module and not to the program that loaded it. When the lookup fails the path
    // is empty.
    static const int anchor = 0;
    return dladdr(&anchor, &info) && info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath()
                                                  : QString();
}

// ASCII letters, digits and underscores, with no digit in front: Scene_1 passes, while 1st, "My
// Scene" and the empty name do not.
bool IsIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// The shortest text that reads back as the same value: a switch value shown with six digits
// would be changed by OK alone (1234567 to 1234570).
// In the program's number format, as the value is read back.
QString ValueText(double v)
{
    // QString::number writes a point whatever the locale, so the point is exchanged afterwards:
    // 0.5 becomes 0,5 where the separator is a comma.
    return QString::number(v, 'g', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

// One presenter for the whole process, made on first use. It stays empty until SetPresenter fills
// it, and Present then falls back to exec().
TPropertiesDialog::TPresenter &Presenter()
{
    static TPropertiesDialog::TPresenter presenter;
    return presenter;
}

} // namespace

// Returns the presenter that was in force, so a caller can put it back when it has finished.
TPropertiesDialog::TPresenter TPropertiesDialog::SetPresenter(TPresenter presenter)
{
    TPresenter previous = Presenter();
    Presenter() = std::move(presenter);
    return previous;
}

// The presenter's return value stands in for the dialog's result code. The edits are written in
// done(), so a presenter that returns Accepted without accepting the dialog leaves them unapplied.
int TPropertiesDialog::Present(TPropertiesDialog &dialog) { return Presenter() ? Presenter()(dialog) : dialog.exec(); }

TPropertiesDialog::TPropertiesDialog(TInstrumentsPanel &panel, QWidget *parent) : QDialog(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(ZentGetResourceString(DlgProp_Caption));
    setMinimumSize(377, 312);
    Pages = new QTabWidget(this);
    Pages->addTab(generalPage(), PanelPictures::TabPicture(0), ZentGetResourceString(DlgProp_TabGeneral));
    Pages->addTab(scenesPage(), PanelPictures::TabPicture(1), ZentGetResourceString(DlgProp_TabScenes));
    Pages->addTab(aboutPage(), PanelPictures::TabPicture(2), ZentGetResourceString(DlgProp_TabAbout));

    OKButton = new QPushButton(ZentGetResourceString(Dlg_OK));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(ZentGetResourceString(Dlg_Cancel));
    ApplyButton = new QPushButton(ZentGetResourceString(DlgProp_Apply));
    HelpButton = new QPushButton(ZentGetResourceString(Dlg_Help));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {OKButton, CancelButton, ApplyButton, HelpButton})
        buttons->addWidget(b);
    // accept() and reject() both end in the virtual done(), where OK applies the edits and may
    // still refuse to close.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The result is dropped because the dialog stays open either way; a refused row has already
    // shown its message.
    connect(ApplyButton, &QPushButton::clicked, this, [this] { Apply(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { m_panel.ShowHelp(kHelpContext); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);
    // Must come last: it writes to widgets of all three pages.
    Fill();
}

QWidget *TPropertiesDialog::generalPage()
{
    auto *page = new QWidget;
    auto *mode = new QGroupBox(ZentGetResourceString(DlgProp_GroupMode));
    // Radio buttons with the same parent exclude each other, so checking one of the two is enough
    // when filling.
    DesignButton = new QRadioButton(ZentGetResourceString(DlgProp_Design));
    RunButton = new QRadioButton(ZentGetResourceString(DlgProp_Run));
    auto *modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(DesignButton);
    modeLayout->addWidget(RunButton);

    auto *rate = new QGroupBox(ZentGetResourceString(DlgProp_GroupFrameRate));
    AutoRate = new QCheckBox(ZentGetResourceString(DlgProp_Automatic));
    Rate = new QSpinBox;
    // The spin box clamps what it is given, so the rate handed back by Apply lies between 1 and
    // 20.
    Rate->setRange(1, 20);
    auto *rateLayout = new QGridLayout(rate);
    rateLayout->addWidget(AutoRate, 0, 0, 1, 2);
    rateLayout->addWidget(Rate, 1, 0);
    rateLayout->addWidget(new QLabel(ZentGetResourceString(DlgProp_Hz)), 1, 1);
    // The automatic rate only disables the field. Its number stays, and Apply passes it on
    // together with the check mark.
    connect(AutoRate, &QCheckBox::toggled, Rate, [this](bool on) { Rate->setEnabled(!on); });

    auto *grid = new QGroupBox(ZentGetResourceString(DlgProp_GroupGrid));
    GridShow = new QCheckBox(ZentGetResourceString(DlgProp_GridShow));
    GridSnap = new QCheckBox(ZentGetResourceString(DlgProp_GridSnap));
    GridX = new QSpinBox;
    GridY = new QSpinBox;
    // The lower bound of 1 keeps a grid step of zero from reaching the settings.
    for (QSpinBox *s : {GridX, GridY})
        s->setRange(1, 1000);
    GridColor = new TzentColorBox;
    GridColor->SetSystemColors(true);
    GridColor->SetLanguage(GaugeLocalizer().Locale() == 1031 ? 7 : 0);
    GridColor->setMaxVisibleItems(12);
    auto *xLabel = new QLabel(ZentGetResourceString(DlgProp_GridX));
    auto *yLabel = new QLabel(ZentGetResourceString(DlgProp_GridY));
    auto *colorLabel = new QLabel(ZentGetResourceString(DlgProp_GridColor));
    xLabel->setBuddy(GridX);
    yLabel->setBuddy(GridY);
    colorLabel->setBuddy(GridColor);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(GridShow, 0, 0, 1, 2);
    gridLayout->addWidget(GridSnap, 1, 0, 1, 2);
    auto *sizeLabel = new QLabel(ZentGetResourceString(DlgProp_GridSize));
    sizeLabel->setBuddy(GridX);
    gridLayout->addWidget(sizeLabel, 0, 2);
    gridLayout->addWidget(xLabel, 0, 3);
    gridLayout->addWidget(GridX, 0, 4);
    gridLayout->addWidget(yLabel, 1, 3);
    gridLayout->addWidget(GridY, 1, 4);
    gridLayout->addWidget(colorLabel, 2, 0);
    gridLayout->addWidget(GridColor, 2, 1, 1, 4);

    auto *layout = new QGridLayout(page);
    layout->addWidget(mode, 0, 0);
    layout->addWidget(rate, 0, 1);
    layout->addWidget(grid, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *TPropertiesDialog::scenesPage()
{
    auto *page = new QWidget;
    auto *signalLabel = new QLabel(ZentGetResourceString(DlgProp_SceneSignal));
    SignalEdit = new QLineEdit;
    signalLabel->setBuddy(SignalEdit);
    SignalButton = new QToolButton;
    SignalButton->setText(QStringLiteral("..."));
    // Comes with Enter or when the field loses the focus, not with each key, so half-typed names
    // are not looked up.
    connect(SignalEdit, &QLineEdit::editingFinished, this, [this] { SetSignalText(SignalEdit->text(), true); });
    // Lets eventFilter see the focus come and go, which switches the underline of a known signal.
    SignalEdit->installEventFilter(this);
    connect(SignalButton, &QToolButton::clicked, this, [this] { chooseSignal(); });
    auto *listLabel = new QLabel(ZentGetResourceString(DlgProp_SceneList));
    // Column 0 holds the scene's name and column 1 its switch value; filling, swapping and
    // applying rely on these numbers.
    SceneList = new QTableWidget(0, 2);
    SceneList->setObjectName(QStringLiteral("SceneTrigValListEditor"));
    SceneList->setHorizontalHeaderLabels({ZentGetResourceString(DlgProp_ColName), ZentGetResourceString(DlgProp_ColSwitchValue)});
    SceneList->verticalHeader()->hide();
    SceneList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SceneList->setSelectionMode(QAbstractItemView::SingleSelection);
    SceneList->horizontalHeader()->setStretchLastSection(true);
    SceneList->setColumnWidth(0, 135);
    listLabel->setBuddy(SceneList);
    connect(SceneList, &QTableWidget::currentCellChanged, this, [this] { updateMoveButtons(); });
    UpButton = new QToolButton;
    UpButton->setObjectName(QStringLiteral("MoveUp"));
    UpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    DownButton = new QToolButton;
    DownButton->setObjectName(QStringLiteral("MoveDown"));
    DownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(UpButton, &QToolButton::clicked, this, [this] { MoveRowUp(); });
    connect(DownButton, &QToolButton::clicked, this, [this] { MoveRowDown(); });

    auto *layout = new QGridLayout(page);
    layout->addWidget(signalLabel, 0, 0, 1, 2);
    layout->addWidget(SignalEdit, 1, 0);
    layout->addWidget(SignalButton, 1, 1);
    layout->addWidget(listLabel, 2, 0, 1, 2);
    layout->addWidget(SceneList, 3, 0, 3, 1);
    layout->addWidget(UpButton, 3, 1);
    layout->addWidget(DownButton, 4, 1);
    layout->setRowStretch(5, 1);
    return page;
}

QWidget *TPropertiesDialog::aboutPage()
{
    auto *page = new QWidget;
    auto *icon = new QLabel;
    // The add-in's icon is the first tile of its command images.
    icon->setPixmap(QPixmap(QStringLiteral(":/addins/GaugePanel/128.png")).copy(0, 0, 24, 24).scaled(48, 48));
    auto *title = new QLabel(QStringLiteral("Veltrix 6 Instruments Panel"));
    // Verdana of the label's own height, smoothed.
    QFont titleFont = title->font();
    titleFont.setFamily(QStringLiteral("Verdana"));
    titleFont.setStyleStrategy(QFont::PreferAntialias);
    title->setFont(titleFont);
    title->setObjectName(QStringLiteral("TitleLabel"));
    VersionText = new QLabel;
    CopyrightText = new QLabel;
    CopyrightText->setWordWrap(true);
    auto *logo = new QLabel;
    logo->setPixmap(QIcon(QStringLiteral(":/addins/GaugePanel/ZentImage.svg")).pixmap(120, 50));
    auto *layout = new QGridLayout(page);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(VersionText, 1, 1);
    layout->addWidget(CopyrightText, 2, 0, 1, 2);
    layout->addWidget(new QLabel(ZentGetResourceString(DlgProp_AllRightsReserved)), 3, 0, 1, 2);
    layout->addWidget(logo, 4, 0, 1, 2, Qt::AlignLeft);
    // The empty row 6 takes the spare height, so the logo and the strip reserved below it in row 5
    // are not pulled apart.
    layout->setRowStretch(6, 1);
    auto *reflection = new TzentReflection(page);
    reflection->SetAssociate(logo);
    reflection->SetPercent(50);
    reflection->SetStartTransparency(50);
    reflection->SetMargin(3);
    // Outside the layout: the reflection places itself below the logo and follows it.
    layout->setRowMinimumHeight(5, 30);
    return page;
}

// ---------------------------------------------------------------- filling --

void TPropertiesDialog::Fill()
{
    const QString file = ownFile();
    VersionText->setText(ZentGetResourceString(DlgProp_Version) + QLatin1Char(' ') + AfxGetFileVersion(file, 4));
    CopyrightText->setText(ZentGetResourceString(DlgProp_Copyright) + QLatin1Char(' ') + AfxGetCopyright(file));
    (m_panel.Locked() ? RunButton : DesignButton)->setChecked(true);
    AutoRate->setChecked(m_panel.AutoFrameRate());
    Rate->setValue(m_panel.UpdateFrameRate());
    // toggled is sent only when the check mark changes, so the field is set here as well for the
    // case where it does not.
    Rate->setEnabled(!m_panel.AutoFrameRate());
    const TPanelSettings &s = m_panel.Settings();
    GridShow->setChecked(s.GridVisible);
    GridSnap->setChecked(s.SnapToGrid);
    GridX->setValue(s.GridX);
    GridY->setValue(s.GridY);
    GridColor->SetSelected(s.GridColor);
    // Without messages, so that filling the dialog cannot raise a message box.
    SetSignalText(m_panel.Data().SceneSignal(), false);
    fillScenes();
    Pages->setCurrentIndex(0);
}

void TPropertiesDialog::fillScenes()
{
    // Deletes the old items with their rows, so a second filling does not double the list.
    SceneList->setRowCount(0);
    for (TScene *scene : m_panel.Scenes()) {
        const int row = SceneList->rowCount();
        SceneList->insertRow(row);
        auto *name = new QTableWidgetItem(scene->objectName());
        // Stored as a plain QObject pointer, the same type applyRow asks for before it casts back
        // to the scene.
        name->setData(kSceneRole, QVariant::fromValue(static_cast<QObject *>(scene)));
        auto *value = new QTableWidgetItem(ValueText(scene->SceneTrigValue()));
        value->setData(kShownRole, value->text());
        SceneList->setItem(row, 0, name);
        SceneList->setItem(row, 1, value);
    }
    if (SceneList->rowCount() > 0)
        SceneList->setCurrentCell(0, 0);
    // Called directly because an empty list sets no current cell and the buttons would keep their
    // former state.
    updateMoveButtons();
}

// currentRow is -1 without a current cell, which disables both buttons. Of three rows, row 0 can
// only go down and row 2 only up; a single row can do neither.
void TPropertiesDialog::updateMoveButtons()
{
    const int row = SceneList->currentRow();
    UpButton->setEnabled(row > 0);
    DownButton->setEnabled(row >= 0 && row < SceneList->rowCount() - 1);
}

// Exchanges two rows by moving their items, so the scene and the filled-in text go along with the
// visible text. The callers pass the moved row as a, and the current cell follows it to b. Only
// the table changes here; the panel's order follows in applyRow.
void TPropertiesDialog::swapRows(int a, int b)
{
    for (int column = 0; column < 2; ++column) {
        // takeItem hands the item over to the caller. Both must be out before either is put back,
        // since setItem deletes the item it finds in a cell.
        QTableWidgetItem *first = SceneList->takeItem(a, column);
        QTableWidgetItem *second = SceneList->takeItem(b, column);
        SceneList->setItem(a, column, second);
        SceneList->setItem(b, column, first);
    }
    // Keeps the current column, or takes the first when there is none.
    SceneList->setCurrentCell(b, SceneList->currentColumn() < 0 ? 0 : SceneList->currentColumn());
    updateMoveButtons();
}

void TPropertiesDialog::MoveRowUp()
{
    // The limits are tested again here, so a call that does not come from the button is harmless
    // with no current row or with the first one.
    const int row = SceneList->currentRow();
    if (row > 0)
        swapRows(row, row - 1);
}

void TPropertiesDialog::MoveRowDown()
{
    const int row = SceneList->currentRow();
    if (row >= 0 && row < SceneList->rowCount() - 1)
        swapRows(row, row + 1);
}

// ----------------------------------------------------------------- signal --

void TPropertiesDialog::SetSignalText(const QString &text, bool messages)
{
    // An empty text is a valid choice meaning no signal, so it is accepted without a lookup.
    if (text.isEmpty()) {
        m_sceneSignal = {};
        m_signalText.clear();
        showSignal();
        return;
    }
    ComPtr<IVTSignal> found;
    if (IVTSignals *signalList = m_panel.Signals()) {
        // A lookup that throws counts as a name not found.
        try {
            found = signalList->Item(Variant(text));
        } catch (const std::exception &) {
            found = {};
        }
    }
    // A string signal is refused: the remembered signal and text stay as they were, and showSignal
    // puts that text back over what was typed.
    if (found && found->DataType() == vtDataTypeString) {
        if (messages)
            AfxMessageBox(ZentGetResourceString(DlgProp_StringSignal), mtWarning, MsgButtons({mbOK}));
        showSignal();
        return;
    }
    // An unknown name is kept as typed but without a signal, so it is shown without the underline.
    // A found signal replaces the typed text with its own name.
    m_sceneSignal = found;
    m_signalText = found ? found->Name() : text;
    showSignal();
}

// Brings the field back to the remembered signal and text; anything typed but not taken over is
// lost.
void TPropertiesDialog::showSignal()
{
    // Underlined while it names a known signal and is not being edited.
    QFont f = SignalEdit->font();
    f.setUnderline(m_sceneSignal.get() != nullptr && !m_signalEditing);
    SignalEdit->setFont(f);
    // Keeps the new text from being announced as a change. The former blocking state is restored
    // instead of simply being cleared.
    const bool blocked = SignalEdit->blockSignals(true);
    SignalEdit->setText(m_signalText);
    SignalEdit->blockSignals(blocked);
}

bool TPropertiesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SignalEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The filter runs before the field handles the event itself. On leaving, the flag is
        // therefore already false when editingFinished leads to showSignal, and a known name gets
        // its underline at once.
        m_signalEditing = event->type() == QEvent::FocusIn;
        QFont f = SignalEdit->font();
        f.setUnderline(m_sceneSignal.get() != nullptr && !m_signalEditing);
        SignalEdit->setFont(f);
    }
    // The event is passed on, so the field still gets its focus change.
    return QDialog::eventFilter(watched, event);
}

void TPropertiesDialog::chooseSignal()
{
    IVTSignals *signalList = m_panel.Signals();
    if (!signalList)
        return;
    ComPtr<IVTSignal> chosen;
    // A selection that throws is treated like one that chose nothing.
    try {
        chosen = signalList->SelectSignal(Variant(SignalEdit->text()));
    } catch (const std::exception &) {
        chosen = {};
    }
    if (chosen && chosen->Name().compare(SignalEdit->text(), Qt::CaseInsensitive) != 0)
        SetSignalText(chosen->Name(), true);
    else
        showSignal();
}

// ------------------------------------------------------------------ apply --

void TPropertiesDialog::applyMode()
{
    // Through the panel's own commands, so that the instruments' design state and the
    // periodic sending follow the mode.
    if (RunButton->isChecked() && !m_panel.Locked())
        m_panel.RunModeAction();
    else if (DesignButton->isChecked() && m_panel.Locked())
        m_panel.DesignModeAction();
}

// Writes one row to its scene: first the name, then the value, then the place in the order.
// Returns false when the name is refused, before anything of this row is written.
bool TPropertiesDialog::applyRow(int row)
{
    QTableWidgetItem *nameItem = SceneList->item(row, 0);
    QTableWidgetItem *valueItem = SceneList->item(row, 1);
    auto *scene = qobject_cast<TScene *>(nameItem->data(kSceneRole).value<QObject *>());
    // A row without a scene has nothing to write and does not stop the rows after it.
    if (!scene)
        return true;
    const QString name = nameItem->text().trimmed();
    // Brings the row and the scenes page to the front before the message appears, so the user sees
    // which name is meant. Returns false so that the checks can return it directly.
    const auto refuse = [&](const TResStringRec &format) {
        SceneList->setCurrentCell(row, 0);
        Pages->setCurrentIndex(1);
        AfxMessageBox(ZentFormat(format, {name}), mtError, MsgButtons({mbOK}));
        return false;
    };
    if (!IsIdentifier(name))
        return refuse(DlgProp_InvalidName);
    if (name != scene->objectName()) {
        // Compared with the names the scenes have at this moment, earlier rows being renamed
        // already. Finding the row's own scene is no clash.
        TScene *other = m_panel.FindScene(name);
        if (other && other != scene)
            return refuse(DlgProp_NameInUse);
        scene->setObjectName(name);
    }
    // Only a value the user changed is read again (and cut to its whole part).
    if (valueItem->text() != valueItem->data(kShownRole).toString()) {
        const double typed = TActorSettings::TextToNumber(valueItem->text());
        // Cut towards zero: 3.7 becomes 3 and -2.5 becomes -2, and a number that is not finite
        // becomes 0. A fraction the scene already had survives as long as its text is left alone.
        scene->SetSceneTrigValue(std::isfinite(typed) ? std::trunc(typed) : 0);
        // Shows what the scene now holds and remembers it as filled in, so a second Apply does not
        // take the value for a new edit.
        valueItem->setText(ValueText(scene->SceneTrigValue()));
        valueItem->setData(kShownRole, valueItem->text());
    }
    // Takes the scene out and puts it in at its row. Going down the list, each step settles one
    // more place and leaves those above alone: with A, B, C in the panel and C, A, B in the list,
    // row 0 gives C, A, B and the other rows change nothing.
    QList<TScene *> order = m_panel.Scenes();
    order.removeOne(scene);
    // The list is one shorter after the removal, and the limit keeps the index inside it should
    // the table have more rows than the panel has scenes.
    order.insert(std::min(row, int(order.size())), scene);
    m_panel.ReorderScenes(order);
    return true;
}

// Writes mode, rates, grid and signal first and the scene rows last. It stops at the first refused
// row and returns false; what was written before that row stays written.
bool TPropertiesDialog::Apply()
{
    applyMode();
    m_panel.SetAutoFrameRate(AutoRate->isChecked());
    m_panel.SetUpdateFrameRate(Rate->value());
    // Works on a copy of the present settings, so the fields this dialog does not show keep their
    // values.
    TPanelSettings s = m_panel.Settings();
    s.GridVisible = GridShow->isChecked();
    s.SnapToGrid = GridSnap->isChecked();
    s.GridX = GridX->value();
    s.GridY = GridY->value();
    // With no colour selected in the box the former grid colour stays.
    if (GridColor->Selected() != TzentColorBox::NoSelection)
        s.GridColor = GridColor->Selected();
    m_panel.SetSettings(s);
    m_panel.Data().SetSceneSignal(SignalEdit->text());
    if (TScene *active = m_panel.ActiveScene())
        active->update();
    // From top to bottom, because the reordering in applyRow builds on the places the earlier rows
    // have settled.
    for (int row = 0; row < SceneList->rowCount(); ++row)
        if (!applyRow(row))
            return false;
    m_panel.UpdateStatusBar();
    return true;
}

// Every way of closing by OK or Cancel comes through here. A failed Apply returns without closing,
// so the user can correct the row. Cancel writes nothing, but does not take back what the Apply
// button has already written.
void TPropertiesDialog::done(int result)
{
    if (result == QDialog::Accepted && !Apply())
        return;
    QDialog::done(result);
}

// ------------------------------------------------------------ the command --

bool RunPanelProperties(TInstrumentsPanel &panel)
{
    TPropertiesDialog dialog(panel, panel.window());
    // Apply has run inside the dialog by the time Accepted comes back; on any other result the
    // steps below are left out.
    if (TPropertiesDialog::Present(dialog) != QDialog::Accepted)
        return false;
    // Locked is the run mode, as in Fill; the editor's selection is dropped there.
    if (panel.Locked())
        panel.Editor().UnselectAll();
    if (TScene *active = panel.ActiveScene())
        active->update();
    // Apply put the name into the panel's data; here the panel itself is given the same name.
    panel.SetSceneSignal(panel.Data().SceneSignal());
    panel.SetModified();
    // A failed write is only reported in the output, and the command still counts as carried out.
    if (!panel.Settings().Write())
        panel.Output(ZentGetResourceString(DlgProp_SettingsNotWritten));
    // The status bar is shown in design mode only, so it follows a mode changed in the dialog.
    panel.StatusBar()->setVisible(!panel.Locked());
    // Renamed or reordered scenes show in the structure pane.
    panel.RefreshStructure();
    return true;
}
