/*
 * Runs the shape and label controls through out-of-range numbers, worked geometry, painted pixels
 * and value texts, and writes their properties and reads them back. The round trips pass a
 * property list straight from WriteProperties to ReadProperties; the text that Written builds
 * serves for comparison, not as input. A label without a host takes a caption at once, while
 * TFakePanel supplies the host that makes it wait. The gauge language is set outside the controls,
 * so a test that switches it has to switch it back.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "common/ZentLanguage.h"
#include "typelibs/Veltrix6Constants.h"

#include <QPainter>

#include <gtest/gtest.h>

using AbMath::TRectEdges;

namespace {

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(PanelShape, NumbersOutsideTheLibraryAreIgnored)
{
    TPanelShape s;
    s.SetShapeType(TPanelShape::vtShapeTypeCircle);
    s.SetShapeType(6);
    EXPECT_EQ(s.ShapeType(), TPanelShape::vtShapeTypeCircle);
    s.SetFillStyle(TPanelShape::vtFillStyleCross);
    s.SetFillStyle(8);
    EXPECT_EQ(s.FillStyle(), TPanelShape::vtFillStyleCross);
    // Border width 0 means no outline, yet PenWidth() still reports 1, so PenWidth() cannot tell
    // whether an outline is drawn.
    s.SetBorderWidth(0);
    EXPECT_EQ(s.BorderWidth(), 0);
    EXPECT_EQ(s.PenWidth(), 1); // what automation reports
    s.PutPenWidth(4);           // and its write does not switch the outline on
    EXPECT_EQ(s.BorderWidth(), 0);
    s.SetBorderWidth(3);
    EXPECT_EQ(s.BorderWidth(), 3);
}

// Circle and square take the largest centred square that fits, and the edges then move in by half
// the pen, rounded down. Circle in 100 x 60 with pen 3: side 60, left (100 - 60) / 2 = 20, inset 3
// / 2 = 1, hence 21, 1, 79, 59. A pen of 1 or 0 insets nothing.
TEST(PanelShape, FigureBoxes)
{
    struct Case
    {
        TPanelShape::VtShapeType shape;
        QSize size;
        int pen;
        TRectEdges box;
    } cases[] = {
        {TPanelShape::vtShapeTypeCircle, {100, 60}, 3, {21, 1, 79, 59}},
        {TPanelShape::vtShapeTypeRectangle, {100, 60}, 3, {1, 1, 99, 59}},
        {TPanelShape::vtShapeTypeSquare, {60, 100}, 1, {0, 20, 60, 80}},
        {TPanelShape::vtShapeTypeEllipse, {65, 65}, 0, {0, 0, 65, 65}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPanelShape::FigureBox(c.size, c.pen, c.shape), c.box) << c.shape;

    TPanelShape s;
    s.resize(100, 60);
    s.SetShapeType(TPanelShape::vtShapeTypeCircle);
    s.SetBorderWidth(3);
    // Colours keep red in the low byte, so this value paints qRgb(255, 0, 0).
    s.SetFillColor(0x0000FF);
    QImage img(100, 60, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        s.Paint(p);
    }
    EXPECT_EQ(img.pixel(50, 30), qRgb(255, 0, 0)); // filled inside
    EXPECT_EQ(img.pixel(50, 2), qRgb(0, 0, 0));    // outline at the top of the box
    // The circle spans x 21 to 79, so x 10 and x 90 must keep the white of the empty image.
    EXPECT_EQ(img.pixel(10, 30), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(90, 30), qRgb(255, 255, 255));
}

TEST(PanelShape, WriteReadWrite)
{
    TPanelShape s;
    s.SetShapeType(TPanelShape::vtShapeTypeRoundSquare);
    s.SetFillStyle(TPanelShape::vtFillStyleDiagonal2);
    s.SetBorderWidth(0);
    s.SetBorderColor(0x00FF00);
    const QByteArray first = Written(s);
    EXPECT_TRUE(first.contains("ShapeType = vtShapeTypeRoundSquare")) << first.constData();
    // The pen width is a second view of the border width and must not be stored as a property of
    // its own.
    EXPECT_FALSE(first.contains("Pen")) << first.constData();
    TTextObject text;
    ComponentStreaming::WriteProperties(&s, text.Properties);
    TPanelShape back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_EQ(Written(back), first);
    EXPECT_EQ(back.BorderWidth(), 0);
}

TEST(PanelLabel, TextAlignPlacesColumnAndRow)
{
    TPanelLabel l;
    l.SetCaption(QStringLiteral("X"));
    // The area splits into nine cells of 40 x 20, and the centre of the text tells its cell. Align
    // 5 gives column 5 % 3 = 2 and row 5 / 3 = 1.
    const QSize area(120, 60);
    for (int align = 0; align < 9; ++align) {
        l.SetTextAlign(align);
        const QRect r = l.TextRect(area);
        const int column = r.center().x() < 40 ? 0 : r.center().x() < 80 ? 1 : 2;
        const int row = r.center().y() < 20 ? 0 : r.center().y() < 40 ? 1 : 2;
        EXPECT_EQ(column, align % 3) << align;
        EXPECT_EQ(row, align / 3) << align;
    }
    // Without a name in the file format these would not survive a save.
    l.SetTextAlign(4);
    for (int bad : {9, -1, 100}) {
        l.SetTextAlign(bad);
        EXPECT_EQ(l.TextAlign(), TPanelLabel::vtAlignMiddleCenter) << bad;
    }
    l.SetValueFormat(6);
    EXPECT_EQ(l.ValueFormat(), TPanelLabel::vtValueFormatDefault);
    l.SetDecimalPlaces(18);
    for (int bad : {19, -1}) {
        l.SetDecimalPlaces(bad);
        EXPECT_EQ(l.DecimalPlaces(), 18) << bad;
    }
}

// Alignment and Layout merge into row times 3 plus column: centre and bottom give 2 * 3 + 1 = 7.
// NumberSystem and Precision then decide format and decimals. With taLeftJustify and tlTop nothing
// is converted, so the last case keeps Scientific and 4 although it carries NumberSystem 1 and
// Precision 9.
TEST(PanelLabel, OlderFilesAreConverted)
{
    struct Case
    {
        const char *alignment, *layout;
        int numberSystem, precision;
        int textAlign, valueFormat, decimals;
    } cases[] = {
        {"taRightJustify", "tlTop", 1, 3, 2, TPanelLabel::vtValueFormatHex, 3},
        {"taCenter", "tlCenter", 0, 2, 4, TPanelLabel::vtValueFormatFixed, 2},
        {"taLeftJustify", "tlBottom", 2, 0, 6, TPanelLabel::vtValueFormatBin, 0},
        {"taCenter", "tlBottom", 3, 5, 7, TPanelLabel::vtValueFormatDefault, 5},
        {"taCenter", "tlTop", 7, 1, 1, TPanelLabel::vtValueFormatScientific, 1},
        // Both at their defaults: the newer keys stay as read.
        {"taLeftJustify", "tlTop", 1, 9, 0, TPanelLabel::vtValueFormatScientific, 4},
    };
    for (const Case &c : cases) {
        TTextObject text;
        // The newer keys go in first. No converted case has precision 4, so a 4 in the result
        // shows that the newer key won.
        text.Properties.push_back({QStringLiteral("ValueFormat"), TTextValue::MakeIdent(QStringLiteral("vtValueFormatScientific"))});
        text.Properties.push_back({QStringLiteral("DecimalPlaces"), TTextValue::MakeInt(4)});
        text.Properties.push_back({QStringLiteral("Alignment"), TTextValue::MakeIdent(QString::fromLatin1(c.alignment))});
        text.Properties.push_back({QStringLiteral("Layout"), TTextValue::MakeIdent(QString::fromLatin1(c.layout))});
        text.Properties.push_back({QStringLiteral("NumberSystem"), TTextValue::MakeInt(c.numberSystem)});
        text.Properties.push_back({QStringLiteral("Precision"), TTextValue::MakeInt(c.precision)});
        TPanelLabel l;
        EXPECT_EQ(ComponentStreaming::ReadProperties(&l, text), 0);
        EXPECT_EQ(int(l.TextAlign()), c.textAlign) << c.alignment << " " << c.layout;
        EXPECT_EQ(int(l.ValueFormat()), c.valueFormat) << c.alignment << " " << c.layout;
        EXPECT_EQ(l.DecimalPlaces(), c.decimals) << c.alignment << " " << c.layout;
    }
}

TEST(PanelLabel, ClearedSignalShowsTheLocalizedWord)
{
    TPanelLabel l;
    l.SetSignalName(QStringLiteral("Speed"));
    l.SetCaption(QStringLiteral("12.5"));
    l.SetSignalName(QString());
    EXPECT_EQ(l.Caption(), QStringLiteral("Label"));
    ApplyGaugeLanguage(ZENT_LANGUAGE_GERMAN);
    // The name is already empty, yet the caption must be set again; an early return on an
    // unchanged name would leave the English word standing.
    l.SetSignalName(QString());
    EXPECT_EQ(l.Caption(), QStringLiteral("Beschriftung"));
    ApplyGaugeLanguage(ZENT_LANGUAGE_ENGLISH);
}

// Serves as both parent widget and host. With autoFrameRate false a new caption is held back, and
// frames counts the requests for a frame. DoFrameRate does nothing else, so the test itself plays
// the frame by calling UpdateCaption.
struct TFakePanel : QWidget, TPanelHost
{
    bool autoFrameRate = false;
    int frames = 0;
    bool AutoFrameRate() const override { return autoFrameRate; }
    void DoFrameRate() override { ++frames; }
    void ThreadSafeCall(std::function<void()> proc) override { proc(); }
    void RefreshPropertyValues() override {}
};

TEST(PanelLabel, CaptionWaitsForTheFrame)
{
    TFakePanel panel;
    auto *l = new TPanelLabel(&panel);
    l->SetCaption(QStringLiteral("first"));
    EXPECT_TRUE(l->CaptionChanged());
    EXPECT_EQ(l->Caption(), QString());
    l->SetCaption(QStringLiteral("second")); // one text per frame, the last one
    // A request goes out per SetCaption, even while an earlier text is still waiting.
    EXPECT_EQ(panel.frames, 2);
    l->UpdateCaption();
    EXPECT_FALSE(l->CaptionChanged());
    EXPECT_EQ(l->Caption(), QStringLiteral("second"));
    panel.autoFrameRate = true;
    l->SetCaption(QStringLiteral("now"));
    EXPECT_EQ(l->Caption(), QStringLiteral("now"));
}

// Hex and Bin need an integer: float, double and NaN give n/a. A digit length pads or cuts on the
// left: 0x1234AB with 4 hex digits shows 34AB, -1 shows FFFF, and 5.9 is truncated to 5 and shows
// 0101 with 4 binary digits. Length 0 shows as many digits as the number needs. The string loses
// its quotes and ignores Fixed, the character ignores Hex, and raw data shows nothing.
TEST(PanelLabel, ValueTexts)
{
    struct Case
    {
        int dataType, format, decimals, hexLength, binLength;
        double value;
        const char *text;
        const char *shown;
    } cases[] = {
        {vtDataTypeFloat, TPanelLabel::vtValueFormatHex, 0, 4, 0, 1.5, "1.5", "n/a"},
        {vtDataTypeFloat, TPanelLabel::vtValueFormatFixed, 2, 0, 0, 1.5, "1.5", "1.50"},
        {vtDataTypeDouble, TPanelLabel::vtValueFormatDefault, 0, 0, 0, 2.25, "2.25", "2.25"},
        {vtDataTypeDouble, TPanelLabel::vtValueFormatBin, 0, 0, 8, 3, "3", "n/a"},
        {vtDataTypeSigned, TPanelLabel::vtValueFormatHex, 0, 4, 0, 0x1234AB, "", "34AB"},
        {vtDataTypeSigned, TPanelLabel::vtValueFormatHex, 0, 4, 0, -1, "", "FFFF"},
        {vtDataTypeUnsigned, TPanelLabel::vtValueFormatBin, 0, 0, 4, 5.9, "", "0101"},
        {vtDataTypeUnsigned, TPanelLabel::vtValueFormatBin, 0, 0, 0, 5, "", "101"},
        {vtDataTypeSigned, TPanelLabel::vtValueFormatHex, 0, 0, 0, 0x1234AB, "", "1234AB"},
        {vtDataTypeSigned, TPanelLabel::vtValueFormatHex, 0, 2, 0, std::nan(""), "", "n/a"},
        {vtDataTypeString, TPanelLabel::vtValueFormatFixed, 0, 0, 0, 0, "\"on & off\"", "on & off"},
        {vtDataTypeChar, TPanelLabel::vtValueFormatHex, 0, 0, 0, 65, "A", "A"},
        {vtDataTypeBit, TPanelLabel::vtValueFormatShortest, 1, 0, 0, 1, "1", "1.0"},
        {vtDataTypeRaw, TPanelLabel::vtValueFormatDefault, 0, 0, 0, 1, "01", ""},
    };
    for (const Case &c : cases) {
        TPanelLabel l;
        l.SetValueFormat(c.format);
        l.SetDecimalPlaces(c.decimals);
        l.SetHexLength(c.hexLength);
        l.SetBinLength(c.binLength);
        EXPECT_EQ(l.ValueText({c.dataType, c.value, QString::fromUtf8(c.text), QStringLiteral("V")}),
                  QString::fromUtf8(c.shown))
            << c.dataType << " " << c.format << " " << c.value;
    }
    // The cases above pass the unit V and must not show it; ShowUnit has to be on first.
    TPanelLabel unit;
    unit.SetShowUnit(true);
    EXPECT_EQ(unit.ValueText({vtDataTypeDouble, 1, QStringLiteral("1"), QStringLiteral("km/h")}),
              QStringLiteral("1 km/h"));
    // Range ends: a range of -1..0 needs no binary digit at all.
    for (auto [x, bits] : {std::pair{0.0, 0}, {-1.0, 0}, {1.0, 1}, {255.0, 8}, {256.0, 9}, {-128.0, 8}, {-129.0, 9}})
        EXPECT_EQ(TPanelLabel::BitCount(x), bits) << x;
    // The range end that needs more bits decides: -129 takes 9 and 1000 takes 10, so the binary
    // length is 10 and the hex length is 10 / 4 rounded up, 3.
    TPanelLabel lengths;
    lengths.SetDigitLengths(true, -129, 1000);
    EXPECT_EQ(lengths.BinLength(), 10);
    EXPECT_EQ(lengths.HexLength(), 3);
    lengths.SetDigitLengths(false, -129, 1000);
    EXPECT_EQ(lengths.BinLength(), 0) << "not an integer multiplexer variable";
}

TEST(PanelLabel, AutoSizeAndWriteReadWrite)
{
    TPanelLabel l;
    l.SetAutoSize(true);
    l.SetCaption(QStringLiteral("A rather long caption"));
    const int wide = l.width();
    // The long caption comes first because the label must shrink again, not just grow.
    l.SetCaption(QStringLiteral("A"));
    EXPECT_LT(l.width(), wide);

    l.SetTextAlign(5);
    l.SetWordWrap(true);
    l.SetTransparent(true);
    l.Font.SetStyle(TGaugeFont::fsItalic);
    l.SetCaption(QStringLiteral("Öl & Wasser"));
    TTextObject text;
    ComponentStreaming::WriteProperties(&l, text.Properties);
    TPanelLabel back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_EQ(Written(back), Written(l));
    EXPECT_EQ(back.Caption(), QStringLiteral("Öl & Wasser"));
}

} // namespace
