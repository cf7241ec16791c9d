/*
 * Exercises the picture box from placement arithmetic up to files on disk. Images and metafiles
 * are written to a temporary folder, loaded through the box, turned into panel text and read into
 * a second box, whose text must match the first byte for byte. Clicks and address texts are tried
 * against a stub host that counts the calls reaching it. Hand-built metafile bytes, whole and then
 * altered in one place or two, show which input the renderer draws and which it refuses.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/controls/PictureBox.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Stands in for the panel: the box reaches it through its parent, and the counters show how often.
// ThreadSafeCall runs the procedure at once, so a value put by the test has arrived when the call
// returns.
struct TPanel : QWidget, TPanelHost
{
    int refreshes = 0, threadCalls = 0;
    bool AutoFrameRate() const override { return true; }
    void DoFrameRate() override {}
    void ThreadSafeCall(std::function<void()> proc) override { ++threadCalls, proc(); }
    void RefreshPropertyValues() override { ++refreshes; }
};

// Goes the whole way from object to panel text, so two boxes can be compared by their bytes
// instead of property by property.
QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(PictureBox, Placements)
{
    using P = TPictureBox;
    const QSize box(100, 80), pic(40, 20);
    EXPECT_EQ(P::Placement(P::vtSizeModeNormal, box, pic), QRect(0, 0, 40, 20));
    EXPECT_EQ(P::Placement(P::vtSizeModeStretchImage, box, pic), QRect(0, 0, 100, 80));
    // Half the free space goes on either side: (100 - 40) / 2 = 30 and (80 - 20) / 2 = 30.
    EXPECT_EQ(P::Placement(P::vtSizeModeCenterImage, box, pic), QRect(30, 30, 40, 20));
    // A picture larger than the box keeps its size and sticks out evenly, giving a negative
    // origin: (20 - 40) / 2 = -10, (10 - 20) / 2 = -5.
    EXPECT_EQ(P::Placement(P::vtSizeModeCenterImage, QSize(20, 10), pic), QRect(-10, -5, 40, 20));
    EXPECT_EQ(P::Placement(P::vtSizeModeAutoSize, box, pic), QRect(0, 0, 40, 20));
}

TEST(PictureBox, FilesAndPanelFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(file));
    TPictureBox box;
    box.SetImageFile(file);
    ASSERT_FALSE(box.Picture().IsNull());
    box.SetSizeMode(TPictureBox::vtSizeModeAutoSize);
    EXPECT_EQ(box.size(), QSize(40, 20));
    box.SetPushValue(QStringLiteral("1"));
    box.SetSource(5);
    const QByteArray first = Written(box);
    EXPECT_TRUE(first.startsWith("object _PictureBox")) << first.constData();
    TTextObject text;
    ComponentStreaming::WriteProperties(&box, text.Properties);
    TPictureBox back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_EQ(back.Picture().Image().size(), QSize(40, 20));
    // Writing what was read must give the same bytes, so nothing is lost or reworded between
    // saving and loading.
    EXPECT_EQ(Written(back), first);

    // A name that cannot be loaded empties the picture but is kept as the file name.
    box.SetImageFile(dir.filePath(QStringLiteral("gone.png")));
    EXPECT_TRUE(box.Picture().IsNull());
    EXPECT_EQ(box.ImageFile(), dir.filePath(QStringLiteral("gone.png")));
    const QString wmf = dir.filePath(QStringLiteral("old.wmf"));
    QFile w(wmf);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("\xD7\xCD\xC6\x9A not really");
    w.close();
    // Load a good picture first, so that the null picture afterwards comes from the refused
    // metafile and not from the step before.
    box.SetImageFile(file);
    box.SetImageFile(wmf);
    EXPECT_TRUE(box.Picture().IsNull());
}

TEST(PictureBox, OlderFilesGiveTheSizeMode)
{
    // Three old flags fold into one mode, with AutoSize ahead of Stretch and Stretch ahead of
    // Center. The flags are set between BeginLoading and Loaded, as when a panel file is read, and
    // the mode is looked at after Loaded.
    struct
    {
        bool AutoSize, Stretch, Center;
        TPictureBox::TSizeMode Mode;
    } cases[] = {{true, true, false, TPictureBox::vtSizeModeAutoSize},
                 {false, true, true, TPictureBox::vtSizeModeStretchImage},
                 {false, false, true, TPictureBox::vtSizeModeCenterImage},
                 {false, false, false, TPictureBox::vtSizeModeNormal}};
    for (const auto &c : cases) {
        TPictureBox box;
        box.BeginLoading();
        box.setProperty("AutoSize", c.AutoSize);
        box.setProperty("Stretch", c.Stretch);
        box.setProperty("Center", c.Center);
        box.Loaded();
        EXPECT_EQ(box.SizeMode(), c.Mode);
    }
}

TEST(PictureBox, ActorValuesAndAddresses)
{
    TPanel panel;
    auto *box = new TPictureBox(&panel);
    QStringList written;
    QObject::connect(box, &TPictureBox::OnPush, [&](const QString &v) { written << "push " + v; });
    QObject::connect(box, &TPictureBox::OnRelease, [&](const QString &v) { written << "release " + v; });
    box->PutPushValue(QStringLiteral("7"));
    EXPECT_EQ(panel.threadCalls, 1);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(written, QStringList{"push 7"});
    EXPECT_FALSE(box->HasReleaseValue());
    box->SetDesignMode(true);
    // In design mode a click sends nothing, so the list still holds just the earlier push.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(written.size(), 1);

    box->SetSourceStr(QStringLiteral("0x10"));
    EXPECT_EQ(box->Source(), 16);
    EXPECT_EQ(panel.refreshes, 1); // the text now reads 16
    // 300 is refused and the address stays at 16.
    box->SetSourceStr(QStringLiteral("300"));
    EXPECT_EQ(box->Source(), 16);
    box->SetDestinationStr(QStringLiteral("ALL"));
    EXPECT_EQ(box->DestinationStr(), QStringLiteral("Global Address"));
    EXPECT_FALSE(box->SignalFeedback());
}

} // namespace

namespace {

// A small enhanced metafile: the header, one rectangle, the end record.
QByteArray TinyEmf()
{
    QByteArray b;
    auto u32 = [&](quint32 v) { b.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](quint16 v) { b.append(reinterpret_cast<const char *>(&v), 2); };
    // Header, rectangle and end record: 132 bytes in all. The header repeats this total, and its
    // record count of 3 has to agree with what follows.
    const quint32 total = 88 + 24 + 20;
    u32(1), u32(88);
    for (quint32 v : {0u, 0u, 99u, 49u})
        u32(v);
    for (quint32 v : {0u, 0u, 2646u, 1323u})
        u32(v);
    u32(0x464D4520), u32(0x10000), u32(total), u32(3);
    u16(1), u16(0);
    u32(0), u32(0), u32(0);
    u32(1024), u32(768), u32(320), u32(240);
    // Eight bytes of type and size plus four coordinates of four bytes make 24.
    u32(43), u32(24); // EMR_RECTANGLE
    for (quint32 v : {10u, 10u, 60u, 40u})
        u32(v);
    // The end record closes with its own size again, which makes five values or 20 bytes.
    u32(14), u32(20), u32(0), u32(0), u32(20); // EMR_EOF
    return b;
}

// A metafile whose own sizes point outside it is refused before the
// converter reads it (it trusts them, and read past the buffer).
TEST(PictureBox, AMetafileWhoseSizesPointOutsideItIsRefused)
{
    // Takes the bytes by value, so data() detaches the copy and the good metafile stays as it was
    // for the next case. Offsets 4, 60 and 64 lie in the header; 88 is where the rectangle record
    // starts, and 88 + 4 is its size.
    auto put = [](QByteArray b, int at, quint32 v) {
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const QByteArray good = TinyEmf();
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"a description past the header", put(put(good, 60, 1000), 64, 88)},
        {"a description before the header's end", put(put(good, 60, 2), 64, 40)},
        {"an empty description at an offset past the file", put(good, 64, 400)},
        {"a header longer than the file", put(good, 4, 4000)},
        {"a record running past the end", put(good, 88 + 4, 400)},
        {"a record of no length", put(good, 88 + 4, 0)},
        {"no end record", good.left(88 + 24)},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(TPanelPicture::RenderEmf(c.bytes).isNull()) << c.what;
    // The unaltered bytes are drawn, which ties the refusals above to the altered fields.
    EXPECT_FALSE(TPanelPicture::RenderEmf(good).isNull());
}

TEST(PictureBox, EnhancedMetafilesAreDrawnOldOnesRefused)
{
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("shape.emf"));
    QFile f(emf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TinyEmf());
    f.close();
    TPictureBox box;
    box.SetImageFile(emf);
    ASSERT_FALSE(box.Picture().IsNull());
    EXPECT_GT(box.Picture().Image().width(), 0);
    // Written back as the file's own bytes, read again.
    TPanelPicture again;
    EXPECT_TRUE(again.SetStored(box.Picture().Stored()));
    // The stored form ends with the file's own bytes, so the metafile is kept as it came and not
    // as the drawn image.
    EXPECT_TRUE(box.Picture().Stored().endsWith(TinyEmf()));
    QString error;
    const QString wmf = dir.filePath(QStringLiteral("old.wmf"));
    QFile w(wmf);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, '\0'));
    w.close();
    EXPECT_FALSE(again.LoadFile(wmf, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("WMF"))) << error.toStdString();
}

} // namespace
