/*
 * Follows instruments through the streaming code: properties are written to text objects, printed
 * as panel text, parsed and read into fresh objects. A small test class stands for an instrument;
 * its properties, class infos and loading calls are what the codec finds through Qt's meta-object
 * system. Reading skips entries that do not fit and returns how many there were, while trees build
 * children just from registered classes. The last tests use the same text as style files, where a
 * block is looked up by class name and positions are left out.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/SectorSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "addins/gaugepanel/controls/Styles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An instrument as the codec sees it: plain properties and settings objects.
class TTestMeter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(TKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QObject *SignalSettings READ Signal)
    Q_PROPERTY(QObject *SectorSettings READ Sectors)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("default:Color", "4278190095") // clBtnFace
    Q_CLASSINFO("default:Flag", "True")
    Q_CLASSINFO("default:Kind", "kOne")
public:
    enum TKind { kOne, kTwo, kThree };
    Q_ENUM(TKind)
    enum TOption { opValue = 1, opScale = 2, opLimit = 4 };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    TControlState state;
    TSignalSettings signal{QStringLiteral("SignalSettings"), &state};
    TSectorSettings sectors{QStringLiteral("SectorSettings"), &state};
    // Shows that a read finishes with exactly one Loaded call.
    int loadedCalls = 0;

    int Left() const { return m_left; }
    void SetLeft(int v) { m_left = v; }
    TKind Kind() const { return m_kind; }
    void SetKind(TKind k) { m_kind = k; }
    TOptions Options() const { return m_options; }
    void SetOptions(TOptions o) { m_options = o; }
    quint32 Color() const { return m_color; }
    void SetColor(quint32 c) { m_color = c; }
    bool Flag() const { return m_flag; }
    void SetFlag(bool f) { m_flag = f; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &c) { m_caption = c; }
    // The property getter has to be const, but the codec needs an object it can write to, hence
    // the cast.
    QObject *Signal() const { return const_cast<TSignalSettings *>(&signal); }
    QObject *Sectors() const { return const_cast<TSectorSettings *>(&sectors); }

    // Invokable, so both calls can be found by name through the meta-object, without the reader
    // knowing this class.
    Q_INVOKABLE void BeginLoading() { state.Loading = true; }
    Q_INVOKABLE void Loaded() { state.Loading = false, ++loadedCalls; }

private:
    int m_left = 0;
    TKind m_kind = kOne;
    // Has no default among the class infos, so Options is written even with the value it starts
    // with.
    TOptions m_options = opValue;
    // The same number as the class info's 4278190095, so an untouched meter leaves Color out.
    quint32 m_color = 0xFF00000F;
    bool m_flag = true;
    QString m_caption;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TTestMeter::TOptions)

QStringList Names(const std::vector<TTextProperty> &props)
{
    QStringList names;
    for (const TTextProperty &p : props)
        names << p.Name;
    return names;
}

TEST(Streaming, WritesWhatDiffersFromStreamDefaults)
{
    TTestMeter meter;
    std::vector<TTextProperty> props;
    ComponentStreaming::WriteProperties(&meter, props);
    const QStringList names = Names(props);
    // Flag and Color hold the defaults named in the class infos, so both are left out.
    EXPECT_FALSE(names.contains(QStringLiteral("Flag")));
    EXPECT_FALSE(names.contains(QStringLiteral("Color")));
    EXPECT_FALSE(names.contains(QStringLiteral("Caption"))); // empty text
    EXPECT_FALSE(names.contains(QStringLiteral("objectName")));
    EXPECT_TRUE(names.contains(QStringLiteral("Options")));
    // Bounds whose stream default differs from the constructor value are written.
    EXPECT_TRUE(names.contains(QStringLiteral("SectorSettings.Sector1To")));
    EXPECT_FALSE(names.contains(QStringLiteral("SectorSettings.Sector1From")));
    EXPECT_TRUE(names.contains(QStringLiteral("SectorSettings.Offset")));
    EXPECT_FALSE(names.contains(QStringLiteral("SignalSettings.ValuePrecision")));
    EXPECT_FALSE(names.contains(QStringLiteral("SignalSettings.DigitalTo")));

    meter.SetColor(0x800000);
    props.clear();
    ComponentStreaming::WriteProperties(&meter, props);
    const TTextProperty *color = nullptr;
    for (const TTextProperty &p : props)
        if (p.Name == QLatin1String("Color"))
            color = &p;
    ASSERT_TRUE(color);
    // Blue is the high byte of a colour, so 0x800000 is the dark blue that has a name, and the
    // name is written instead of the number.
    EXPECT_EQ(color->Value.Text, QStringLiteral("clNavy"));
}

TEST(Streaming, RoundTripThroughPanelText)
{
    TTestMeter meter;
    // While this flag is up, the range bounds can be set one after the other without the pair
    // having to be valid in between.
    meter.state.Loading = true;
    meter.signal.SetValueFrom(-20);
    meter.signal.SetValueTo(2.5);
    meter.state.Loading = false;
    meter.signal.SetValueUnit(QStringLiteral("km/h"));
    meter.sectors.SetSector2Color(0x123456);
    meter.SetKind(TTestMeter::kThree);
    meter.SetOptions(TTestMeter::opScale | TTestMeter::opLimit);
    meter.SetFlag(false);
    // A line break and a letter outside ASCII both have to survive the text form.
    meter.SetCaption(QStringLiteral("Speed\r\n\u00e4"));
    TTextObject o;
    o.Name = QStringLiteral("Meter1");
    o.ClassName = QStringLiteral("_Meter");
    ComponentStreaming::WriteProperties(&meter, o.Properties);
    const QByteArray text = ComponentTextWriter::WritePanel(o);

    TTextObject read;
    TTextError e;
    ASSERT_TRUE(TComponentTextParser::ParseOne(text, read, e));
    TTestMeter back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, read), 0);
    EXPECT_EQ(back.loadedCalls, 1);
    EXPECT_EQ(back.signal.ValueFrom(), -20);
    EXPECT_EQ(back.signal.ValueTo(), 2.5);
    EXPECT_EQ(back.signal.ValueUnit(), QStringLiteral("km/h"));
    EXPECT_EQ(back.sectors.Sector2Color(), 0x123456u);
    EXPECT_EQ(back.Kind(), TTestMeter::kThree);
    EXPECT_EQ(back.Options(), TTestMeter::opScale | TTestMeter::opLimit);
    EXPECT_FALSE(back.Flag());
    EXPECT_EQ(back.Caption(), meter.Caption());
    // Keeps the name and class that were parsed and replaces just the properties, so the two texts
    // can be compared whole.
    TTextObject again = read;
    again.Properties.clear();
    ComponentStreaming::WriteProperties(&back, again.Properties);
    EXPECT_EQ(ComponentTextWriter::WritePanel(again), text);
}

TEST(Streaming, ReadingSkipsWhatDoesNotFit)
{
    TTextObject o;
    TTextError e;
    ASSERT_TRUE(TComponentTextParser::ParseOne("object M: _Meter\n"
                                               "  SignalSettings.ValueFrom = 200\n" // before ValueTo: accepted while reading
                                               "  SignalSettings.ValueTo = 300\n"
                                               "  Unknown = 1\n"
                                               "  Kind = kNine\n"
                                               "  Options = [opValue, opNothing]\n"
                                               "  Flag = 5\n"
                                               "  Left = 99999999999\n"
                                               "  Caption = 'ok'\n"
                                               "  Color = clRed\n"
                                               "  SignalSettings.Nope.Deeper = 1\n"
                                               "end\n",
                                               o, e));
    TTestMeter meter;
    // The six are Unknown, the unknown names in Kind and Options, the number for the boolean Flag,
    // Left, which is beyond the range of an int, and the path through Nope. One bad entry does not
    // stop the later ones: Caption and Color are still read.
    EXPECT_EQ(ComponentStreaming::ReadProperties(&meter, o), 6);
    // 200 was read before its upper bound of 300 and is kept, because the bounds are not held
    // against each other until loading ends.
    EXPECT_EQ(meter.signal.ValueFrom(), 200);
    EXPECT_EQ(meter.signal.ValueTo(), 300);
    EXPECT_EQ(meter.Kind(), TTestMeter::kOne);
    EXPECT_TRUE(meter.Flag());
    // Still the starting value: the number is refused, not cut to the largest int.
    EXPECT_EQ(meter.Left(), 0);
    EXPECT_EQ(meter.Caption(), QStringLiteral("ok"));
    // Red is the low byte of a colour.
    EXPECT_EQ(meter.Color(), 0x0000FFu);
}

TEST(Streaming, TreeMakesRegisteredClassesOnly)
{
    TTextObject o;
    TTextError e;
    ASSERT_TRUE(TComponentTextParser::ParseOne("object Scene1: _Scene\n"
                                               "  Caption = 'scene'\n"
                                               "  object Meter1: _Meter\n"
                                               "    Caption = 'one'\n"
                                               "  end\n"
                                               "  object Evil1: QProcess\n"
                                               "    object Inner: _Meter\n"
                                               "    end\n"
                                               "  end\n"
                                               "  object Meter2: _meter\n"
                                               "  end\n"
                                               "end\n",
                                               o, e));
    ComponentStreaming::TClassTable classes;
    classes.Register(QStringLiteral("_Meter"), [](QObject *parent) {
        auto *m = new TTestMeter;
        // The test class has no constructor taking a parent, so it is set here; the scene then
        // owns the meter and deletes it.
        m->setParent(parent);
        return m;
    });
    TTestMeter scene;
    // The unregistered object counts once and is passed over together with the _Meter inside it.
    EXPECT_EQ(ComponentStreaming::ReadTree(&scene, o, classes), 1);
    EXPECT_EQ(scene.Caption(), QStringLiteral("scene"));
    const QList<TTestMeter *> meters = scene.findChildren<TTestMeter *>();
    // Meter1 and Meter2: Inner is not among them, and the class name _meter was found despite its
    // small letter.
    ASSERT_EQ(meters.size(), 2);
    EXPECT_EQ(meters[0]->objectName(), QStringLiteral("Meter1"));
    EXPECT_EQ(meters[0]->Caption(), QStringLiteral("one"));
    EXPECT_EQ(meters[0]->loadedCalls, 1);
    EXPECT_EQ(scene.loadedCalls, 1);
}

TEST(Streaming, StyleFiles)
{
    QTemporaryDir dir;
    const QString file = Styles::StyleFileName(dir.path(), QStringLiteral("Test"));
    // The style's file name points into this folder, and opening a file for writing does not
    // create folders.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("PanelStyles")));
    {
        // The inner scope closes the file, so everything is on disk before the loader opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("object _StyleInfo: _StyleInfo\r\n  DisplayName = 'Test'\r\nend\r\n"
                "object _Meter: _Meter\r\n  Caption = 'first'\r\nend\r\n"
                "object _Meter: _Meter\r\n  Caption = 'second'\r\nend\r\n"
                "object _Broken: _Broken\r\n  Caption = 'open\r\nend\r\n");
    }
    TTestMeter meter;
    QString error;
    EXPECT_EQ(Styles::LoadStyleObject(file, QStringLiteral("_meter"), &meter, error), Styles::lrRead);
    // Of two blocks for the same class the first one counts.
    EXPECT_EQ(meter.Caption(), QStringLiteral("first"));
    EXPECT_EQ(Styles::LoadStyleObject(file, QStringLiteral("_Bar"), &meter, error), Styles::lrNoBlock);
    EXPECT_EQ(Styles::LoadStyleObject(file + QStringLiteral(".gone"), QStringLiteral("_Meter"), &meter, error),
              Styles::lrNoFile);
    // The damaged block at the end did not hinder the reads above and is reported when it is asked
    // for itself.
    EXPECT_EQ(Styles::LoadStyleObject(file, QStringLiteral("_Broken"), &meter, error), Styles::lrBadBlock);
    EXPECT_TRUE(error.startsWith(file + QStringLiteral("(11,18): Unterminated string"))) << error.toStdString();
}

// A scene saved as a style: its header first, then one block per
// instrument; a failed save leaves the style that was there.
TEST(Streaming, SceneSavedAsStyle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Mine.ipstyle"));
    TStyleInfo info;
    info.DisplayName = QStringLiteral("Mine");
    info.BackColor = 0x00FF0000;
    TTestMeter meter;
    meter.setObjectName(QStringLiteral("Meter7"));
    meter.SetLeft(40);
    meter.SetCaption(QStringLiteral("first\rsecond"));
    meter.signal.SetValueTo(10);
    meter.signal.SetValueFrom(2.5);
    QString error;
    ASSERT_TRUE(Styles::SaveStyle(file, info, {&meter}, error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    EXPECT_TRUE(text.startsWith("object _StyleInfo: _StyleInfo")) << text.constData();
    EXPECT_TRUE(text.contains("SignalSettings.ValueFrom = 2.5")) << text.constData();
    // A lone carriage return is written as a character code between two quoted parts, which keeps
    // the caption on one line.
    EXPECT_TRUE(text.contains("'first'#13'second'")) << text.constData();
    // Left was set to 40 and is still not written: a style carries the look of an instrument, not
    // its place.
    EXPECT_FALSE(text.contains("Left")) << text.constData();

    TStyleInfo back;
    EXPECT_EQ(Styles::LoadStyleObject(file, QStringLiteral("_StyleInfo"), &back, error), Styles::lrRead);
    EXPECT_EQ(back.DisplayName, QStringLiteral("Mine"));
    EXPECT_EQ(back.BackColor, 0x00FF0000u);
    TTestMeter again;
    // The block was saved under the name of the C++ class, so it is looked up by that name.
    EXPECT_EQ(Styles::LoadStyleObject(file, QStringLiteral("TTestMeter"), &again, error), Styles::lrRead);
    EXPECT_DOUBLE_EQ(again.signal.ValueFrom(), 2.5);
    EXPECT_EQ(again.Caption(), meter.Caption());

    // The target is a folder: nothing is written, the reason is told.
    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(Styles::SaveStyle(folder, info, {&meter}, error));
    EXPECT_TRUE(error.startsWith(folder)) << error.toStdString();
    // After the failed save the folder is still there and has not been replaced by a file.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(Streaming, StyleBlockUnderGermanLocale)
{
    const QLocale saved;
    // German writes 2.5 with a comma, so a number formatted by the default locale would show up in
    // the block.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TTestMeter meter;
    meter.SetLeft(40);
    meter.state.Loading = true;
    meter.signal.SetValueFrom(2.5);
    meter.state.Loading = false;
    meter.SetCaption(QStringLiteral("first\rsecond"));
    const QByteArray block = Styles::WriteStyleObject(&meter, QStringLiteral("TMeter"));
    // Put back before the checks, so the changed locale covers just the writing and later tests do
    // not inherit it.
    QLocale::setDefault(saved);
    // The meter has no object name, and the block is called by its class name without the leading
    // T.
    EXPECT_TRUE(block.startsWith("object Meter: TMeter\r\n"));
    EXPECT_TRUE(block.contains("\r\n  SignalSettings.ValueFrom = 2.5\r\n"));
    EXPECT_TRUE(block.contains("\r\n  Caption = 'first'#13'second'\r\n"));
    // Unlike WriteProperties in the first test, which left Flag out at its default.
    EXPECT_TRUE(block.contains("\r\n  Flag = True\r\n")); // enumerations even at their default
    EXPECT_TRUE(block.contains("\r\n  Kind = kOne\r\n"));
    EXPECT_FALSE(block.contains("Left"));
    EXPECT_FALSE(block.contains("Color")); // integers at their default are left out
}

} // namespace

#include "StreamingTest.moc"
