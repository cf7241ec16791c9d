/*
 * Follows a shortcut from a Qt key to a 16-bit number, into the tagged byte stream and through the
 * registry back onto a QAction. The first tests pin the stream format and the key conversion on
 * their own; the later ones put such a stream in the registry, create a map from it and attach
 * actions. Stored data must be in place before Create(), because the map reads it there. Command
 * ids and names link a stored item to its action, and a shortcut of 0 means that the key was
 * cleared.
 */
#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/KeyboardStream.h"
#include "veltrix/ui/services/VirtualKeys.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appending one char at a time keeps zero bytes and lets values such as 0x80 be written as plain
// ints.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

TEST(KeyboardStream, IntegersTakeTheSmallestWidth)
{
    // A tag of 2, 3 or 4 announces a signed value of one, two or four bytes, low byte first. 40000
    // is 0x9C40 but exceeds 32767, so it needs tag 4 and the bytes 40 9C 00 00; -129 is 0xFF7F and
    // fits tag 3 as 7F FF.
    const struct {
        qint32 value;
        QByteArray encoded;
    } cases[] = {
        {0, bytes({2, 0})},
        {-128, bytes({2, 0x80})},
        {127, bytes({2, 0x7F})},
        {128, bytes({3, 0x80, 0})},
        {-32768, bytes({3, 0x00, 0x80})},
        {32767, bytes({3, 0xFF, 0x7F})},
        {32768, bytes({4, 0x00, 0x80, 0, 0})},
        {-129, bytes({3, 0x7F, 0xFF})},
        {40000, bytes({4, 0x40, 0x9C, 0, 0})},
    };
    for (const auto &c : cases) {
        QByteArray out;
        KeyboardStream::WriteInteger(out, c.value);
        EXPECT_EQ(out.toHex(), c.encoded.toHex()) << c.value;
    }
    // One item, command 520 with Ctrl+F1; an Alt shortcut takes tag 4.
    EXPECT_EQ(KeyboardStream::Encode({{520, 0x4070}}).toHex(), bytes({2, 1, 3, 8, 2, 3, 0x70, 0x40}).toHex());
    const QByteArray alt = KeyboardStream::Encode({{1, 0x8041}});
    EXPECT_EQ(alt.toHex(), bytes({2, 1, 2, 1, 4, 0x41, 0x80, 0, 0}).toHex());
    KeyboardStream::TPairs pairs;
    QString error;
    ASSERT_TRUE(KeyboardStream::Decode(alt, &pairs, &error));
    EXPECT_EQ(pairs, (KeyboardStream::TPairs{{1, 0x8041}}));
}

TEST(KeyboardStream, DamagedDataKeepTheItemsBeforeTheFault)
{
    // The count promises three items but only two follow: 1 with 0x41, and 0x03E8 = 1000 with
    // 0x42. The first case supplies the third pair; the next three fail inside or before it, and
    // the two whole items must survive.
    const QByteArray good = bytes({2, 3, 2, 1, 2, 0x41, 3, 0xE8, 0x03, 2, 0x42});
    const struct {
        QByteArray data;
        size_t kept;
    } cases[] = {
        {good + bytes({2, 0x43, 2, 0x44}), 3},
        {good + bytes({5, 0x43}), 2},          // a bad tag
        {good + bytes({3, 0x43}), 2},          // a value cut short
        {good, 2},                              // a count beyond the bytes
        {bytes({}), 0},
        {bytes({9}), 0},
    };
    for (const auto &c : cases) {
        KeyboardStream::TPairs pairs;
        QString error;
        const bool ok = KeyboardStream::Decode(c.data, &pairs, &error);
        EXPECT_EQ(pairs.size(), c.kept) << c.data.toHex().constData();
        EXPECT_EQ(ok, c.kept == 3) << c.data.toHex().constData();
        EXPECT_EQ(ok, error.isEmpty());
    }
}

TEST(VirtualKeys, ShortcutsAndQtKeys)
{
    // The rows are checked in both directions, so a row must convert back to exactly the same key.
    // Shift adds 0x2000, Ctrl 0x4000 and Alt 0x8000 to the virtual key code: Shift+Ctrl+5 is
    // 0x2000 + 0x4000 + 0x35 = 0x6035.
    const struct {
        QKeyCombination key;
        TShortCut shortcut;
    } cases[] = {
        {Qt::CTRL | Qt::Key_F1, 0x4070},
        {Qt::ALT | Qt::Key_A, 0x8041},
        {Qt::SHIFT | Qt::CTRL | Qt::Key_5, 0x6035},
        {Qt::CTRL | Qt::Key_Space, 0x4020},
        {QKeyCombination(Qt::Key_Pause), 0x13},
        {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), 0x6B},
        {QKeyCombination(Qt::Key_F24), 0x87},
        {Qt::CTRL | Qt::Key_BracketLeft, 0x40DB},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VirtualKeys::FromKey(c.key), c.shortcut) << c.shortcut;
        EXPECT_EQ(VirtualKeys::ToKey(c.shortcut), c.key) << c.shortcut;
    }
    EXPECT_EQ(VirtualKeys::FromKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Control)), 0);   // Ctrl alone
    // 0x4011 is Ctrl held with the Ctrl key itself, which makes no shortcut.
    EXPECT_FALSE(VirtualKeys::IsShortcutKey(0x4011));
    EXPECT_FALSE(VirtualKeys::IsShortcutKey(0x0D));
    EXPECT_TRUE(VirtualKeys::IsShortcutKey(0x4020));
    EXPECT_TRUE(VirtualKeys::IsShortcutKey(0x13));
    EXPECT_TRUE(VirtualKeys::ToSequence(0).isEmpty());
}

// Owns the actions handed to the maps. The maps are locals of the test bodies, so their references
// are released before m_actions is destroyed.
class KeyboardMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.DeleteKey(TKeyboardMap::RegistryKey());
    }
    static void store(const QByteArray &main, int nextId = -1)
    {
        TRegistry reg;
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(reg.OpenKey(TKeyboardMap::RegistryKey(), true));
        reg.WriteBinaryData("Main", main);
        if (nextId >= 0)
            reg.WriteInteger("NextCmdID", nextId);
    }
    QAction *action(const char *name, int id, const QKeySequence &key = {})
    {
        auto a = std::make_unique<QAction>();
        a->setObjectName(name);
        // With id 0 the data stays unset, which toInt() also reads as 0, so the action counts as
        // having no command id.
        if (id != 0)
            a->setData(id);
        a->setShortcut(key);
        m_actions.push_back(std::move(a));
        return m_actions.back().get();
    }
    std::vector<std::unique_ptr<QAction>> m_actions;
};

TEST_F(KeyboardMap, UserShortcutsWinAndIdsLastBetweenRuns)
{
    store(KeyboardStream::Encode({{701, 0x4070}, {702, 0}}), 100);
    ComPtr<TKeyboardMap> map = TKeyboardMap::Create();
    EXPECT_EQ(TKeyboardMap::NextCommandID(), 40000);   // a counter below 40000 is raised
    QAction *stored = action("TraceStartNew", 701, QKeySequence("Ctrl+T"));
    QAction *cleared = action("TraceStopAll", 702, QKeySequence("Ctrl+S"));
    QAction *fresh = action("FileOpen", 703, QKeySequence("Ctrl+O"));
    QAction *noId = action("Plot.Show", 0, QKeySequence("Ctrl+P"));
    map->AddActions({stored, cleared, fresh, noId});
    EXPECT_EQ(stored->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_TRUE(cleared->shortcut().isEmpty());   // cleared by the user, kept as 0
    EXPECT_EQ(fresh->shortcut(), QKeySequence("Ctrl+O"));
    ASSERT_NE(map->Find(703), nullptr);
    // Nothing was stored for 703, so the item takes the action's own key: Ctrl 0x4000 + 'O' 0x4F.
    EXPECT_EQ(map->Find(703)->ShortCut(), 0x404F);
    EXPECT_EQ(map->FindName("Plot.Show"), nullptr);   // no id and no item: not added
    EXPECT_EQ(map->GetCount(), 3);

    // An automation client binds a key to a command without an id.
    noId->setShortcut(QKeySequence("Ctrl+Shift+P"));
    // The binding makes the map hand out the next free id, 40000, and write it into the action's
    // data.
    map->UpdateFromAction(noId);
    EXPECT_EQ(noId->data().toInt(), 40000);
    EXPECT_EQ(TKeyboardMap::GetCommandID("Plot.Show"), 40000);
    map->AddCommand("Orphan");                     // gets 40001, no action
    map->WriteSettingsToRegistry();

    ComPtr<TKeyboardMap> next = TKeyboardMap::Create();
    EXPECT_EQ(TKeyboardMap::NextCommandID(), 40002);
    QAction *again = action("Plot.Show", 0);
    next->AddActions({again});
    // The new action carries no id, so its name alone ties it to the stored item, which returns
    // both id and key.
    EXPECT_EQ(again->data().toInt(), 40000);
    EXPECT_EQ(again->shortcut(), QKeySequence("Ctrl+Shift+P"));
    ASSERT_NE(next->FindName("Orphan"), nullptr);   // named items without action stay
    ASSERT_NE(next->Find(702), nullptr);
    EXPECT_EQ(next->Find(702)->ShortCut(), 0);
}

TEST_F(KeyboardMap, NamelessItemsGoAndDamagedValuesKeepWhatWasRead)
{
    // Seven bytes hold the count 2, the id 800 (3, 0x20, 0x03), and the tag and low byte of its
    // shortcut. The added 9 becomes the high byte, giving 0x0941, so item 800 is whole and the
    // data end before the second one.
    store(KeyboardStream::Encode({{800, 0x4041}, {801, 0x4042}}).left(7) + QByteArray(1, char(9)));
    QStringList debugLines;
    SetDebuggerOutput([&](const QString &text) { debugLines << text; });
    ComPtr<TKeyboardMap> map = TKeyboardMap::Create();
    // The hook captures a local list by reference, so it is removed as soon as Create() has
    // reported.
    SetDebuggerOutput({});
    ASSERT_EQ(debugLines.size(), 1);
    EXPECT_TRUE(debugLines.first().startsWith("KeyboardMap.Create: ")) << qPrintable(debugLines.first());
    ASSERT_EQ(map->GetCount(), 1);
    EXPECT_EQ(map->At(0)->CommandID(), 800);
    map->WriteSettingsToRegistry();   // no name and no action: dropped
    EXPECT_EQ(map->GetCount(), 0);
    ComPtr<TKeyboardMap> empty = TKeyboardMap::Create();
    EXPECT_EQ(empty->GetCount(), 0);
}

TEST_F(KeyboardMap, IndexesCopiesAndAssignment)
{
    ComPtr<TKeyboardMap> map = TKeyboardMap::Create();
    QAction *a = action("FileOpen", 10, QKeySequence("Ctrl+O"));
    QAction *b = action("FileSave", 11, QKeySequence("Ctrl+S"));
    QAction *c = action("FileClose", 12, QKeySequence("Ctrl+W"));
    map->AddActions({a, b, c});
    map->SetActionLookup([&](const QString &n) -> QAction * {
        for (QAction *x : {a, b, c})
            if (x->objectName() == n)
                return x;
        return nullptr;
    }, {});

    // The references below need these strings to outlive the table. Positions count from 1, and a
    // numeric string acts as a position: "3" gives id 12, "0" nothing. Other strings match names
    // without regard to case, while the double 2.0 is not accepted.
    QString three = "3", zero = "0", named = "filesave";
    const struct {
        Variant index;
        int id;
    } cases[] = {
        {Variant(int32_t(1)), 10}, {Variant(int16_t(2)), 11}, {Variant(QString("FILECLOSE")), 12},
        {Variant::byRef(&three), 12}, {Variant::byRef(&zero), 0}, {Variant::byRef(&named), 11},
        {Variant(int32_t(4)), 0}, {Variant(2.0), 0},
    };
    for (const auto &x : cases) {
        ComPtr<IKeyboardMapItem> item = map->Item(x.index);
        EXPECT_EQ(item ? item->CommandID() : 0, x.id) << x.index.toString().toStdString();
    }

    ComPtr<IKeyboardMap> copy = map->Clone();
    copy->FindByCommandID(11)->SetShortCut(0x4070);   // changes nothing live
    EXPECT_EQ(b->shortcut(), QKeySequence("Ctrl+S"));
    copy->FindByCommandID(10)->SetShortCut(0);
    // Assign() carries the copy's keys to the live actions, and a 0 clears the action's key rather
    // than being skipped.
    map->Assign(copy.get());
    EXPECT_EQ(b->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_TRUE(a->shortcut().isEmpty());
    EXPECT_EQ(map->FindByShortCut(0x4070)->CommandName(), "FileSave");

    map->ClearShortcut(c);
    EXPECT_TRUE(c->shortcut().isEmpty());
    EXPECT_EQ(map->Find(12)->ShortCut(), 0);

    // "ShortCuts.dat" lands in the per-user data folder in the same stream.
    QString error;
    ASSERT_TRUE(map->SaveToFile(&error)) << error.toStdString();
    QFile file(TKeyboardMap::ShortCutsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), map->Encoded());
    EXPECT_FALSE(QFileInfo(TKeyboardMap::ShortCutsFileName()).absolutePath() == QDir::currentPath());
}

} // namespace
