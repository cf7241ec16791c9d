// The project's transmit list in the project (its user-created rows as
// child items, the sort settings, items of older versions, damaged items)
// and the property sets of transmit rows and lists.
#include "XmtFakes.h"

#include "veltrix/connections/XmtProjectItem.h"
#include "veltrix/connections/XmtProperties.h"
#include "veltrix/connections/XmtTexts.h"

#include "common/automation/Properties.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <gtest/gtest.h>

namespace {

// A host with an open project: changes of the project's list go into it.
class TXmtProjectHost final : public IConnectionsHost
{
public:
    TProject project;
    // Switched by a test to act as if a project were being loaded.
    bool opening = false;
    bool HasApplication() const override { return true; }
    // The interface asks for a const method that returns a changeable project. The cast is allowed
    // because the host objects made here are not const themselves.
    TProject *ActiveProject() const override { return const_cast<TProject *>(&project); }
    bool IsOpeningProject() const override { return opening; }
};

// Ties a connection and the collection's own transmit list to a project held in memory. The host
// is declared first and so destroyed last. It is installed in the constructor's body, after the
// connection has been made.
struct XmtProjectTest : ::testing::Test {
    TXmtProjectHost host;
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages &list = connections.all.XmtMessages();

    XmtProjectTest() { SetConnectionsHost(&host); }
    ~XmtProjectTest() override
    {
        // The rows are cleared while the host is still installed, and the host is then taken out
        // before it is destroyed.
        list.ClearAll();
        SetConnectionsHost(nullptr);
    }
    // May be null as long as the project's list has no child items, so a test checks it before
    // going through rowItem, whose positions start at 1.
    TProjectItems *rows() { return host.project.transmitList().projectItems(); }
    TVTAttributes &rowItem(int position) { return rows()->item(position)->object()->attributes(); }
};

} // namespace

// Goes the whole way: changes to rows are written to the project as they happen, and a second list
// then reads the project back. Order, sort settings and row contents must survive.
TEST_F(XmtProjectTest, UserRowsGoIntoTheProjectAsTheyChangeAndComeBackInOrder)
{
    TXmtMsg *own = list.UpdateMsg(c1, xmtFrame(0x300));  // the program's own sending: not saved
    ASSERT_TRUE(own);
    TXmtMsg *a = list.UpdateMsg(c1, xmtFrame(0x200, 2, false, 0x1122));
    a->SetIsUserCreated(true);
    a->SetCycleTimeMillis(100);
    a->SetIsPaused(true);
    TXmtMsg *b = list.UpdateMsg(c1, xmtFrame(0x1ABCDEF, 8, true));
    b->SetIsUserCreated(true);
    b->SetComment(QStringLiteral("say \"hi\", then go"));
    list.SetSortColumn(ctHexID);
    list.SetSortDescending(true);
    // The items follow the sorted order, not the order of creation. Descending by identifier puts
    // 0x1ABCDEF before 0x200, although 0x200 was added first.
    list.ListChanged();

    ASSERT_TRUE(rows());
    ASSERT_EQ(rows()->count(), 2) << "only user-created rows";
    EXPECT_EQ(rows()->item(1)->kind(), TProjectItemKind::TransmitListItem);
    const TVTAttributes &first = rowItem(1);  // descending by identifier: the extended one first
    EXPECT_EQ(first.getIntAttribute("Bus"), 1);
    EXPECT_EQ(first.value("Comment"), QStringLiteral("say \"hi\", then go"));
    // Starts as true, so that the false checked below has to come from the lookup.
    bool found = true;
    first.value("CycleTime", &found);
    EXPECT_FALSE(found) << "a manual row has no cycle time";
    const TVTAttributes &second = rowItem(2);
    EXPECT_EQ(second.getIntAttribute("CycleTime"), 100);
    EXPECT_TRUE(second.getBoolAttribute("IsPaused"));
    const TVTAttributes &top = host.project.transmitList().object()->attributes();
    EXPECT_EQ(top.getIntAttribute("SortColumn"), int(ctHexID));
    EXPECT_TRUE(top.getBoolAttribute("SortDescending"));

    // While a project is being opened nothing is written.
    host.opening = true;
    // The row had no comment until now, so a missing attribute afterwards proves that the change
    // was not written. Writing during loading would alter the very items being read.
    a->SetComment(QStringLiteral("later"));
    rowItem(2).value("Comment", &found);
    EXPECT_FALSE(found);
    host.opening = false;

    TXmtMessages again;
    // Set before loading, so that this list reads the project in the role of the connections'
    // list, like the original one.
    again.SetIsConnectionsList(true);
    again.LoadFromProjectItem(&host.project);
    ASSERT_EQ(again.RowCount(), 2);
    EXPECT_EQ(again.SortColumn(), ctHexID);
    EXPECT_TRUE(again.SortDescending());
    const TXmtMsg *r0 = again.XmtRow(0), *r1 = again.XmtRow(1);
    EXPECT_EQ(r0->CanId(), 0x1ABCDEFu);
    EXPECT_TRUE(r0->MsgBuff().IsExtended());
    EXPECT_EQ(r0->Comment(), QStringLiteral("say \"hi\", then go"));
    EXPECT_EQ(r1->CanId(), 0x200u);
    EXPECT_EQ(r1->MsgBuff().DataLength(), 2);
    // Data is little-endian: 0x1122 was stored, so byte 0 is 0x22.
    EXPECT_EQ(r1->MsgBuff().GetData8(0), 0x22);
    EXPECT_EQ(r1->CycleTimeMillis(), 100u);
    EXPECT_TRUE(r1->IsPaused());
    EXPECT_EQ(r1->Connection(), c1);
    EXPECT_TRUE(r0->IsUserCreated() && r1->IsUserCreated());
    again.ClearAll();
}

TEST_F(XmtProjectTest, RowItemsOfEveryVersionAndDamagedOnes)
{
    // Three data bytes, 02 03 00 in order, which is why the first case expects 0x02 in byte 0.
    TMsgBuff standard = xmtFrame(0x123, 3, false, 0x0302);
    // The current form keeps the frame as one text in Msg; the older one spreads it over
    // attributes. There, bus, type and a length are required, Length wins over DLC (2 against 7),
    // CanId is decimal and Data is hexadecimal. Missing data reads as 0.
    const struct {
        const char *what;
        QList<QPair<QString, QString>> attributes;
        bool read;
        uint32_t id;
        int length;
        uint8_t byte0;
    } cases[] = {
        {"the buffer's text", {{"Bus", "1"}, {"Msg", standard.GetAsString()}}, true, 0x123, 3, 0x02},
        {"no bus", {{"Msg", standard.GetAsString()}}, false, 0, 0, 0},
        {"older: length before DLC", {{"Bus", "1"}, {"CanId", "256"}, {"Type", "0"}, {"Length", "2"}, {"DLC", "7"},
                                      {"Data", "AB"}}, true, 256, 2, 0xAB},
        {"older: DLC only, no data", {{"Bus", "1"}, {"CanId", "16"}, {"Type", "0"}, {"DLC", "4"}}, true, 16, 4, 0},
        {"older without type", {{"Bus", "1"}, {"CanId", "16"}, {"DLC", "4"}}, false, 0, 0, 0},
        {"older without length", {{"Bus", "1"}, {"CanId", "16"}, {"Type", "0"}}, false, 0, 0, 0},
        {"older with a negative length", {{"Bus", "1"}, {"CanId", "16"}, {"Type", "0"}, {"DLC", "-1"}}, false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TVTAttributes a(nullptr);
        for (const auto &[name, value] : c.attributes)
            a.setStringAttribute(name, value);
        TMsgBuff msg;
        TConnection *connection = nullptr;
        ASSERT_EQ(XmtProjectItem::ReadRow(a, msg, connection), c.read);
        // After a failed read the outputs mean nothing, so they are not looked at.
        if (!c.read)
            continue;
        EXPECT_EQ(connection, c1);
        EXPECT_EQ(msg.ID(), c.id);
        EXPECT_EQ(msg.DataLength(), c.length);
        EXPECT_EQ(msg.GetData8(0), c.byte0);
    }

    // A list item without bus is skipped, the others load; a sort column
    // out of range and a negative cycle time are ignored.
    TProjectItem &item = host.project.transmitList();
    // 99 is no column, so the list falls back to ctNone and ignores the stored direction along
    // with it.
    item.object()->attributes().setIntAttribute("SortColumn", 99);
    item.object()->attributes().setBoolAttribute("SortDescending", true);
    TProjectItems &children = item.projectItemsRequired();
    // The cast gives all three entries the same type; a bare nullptr would keep the compiler from
    // deducing the list's type.
    for (const char *bus : {"1", static_cast<const char *>(nullptr), "1"}) {
        TVTAttributes &a = children.append(TProjectItemKind::TransmitListItem)->object()->attributes();
        if (bus)
            a.setStringAttribute("Bus", bus);
        a.setStringAttribute("Msg", standard.GetAsString());
        a.setIntAttribute("CycleTime", -5);
    }
    TXmtMessages loaded;
    loaded.SetIsConnectionsList(true);
    loaded.LoadFromProjectItem(&host.project);
    EXPECT_EQ(loaded.RowCount(), 2);
    EXPECT_EQ(loaded.SortColumn(), ctNone);
    EXPECT_FALSE(loaded.SortDescending()) << "the direction counts only with a column";
    EXPECT_EQ(loaded.XmtRow(0)->CycleTime(), 0u);
    loaded.ClearAll();
}

// The property set is built for one row and its limits depend on that row's connection, so a row
// with a connection and one without are compared.
TEST_F(XmtProjectTest, RowAndListPropertySetsKeepTheirLimitsAndWriteThroughTheRow)
{
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x100, 8));
    TXmtMsg *loose = list.UpdateMsg(nullptr, xmtFrame(0x101, 8));
    ComPtr<TProperties> props = TransmitMessagePropertySet(*row, nullptr);
    QStringList names;
    for (int i = 1; i <= props->Count(); ++i)
        names << props->Item(Variant(int32_t(i)))->Name();
    // Both the names and their order are fixed here, so a property that is added or moved has to
    // be entered in this text too.
    EXPECT_EQ(names.join(' '),
              "Bus Comment Creator CycleTimeMillis IsPaused CanId CanIdHex DataLength DLC IsExtended IsRTR");
    auto item = [&](TProperties *set, const char *name) { return set->Item(Variant(QString::fromLatin1(name))); };
    EXPECT_EQ(item(props.get(), "CanId")->Max().toInt(), 2047) << "a connection without 29-bit identifiers";
    EXPECT_EQ(item(props.get(), "DLC")->Max().toInt(), 8);
    EXPECT_EQ(item(props.get(), "CycleTimeMillis")->Min().toInt(), 0);
    EXPECT_TRUE(item(props.get(), "IsExtended")->IsReadOnly());

    item(props.get(), "CycleTimeMillis")->setValue(Variant(int32_t(20)));
    EXPECT_EQ(row->CycleTime(), 20000u);
    // 0x7FF is 2047, the highest 11-bit identifier, and is accepted. 0x800 is one more: the write
    // is dropped and the row keeps 0x7FF, with no clipping and no error.
    item(props.get(), "CanId")->setValue(Variant(int32_t(0x7FF)));
    EXPECT_EQ(row->CanId(), 0x7FFu);
    item(props.get(), "CanId")->setValue(Variant(int32_t(0x800)));
    EXPECT_EQ(row->CanId(), 0x7FFu) << "beyond the range: unchanged";
    // The hexadecimal form takes a trailing h and writes to the same identifier as CanId.
    item(props.get(), "CanIdHex")->setValue(Variant(QStringLiteral("12Ah")));
    EXPECT_EQ(row->CanId(), 0x12Au);
    item(props.get(), "IsRTR")->setValue(Variant(true));
    EXPECT_TRUE(row->MsgBuff().IsRTR());

    ComPtr<TProperties> looseProps = TransmitMessagePropertySet(*loose, nullptr);
    EXPECT_EQ(item(looseProps.get(), "CanId")->Max().toInt(), 0x1FFFFFFF) << "no connection: any identifier";
    EXPECT_FALSE(looseProps->Find(QStringLiteral("IsRTR"))) << "remote frames need a CAN connection";

    // The row's own dialog is the edit-message dialog.
    int edits = 0;
    // Stands in for the real dialog. It returns the request's edit flag, so `result` becomes true
    // only if the row was opened for editing.
    TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &r) {
        ++edits;
        return r.edit;
    });
    bool result = false;
    props->OnShowPropertiesDialog(props.get(), result);
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(result);
    TXmtMessages::SetEditDialog(nullptr);

    // A set that outlives its row reads defaults and writes nothing.
    list.ClearAll();
    EXPECT_EQ(item(props.get(), "CanId")->Value().toInt(), 0);
    item(props.get(), "Comment")->setValue(Variant(QStringLiteral("gone")));

    ComPtr<TProperties> listProps = TransmitListPropertySet(list, nullptr);
    ASSERT_EQ(listProps->Count(), 2);
    item(listProps.get(), "ShowSymbolComments")->setValue(Variant(true));
    EXPECT_TRUE(list.ShowSymbolComments());
    item(listProps.get(), "ShowSymbolComments")->setValue(Variant(false));
    EXPECT_FALSE(list.ShowSymbolComments());
}

// The program's own creator texts are stored in the language they were made
// in; a project made in English shows its rows' creator in German in the
// German program, and is saved with the text it holds. A text of one's own
// shows as it stands.
TEST_F(XmtProjectTest, TheProgramsOwnCreatorTextsShowInTheLanguageOfNow)
{
    XmtTexts::ApplyLanguage(9);
    TXmtMsg *user = list.UpdateMsg(c1, xmtFrame(0x200));
    user->SetIsUserCreated(true);
    user->SetCreator(ZentGetResourceString(MsgList_CreatorUser));
    TXmtMsg *file = list.UpdateMsg(c1, xmtFrame(0x201));
    file->SetIsUserCreated(true);
    file->SetCreator(ZentGetResourceString(MsgList_CreatorFile));
    TXmtMsg *own = list.UpdateMsg(c1, xmtFrame(0x202));
    own->SetIsUserCreated(true);
    own->SetCreator(QStringLiteral("Script"));
    // Writes the three rows to the project while the texts are still English, before the language
    // changes.
    list.ListChanged();

    // Changed before loading, so the list meets English texts in a German program. Loading must
    // not rewrite them, or the project would change just by being opened.
    XmtTexts::ApplyLanguage(7);
    TXmtMessages again;
    again.SetIsConnectionsList(true);
    again.LoadFromProjectItem(&host.project);
    ASSERT_EQ(again.RowCount(), 3);
    const struct {
        const char *stored, *shown;
    } cases[] = {{"User", "Benutzer"}, {"File", "Datei"}, {"Script", "Script"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].stored);
        TXmtMsg *row = again.XmtRow(i);
        EXPECT_EQ(row->Creator(), QLatin1String(cases[i].stored)) << "as the project holds it";
        EXPECT_EQ(row->CreatorText(), QString::fromUtf8(cases[i].shown));
        EXPECT_EQ(TXmtMsgProperties(*row).Creator(), QString::fromUtf8(cases[i].shown));
    }
    // The same loaded row shows English again without a reload, so the translation is not kept in
    // the row. This also puts back the language for later tests.
    XmtTexts::ApplyLanguage(9);
    EXPECT_EQ(again.XmtRow(0)->CreatorText(), QStringLiteral("User"));
    again.ClearAll();
}
