/*
 * Drives a push-button control with real mouse and key events and through its Set and Put methods,
 * then checks the texts it emits, the commands it hands to its host, and its picture. A host
 * widget that records calls serves as parent, and a small recorder connected to the button's
 * signals lists pushes and releases in the order they come. The streaming case writes a button to
 * text, reads that into a second button and compares the text of both. One case switches a static
 * loading flag, which has to be off again before the next button loads.
 */
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelHost.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One object is both the parent widget and the host, so a button constructed with it as parent
// ends up in the recording methods below.
struct THostPanel : QWidget, TPanelHost
{
    QStringList commands;
    // Answer given to each command; false makes the button emit CommandFailed.
    bool commandResult = true;
    int threadCalls = 0;
    bool AutoFrameRate() const override { return true; }
    void DoFrameRate() override {}
    // Runs proc at once on the calling thread, so a Put method has taken effect when it returns.
    // The count tells how many calls came through the host.
    void ThreadSafeCall(std::function<void()> proc) override { ++threadCalls, proc(); }
    void RefreshPropertyValues() override {}
    bool ExecuteCommand(const QString &command) override
    {
        commands << command;
        return commandResult;
    }
};

struct TWrites
{
    QStringList values;
    // The lambdas keep a bare this and the connections last as long as the button, so the button
    // must not emit once this recorder is gone.
    void Watch(TButtonInstrument &b)
    {
        QObject::connect(&b, &TButtonInstrument::OnPush, [this](const QString &v) { values << "push " + v; });
        QObject::connect(&b, &TButtonInstrument::OnRelease, [this](const QString &v) { values << "release " + v; });
    }
};

TEST(Button, PressAndReleaseWriteTheirValuesOnce)
{
    // An empty value means that half of the click writes nothing: with "" and "0" the list holds
    // just "release 0".
    struct
    {
        const char *Push, *Release;
        QStringList Written;
    } cases[] = {
        {"1", "0", {"push 1", "release 0"}},
        {"", "0", {"release 0"}},
        {"5", "", {"push 5"}},
        {"", "", {}},
    };
    for (const auto &c : cases) {
        TButtonInstrument b;
        TWrites w;
        w.Watch(b);
        b.SetPushValue(QString::fromLatin1(c.Push));
        b.SetReleaseValue(QString::fromLatin1(c.Release));
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(w.values, c.Written) << c.Push << "/" << c.Release;
    }
}

TEST(Button, SpaceHeldWritesOnceEachWay)
{
    TButtonInstrument b;
    TWrites w;
    w.Watch(b);
    b.SetPushValue(QStringLiteral("1"));
    b.SetReleaseValue(QStringLiteral("0"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&b, &down);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as auto-repeat. Five of these between press and
        // release must add nothing, so the list still ends with two entries.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&b, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&b, &up);
    EXPECT_EQ(w.values, (QStringList{"push 1", "release 0"}));
}

TEST(Button, CommandRunsThroughTheHostOnlyInRunMode)
{
    THostPanel panel;
    auto *b = new TButtonInstrument(&panel);
    b->resize(80, 25);
    QStringList failed;
    QObject::connect(b, &TButtonInstrument::CommandFailed, [&](const QString &c) { failed << c; });
    b->PutCommand(QStringLiteral("StartMeasurement"));
    EXPECT_EQ(panel.threadCalls, 1);
    b->SetDesignMode(true);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(panel.commands.isEmpty());
    b->SetDesignMode(false);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(panel.commands, QStringList{"StartMeasurement"});
    // The host still receives the command but reports failure. The list of failures holds one
    // entry although two clicks ran the command, so the successful click added none.
    panel.commandResult = false;
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(failed, QStringList{"StartMeasurement"});
    b->PutPushValue(QStringLiteral("3"));
    b->PutReleaseValue(QStringLiteral("4"));
    // One call from PutCommand plus one each from the two Put methods above gives 3; the clicks in
    // between did not go through ThreadSafeCall.
    EXPECT_EQ(panel.threadCalls, 3);
    EXPECT_EQ(b->PushValue(), QStringLiteral("3"));
    EXPECT_EQ(b->DownValue(), 3);
}

TEST(Button, PuttingAlignmentAndCycleTime)
{
    TButtonInstrument b;
    b.PutImageAlign(9);
    EXPECT_EQ(b.Layout(), blCenter);
    b.PutImageAlign(5);
    EXPECT_EQ(b.Layout(), blRight);
    b.SetUseSignalCycleTime(false);
    b.PutCycleTime(-5);
    EXPECT_EQ(b.CycleTime(), 0);
    // Starting from 100 tells two behaviours apart that look alike at 0: PutCycleTime leaves the
    // old value when given -5, while SetCycleTime turns -5 into 0.
    b.SetCycleTime(100);
    b.PutCycleTime(-5);
    EXPECT_EQ(b.CycleTime(), 100);
    b.SetCycleTime(-5);
    EXPECT_EQ(b.CycleTime(), 0);
}

TEST(Button, OldFilesGiveAnEmptyPushValueZero)
{
    TButtonInstrument b;
    TPanelCustomControl::LoadingOldFormat = true;
    b.BeginLoading();
    b.Loaded();
    // The flag is static, so left on it would give the second button the value "0" as well.
    TPanelCustomControl::LoadingOldFormat = false;
    EXPECT_EQ(b.PushValue(), QStringLiteral("0"));
    TButtonInstrument now;
    now.BeginLoading();
    now.Loaded();
    EXPECT_TRUE(now.PushValue().isEmpty());
}

TEST(Button, PicturesFromFilesAndPanelFiles)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("start.png"));
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    QFile bad(dir.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    TButtonInstrument b;
    b.SetImageFile(png);
    EXPECT_EQ(b.Picture().size(), QSize(16, 12));
    b.SetImageFile(dir.filePath(QStringLiteral("missing.png")));
    // A file that does not exist changes neither the stored path nor the picture, unlike the empty
    // path at the end of this test, which clears the picture.
    EXPECT_EQ(b.ImageFile(), png);
    EXPECT_FALSE(b.Picture().isNull());
    b.SetImageFile(bad.fileName()); // keeps its own picture
    EXPECT_EQ(b.Picture().size(), QSize(16, 12));
    b.SetImageFile(png);
    b.SetCaption(QStringLiteral("Start"));
    b.SetPushValue(QStringLiteral("1"));
    b.SetCommand(QStringLiteral("StartMeasurement"));
    b.SetSource(12);

    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&b);
    ComponentStreaming::WriteProperties(&b, text.Properties);
    const QByteArray first = ComponentTextWriter::WritePanel(text);
    // No Name was set on the text object, so the class name follows "object" directly.
    EXPECT_TRUE(first.startsWith("object _Button")) << first.constData();
    TButtonInstrument back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_FALSE(back.PictureBroken());
    EXPECT_EQ(back.Picture().size(), QSize(16, 12));
    TTextObject again;
    again.ClassName = text.ClassName;
    ComponentStreaming::WriteProperties(&back, again.Properties);
    // Comparing the two texts covers each written property at once, without a check per property.
    EXPECT_EQ(ComponentTextWriter::WritePanel(again), first);

    TButtonInstrument broken;
    // Must come after the first text was made and read back, because it changes the same object.
    // The other properties stay intact, which lets the caption below show that a bad picture does
    // not stop the rest from loading.
    for (TTextProperty &p : text.Properties)
        if (p.Name == QLatin1String("Picture"))
            p.Value.Bytes = QByteArray("png garbage bytes");
    ComponentStreaming::ReadProperties(&broken, text);
    EXPECT_TRUE(broken.PictureBroken());
    EXPECT_TRUE(broken.Picture().isNull());
    EXPECT_EQ(broken.Caption(), QStringLiteral("Start"));

    b.SetImageFile(QString());
    EXPECT_TRUE(b.Picture().isNull());
}

TEST(Button, TransparentPictureLeavesOutItsKeyColour)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    // One blue pixel among 63 magenta ones.
    img.setPixel(4, 4, qRgb(0, 0, 255));
    TButtonInstrument b;
    b.SetPicture(QPixmap::fromImage(img));
    b.SetBitmapTransparent(true);
    EXPECT_EQ(b.Picture().toImage().pixel(0, 0), qRgb(255, 0, 255)); // the source is kept
    b.resize(40, 30);
    QImage shot(40, 30, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it needs a fill before its pixels can be counted.
    shot.fill(Qt::white);
    b.render(&shot);
    int magenta = 0, blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            magenta += shot.pixel(x, y) == qRgb(255, 0, 255);
            blue += shot.pixel(x, y) == qRgb(0, 0, 255);
        }
    EXPECT_EQ(magenta, 0);
    // No magenta alone would also hold if nothing had been painted. Exactly one blue pixel shows
    // that the picture was drawn, and at its own size on the larger button.
    EXPECT_EQ(blue, 1);
}

} // namespace
