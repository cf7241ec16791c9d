/*
 * Leads the user through converting a symbol model: choose a target, choose settings, watch the
 * run, settle conflicts, then apply or save. Entering the progress page starts the converter,
 * whose callbacks fill the memo and then move the wizard to the conflicts or the finish page. The
 * work is done on the converter's own symbols; FinishClicked assigns them to the open model or
 * saves them to a file. The calls must follow the order constructor, Initialize, exec, Finalize,
 * because Initialize creates the converter that the wizard's handlers use and Finalize releases
 * it.
 */
#include "symedit/ui/DlgConvertFormat.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/ConflictGrid.h"
#include "symedit/ui/ConflictTable.h"
#include "symedit/ui/ConvertOptions.h"
#include "symedit/ui/texts/DlgConvertTexts.h"

#include "symedit/convert/ConvertTexts.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentInfoPanel.h"
#include "common/controls/ZentWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ZentColors;

namespace symedit {

namespace {

// Handed to the converter in Initialize, so a change through SetStepPause reaches dialogs
// initialized afterwards, not one already open.
int g_stepPause = 350;

// Name of the dynamic property that ties a check box to its setting. PrepareSettings writes it and
// SettingOf reads it, since the same six boxes serve different settings in each direction.
const char kSetting[] = "convertSetting";

QString Text(const TResStringRec &r) { return ZentGetResourceString(r); }

TConvertSetting SettingOf(const QObject *box) { return TConvertSetting(box->property(kSetting).toInt()); }

void StyleInfoPanel(TzentInfoPanel *panel)
{
    panel->Caption().SetLeft(23);
    panel->Caption().SetTop(10);
    panel->SubCaption().SetLeft(23);
    panel->SubCaption().SetTop(32);
    panel->SetGradientWidth(6);
    panel->SetColorFrom(clBtnShadow);
    panel->SetColorTo(clBtnFace);
    panel->SetGradientType(gtRound2);
    panel->setMinimumHeight(70);
}

} // namespace

void TConvertFormatDlg::SetStepPause(int ms) { g_stepPause = ms; }

// Builds the widgets without texts; SetTexts supplies those from Initialize.
TConvertFormatDlg::TConvertFormatDlg(QWidget *owner, TAppSymbols &openModel) : QDialog(owner), m_openModel(openModel)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(500, 480);
    // A little wider than the 762 pixels of the design, so that the German settings fit.
    resize(800, 480);
    InstallDialogHelp(*this, 21000);
    m_pWizard = new TzentWizard(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pWizard);
    TzentWizardStepsSettings &steps = m_pWizard->Steps();
    steps.SetPaintStyle(pspsAdvanced);
    steps.SetBackgroundColor(MakeRGB(239, 239, 239));
    steps.SetDeactiveColor(MakeRGB(239, 239, 239));
    steps.SetActiveColor(MakeRGB(101, 133, 167));
    steps.SetActiveFontColor(clWhite);
    steps.SetBorder(false);
    for (int k = 0; k < kWizardButtonCount; ++k)
        m_pWizard->Button(TzentWizardButtonKind(k)).SetWidth(75);
    // Comes after the loop that gives each button the same width, which would otherwise overwrite
    // it.
    m_pWizard->Button(bkFinish).SetWidth(100);
    m_pWizard->Button(bkCancel).SetModalResult(mrCancel);
    BuildPages();
    // The handlers are attached after BuildPages, so its switch to the start page runs none of the
    // page logic, which needs the converter and versions from Initialize.
    WireWizard();
}

// After Finalize the pointer is already null and the reset does nothing.
TConvertFormatDlg::~TConvertFormatDlg()
{
    // The converter may still run when the dialog was never finalized.
    m_pConverter.reset();
}

void TConvertFormatDlg::BuildPages()
{
    const TzentWizardButtonSet bnc = wbSet(bkBack, bkNext, bkCancel);
    // One row per page, in page order, with the enabled buttons before the visible ones. Next on
    // the start page and Back on the finish page are visible but begin disabled; TargetChanged and
    // UpdateFinishPage switch them. The progress page enables just Cancel, because the end of the
    // run turns that page.
    const struct
    {
        TzentWizardButtonSet enabled, visible;
    } buttons[] = {{wbSet(bkCancel), wbSet(bkNext, bkCancel)},
                   {bnc, bnc},
                   {wbSet(bkCancel), bnc},
                   {bnc, bnc},
                   {wbSet(bkStart, bkFinish, bkCancel), wbSet(bkStart, bkBack, bkFinish, bkCancel)}};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        TzentWizardPage *page = m_pWizard->AddPage();
        page->SetVisibleButtons(buttons[i].visible);
        page->SetEnabledButtons(buttons[i].enabled);
        m_pages[i] = page;
    }
    BuildStartPage(m_pages[pgStart]);
    BuildSettingsPage(m_pages[pgSettings]);
    BuildProgressPage(m_pages[pgProgress]);
    BuildConflictsPage(m_pages[pgConflicts]);
    BuildFinishPage(m_pages[pgFinish]);
    m_pWizard->SetPageIndex(pgStart);
}

void TConvertFormatDlg::BuildStartPage(TzentWizardPage *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(20, 20, 20, 20);
    m_pCurrentLabel = new QLabel(page);
    m_pCurrentValue = new QLabel(page);
    m_pTargetLabel = new QLabel(page);
    m_pTargetList = new QComboBox(page);
    m_pTargetList->setMinimumWidth(220);
    grid->addWidget(m_pCurrentLabel, 0, 0);
    grid->addWidget(m_pCurrentValue, 0, 1);
    grid->addWidget(m_pTargetLabel, 1, 0);
    grid->addWidget(m_pTargetList, 1, 1, Qt::AlignLeft);
    // Column 2 and row 2 are empty and take up the spare space, which keeps the labels and the
    // list in the upper left corner.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    connect(m_pTargetList, &QComboBox::currentIndexChanged, this, [this] { TargetChanged(); });
}

void TConvertFormatDlg::BuildSettingsPage(TzentWizardPage *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(20, 16, 10, 0);
    m_pDirection = new QLabel(page);
    QFont bold = m_pDirection->font();
    bold.setBold(true);
    m_pDirection->setFont(bold);
    box->addWidget(m_pDirection);
    // Each main box is followed by its sub box, indented by 20 pixels. The index i is the same as
    // in the layout that PrepareSettings applies.
    for (size_t i = 0; i < 3; ++i) {
        m_mainBoxes[i] = new QCheckBox(page);
        m_subBoxes[i] = new QCheckBox(page);
        auto *subRow = new QHBoxLayout;
        subRow->addSpacing(20);
        subRow->addWidget(m_subBoxes[i]);
        box->addWidget(m_mainBoxes[i]);
        box->addLayout(subRow);
        for (QCheckBox *b : {m_mainBoxes[i], m_subBoxes[i]}) {
            // The filter lets eventFilter see the mouse enter and leave a box, which changes the
            // panel below.
            b->installEventFilter(this);
            // Uses clicked, not toggled, so the setChecked calls in PrepareSettings do not run
            // SettingClicked.
            connect(b, &QCheckBox::clicked, this, [this, b] { SettingClicked(b); });
        }
    }
    box->addStretch(1);
    m_pSettingsInfo = new TzentInfoPanel(page);
    StyleInfoPanel(m_pSettingsInfo);
    m_pSettingsInfo->SubCaption().SetWordWrap(true);
    // Must follow StyleInfoPanel, which sets a minimum of 70.
    m_pSettingsInfo->setMinimumHeight(80);
    box->addWidget(m_pSettingsInfo);
}

void TConvertFormatDlg::BuildProgressPage(TzentWizardPage *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    m_pMemo = new QPlainTextEdit(page);
    m_pMemo->setReadOnly(true);
    box->addWidget(m_pMemo);
}

void TConvertFormatDlg::BuildConflictsPage(TzentWizardPage *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 6, 0, 0);
    m_pIgnore = new QCheckBox(page);
    m_pIgnore->installEventFilter(this);
    box->addWidget(m_pIgnore);
    // The dialog owns the table; the grid and its delegate just hold pointers to it.
    m_pConflicts = new TConflictTable(this);
    m_pGrid = new TConflictGrid(m_pConflicts, page);
    // The first three columns get a fixed start width, and the description takes the rest because
    // the grid stretches its last section.
    for (int c = 0; c < 3; ++c)
        m_pGrid->horizontalHeader()->resizeSection(c, 100);
    box->addWidget(m_pGrid, 1);
    m_pConflictInfo = new TzentInfoPanel(page);
    StyleInfoPanel(m_pConflictInfo);
    m_pConflictInfo->Strings().SetLeft(120);
    m_pConflictInfo->SubCaption().SetText(QString());
    // Two lines are created here because SetTexts and ShowRowInfo address them by index: item 0
    // holds the conflict and its value, item 1 the description.
    m_pConflictInfo->Strings().Add();
    m_pConflictInfo->Strings().Add();
    m_pConflictInfo->SetShowAdvancedHint(true);
    box->addWidget(m_pConflictInfo);
    connect(m_pIgnore, &QCheckBox::clicked, this, [this] {
        m_pGrid->setEnabled(!m_pIgnore->isChecked());
        // SetIgnored just stores the flag, so the repaint is requested afterwards to shade the
        // cells.
        m_pGrid->Delegate()->SetIgnored(m_pIgnore->isChecked());
        m_pGrid->viewport()->update();
    });
    connect(m_pGrid, &TConflictGrid::RowShown, this, [this](int row) { ShowRowInfo(row); });
}

void TConvertFormatDlg::BuildFinishPage(TzentWizardPage *page)
{
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(20, 16, 20, 10);
    m_pApply = new QRadioButton(page);
    m_pSaveAs = new QRadioButton(page);
    // Applying to the open model is the default; Initialize overrides it when a new file is
    // required.
    m_pApply->setChecked(true);
    box->addWidget(m_pApply);
    box->addWidget(m_pSaveAs);
    auto *fileRow = new QHBoxLayout;
    fileRow->addSpacing(20);
    m_pFileName = new QLineEdit(page);
    m_pBrowse = new QToolButton(page);
    m_pBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    fileRow->addWidget(m_pFileName, 1);
    fileRow->addWidget(m_pBrowse);
    box->addLayout(fileRow);
    auto *openRow = new QHBoxLayout;
    openRow->addSpacing(20);
    m_pOpenNew = new QCheckBox(page);
    openRow->addWidget(m_pOpenNew, 1);
    box->addLayout(openRow);
    box->addStretch(1);
    m_pWarning = new QWidget(page);
    auto *warnRow = new QHBoxLayout(m_pWarning);
    auto *icon = new QLabel(m_pWarning);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_pWarningText = new QLabel(m_pWarning);
    m_pWarningText->setWordWrap(true);
    QFont bold = m_pWarningText->font();
    bold.setBold(true);
    m_pWarningText->setFont(bold);
    warnRow->addWidget(icon, 0, Qt::AlignTop);
    warnRow->addWidget(m_pWarningText, 1);
    box->addWidget(m_pWarning);
    // The clicked signal does not fire for setChecked, so Initialize has to call UpdateFinishPage
    // itself after preselecting a button.
    for (QRadioButton *r : {m_pApply, m_pSaveAs})
        connect(r, &QRadioButton::clicked, this, [this] { UpdateFinishPage(); });
    connect(m_pBrowse, &QToolButton::clicked, this, [this] { Browse(); });
}

void TConvertFormatDlg::SetTexts()
{
    setWindowTitle(Text(DlgConvert_Caption));
    // The rows follow the page indexes and the columns are caption, title and subtitle. A new page
    // needs its row at the matching place.
    const TResStringRec *texts[5][3] = {
        {&DlgConvert_StepStart_Caption, &DlgConvert_StepStart_Title, &DlgConvert_StepStart_Subtitle},
        {&DlgConvert_StepSettings_Caption, &DlgConvert_StepSettings_Title, &DlgConvert_StepSettings_Subtitle},
        {&DlgConvert_StepProgress_Caption, &DlgConvert_StepProgress_Title, &DlgConvert_StepProgress_Subtitle},
        {&DlgConvert_StepConflicts_Caption, &DlgConvert_StepConflicts_Title, &DlgConvert_StepConflicts_Subtitle},
        {&DlgConvert_StepFinish_Caption, &DlgConvert_StepFinish_Title, &DlgConvert_StepFinish_Subtitle}};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->SetCaption(Text(*texts[i][0]));
        m_pages[i]->SetTitle(Text(*texts[i][1]));
        m_pages[i]->SetSubTitle(Text(*texts[i][2]));
    }
    m_pWizard->Button(bkStart).SetCaption(Text(DlgConvert_Button_Start));
    m_pWizard->Button(bkBack).SetCaption(Text(DlgConvert_Button_Back));
    m_pWizard->Button(bkNext).SetCaption(Text(DlgConvert_Button_Next));
    m_pWizard->Button(bkCancel).SetCaption(Text(DlgConvert_Button_Cancel));
    m_pWizard->Button(bkHelp).SetCaption(Text(DlgConvert_Button_Help));
    // A starting value; UpdateFinishPage replaces the caption according to the chosen button.
    m_pWizard->Button(bkFinish).SetCaption(Text(DlgConvert_Button_Finish_Override));
    m_pCurrentLabel->setText(Text(DlgConvert_Label_CurrentFormat));
    m_pTargetLabel->setText(Text(DlgConvert_Label_TargetFormat));
    m_pSettingsInfo->Caption().SetText(Text(DlgConvert_Label_AdditionalInfo));
    m_pSettingsInfo->SubCaption().SetText(Text(DlgConvert_Label_AdditionalInfoHint));
    m_pIgnore->setText(Text(DlgConvert_Label_IgnoreConflicts));
    m_pApply->setText(Text(DlgConvert_Label_OverrideSymFile));
    m_pSaveAs->setText(Text(DlgConvert_Label_SaveNewSymFile));
    m_pOpenNew->setText(Text(DlgConvert_Label_OpenNewSymFile));
    m_pWarningText->setText(Text(DlgConvert_Label_WarningNewSymFile));
    // Item 0 gets no caption here, because ShowRowInfo sets it to the property of the row shown.
    m_pConflictInfo->Strings().Item(1)->SetCaption(Text(DlgConvert_Label_Description));
}

void TConvertFormatDlg::Initialize(int formatVersion, const QString &fileName, bool mustSaveAsNewFile)
{
    SetTexts();
    // Has to be set before TargetChanged runs, which compares the chosen target with it.
    m_nCurrentVersion = formatVersion;
    m_pCurrentValue->setText(ConvertOptions::FormatText(formatVersion));
    {
        // Clearing and filling the list would emit currentIndexChanged for half-built states.
        // Signals stay blocked to the end of this block, and TargetChanged is then called once.
        const QSignalBlocker block(m_pTargetList);
        m_pTargetList->clear();
        for (int v : {kFormat31, kFormat50, kFormat60})
            m_pTargetList->addItem(ConvertOptions::FormatText(v), v);
        // The current format is preselected, so Next stays disabled until another one is chosen.
        // An unknown version gives index -1, which TargetChanged treats as invalid.
        m_pTargetList->setCurrentIndex(m_pTargetList->findData(formatVersion));
    }
    TargetChanged();
    m_pFileName->setText(fileName);
    if (mustSaveAsNewFile) {
        m_pApply->setEnabled(false);
        // The two radio buttons share a parent and exclude each other, so checking this one clears
        // the other.
        m_pSaveAs->setChecked(true);
        m_pOpenNew->setChecked(true);
    }
    m_pConverter = std::make_unique<TConverter>();
    m_pConverter->SetSleepTime(g_stepPause);
    // Both callbacks capture the dialog, so the converter must not outlive it.
    m_pConverter->SetOnProceed([this](TConverter *, const QString &text, bool &proceed) { Proceeded(text, proceed); });
    m_pConverter->SetOnFinished([this](TConverter *, bool errorFound, bool) { ConversionFinished(errorFound); });
    // The row height scales with the screen: 20 pixels at 96 dpi, 25 at 120, 30 at 144.
    m_pGrid->verticalHeader()->setDefaultSectionSize(20 * logicalDpiY() / 96);
    UpdateFinishPage();
}

// Reads the choices from the widgets, whether the dialog was accepted or not, so the caller has to
// look at the exec result first. The file name is empty unless a new file was chosen, and openFile
// is true just in that case.
bool TConvertFormatDlg::Finalize(QString &newFile, bool &openFile)
{
    const bool saveAs = m_pSaveAs->isChecked();
    newFile = saveAs ? m_pFileName->text() : QString();
    openFile = saveAs && m_pOpenNew->isChecked();
    // The table holds pointers to the converter's objects, so it is emptied before the converter
    // is destroyed.
    m_pConflicts->Clear();
    m_pConverter.reset();
    return saveAs;
}

void TConvertFormatDlg::WireWizard()
{
    // The target page is passed by reference and can be replaced. Back from the conflicts would
    // lead to the progress page and is redirected to the settings. PrepareSettings does not run on
    // that path, so the earlier choices stay, and Next starts a new conversion with them.
    m_pWizard->OnPageChanging = [this](TzentWizard *, TzentWizardPage *&to) {
        const TzentWizardPage *from = m_pWizard->ActivePage();
        if (from == Page(pgStart) && to == Page(pgSettings))
            PrepareSettings();
        else if (from == Page(pgSettings) && to == Page(pgProgress))
            StartConversion();
        else if (from == Page(pgConflicts) && to == Page(pgProgress))
            to = Page(pgSettings);
    };
    // The finish page is refreshed on each visit, because corrected conflicts can change whether
    // the warning applies.
    m_pWizard->OnPageChanged = [this](TzentWizard *) {
        if (m_pWizard->ActivePage() == Page(pgConflicts) && m_pGrid->isVisible() && m_pGrid->isEnabled())
            m_pGrid->setFocus();
        else if (m_pWizard->ActivePage() == Page(pgFinish))
            UpdateFinishPage();
    };
    // Leaving the conflicts page checks the copy again. If errors remain, the page change is
    // stopped and the grid is filled with what is left. With conflicts ignored there is no check,
    // and on other pages the handler does nothing.
    m_pWizard->OnButtonClick[bkNext] = [this](TzentWizard *, bool &stop) {
        if (m_pWizard->ActivePage() != Page(pgConflicts) || m_pIgnore->isChecked())
            return;
        if (m_pConverter->CheckAgain()) {
            stop = true;
            FillGrid();
        }
    };
    m_pWizard->OnButtonClick[bkCancel] = [this](TzentWizard *, bool &) { CancelRun(); };
    m_pWizard->OnButtonClick[bkFinish] = [this](TzentWizard *, bool &stop) { FinishClicked(stop); };
}

void TConvertFormatDlg::TargetChanged()
{
    const QVariant v = m_pTargetList->currentData();
    // No selection gives 0, which is none of the formats. The last valid target is then kept, but
    // Next is disabled.
    const int version = v.isValid() ? v.toInt() : 0;
    const bool valid = version == kFormat31 || version == kFormat50 || version == kFormat60;
    if (valid)
        m_nTargetVersion = version;
    Page(pgStart)->EnableButton(bkNext, valid && version != m_nCurrentVersion);
}

void TConvertFormatDlg::PrepareSettings()
{
    m_possible = ConvertOptions::PossibleSettings(m_nCurrentVersion, m_nTargetVersion);
    // Cleared together with the check boxes below, so the bits and the visible marks agree when
    // the page opens. Coming from the start page therefore discards earlier choices.
    m_chosen = 0;
    m_pDirection->setText(ZentFormat(DlgConvert_Label_ConvertingDirection, {ConvertOptions::FormatText(m_nCurrentVersion),
                                                                             ConvertOptions::FormatText(m_nTargetVersion)}));
    const TConvertOptionLayout layout = ConvertOptions::Layout(m_possible);
    for (size_t i = 0; i < 3; ++i) {
        // Pairs each box with its slot in the layout. From kFormat31 to kFormat50 the sole setting
        // is csDeleteKeys, so the first main box is shown and the other five are hidden.
        const std::pair<QCheckBox *, TConvertSetting> boxes[] = {{m_mainBoxes[i], layout[i].main}, {m_subBoxes[i], layout[i].sub}};
        for (auto [box, setting] : boxes) {
            box->setChecked(false);
            box->setText(ConvertOptions::Caption(setting));
            // The tooltip doubles as the store for the explanation that ShowSettingInfo copies
            // into the panel.
            box->setToolTip(ConvertOptions::Explanation(setting));
            box->setProperty(kSetting, int(setting));
            box->setVisible(setting != csNone);
        }
        // A sub-option can be chosen once its main box has been checked; SettingClicked enables
        // it.
        m_subBoxes[i]->setEnabled(false);
    }
}

void TConvertFormatDlg::SettingClicked(QCheckBox *box)
{
    const TConvertSetting s = SettingOf(box);
    // Keeps a box without a usable setting from reaching settingBit, where the value selects the
    // bit.
    if (s <= csNone || s > 15)
        return;
    // Checking a box adds its bit and unchecking removes that bit, leaving the others as they are.
    // StartConversion passes the result to the converter.
    m_chosen = box->isChecked() ? m_chosen | settingBit(s) : m_chosen & ~settingBit(s);
    for (size_t i = 0; i < 3; ++i)
        if (m_mainBoxes[i] == box)
            m_subBoxes[i]->setEnabled(box->isChecked());
}

// Null stands for the mouse having left a box and brings back the general hint.
void TConvertFormatDlg::ShowSettingInfo(QCheckBox *box)
{
    if (box) {
        m_pSettingsInfo->Caption().SetText(box->text());
        m_pSettingsInfo->SubCaption().SetText(box->toolTip());
    } else {
        m_pSettingsInfo->Caption().SetText(Text(DlgConvert_Label_AdditionalInfo));
        m_pSettingsInfo->SubCaption().SetText(Text(DlgConvert_Label_AdditionalInfoHint));
    }
}

bool TConvertFormatDlg::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::Enter, leave = event->type() == QEvent::Leave;
    if (enter || leave) {
        // Tested first, because the ignore box is a QCheckBox too and would otherwise be treated
        // as a setting.
        if (watched == m_pIgnore)
            ShowIgnoreInfo(enter);
        else if (auto *box = qobject_cast<QCheckBox *>(watched))
            ShowSettingInfo(enter ? box : nullptr);
    }
    // The event is passed on, so the boxes keep their normal hover behaviour.
    return QDialog::eventFilter(watched, event);
}

void TConvertFormatDlg::StartConversion()
{
    m_pMemo->clear();
    m_pMemo->appendPlainText(QString());
    // Must be reset before Start; a flag left from a cancelled run would make Proceeded stop the
    // new one at its first message.
    m_fCanceling = false;
    // The rows still point to objects of the previous run, so they are dropped before the
    // converter begins again.
    m_pConflicts->Clear();
    m_pConverter->Start(m_openModel, m_nCurrentVersion, m_nTargetVersion, m_chosen);
}

// Called by the converter for each progress text. The answer in proceed is how a cancel request
// reaches the running conversion.
void TConvertFormatDlg::Proceeded(const QString &text, bool &proceed)
{
    m_pMemo->appendPlainText(text);
    proceed = !m_fCanceling;
}

void TConvertFormatDlg::ConversionFinished(bool errorFound)
{
    if (errorFound) {
        // Closes an editor on the current cell while its index is still valid, as FillGrid resets
        // the model.
        m_pGrid->closePersistentEditor(m_pGrid->currentIndex());
        FillGrid();
        // The page is shown after the grid has been filled, so the grid already has a current row
        // when the page handler gives it the focus.
        m_pWizard->SetActivePage(Page(pgConflicts));
    } else {
        m_pWizard->SetActivePage(Page(pgFinish));
    }
}

bool TConvertFormatDlg::FillGrid()
{
    m_fAutomatic = true;
    // Rebuilds the rows from the converter's present symbols, so after CheckAgain just the objects
    // still flagged remain. With no rows the panel is left unchanged.
    const bool any = m_pConflicts->Fill(m_pConverter->Symbols());
    if (any) {
        m_pGrid->SelectRow(0);
        ShowRowInfo(0);
    }
    m_fAutomatic = false;
    return any;
}

// A row without an object, such as -1 for no current cell, leaves the panel as it is.
void TConvertFormatDlg::ShowRowInfo(int row)
{
    const TErrorObject *o = m_pConflicts->Object(row);
    if (!o)
        return;
    m_pConflictInfo->Caption().SetText(o->ObjectName());
    TzentInfoString *first = m_pConflictInfo->Strings().Item(0);
    first->SetCaption(o->ErrorProperty());
    first->SetText(o->ErrorValue());
    m_pConflictInfo->Strings().Item(1)->SetText(o->ErrorTextFirstOnly());
}

// The panel serves two purposes. While the mouse is over the ignore box both detail lines are
// hidden and the hint is shown. Afterwards the hint is emptied, the lines return and the current
// row is shown again.
void TConvertFormatDlg::ShowIgnoreInfo(bool over)
{
    for (const auto &item : m_pConflictInfo->Strings())
        item->SetOptions(over ? 0 : isoShowCaption | isoShowText);
    if (over) {
        m_pConflictInfo->Caption().SetText(m_pIgnore->text());
        m_pConflictInfo->SubCaption().SetText(Text(DlgConvert_Label_IgnoreConflictsHint));
    } else {
        m_pConflictInfo->SubCaption().SetText(QString());
        ShowRowInfo(m_pGrid->CurrentRow());
    }
}

void TConvertFormatDlg::UpdateFinishPage()
{
    const bool saveAs = m_pSaveAs->isChecked();
    m_pFileName->setEnabled(saveAs);
    m_pBrowse->setEnabled(saveAs);
    m_pOpenNew->setEnabled(saveAs);
    m_pWizard->Button(bkFinish).SetCaption(Text(saveAs ? DlgConvert_Button_Finish_Save : DlgConvert_Button_Finish_Override));
    // The warning appears when a new file is to be saved while the converter still reports errors.
    // Back is enabled in the same case, so the user can return to the conflicts; with the apply
    // button chosen both are off.
    const bool warn = saveAs && m_pConverter && m_pConverter->ErrorExists();
    m_pWarning->setVisible(warn);
    Page(pgFinish)->EnableButton(bkBack, warn);
}

void TConvertFormatDlg::Browse()
{
    TOpenSaveFileDialog dialog(this);
    dialog.DefaultExt = QStringLiteral("sym");
    dialog.Filter = Text(DlgConvert_SaveFilter);
    if (!m_pFileName->text().isEmpty())
        dialog.FileName = QFileInfo(m_pFileName->text()).fileName();
    if (dialog.DoFileSave())
        m_pFileName->setText(dialog.FileName);
}

void TConvertFormatDlg::FinishClicked(bool &stop)
{
    TAppSymbols *copy = m_pConverter ? m_pConverter->Symbols() : nullptr;
    // Without a finished conversion there is nothing to apply, so stop keeps the dialog open.
    if (!copy || !m_pConverter->Finished()) {
        stop = true;
        return;
    }
    if (m_pApply->isChecked()) {
        // The open model takes over the converted content here, before Finalize releases the
        // converter and its copy.
        m_openModel.Assign(copy);
        accept();
        return;
    }
    // The copy saves as the open model would: through its library and with its user interface.
    copy->SetLibraryFactory(m_openModel.LibraryFactory());
    copy->SetUi(m_openModel.Ui());
    QString error;
    // On failure the message shows the error text and the dialog stays open, so another file name
    // can be tried.
    if (!copy->SaveToFile(m_pFileName->text(), error, ssNormal)) {
        AfxMessageBox(Text(DlgConvert_Caption), error, mtError, MsgButtons({mbOK}));
        stop = true;
        return;
    }
    accept();
}

void TConvertFormatDlg::CancelRun()
{
    // Does nothing unless a conversion is under way, so it can be called whenever the dialog is
    // being left.
    if (!m_pConverter || m_pConverter->Finished() || !m_pConverter->Running())
        return;
    // Set before Stop, so a progress callback that arrives during the stop already answers with
    // proceed false.
    m_fCanceling = true;
    m_pMemo->appendPlainText(QString());
    m_pMemo->appendPlainText(Text(DlgConvert_Progress_Canceling));
    m_pConverter->Stop(true);
}

// Escape and the title bar's close button also end in reject, so a running conversion is stopped
// on those ways out too.
void TConvertFormatDlg::reject()
{
    CancelRun();
    QDialog::reject();
}

// Returns 0 when cancelled, 1 when the open model was converted in place, 2 when a new file was
// saved and 3 when that file is also to be opened. fileName changes just for 2 and 3; opening the
// file is left to the caller.
int ShowConvertFormatDlg(QWidget *owner, TAppSymbols &openModel, int formatVersion, QString &fileName,
                         bool mustSaveAsNewFile)
{
    TConvertFormatDlg dialog(owner, openModel);
    dialog.Initialize(formatVersion, fileName, mustSaveAsNewFile);
    const bool ok = dialog.exec() == QDialog::Accepted;
    QString newFile;
    bool openFile = false;
    // Called even after a cancel, because it also empties the table and releases the converter.
    const bool saveAs = dialog.Finalize(newFile, openFile);
    if (!ok)
        return 0;
    if (!saveAs)
        return 1;
    fileName = newFile;
    return openFile ? 3 : 2;
}

} // namespace symedit
