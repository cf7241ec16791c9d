// The pages: every control of every page round-trips through its property,
// the rules beside the tables (lists that offer a part of a property's
// values, the literals "<None>" and "<All>", refused numbers), enabling by
// prefix, Add and Remove, and the Channels page's signals, log and statistics.
#include "PropsFixture.h"

#include "addins/plot/props/PropsFontPicker.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ValueConverterEditForm.h"
#include "common/controls/ValueConverterPicker.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentOpenPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using D = TPropertiesDialog;

// What a control shows, as text.
QString shown(QWidget *w)
{
    // The text read here is only compared with another text read the same way, so it needs to tell
    // two states of one control apart, not to look like what the user sees.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return QString::number(s->value());
    if (auto *c = qobject_cast<TzentColorBox *>(w))
        return QString::number(c->Selected());
    // An editable list may hold typed text that matches no entry, so its text is compared; in a
    // fixed list the index says which entry is chosen.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() ? c->currentText() : QString::number(c->currentIndex());
    // The description names the size in points, so the raw height is added to make a change of a
    // few pixels show as well.
    if (auto *f = qobject_cast<TPropsFontPicker *>(w))
        return f->Description() + QString::number(f->Font().Height);
    if (auto *r = qobject_cast<QRadioButton *>(w))
        return r->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    // A control of any other kind gives a null string before and after, so for such a row only the
    // property check in the round-trip test can fail.
    return {};
}

// Changes a control to another valid value, as a user would.
void poke(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        double v = 0;
        // A number moves up by 3, so "10" becomes "13" and a positive span stays positive; text
        // that does not parse gets an "x", so "Y1" becomes "Y1x".
        e->setText(TPropsBinding::ParseNumber(e->text(), v) ? TPropsBinding::FormatNumber(v + 3) : e->text() + "x");
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        // At the maximum the step goes down, because setValue would clamp a larger number to the
        // value already there and nothing would change.
        s->setValue(s->value() < s->maximum() ? s->value() + 1 : s->value() - 1);
    } else if (auto *c = qobject_cast<TzentColorBox *>(w)) {
        // Two colours are enough: whichever one the box shows now, the other one is a change.
        c->SetSelected(c->Selected() == 0x00FF00 ? 0x0000FF : 0x00FF00);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // A fixed list moves to the next entry and wraps: with three entries, index 2 goes to (2 +
        // 1) % 3 = 0. No selection (-1) counts as 0 and so goes to 1. The list must have entries
        // for the modulo, and at least two for a change.
        if (c->isEditable())
            c->setEditText(c->currentText() + "x");
        else
            c->setCurrentIndex((std::max(0, c->currentIndex()) + 1) % c->count());
    } else if (auto *f = qobject_cast<TPropsFontPicker *>(w)) {
        TPlotFont font = f->Font();
        // A negative height moves away from zero: -13 becomes -15, a larger font.
        font.Height -= 2;
        f->SetFont(font);
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        // A checked button of an exclusive group cannot simply be unchecked, so a sibling under
        // the same parent is checked instead, which turns this one off. With several siblings the
        // last one in the loop stays on.
        if (!r->isChecked())
            r->setChecked(true);
        else
            for (QRadioButton *other : r->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                if (other != r)
                    other->setChecked(true);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setChecked(!b->isChecked());
    }
}

// Gives the object pages something to select. The fixture's chart has three channels; this adds a
// second Y axis, a cursor, a limit and a label, and puts channel 1 on axis "Y2". Tests that count
// or index objects rely on these numbers: a limit added by a test, for example, is at index 1.
class PropsPages : public PropsFixture
{
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        TPlotChart &c = host.chart;
        c.YAxis(0)->Name = QStringLiteral("Y1");
        c.YAxis(c.AddYAxis())->Name = QStringLiteral("Y2");
        c.AddDataCursor();
        c.AddLimit();
        c.AddLabel();
        c.Channel(1)->YAxisName = QStringLiteral("Y2");
    }
};

TEST_F(PropsPages, EveryControlOfEveryPageRoundTripsThroughItsProperty)
{
    open();
    // The pages share one chart and one dialog, and nothing is reset between rows, so each change
    // is made on top of those before it.
    for (int p = 0; p < D::PageCount; ++p) {
        TPropsFrame *frame = dialog->ShowFrame(p);
        ASSERT_TRUE(frame);
        QObject *target = frame->Target();
        // Only the Layout page may come without a target. A null target on another page fails the
        // expectation, and the loop goes on with the next page instead of reading a property from
        // null.
        if (!target) {
            EXPECT_EQ(p, D::pgLayout);
            continue;
        }
        for (const TPropsRow &row : frame->Binding().Rows()) {
            const QString name = row.Control->objectName();
            // Rows without a property name have nothing to read from the target, so they are
            // checked by the control's text alone.
            const QVariant before = row.Property.isEmpty() ? QVariant() : target->property(row.Property.constData());
            poke(row.Control);
            // The expected text is taken from the control after the change, not worked out by the
            // test. UpdateDisplay then fills the control from the target again, so a value that
            // ApplyPage dropped would bring the old text back.
            const QString poked = shown(row.Control);
            frame->ApplyPage();
            frame->UpdateDisplay();
            EXPECT_EQ(shown(row.Control), poked) << "page " << p << ", " << name.toStdString();
            // This second check is needed because a row that is neither stored nor refreshed would
            // keep its changed text and pass the first one.
            if (!row.Property.isEmpty())
                EXPECT_NE(target->property(row.Property.constData()), before) << "page " << p << ", " << name.toStdString();
        }
    }
}

TEST_F(PropsPages, ListsThatOfferAPartOfAPropertyKeepTheValuesTheyDoNotOffer)
{
    TPlotLimit *limit = host.chart.Limit(0);
    // The three values set before opening have no entry of their own in their lists. Each list
    // still has to show something, and applying the page must not write that entry over the value.
    limit->Style = PlotEnums::lsLineX;
    TPlotChannel *channel = host.chart.Channel(0);
    channel->InterpolationStyle = PlotEnums::isPolynomial;
    host.chart.XAxis()->TrackingStyle = PlotEnums::tsScaleMinMax;
    open(spLimits);
    auto *limits = static_cast<TLimitsFrame *>(dialog->GetFrame(D::pgLimits));
    auto *style = limits->findChild<QComboBox *>(QStringLiteral("LimitStyle"));
    // lsLineX shows as "Line", the same entry that stands for lsLineY, so the text alone does not
    // tell which of the two the limit has.
    EXPECT_EQ(style->currentText(), "Line");
    // Another field is changed so that ApplyPage has something to store while the style list is
    // left alone.
    limits->findChild<QLineEdit *>(QStringLiteral("LimitName"))->setText(QStringLiteral("Upper"));
    limits->ApplyPage();
    EXPECT_EQ(limit->Style, PlotEnums::lsLineX) << "a vertical line stays one";
    EXPECT_EQ(limit->Name, "Upper");
    style->setCurrentIndex(1);
    limits->ApplyPage();
    EXPECT_EQ(limit->Style, PlotEnums::lsBandY);
    // Choosing "Line" after a band is a real choice and gives lsLineY. The earlier lsLineX does
    // not come back, as it was kept only while the list had not been moved.
    style->setCurrentIndex(0);
    limits->ApplyPage();
    EXPECT_EQ(limit->Style, PlotEnums::lsLineY);

    auto *channels = page<TChannelsFrame>(D::pgChannels);
    auto *interpolation = channels->findChild<QComboBox *>(QStringLiteral("ChannelInterpolationStyle"));
    channels->findChild<QLineEdit *>(QStringLiteral("ChannelTitleText"))->setText(QStringLiteral("Speed"));
    channels->ApplyPage();
    EXPECT_EQ(channel->InterpolationStyle, PlotEnums::isPolynomial);
    // The array follows the order of the list's entries: position 0 is isStraightLine and position
    // 4 isDifferentialTerminated. A new or moved entry in the list needs the same change here.
    const PlotEnums::TInterpolationStyle values[] = {PlotEnums::isStraightLine, PlotEnums::isCubicSpline,
                                                     PlotEnums::isRational, PlotEnums::isDifferential,
                                                     PlotEnums::isDifferentialTerminated};
    for (int position = 4; position >= 0; --position) {
        interpolation->setCurrentIndex(position);
        channels->ApplyPage();
        EXPECT_EQ(channel->InterpolationStyle, values[position]) << position;
    }

    auto *xAxis = page<TXAxisFrame>(D::pgXAxis);
    auto *tracking = xAxis->findChild<QComboBox *>(QStringLiteral("TrackingStyle"));
    // tsScaleMinMax falls back to entry 0. Entry 0 is written as tsScrollSmooth only after the
    // list has been moved to 1 and back, which the next steps do.
    EXPECT_EQ(tracking->currentIndex(), 0) << "neither scroll style shows Scroll Smooth";
    tracking->setCurrentIndex(1);
    xAxis->ApplyPage();
    EXPECT_EQ(host.chart.XAxis()->TrackingStyle, PlotEnums::tsScrollPage);
    tracking->setCurrentIndex(0);
    xAxis->ApplyPage();
    EXPECT_EQ(host.chart.XAxis()->TrackingStyle, PlotEnums::tsScrollSmooth);
}

// The "..." beside Min and Span open on the edit's number and hand their
// answer in as if typed: a span <= 0 is refused like a typed one.
TEST_F(PropsPages, TheMinAndSpanPickersGoThroughTheirEdits)
{
    // These numbers, like the others in this test, are exact in binary (halves and quarters), so
    // comparing doubles with EXPECT_EQ is sound even after a trip through the edit's text.
    host.chart.XAxis()->Min = 45000.5;
    host.chart.XAxis()->Span = 0.25;
    open(spXAxis);
    auto *xAxis = static_cast<TXAxisFrame *>(dialog->GetFrame(D::pgXAxis));
    // The pickers are told apart only by their place among the page's children, so the order in
    // which the page creates them matters. The assert on the count stops the test before a wrong
    // index is used.
    const QList<TzentValueConverterPicker *> pickers = xAxis->findChildren<TzentValueConverterPicker *>();
    ASSERT_EQ(pickers.size(), 2);
    TzentValueConverterPicker *min = pickers[0], *span = pickers[1];
    EXPECT_EQ(min->DefaultPage(), int(TzentValueConverterEditForm::pgDateTime));
    EXPECT_EQ(span->DefaultPage(), int(TzentValueConverterEditForm::pgInterval));
    EXPECT_FALSE(min->FShowPrice32);
    // Emitting pressed makes the page load the edit's number into the picker. The later OnChange
    // carries the answer through the edit to the axis at once, without an ApplyPage from the test.
    emit min->pressed();
    EXPECT_EQ(min->DateTime(), 45000.5) << "opens on the edit's value";
    min->SetDateTime(45001.75);
    emit min->OnChange(min);
    EXPECT_EQ(host.chart.XAxis()->Min, 45001.75);
    span->SetDateTime(0);
    // The refusal shows a message box, so a presenter answers it with mrOk. The call returns the
    // presenter that was set before, which is put back right after; the local name hides the
    // fixture's list of box texts within this test.
    auto boxes = SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    emit span->OnChange(span);
    SetMessageBoxPresenter(boxes);
    EXPECT_EQ(host.chart.XAxis()->Span, 0.25) << "the chart never gets a zero span";

    // Y axes: minimum on the date/time page; span, desired start and increment on the interval page.
    auto *yAxes = page<TYAxesFrame>(D::pgYAxes);
    const QList<TzentValueConverterPicker *> y = yAxes->findChildren<TzentValueConverterPicker *>();
    ASSERT_EQ(y.size(), 4);
    EXPECT_EQ(y[0]->DefaultPage(), int(TzentValueConverterEditForm::pgDateTime));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(y[i]->DefaultPage(), int(TzentValueConverterEditForm::pgInterval)) << i;
    // Index 3 is the last of the four pickers and belongs to the increment, as the value arriving
    // in DesiredIncrement shows.
    y[3]->SetDateTime(2.5);
    emit y[3]->OnChange(y[3]);
    EXPECT_EQ(host.chart.YAxis(0)->DesiredIncrement, 2.5);
}

// The picker edits family, size, styles and colour; the fields it does not
// show stay as the file had them.
TEST(PropsFontPicker, AChoiceKeepsWhatThePickerDoesNotShow)
{
    // Charset, Quality and Orientation get unusual values so that a conversion that filled in
    // defaults would be noticed.
    TPlotFont font;
    font.Name = QStringLiteral("Tahoma");
    font.Height = -13;
    font.Charset = 238;
    font.Quality = 5;
    font.Orientation = 900;
    font.Color = 0x0000FF;
    // The local variable hides the helper function of the same name for the rest of this test.
    const TzentFont shown = TPropsFontPicker::ToZent(font);
    EXPECT_EQ(shown.Font.pointSize(), 10);
    EXPECT_EQ(shown.Color, 0x0000FFu);
    TzentFont chosen = shown;
    chosen.Font.setBold(true);
    chosen.Font.setPointSize(12);
    // The second argument supplies what the first cannot carry: charset, quality and orientation
    // come from the old font, bold and size from the choice.
    const TPlotFont back = TPropsFontPicker::FromZent(chosen, font);
    EXPECT_EQ(back.Style, int(TPlotFont::Bold));
    // The sizes fit 96 pixels per inch: 12 * 96 / 72 = 16, and 10 * 96 / 72 = 13.33, which gives
    // 13. Heights are negative.
    EXPECT_EQ(back.Height, -16);
    EXPECT_EQ(back.Charset, 238);
    EXPECT_EQ(back.Quality, 5);
    EXPECT_EQ(back.Orientation, 900);
    EXPECT_EQ(TPropsFontPicker::FromZent(shown, font).Height, -13) << "an unchanged size keeps its pixels";

    TPropsFontPicker picker;
    picker.SetFont(font);
    // 0x0000FF is described as Red, so the low byte of a colour is its red part.
    EXPECT_EQ(picker.Description(), "Tahoma 10 pt, Red");
    int changes = 0;
    QObject::connect(&picker, &TPropsFontPicker::Changed, [&] { ++changes; });
    // The presenter takes the place of the font dialog: it edits the font it is given and returns
    // true for an accepted choice. It is static and thus shared with later tests, so the previous
    // one is put back after the click.
    auto previous = TPropsFontPicker::SetPresenter([](TPlotFont &f) {
        f.Style = TPlotFont::Italic;
        return true;
    });
    picker.click();
    TPropsFontPicker::SetPresenter(previous);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker.Font().Style, int(TPlotFont::Italic));
    // The charset has to survive the way through the button too, not only the two conversions
    // checked above.
    EXPECT_EQ(picker.Font().Charset, 238);
    EXPECT_EQ(picker.Description(), "Tahoma 10 pt, italic, Red");
}

TEST_F(PropsPages, CursorStyleSevenIsValueYInScopeStyleAndTheAllEntryIsLiteral)
{
    TPlotDataCursor *cursor = host.chart.DataCursor(0);
    // Scope style together with cursDeltaX is a pair the list shows as its seventh entry, index 6.
    // Applying without touching the list writes cursValueY for it and keeps ScopeStyle on.
    cursor->ScopeStyle = true;
    cursor->Style = PlotEnums::cursDeltaX;
    // The literal is found whatever its case: "<ALL>" selects entry 0 and is written back as
    // "<All>".
    cursor->ChannelName = QStringLiteral("<ALL>");
    open(spCursors);
    auto *cursors = static_cast<TCursorsFrame *>(dialog->GetFrame(D::pgCursors));
    auto *style = cursors->findChild<QComboBox *>(QStringLiteral("DataCursorStyle"));
    auto *channel = cursors->findChild<QComboBox *>(QStringLiteral("DataCursorChannel"));
    EXPECT_EQ(style->currentIndex(), 6);
    EXPECT_EQ(channel->currentIndex(), 0);
    // The four entries are "<All>" and the three channels, so index 2 below is the second channel,
    // "Channel 2".
    EXPECT_EQ(channel->count(), 4);
    cursors->ApplyPage();
    EXPECT_EQ(cursor->Style, PlotEnums::cursValueY);
    EXPECT_TRUE(cursor->ScopeStyle);
    EXPECT_EQ(cursor->ChannelName, "<All>");
    // Entry 3 is cursDeltaX outside scope style, so applying it must also turn ScopeStyle off;
    // otherwise the pair would show as entry 6 again.
    style->setCurrentIndex(3);
    channel->setCurrentIndex(2);
    cursors->ApplyPage();
    EXPECT_EQ(cursor->Style, PlotEnums::cursDeltaX);
    EXPECT_FALSE(cursor->ScopeStyle);
    EXPECT_EQ(cursor->ChannelName, "Channel 2");
}

TEST_F(PropsPages, AxisListsOfChannelsAndTheGrid)
{
    // As with "<All>", the case does not matter on reading, and applying the page writes the
    // list's own spelling.
    host.chart.Channel(0)->YAxisName = QStringLiteral("<NONE>");
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    auto *axes = channels->findChild<QComboBox *>(QStringLiteral("ChannelYAxisName"));
    EXPECT_EQ(axes->currentIndex(), 0);
    channels->ApplyPage();
    EXPECT_EQ(host.chart.Channel(0)->YAxisName, "<None>");

    auto *view = page<TDataViewFrame>(D::pgDataView);
    QStringList entries;
    for (int i = 0; i < view->GridAxisList()->count(); ++i)
        entries << view->GridAxisList()->itemText(i);
    // The axis names stand between the two literals in the chart's order, so the index of "<All>"
    // moves with the number of axes.
    EXPECT_EQ(entries, QStringList({"<None>", "Y1", "Y2", "<All>"}));
    // The chart is changed behind the page, so UpdateDisplay is called to fill the list anew; four
    // entries become two.
    host.chart.RemoveAllYAxes();
    view->UpdateDisplay();
    EXPECT_EQ(view->GridAxisList()->count(), 2);
}

TEST_F(PropsPages, NumbersThatAreNoNumbersAndSpansOfZeroAreRefused)
{
    TPlotYAxis *axis = host.chart.YAxis(0);
    axis->Min = 10;
    axis->Span = 50;
    open(spYAxes);
    auto *yAxes = static_cast<TYAxesFrame *>(dialog->GetFrame(D::pgYAxes));
    auto *min = yAxes->findChild<QLineEdit *>(QStringLiteral("YAxisMin"));
    auto *span = yAxes->findChild<QLineEdit *>(QStringLiteral("YAxisSpan"));
    auto *margin = yAxes->findChild<QLineEdit *>(QStringLiteral("YAxisTitleMargin"));
    // The cases run in order on one axis, and each row gives the state after all rows so far. The
    // count of stores adds up as well, so an accepted row put in the middle changes every row
    // after it.
    struct TCase
    {
        QLineEdit *edit;
        const char *text;
        double min, span, margin;
        int stores;
    } cases[] = {
        {min, "abc", 10, 50, 0.25, 0},  {span, "0", 10, 50, 0.25, 0},  {span, "-5", 10, 50, 0.25, 0},
        {margin, "1,5", 10, 50, 0.25, 0}, {min, "10", 10, 50, 0.25, 0}, {min, "12.5", 12.5, 50, 0.25, 1},
        {span, "1e3", 12.5, 1000, 0.25, 2},
    };
    // Typing "10" over 10 is neither refused nor stored: the count stays 0 and no box appears.
    // "12.5" makes the first store and "1e3", read as 1000, the second. "1,5" is refused because a
    // comma is no decimal point here.
    for (const TCase &c : cases) {
        const QString before = c.edit->text();
        c.edit->setText(QString::fromLatin1(c.text));
        yAxes->ApplyPage();
        EXPECT_EQ(axis->Min, c.min) << c.text;
        EXPECT_EQ(axis->Span, c.span) << c.text;
        EXPECT_EQ(axis->TitleMargin, c.margin) << c.text;
        EXPECT_EQ(host.resumeStores, c.stores) << c.text;
        // In these rows both values are still the first ones, so a refused text must have been
        // replaced by the text the edit showed before.
        if (c.min == 10 && c.span == 50)
            EXPECT_EQ(c.edit->text(), before) << "the edit shows the value again";
    }
    // Each refusal is said once, naming the field and the text.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "Min.: \"abc\" is not a number. The value stays as it was.");
    EXPECT_EQ(boxes[1], "Span: \"0\" must be greater than 0. The value stays as it was.");
    EXPECT_EQ(boxes[3], "Margin: \"1,5\" is not a number. The value stays as it was.");
}

TEST_F(PropsPages, IntegerEditsTakeEmptyAsZeroAndHex)
{
    open(spPlotter);
    auto *control = static_cast<TControlFrame *>(dialog->GetFrame(D::pgPlotter));
    auto *width = control->findChild<QLineEdit *>(QStringLiteral("AnnotationDefaultPenWidth"));
    // The rows build on each other: "x" is refused, so the 7 from the row before must still be
    // there. A trailing h marks a hexadecimal number: 1Ah is 1 * 16 + 10 = 26.
    for (const auto &[text, value] : std::vector<std::pair<QString, int>> {{"", 0}, {"1Ah", 26}, {"7", 7}, {"x", 7}}) {
        width->setText(text);
        control->ApplyPage();
        EXPECT_EQ(host.chart.AnnotationDefaultPenWidth, value) << text.toStdString();
    }
    EXPECT_EQ(width->text(), "7");
    EXPECT_EQ(boxes.size(), 1u) << "the text that is no number is refused with a message";
}

TEST_F(PropsPages, ObjectPagesWithoutSelectionDisableTheirControlsButAdd)
{
    open(spLimits);
    auto *limits = static_cast<TLimitsFrame *>(dialog->GetFrame(D::pgLimits));
    auto *name = limits->findChild<QLineEdit *>(QStringLiteral("LimitName"));
    EXPECT_TRUE(name->isEnabled());
    // Removes the only limit, the one the fixture added, so that the page is left without a
    // selection.
    limits->RemoveSelected();
    EXPECT_EQ(host.chart.LimitCount(), 0);
    EXPECT_EQ(limits->List()->count(), 0);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(limits->RemoveButton()->isEnabled());
    EXPECT_TRUE(limits->AddButton()->isEnabled());
    limits->AddButton()->click();
    EXPECT_EQ(host.chart.LimitCount(), 1);
    EXPECT_TRUE(host.chart.Limit(0)->UserCanMove);
    EXPECT_TRUE(name->isEnabled());
    // The button plays no part here, yet the outcome is the same: the limit can be moved, and the
    // open page selects it without an UpdateDisplay from the test.
    host.chart.AddLimit();  // from elsewhere, while the page exists
    EXPECT_TRUE(host.chart.Limit(1)->UserCanMove);
    EXPECT_EQ(limits->Selected(), host.chart.Limit(1));

    // A chart without data view is not made here; its page disables all but Add.
    auto *view = page<TDataViewFrame>(D::pgDataView);
    // Row -1 clears the current item of a QListWidget, which puts the page in the state of having
    // nothing selected.
    view->List()->setCurrentRow(-1);
    view->UpdateDisplay();
    EXPECT_FALSE(view->findChild<QCheckBox *>(QStringLiteral("DataViewGridShow"))->isEnabled());
}

TEST_F(PropsPages, NewCursorsTakeTheirOwnColourAndOfferNoOptions)
{
    open(spCursors);
    auto *cursors = static_cast<TCursorsFrame *>(dialog->GetFrame(D::pgCursors));
    // The fixture has already added one cursor, so the new one is at index 1.
    cursors->AddButton()->click();
    ASSERT_EQ(host.chart.DataCursorCount(), 2);
    EXPECT_FALSE(host.chart.DataCursor(1)->UseChannelColor);
    EXPECT_FALSE(host.chart.DataCursor(1)->MenuUserCanChangeOptions);
    EXPECT_EQ(cursors->Selected(), host.chart.DataCursor(1));
}

TEST_F(PropsPages, TheTitleLabelIsKeptAndSyncedWithThePlotterPage)
{
    open(spPlotter);
    auto *control = static_cast<TControlFrame *>(dialog->GetFrame(D::pgPlotter));
    auto *labels = page<TLabelsFrame>(D::pgLabels);
    // The title is the label at index 0 and cannot be removed; index 1 is the label from the
    // fixture, for which Remove is enabled again.
    EXPECT_EQ(labels->Selected(), host.chart.Title());
    EXPECT_FALSE(labels->RemoveButton()->isEnabled());
    labels->SelectIndex(1);
    EXPECT_TRUE(labels->RemoveButton()->isEnabled());
    labels->SelectIndex(0);

    labels->findChild<QLineEdit *>(QStringLiteral("LabelCaption"))->setText(QStringLiteral("Brakes"));
    labels->ApplyPage();
    EXPECT_EQ(host.chart.TitleText, "Brakes");
    // The Plotter page shows the new title although only the Labels page was applied. The second
    // half checks the other direction, again without an UpdateDisplay.
    EXPECT_EQ(control->findChild<QLineEdit *>(QStringLiteral("TitleText"))->text(), "Brakes");

    control->findChild<QLineEdit *>(QStringLiteral("TitleText"))->setText(QStringLiteral("Engine"));
    control->ApplyPage();
    EXPECT_EQ(host.chart.Title()->Caption, "Engine");
    EXPECT_EQ(labels->findChild<QLineEdit *>(QStringLiteral("LabelCaption"))->text(), "Engine");
}

TEST_F(PropsPages, YAxesRemoveSelectsTheLastAndKeepsOneAxis)
{
    host.chart.YAxis(host.chart.AddYAxis())->Name = QStringLiteral("Y3");
    open(spYAxes);
    auto *yAxes = static_cast<TYAxesFrame *>(dialog->GetFrame(D::pgYAxes));
    // The first of three axes is removed, so the last one left is at index 1. Selecting it is a
    // real move, which a page that merely kept row 0 would not make.
    yAxes->SelectIndex(0);
    yAxes->RemoveButton()->click();
    EXPECT_EQ(host.chart.YAxisCount(), 2);
    EXPECT_EQ(yAxes->Selected(), host.chart.YAxis(1));
    yAxes->RemoveButton()->click();
    EXPECT_EQ(host.chart.YAxisCount(), 1);
    EXPECT_FALSE(yAxes->RemoveButton()->isEnabled());
}

TEST_F(PropsPages, ChannelSignalsTypedAndChosen)
{
    // One signal for each case: Speed can be assigned as it is, Door is the bit signal and Vin the
    // string signal that a channel refuses. "Nowhere" is left out on purpose, as the unknown name.
    host.signalList[QStringLiteral("Speed")] = {QStringLiteral("Speed"), 5};
    host.signalList[QStringLiteral("Door")] = {QStringLiteral("Door"), 1};
    host.signalList[QStringLiteral("Vin")] = {QStringLiteral("Vin"), 3};
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    TPlotChannel *channel = host.chart.Channel(0);
    QLineEdit *edit = channels->SignalEdit();

    edit->setText(QStringLiteral("Nowhere"));
    // setText does not emit editingFinished, so the handler is called directly.
    channels->SignalTyped();
    EXPECT_EQ(channel->SignalName, "Nowhere");
    EXPECT_EQ(edit->text(), "Nowhere");
    // An unknown name is still assigned to the channel; the red text is what marks it as not
    // found.
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));

    edit->setText(QStringLiteral("Vin"));
    channels->SignalTyped();
    EXPECT_EQ(channel->SignalName, "Nowhere") << "a string signal is not assigned";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "A channel cannot display signals of data type 'String' or 'Raw'.");

    edit->setText(QStringLiteral("Door"));
    channels->SignalTyped();
    EXPECT_EQ(channel->SignalName, "Door");
    EXPECT_FALSE(channel->DigitalEnabled) << "a typed bit signal leaves the digital display";
    EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));

    // These two fields are the host's answer to the selection: whether something was chosen, and
    // which signal.
    host.selectionChosen = true;
    host.nextSelection = host.signalList[QStringLiteral("Door")];
    channels->SignalChosen();
    // The same signal behaves differently by route: typed, it leaves the digital display as it
    // was; chosen, it turns it on, and choosing Speed afterwards turns it off.
    EXPECT_TRUE(channel->DigitalEnabled);
    host.nextSelection = host.signalList[QStringLiteral("Speed")];
    channels->SignalChosen();
    EXPECT_FALSE(channel->DigitalEnabled);
    EXPECT_EQ(channel->SignalName, "Speed");
    host.nextSelection = host.signalList[QStringLiteral("Vin")];
    channels->SignalChosen();
    EXPECT_EQ(channel->SignalName, "Speed");
    host.selectionChosen = false;
    channels->SignalChosen();
    EXPECT_EQ(channel->SignalName, "Speed");
}

TEST_F(PropsPages, ChannelLogActivatesDeactivatesAndLocksItsFileName)
{
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    TPlotChannel *channel = host.chart.Channel(0);
    auto *activate = channels->findChild<QPushButton *>(QStringLiteral("ChannelLogActivate"));
    auto *deactivate = channels->findChild<QPushButton *>(QStringLiteral("ChannelLogDeactivate"));
    auto *fileEdit = channels->findChild<QLineEdit *>(QStringLiteral("ChannelLogFileName"));

    // Without a file name the click only brings the message, and the channel must not start
    // logging.
    activate->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Log File Name not defined!");
    EXPECT_FALSE(channel->Logging());

    const QString file = host.folder.filePath(QStringLiteral("speed.log"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old contents are written first so that emptying the file can be told from appending to it.
    old.write("old contents\r\n");
    old.close();
    // Through the picker, as the user chooses the file.
    auto previousPresenter = TOpenSaveFileDialog::SetPresenter([&](TOpenSaveFileDialog &d, bool) {
        d.FileName = file;
        return true;
    });
    channels->findChild<QPushButton *>(QStringLiteral("ChannelLogFilePicker"))->click();
    TOpenSaveFileDialog::SetPresenter(previousPresenter);
    // The choice reaches the channel at once, with no ApplyPage in between.
    EXPECT_EQ(channel->LogFileName, file);
    activate->click();
    EXPECT_TRUE(channel->Logging());
    EXPECT_FALSE(fileEdit->isEnabled());
    EXPECT_FALSE(activate->isEnabled());
    EXPECT_TRUE(deactivate->isEnabled());
    channel->AddXY(1.0, 2.0);
    // Logging is ended before the file is read, so that the point added above can be expected in
    // it.
    deactivate->click();
    EXPECT_FALSE(channel->Logging());
    EXPECT_TRUE(fileEdit->isEnabled());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_FALSE(bytes.contains("old contents")) << "the file was emptied first";
    // The file starts with the X value of the first point, 1.0, so nothing is written ahead of the
    // points.
    EXPECT_TRUE(bytes.startsWith("1")) << bytes.toStdString();
}

TEST_F(PropsPages, StatisticsWaitForRefresh)
{
    TPlotChannel *channel = host.chart.Channel(1);
    // X runs from 0 to 9 and Y from 0 to 18, which gives 10 points, a largest Y of 18 and a Y mean
    // of 90 / 10 = 9.
    for (int i = 0; i < 10; ++i)
        channel->AddXY(i, i * 2.0);
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    EXPECT_EQ(channels->Statistic(0)->text(), "?");
    channels->List()->setCurrentRow(1);
    // Selecting a channel with points computes nothing yet; the figures appear only after
    // RefreshStatistics.
    EXPECT_EQ(channels->Statistic(0)->text(), "Click Refresh");
    channels->RefreshStatistics();
    EXPECT_EQ(channels->Statistic(0)->text(), "10");
    EXPECT_EQ(channels->Statistic(3)->text(), "16 Bytes");
    EXPECT_TRUE(channels->Statistic(2)->text().endsWith(" Bytes"));
    EXPECT_EQ(channels->Statistic(8)->text().toDouble(), 18.0);
    EXPECT_EQ(channels->Statistic(9)->text().toDouble(), 9.0);
}

// A script's AddData may add points in any X order: X-Min and X-Max are the
// smallest and largest X, not the first and the last.
TEST_F(PropsPages, StatisticsXRangeIsTheMinimumAndMaximumOfPointsOutOfOrder)
{
    TPlotChannel *channel = host.chart.Channel(1);
    // The first and last X, 5 and 7, differ from the smallest and largest, -3 and 12, so taking
    // the ends of the list would fail both checks.
    for (double x : {5.0, -3.0, 12.0, 7.0})
        channel->AddXY(x, 1.0);
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    channels->List()->setCurrentRow(1);
    host.chart.XAxis()->LabelsFormatStyle = PlotEnums::tfValue;
    channels->RefreshStatistics();
    EXPECT_EQ(channels->Statistic(5)->text().toDouble(), -3.0) << channels->Statistic(5)->text().toStdString();
    EXPECT_EQ(channels->Statistic(6)->text().toDouble(), 12.0) << channels->Statistic(6)->text().toStdString();
}

TEST_F(PropsPages, WithOneChannelRemoveIsDisabled)
{
    // The higher index goes first, because deleting channel 1 would move channel 2 down to its
    // place.
    host.chart.DeleteChannel(2);
    host.chart.DeleteChannel(1);
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    EXPECT_FALSE(channels->RemoveButton()->isEnabled());
    // Called directly, the method gets past the disabled button, so it must itself keep the last
    // channel.
    channels->RemoveSelected();
    EXPECT_EQ(host.chart.ChannelCount(), 1);
}

} // namespace

namespace {

TEST(PropsOpenPicker, AFolderNameOpensOnUntitledAndAChoiceIsTold)
{
    TzentOpenPicker picker;
    // A name that ends in a separator has no file part, so the dialog is expected to start on
    // "Untitled" in that folder.
    picker.FileName = QStringLiteral("C:\\logs\\");
    picker.AllowMultiSelect = true;
    QString asked;
    int options = 0;
    auto previous = TOpenSaveFileDialog::SetPresenter([&](TOpenSaveFileDialog &d, bool) {
        asked = d.FileName;
        options = d.Options;
        // The answer differs from the name asked for and holds two files, which shows that both
        // FileName and Files are taken over from the dialog. OnChange comes once for the whole
        // choice, not once per file.
        d.FileName = QStringLiteral("/logs/a.log");
        d.Files = {QStringLiteral("/logs/a.log"), QStringLiteral("/logs/b.log")};
        return true;
    });
    int changes = 0;
    QObject::connect(&picker, &TzentOpenPicker::OnChange, [&] { ++changes; });
    picker.click();
    TOpenSaveFileDialog::SetPresenter(previous);
    EXPECT_EQ(asked, "C:\\logs\\Untitled");
    EXPECT_TRUE(options & osAllowMultiSelect);
    EXPECT_EQ(picker.FileName, "/logs/a.log");
    EXPECT_EQ(picker.Files().size(), 2);
    EXPECT_EQ(changes, 1);
}

} // namespace
