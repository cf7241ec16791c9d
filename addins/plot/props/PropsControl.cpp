/*
 * Builds the page for settings of the chart as a whole and copies the title settings on to the
 * title label after an apply. Chart properties are bound by name, whereas values inside the
 * chart's Switches and CsvOptions structures get reader and writer lambdas of their own. Both
 * kinds sit in the same m_binding, so loading and applying treat them alike. The title exists
 * twice, as chart properties and as a label object: applied() carries it from the first to the
 * second.
 */
#include "addins/plot/props/PropsControl.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plotprops;

namespace {
// Fixed texts in every language.
ZENT_RESOURCESTRING(PropsControl_FormatMetaFile, "Meta File");
ZENT_RESOURCESTRING(PropsControl_FormatBitmap, "Bitmap");
ZENT_RESOURCESTRING(PropsControl_FormatJPEG, "JPEG");
ZENT_RESOURCESTRING(PropsControl_CSV, "CSV");
} // namespace

// The chart itself is the edited object, so this page needs no selection, and the bindings receive
// the chart as their QObject.
QObject *TControlFrame::Target() const { return &chart(); }

void TControlFrame::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    // The lambdas below capture c by reference. That refers to the chart, not to this local name,
    // so they remain valid after build() returns, but only while this same chart exists.
    TPlotChart &c = chart();

    QFormLayout *general = addTab(m_tabs, DlgProps_TabGeneral);
    list(general, PropsControl_CopyToClipboardFormat, "CopyToClipBoardFormat",
         {&PropsControl_FormatMetaFile, &PropsControl_FormatBitmap, &PropsControl_FormatJPEG});
    auto *autoUpdate = check(general, PropsControl_AutoUpdate, "");
    autoUpdate->setObjectName(QStringLiteral("AutoUpdate"));
    // AutoUpdate is a field of c.Switches, so both lambdas go through c and ignore the object they
    // are given.
    m_binding.AddCustom(
        autoUpdate, [autoUpdate, &c](const QObject &) { autoUpdate->setChecked(c.Switches.AutoUpdate); },
        [autoUpdate, &c](QObject &) { c.Switches.AutoUpdate = autoUpdate->isChecked(); });
    auto *interval = new QSpinBox;
    interval->setObjectName(QStringLiteral("AutoUpdateInterval"));
    // QSpinBox clamps what it is given to this range: a stored interval of 50 would be shown as
    // 100.
    interval->setRange(100, 10000);
    interval->setSingleStep(50);
    interval->setSuffix(QStringLiteral(" ms"));
    general->addRow(text(PropsControl_UpdateInterval), interval);
    // Writing goes through SetAutoUpdateInterval() rather than to the field, so that whatever the
    // setter does besides storing is not bypassed.
    m_binding.AddCustom(
        interval, [interval, &c](const QObject &) { interval->setValue(c.Switches.AutoUpdateInterval); },
        [interval, &c](QObject &) { c.Switches.SetAutoUpdateInterval(interval->value()); });
    spin(general, PropsControl_UpdateFrameRate, "UpdateFrameRate", 1, 20)->setSuffix(QStringLiteral(" Hz"));
    QFormLayout *outer = group(general, PropsControl_OuterMargin);
    spin(outer, DlgProps_MarginTop, "OuterMarginTop", 0, 100);
    spin(outer, DlgProps_MarginLeft, "OuterMarginLeft", 0, 100);
    spin(outer, DlgProps_MarginBottom, "OuterMarginBottom", 0, 100);
    spin(outer, DlgProps_MarginRight, "OuterMarginRight", 0, 100);

    // These values are stored in the chart's title properties; the visible label gets them
    // afterwards, in applied().
    QFormLayout *title = addTab(m_tabs, PropsControl_TabTitle);
    check(title, DlgProps_Visible, "TitleVisible");
    edit(title, DlgProps_Text, "TitleText", TPropsKind::Text);
    edit(title, DlgProps_Margin, "TitleMargin", TPropsKind::Number);
    font(title, "TitleFont");

    QFormLayout *background = addTab(m_tabs, PropsControl_TabBackground);
    color(background, DlgProps_Color, "BackGroundColor");
    QFormLayout *gradient = group(background, PropsControl_BackgroundGradient);
    check(gradient, DlgProps_Enabled, "BackGroundGradientEnabled");
    color(gradient, PropsControl_BackgroundGradientStartColor, "BackGroundGradientStartColor");
    color(gradient, PropsControl_BackgroundGradientStopColor, "BackGroundGradientStopColor");
    list(gradient, PropsControl_BackgroundGradientDirection, "BackGroundGradientDirection",
         {&PropsControl_GradientDirectionTB, &PropsControl_GradientDirectionBT, &PropsControl_GradientDirectionLR,
          &PropsControl_GradientDirectionRL, &PropsControl_GradientDirectionTLBR, &PropsControl_GradientDirectionBRTL,
          &PropsControl_GradientDirectionBLTR, &PropsControl_GradientDirectionTRBL,
          &PropsControl_GradientDirectionRectangleOut, &PropsControl_GradientDirectionRectangleIn,
          &PropsControl_GradientDirectionCircleOut, &PropsControl_GradientDirectionCircleIn});

    QFormLayout *print = addTab(m_tabs, PropsControl_TabPrint);
    edit(print, PropsControl_PrintDocumentName, "PrintDocumentName", TPropsKind::Text);
    QFormLayout *orientation = group(print, PropsControl_PrintOrientation);
    auto *portrait = new QRadioButton(text(PropsControl_PrintPortrait));
    portrait->setObjectName(QStringLiteral("PrintPortrait"));
    auto *landscape = new QRadioButton(text(PropsControl_PrintLandscape));
    landscape->setObjectName(QStringLiteral("PrintLandscape"));
    orientation->addRow(portrait);
    orientation->addRow(landscape);
    // The two buttons stand for one value, so they share one binding, registered on portrait.
    m_binding.AddCustom(
        portrait,
        [portrait, landscape](const QObject &o) {
            // Setting the pair from the chart must not look like a choice of landscape by the
            // user.
            const QSignalBlocker b(landscape);
            const bool isLandscape = static_cast<const TPlotChart &>(o).PrintOrientation == PlotEnums::poLandscape;
            // Both calls are needed. Qt does not let the checked button of an exclusive pair be
            // unchecked directly, so going from landscape to portrait takes effect only when
            // portrait is checked in the next line.
            landscape->setChecked(isLandscape);
            portrait->setChecked(!isLandscape);
        },
        [portrait](QObject &o) {
            // Looking at portrait alone is enough, since anything else means landscape.
            static_cast<TPlotChart &>(o).PrintOrientation = portrait->isChecked() ? PlotEnums::poPortrait
                                                                                   : PlotEnums::poLandscape;
        });
    // The binding knows only the portrait button, so a click on landscape has to apply the page
    // itself.
    connect(landscape, &QRadioButton::clicked, this, [this] { ApplyPage(); });
    QFormLayout *margins = group(print, PropsControl_PrintMargins);
    edit(margins, DlgProps_MarginTop, "PrintMarginTop", TPropsKind::Number);
    edit(margins, DlgProps_MarginLeft, "PrintMarginLeft", TPropsKind::Number);
    edit(margins, DlgProps_MarginBottom, "PrintMarginBottom", TPropsKind::Number);
    edit(margins, DlgProps_MarginRight, "PrintMarginRight", TPropsKind::Number);

    QFormLayout *exportTab = addTab(m_tabs, PropsControl_TabExport);
    QFormLayout *csv = group(exportTab, PropsControl_CSV);
    // Creates one list for an integer field of CsvOptions, chosen by a member pointer. The entry
    // index is the stored value, so the order of the items is part of the setting: a comma is 2 as
    // decimal separator but 1 as column separator.
    auto csvList = [&](const TResStringRec &caption, const char *name, std::initializer_list<const TResStringRec *> items,
                       int TPlotCsvOptions::*field) {
        QComboBox *box = list(csv, caption, "", items);
        box->setObjectName(QString::fromLatin1(name));
        // box and field are captured by value because these lambdas outlive the call to csvList(),
        // whose parameters end with it.
        m_binding.AddCustom(
            box, [box, &c, field](const QObject &) { box->setCurrentIndex(c.CsvOptions.*field); },
            [box, &c, field](QObject &) {
                // An index of -1 means that nothing is selected; the stored option is then kept
                // instead of becoming invalid.
                if (box->currentIndex() >= 0)
                    c.CsvOptions.*field = box->currentIndex();
            });
    };
    csvList(PropsControl_CSVDecimalSeparator, "CSVDecimalSeparator",
            {&PropsControl_CSVSeparatorAutomatic, &PropsControl_CSVSeparatorPoint, &PropsControl_CSVSeparatorComma},
            &TPlotCsvOptions::DecimalSeparator);
    csvList(PropsControl_CSVColumnSeparator, "CSVColumnSeparator",
            {&PropsControl_CSVSeparatorAutomatic, &PropsControl_CSVSeparatorComma, &PropsControl_CSVSeparatorSemicolon},
            &TPlotCsvOptions::ColumnSeparator);
    csvList(PropsControl_CSVTimeColumn, "CSVTimeColumn",
            {&PropsControl_CSVTimeColumnIndividual, &PropsControl_CSVTimeColumnCommon}, &TPlotCsvOptions::TimeColumn);
    QCheckBox *qualified = check(csv, PropsControl_CSVQualifiedSignalNames, "");
    qualified->setObjectName(QStringLiteral("CSVQualifiedSignalNames"));
    // Again a field of c.CsvOptions, not of the object passed in, so it is reached through c.
    m_binding.AddCustom(
        qualified, [qualified, &c](const QObject &) { qualified->setChecked(c.CsvOptions.QualifiedSignalNames); },
        [qualified, &c](QObject &) { c.CsvOptions.QualifiedSignalNames = qualified->isChecked(); });

    QFormLayout *annotation = addTab(m_tabs, PropsControl_TabAnnotationDefaults);
    font(annotation, "AnnotationDefaultFont");
    QFormLayout *box = group(annotation, PropsControl_AnnotationDefaultsGroupBoxCaption);
    color(box, PropsControl_AnnotationDefaultsBrushColor, "AnnotationDefaultBrushColor");
    color(box, PropsControl_AnnotationDefaultsPenColor, "AnnotationDefaultPenColor");
    edit(box, PropsControl_AnnotationDefaultsPenWidth, "AnnotationDefaultPenWidth", TPropsKind::Integer);
}

// Brings the title label in line with the chart's title properties. Without it an edit on the
// title tab would change the properties but not the label.
void TControlFrame::applied()
{
    // The title label shows the chart's title.
    TPlotChart &c = chart();
    // A chart may have no title label; the values then stay in the chart's properties alone.
    if (TPlotLabel *title = c.Title()) {
        title->Caption = c.TitleText;
        title->Visible = c.TitleVisible;
        title->Font = c.TitleFont;
    }
}

// Reloads by way of the general UpdateDisplay(), so the reload is not limited to the title.
void TControlFrame::UpdateTitleEdit() { UpdateDisplay(); }
