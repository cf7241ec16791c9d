/*
 * Lets the user describe one annotation and writes the result into the plotter's chart. Prepare
 * copies an existing annotation, or the chart's defaults for a new one, into the controls; Apply
 * copies the controls back once the dialog is accepted, so cancelling leaves the chart as it was.
 * m_annotation decides between the two modes in both methods and has to stay valid until Apply has
 * run. The reference list holds the data view at entry 0 and channel i at entry i + 1, a numbering
 * that Prepare and referenceChannel share.
 */
#include "addins/plot/addin/DlgAnnotation.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/addin/PlotterFonts.h"
#include "addins/plot/addin/PlotterHelp.h"
#include "addins/plot/model/PlotChart.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentFontPicker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace plotaddin;

namespace {

QLabel *label(const TResStringRec &text, QWidget *parent, const QRect &place)
{
    auto *l = new QLabel(ZentGetResourceString(text), parent);
    l->setGeometry(place);
    return l;
}

// Goes from channel name to channel to the axis named in its YAxisName. Channel names must match
// exactly, axis names regardless of case. The first channel with the name decides; an unknown
// channel or axis gives nullptr, which callers have to check.
const TPlotYAxis *axisOfChannel(const TPlotChart &chart, const QString &channel)
{
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        if (chart.Channel(i)->Name != channel)
            continue;
        for (int k = 0; k < chart.YAxisCount(); ++k)
            if (chart.YAxis(k)->Name.compare(chart.Channel(i)->YAxisName, Qt::CaseInsensitive) == 0)
                return chart.YAxis(k);
        return nullptr;
    }
    return nullptr;
}

} // namespace

TAnnotationDialog::TAnnotationDialog(TPlotter &plotter, QWidget *parent) : QDialog(parent), m_plotter(plotter)
{
    setObjectName(QStringLiteral("AnnotationDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont segoe(QStringLiteral("Segoe UI"));
    segoe.setPixelSize(12);
    setFont(segoe);
    setFixedSize(464, 376);

    // Both pictures share one place and start hidden; Prepare shows the one that fits the mode.
    ImageAdd = new QLabel(this);
    ImageAdd->setPixmap(QIcon(QStringLiteral(":/addins/Plot/AnnotationAdd.svg")).pixmap(32, 32));
    ImageAdd->setGeometry(16, 16, 32, 32);
    ImageAdd->hide();
    ImageEdit = new QLabel(this);
    ImageEdit->setPixmap(QIcon(QStringLiteral(":/addins/Plot/AnnotationEdit.svg")).pixmap(32, 32));
    ImageEdit->setGeometry(16, 16, 32, 32);
    ImageEdit->hide();

    TextLabel = new QLabel(QStringLiteral("Text:"), this);
    TextLabel->setGeometry(64, 20, 104, 16);
    TextEdit = new QLineEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setGeometry(172, 16, 276, 24);
    TextLabel->setBuddy(TextEdit);
    ReferenceLabel = label(DlgAnnotation_ReferenceLabel, this, QRect(64, 56, 104, 16));
    ReferenceComboBox = new QComboBox(this);
    ReferenceComboBox->setObjectName(QStringLiteral("ReferenceComboBox"));
    ReferenceComboBox->setGeometry(172, 52, 276, 24);
    ReferenceLabel->setBuddy(ReferenceComboBox);
    StyleLabel = label(DlgAnnotation_StyleLabel, this, QRect(64, 92, 104, 16));
    StyleComboBox = new QComboBox(this);
    StyleComboBox->setObjectName(QStringLiteral("StyleComboBox"));
    StyleComboBox->setGeometry(172, 88, 276, 24);
    StyleComboBox->addItems({ZentGetResourceString(DlgAnnotation_StyleText), ZentGetResourceString(DlgAnnotation_StyleTextBox)});
    StyleLabel->setBuddy(StyleComboBox);
    FontPicker = new TzentFontPicker(this);
    FontPicker->setGeometry(172, 124, 110, 23);
    FontLabel = new QLabel(this);
    FontLabel->setObjectName(QStringLiteral("FontLabel"));
    FontLabel->setGeometry(290, 128, 166, 16);

    GroupBox = new QGroupBox(ZentGetResourceString(DlgAnnotation_GroupBoxCaption), this);
    GroupBox->setGeometry(64, 164, 384, 156);
    BrushColorLabel = label(DlgAnnotation_BrushColor, GroupBox, QRect(16, 32, 128, 16));
    BrushColorBox = new TzentColorBox(GroupBox);
    BrushColorBox->setGeometry(150, 28, 218, 24);
    PenColorLabel = label(DlgAnnotation_PenColor, GroupBox, QRect(16, 64, 128, 16));
    PenColorBox = new TzentColorBox(GroupBox);
    PenColorBox->setGeometry(150, 60, 218, 24);
    PenWidthLabel = label(DlgAnnotation_PenWidth, GroupBox, QRect(16, 96, 128, 16));
    PenWidthEdit = new TzentEdit(GroupBox);
    PenWidthEdit->setGeometry(150, 92, 60, 24);
    OuterMarginLabel = label(DlgAnnotation_OuterMargin, GroupBox, QRect(16, 128, 128, 16));
    OuterMarginEdit = new TzentEdit(GroupBox);
    OuterMarginEdit->setGeometry(150, 124, 60, 24);
    for (TzentEdit *edit : {PenWidthEdit, OuterMarginEdit}) {
        edit->SetNumbersOnly(true);
        edit->SetAsString(QStringLiteral("1"));
    }
    BrushColorLabel->setBuddy(BrushColorBox);
    PenColorLabel->setBuddy(PenColorBox);
    PenWidthLabel->setBuddy(PenWidthEdit);
    OuterMarginLabel->setBuddy(OuterMarginEdit);

    OKButton = new QPushButton(ZentGetResourceString(Plotter_OKButton), this);
    OKButton->setDefault(true);
    OKButton->setGeometry(204, 338, 76, 26);
    CancelButton = new QPushButton(ZentGetResourceString(Plotter_CancelButton), this);
    CancelButton->setGeometry(288, 338, 76, 26);
    HelpButton = new QPushButton(QIcon(QStringLiteral(":/addins/Plot/Help.svg")), ZentGetResourceString(Plotter_HelpButton), this);
    HelpButton->setGeometry(372, 338, 76, 26);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowPlotterHelp(HelpContext); });
    // Connected after all controls exist: adding the items to StyleComboBox above already changes
    // its index from -1 to 0, and styleChanged touches the colour boxes and edits that were
    // created later.
    connect(StyleComboBox, &QComboBox::currentIndexChanged, this, &TAnnotationDialog::styleChanged);
    connect(FontPicker, &TzentFontPicker::OnChange, this, &TAnnotationDialog::fontChanged);
    connect(this, &QDialog::accepted, this, &TAnnotationDialog::Apply);
}

void TAnnotationDialog::showEvent(QShowEvent *event)
{
    // A caller may run Prepare itself and then change fields before showing; filling again here
    // would overwrite those changes.
    if (!m_prepared)
        Prepare();
    QDialog::showEvent(event);
}

void TAnnotationDialog::Prepare()
{
    m_prepared = true;
    const TPlotChart &chart = m_plotter.Chart();
    const bool editing = m_annotation != nullptr;
    setWindowTitle(ZentGetResourceString(editing ? DlgAnnotation_CaptionEdit : DlgAnnotation_CaptionAdd));
    ImageEdit->setVisible(editing);
    ImageAdd->setVisible(!editing);
    const int language = PlotAddInLanguage();
    FontPicker->SetLanguage(language);
    BrushColorBox->SetLanguage(language);
    PenColorBox->SetLanguage(language);

    // Holds back currentIndexChanged while the fields are filled, so styleChanged does not run
    // halfway through; the explicit call at the end brings the enabled states up to date, also
    // when the index did not change.
    const QSignalBlocker block(StyleComboBox);
    ReferenceComboBox->clear();
    ReferenceComboBox->addItem(ZentGetResourceString(DlgAnnotation_ReferenceDataView));
    int selected = 0;
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        const QString name = chart.Channel(i)->Name;
        ReferenceComboBox->addItem(ZentFormat(DlgAnnotation_ReferenceChannelFmt, {name}));
        // Entry 0 is the data view, so channel 0 is entry 1. Because 0 also means "nothing found
        // yet", the !selected test keeps the first of several channels with the same name. Without
        // a match the data view stays selected.
        if (editing && m_annotation->Reference != PlotEnums::refDataView && m_annotation->ChannelName == name && !selected)
            selected = i + 1;
    }
    ReferenceComboBox->setCurrentIndex(selected);

    if (editing) {
        const TPlotAnnotation &a = *m_annotation;
        TextEdit->setText(a.Text);
        // A style other than the two offered selects no entry (-1). Apply then matches neither of
        // its branches and leaves the annotation's style untouched.
        StyleComboBox->setCurrentIndex(a.Style == PlotEnums::asText ? 0 : a.Style == PlotEnums::asTextBox ? 1 : -1);
        FontPicker->SetSelectedFont(PlotterFonts::ToPickerFont(a.Font));
        BrushColorBox->SetSelected(TColor(a.BrushColor));
        PenColorBox->SetSelected(TColor(a.PenColor));
        PenWidthEdit->SetAsInteger(a.PenWidth);
        OuterMarginEdit->SetAsInteger(a.OuterMargin);
    } else {
        TextEdit->setText(ZentGetResourceString(DlgAnnotation_Annotation));
        StyleComboBox->setCurrentIndex(0);
        FontPicker->SetSelectedFont(PlotterFonts::ToPickerFont(chart.AnnotationDefaultFont));
        BrushColorBox->SetSelected(TColor(chart.AnnotationDefaultBrushColor));
        PenColorBox->SetSelected(TColor(chart.AnnotationDefaultPenColor));
        PenWidthEdit->SetAsInteger(chart.AnnotationDefaultPenWidth);
        OuterMarginEdit->SetAsInteger(1);
    }
    styleChanged();
    fontChanged();
}

void TAnnotationDialog::styleChanged()
{
    // Fill, pen and margin belong to the text box look, so they are greyed out for plain text and
    // also when no style is selected (-1).
    const bool box = StyleComboBox->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *> {BrushColorBox, PenColorBox, PenWidthEdit, OuterMarginEdit,
                                                        BrushColorLabel, PenColorLabel, PenWidthLabel, OuterMarginLabel})
        w->setEnabled(box);
}

void TAnnotationDialog::fontChanged() { FontLabel->setText(FontPicker->GetSelectedFontDescription()); }

// Name of the chosen channel, or an empty string for the data view. The entry is checked against
// the chart's present channel count, because the list was filled earlier, in Prepare: with 2
// channels, entries 1 and 2 are valid.
QString TAnnotationDialog::referenceChannel() const
{
    const int entry = ReferenceComboBox->currentIndex();
    const TPlotChart &chart = m_plotter.Chart();
    return entry >= 1 && entry - 1 < chart.ChannelCount() ? chart.Channel(entry - 1)->Name : QString();
}

// Y of a channel-referred annotation is in its channel's Y-axis units, so
// both coordinates change scale with the reference.
void TAnnotationDialog::convertReference(TPlotAnnotation &a, const QString &channel) const
{
    const TPlotChart &chart = m_plotter.Chart();
    const TPlotXAxis &x = *chart.XAxis();
    // The reference before the change; together with an empty or filled channel name it selects
    // the conversion below.
    const bool wasChannel = a.Reference != PlotEnums::refDataView;
    // From axis units to percent of the visible span: with Min 10 and Span 20, an X of 15 becomes
    // (15 - 10) / 20 * 100 = 25. A coordinate whose axis has a span of 0, or whose Y axis is not
    // found, keeps its number. The axis lookup needs the old ChannelName, so the name is cleared
    // last.
    if (wasChannel && channel.isEmpty()) {
        if (x.Span != 0)
            a.X = (a.X - x.Min) / x.Span * 100;
        if (const TPlotYAxis *y = axisOfChannel(chart, a.ChannelName); y && y->Span != 0)
            a.Y = (a.Y - y->Min) / y->Span * 100;
        a.Reference = PlotEnums::refDataView;
        a.ChannelName.clear();
    } else if (!wasChannel && !channel.isEmpty()) {
        // The reverse way, from percent to axis units: with Min 10 and Span 20, an X of 25 becomes
        // 10 + 25 * 20 / 100 = 15. Y uses the axis of the newly chosen channel and keeps its
        // number if that channel has none.
        a.X = x.Min + a.X * x.Span / 100;
        if (const TPlotYAxis *y = axisOfChannel(chart, channel))
            a.Y = y->Min + a.Y * y->Span / 100;
        a.Reference = PlotEnums::refChannel;
        a.ChannelName = channel;
    } else if (!channel.isEmpty()) {
        // From one channel to another the numbers stay as they are and are read on the new
        // channel's Y axis from then on, so the annotation can move on screen when the two axes
        // have different ranges.
        a.ChannelName = channel;
    }
}

void TAnnotationDialog::Apply()
{
    QString text = TextEdit->text();
    // An annotation is not left without text; an emptied field falls back to the default wording.
    if (text.isEmpty())
        text = ZentGetResourceString(DlgAnnotation_Annotation);
    const QString channel = referenceChannel();
    TPlotAnnotation *a = m_annotation;
    if (a) {
        // The conversion reads the old reference and channel from the annotation and stores the
        // new ones itself.
        convertReference(*a, channel);
        a->Text = text;
    } else {
        // The channel goes along with the mouse position, so convertReference is not needed for a
        // new annotation. The returned index is used at once, to fetch the object that receives
        // the style and font below and to select it.
        const int index = m_plotter.Commands().DoAddAnnotation(m_ptMousePos, text, channel);
        a = m_plotter.Chart().Annotation(index);
        m_plotter.Commands().SelectAnnotation(index);
    }
    if (StyleComboBox->currentIndex() == 1) {
        a->Style = PlotEnums::asTextBox;
        a->BrushColor = int(BrushColorBox->Selected());
        a->PenColor = int(PenColorBox->Selected());
        // An empty edit counts as 0 and is not passed to AsInteger.
        a->PenWidth = PenWidthEdit->text().isEmpty() ? 0 : PenWidthEdit->AsInteger();
        a->OuterMargin = OuterMarginEdit->text().isEmpty() ? 0 : OuterMarginEdit->AsInteger();
    } else if (StyleComboBox->currentIndex() == 0) {
        // Colours, pen width and margin are not written for plain text, so an edited annotation
        // still has its earlier box look if it is switched back to a text box later.
        a->Style = PlotEnums::asText;
    }
    a->Font = PlotterFonts::FromPickerFont(FontPicker->SelectedFont(), a->Font);
    // Called last, after style and font have been stored, so the plotter is told about the
    // finished annotation.
    m_plotter.DataChanged();
}
