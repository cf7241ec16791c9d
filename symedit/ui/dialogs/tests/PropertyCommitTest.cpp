/*
 * Checks how TPropertyCommit moves an edited value from a property control into the model. A node
 * names the object and a tag names the property; the value is passed by reference and comes back
 * as the text or number to show. The result tells whether anything was changed and whether the
 * input was accepted, TGLMisc keeps the modified flag, and ICommitRefresh receives the views to
 * update. CommitModel builds one engine symbol with a multiplexer and a variable, and its Recorder
 * keeps the refresh calls in order for comparison.
 */
#include "symedit/ui/dialogs/PropertyCommit.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/views/GlobalMisc.h"

#include <gtest/gtest.h>

#include <vector>

using namespace symedit;

namespace {

// Stands in for the views. Calls are stored in the order they arrive, so comparing the whole
// vector checks the sequence as well as the content.
struct Recorder : ICommitRefresh
{
    struct Call
    {
        TRefreshStep step;
        void *object;
        int kind;
        QString oldName;
        // Objects are compared by address: a call matches only if it names the very same model
        // object.
        bool operator==(const Call &o) const
        {
            return step == o.step && object == o.object && kind == o.kind && oldName == o.oldName;
        }
    };
    std::vector<Call> calls;
    const TTreeNodeData *shown = nullptr;
    void Refresh(TRefreshStep step, void *object, int kind, const QString &oldName) override
    {
        calls.push_back({step, object, kind, oldName});
    }
    // This too compares addresses, so a test has to commit through the same node object that it
    // stored in shown.
    bool IsShownNode(const TTreeNodeData *node) const override { return node == shown; }
};

// Kept apart from the gtest fixture so that a table test can build a new model for each row.
struct CommitModel
{
    TAppSymbols model;
    TGLMisc misc{&model};
    Recorder refresh;
    // Members are constructed in the order of declaration, so model, misc and refresh have to
    // stand above commit, which is given all three.
    TPropertyCommit commit{model, &misc, refresh};
    TSymbol *symbol = nullptr;
    TMultiplexor *mux = nullptr;
    TVariable *variable = nullptr;
    CommitModel()
    {
        symbol = model.Add();
        symbol->SetName("Engine");
        symbol->SetCANIdAsInt(0x100);
        mux = symbol->Multiplexors().Add();
        mux->SetName("Mode");
        mux->SetLongName("Operating Mode");
        variable = mux->Variables().Add();
        variable->SetName("Speed");
        variable->SetBitLength(8);
        misc.SetFileType(ftNormal);
        // Cleared after the model is filled, so that a set flag in a test comes from the commit
        // under test.
        misc.SetFileModified(false);
    }
    // The node lives only for this call. value is read as the request and holds the text to show
    // afterwards.
    TCommitResult text(TNodeKind kind, void *object, int tag, QString &value)
    {
        TTreeNodeData node(kind, object);
        return commit.CommitText(&node, value, tag);
    }
};

struct Commit : ::testing::Test, CommitModel
{
};

} // namespace

TEST_F(Commit, TextContract)
{
    struct Case
    {
        const char *what;
        TNodeKind kind;
        int tag;
        const char *request;
        bool changed, accepted;
        const char *shown;     // the text afterwards
        bool modified;
    };
    // Three outcomes occur. Neither flag set means nothing was done and the text stays as typed,
    // as with an unknown tag. Changed without accepted means the control must show another text,
    // usually the held one. Both set means the input was stored, perhaps in another notation: "7"
    // comes back as "07h". 1e309 exceeds the range of a double and is refused like junk, and the
    // junk CAN ID returns 256, which is 0x100 in decimal.
    const Case cases[] = {
        {"same name", nkSymbol, 4, "Engine", false, false, "Engine", false},
        {"empty name refused", nkSymbol, 4, "", true, false, "Engine", false},
        {"dots removed", nkSymbol, 4, "Eng.ine", true, false, "Engine", false},
        {"new name", nkSymbol, 4, "Motor", true, true, "Motor", true},
        {"mux name case is exact", nkMux, 16, "MODE", true, true, "MODE", true},
        {"long name case-insensitive", nkMux, 111, "operating mode", true, true, "operating mode", true},
        {"multiplexer value replaced by the stored text", nkMux, 21, "7", true, true, "07h", true},
        {"unit", nkVariable, 29, "rpm", true, true, "rpm", true},
        {"junk factor restores", nkVariable, 32, "abc", true, false, "1", false},
        {"factor text", nkVariable, 32, "2.5", true, true, "2.5", true},
        {"overflowing factor restores", nkVariable, 32, "1e309", true, false, "1", false},
        {"NaN factor restores", nkVariable, 32, "NaN", true, false, "1", false},
        {"junk data length keeps the length", nkSymbol, 10, "x", true, false, "-1", false},
        {"junk decimal CAN ID keeps the identifier", nkSymbol, 120, "12x", true, false, "256", false},
        {"file comment", nkSymbols, 81, "note", true, true, "note", true},
        {"unknown tag", nkSymbol, 999, "x", false, false, "x", false},
    };
    for (const Case &c : cases) {
        CommitModel f;   // a fresh model per case
        // The pointer has to match the node kind, since it is passed on as void * without its
        // type. For nkSymbols the object is the model itself.
        void *object = c.kind == nkSymbol ? static_cast<void *>(f.symbol)
                       : c.kind == nkMux  ? static_cast<void *>(f.mux)
                       : c.kind == nkSymbols ? static_cast<void *>(&f.model)
                                          : static_cast<void *>(f.variable);
        QString value = c.request;
        const TCommitResult r = f.text(c.kind, object, c.tag, value);
        EXPECT_EQ(r.changed, c.changed) << c.what;
        EXPECT_EQ(r.accepted, c.accepted) << c.what;
        EXPECT_EQ(value, c.shown) << c.what;
        EXPECT_EQ(f.misc.FileModified(), c.modified) << c.what;
    }
}

TEST_F(Commit, ANameStoredWithoutItsDotsMarksTheFileModified)
{
    // Without its dot this is "Motor", which differs from the held "Engine" and is stored although
    // the input counts as not accepted. "Eng.ine" in the table above shrinks to the held name and
    // leaves the file unmodified.
    QString value = "Mo.tor";
    const TCommitResult r = text(nkSymbol, symbol, 4, value);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(value, "Motor");
    EXPECT_EQ(symbol->Name(), "Motor");
    EXPECT_TRUE(misc.FileModified()) << "the model changed, so the file must be saved";
}

TEST_F(Commit, AutomaticAndMissingNodesCommitNothing)
{
    commit.automatic = true;
    QString value = "Motor";
    EXPECT_FALSE(text(nkSymbol, symbol, 4, value).changed);
    double d = 5;
    TTreeNodeData node(nkVariable, variable);
    EXPECT_FALSE(commit.CommitFloat(&node, d, 40).changed);
    QVariant v = 3;
    EXPECT_FALSE(commit.CommitDefault(&node, v, 43).changed);
    // Switched off again, so that the refusals below come from the nodes themselves.
    commit.automatic = false;
    EXPECT_FALSE(commit.CommitText(nullptr, value, 4).changed);
    TTreeNodeData empty(nkSymbol, nullptr);
    EXPECT_FALSE(commit.CommitText(&empty, value, 4).changed);
    // A variable outside any multiplexer is not edited.
    TVariable *loose = model.VirtualVariables().Add();
    loose->SetName("Loose");
    value = "Other";
    EXPECT_FALSE(text(nkVariable, loose, 28, value).changed);
    EXPECT_EQ(symbol->Name(), "Engine");
    EXPECT_FALSE(misc.FileModified());
    EXPECT_TRUE(refresh.calls.empty());
}

TEST_F(Commit, J1939AddressesReadNullAndGlobalInAnyCase)
{
    symbol->SetSymbolType(stJ1939PG);
    // The lowest byte holds the source address. The PF byte 0xEA is below 0xF0, so the byte after
    // it, 0x34, is a destination address that can be edited.
    symbol->SetCANIdAsInt(0x18EA3400);
    QString value = "null";
    TCommitResult r = text(nkSymbol, symbol, 106, value);
    EXPECT_TRUE(r.accepted);
    // The words stand for numbers: "null" is stored as 254 and "global" as 255.
    EXPECT_EQ(SymbolToSourceAddress(*symbol), 254);
    value = "GLOBAL";
    r = text(nkSymbol, symbol, 107, value);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(SymbolToDestinationAddress(*symbol), 255);
    value = "Null";
    EXPECT_FALSE(text(nkSymbol, symbol, 106, value).changed) << "the held text in another case";
    EXPECT_EQ(refresh.calls.front().step, rsSymbolListRow);
}

TEST_F(Commit, CascadesNameWhatTheyRefresh)
{
    QString value = "Rpm";
    text(nkVariable, variable, 28, value);
    ASSERT_FALSE(refresh.calls.empty());
    EXPECT_EQ(refresh.calls[0], (Recorder::Call{rsVarInGrid, variable, 0, "Speed"})) << "the grid finds it by its old name";

    refresh.calls.clear();
    value = "Gear";
    text(nkMux, mux, 16, value);
    // The whole list is compared, so renaming a multiplexer must cause this one refresh and no
    // other.
    EXPECT_EQ(refresh.calls, (std::vector<Recorder::Call>{{rsMuxInGrid, mux, 0, "Mode"}}));

    refresh.calls.clear();
    value = "200h";
    TTreeNodeData node(nkSymbol, symbol);
    // Registered as the shown node before the commit, and the expected list then holds an error
    // hint. The multiplexer node further down is not the shown one, and no hint is expected for
    // it.
    refresh.shown = &node;
    commit.CommitText(&node, value, 5);
    EXPECT_EQ(refresh.calls, (std::vector<Recorder::Call>{{rsSymbolIcons, symbol, 0, {}}, {rsErrorHint, symbol, nkSymbol, {}}}));
    refresh.calls.clear();
    value = "7";
    TTreeNodeData muxNode(nkMux, mux);
    commit.CommitText(&muxNode, value, 20);
    // rsMuxNodes carries the owning symbol, not the edited multiplexer, and rsListIcons carries no
    // object at all.
    EXPECT_EQ(refresh.calls, (std::vector<Recorder::Call>{{rsMuxNodes, symbol, 0, {}}, {rsListIcons, nullptr, 0, {}}}));
}

TEST_F(Commit, FloatAndDefaultValues)
{
    TTreeNodeData node(nkVariable, variable);
    // Writing the held value back is no change, so leaving a field untouched does not mark the
    // file.
    double same = variable->Factor();
    EXPECT_FALSE(commit.CommitFloat(&node, same, 32).changed);
    const double heldMax = variable->Max();
    double maximum = 1e309;   // infinity never reaches the variable
    const TCommitResult r = commit.CommitFloat(&node, maximum, 41);
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.accepted);
    // The argument has been overwritten with the held maximum, which is what the control shows
    // next.
    EXPECT_EQ(maximum, heldMax);
    EXPECT_EQ(variable->Max(), heldMax);
    double minimum = 3;
    commit.CommitFloat(&node, minimum, 40);
    EXPECT_EQ(minimum, variable->Min()) << "the stored value comes back";
    QVariant v = QStringLiteral("not a number");
    const TCommitResult d = commit.CommitDefault(&node, v, 43);
    EXPECT_FALSE(d.accepted);
    // The variant is replaced as well: after a refusal it holds the stored default instead of the
    // typed text.
    EXPECT_EQ(v.toString(), variable->DefaultValue());
    v = QStringLiteral("12");
    EXPECT_TRUE(commit.CommitDefault(&node, v, 43).accepted);
    EXPECT_EQ(variable->DefaultValue(), "12");
}

TEST_F(Commit, ChoicesAndNumbers)
{
    TTreeNodeData symbolNode(nkSymbol, symbol), varNode(nkVariable, variable);
    // "On" is stored as display mode 2 in the first multiplexer.
    mux->SetDisplayMode(0);
    int index = 1;
    EXPECT_TRUE(commit.CommitIndex(&symbolNode, index, 9).accepted);
    EXPECT_EQ(symbol->Multiplexors().GetMultiplexor(0)->DisplayMode(), 2);
    // The index is passed by reference, so it is set again before the second commit. The same
    // choice twice reports no change.
    index = 1;
    EXPECT_FALSE(commit.CommitIndex(&symbolNode, index, 9).changed);
    // Data type: the index is the type less one.
    index = dtSigned - 1;
    EXPECT_TRUE(commit.CommitIndex(&varNode, index, 30).accepted);
    EXPECT_EQ(variable->DataType(), dtSigned);
    // A refused index shows the held one again.
    index = 42;
    const TCommitResult refused = commit.CommitIndex(&symbolNode, index, 7);
    EXPECT_TRUE(refused.changed);
    EXPECT_FALSE(refused.accepted);
    // For the symbol type the index is the type itself, without the offset of one used for data
    // types.
    EXPECT_EQ(index, symbol->SymbolType());
    // The priority is written into the identifier.
    symbol->SetSymbolType(stJ1939PG);
    symbol->SetCANIdAsInt(0x18FEF100);
    refresh.calls.clear();
    index = 3;
    EXPECT_TRUE(commit.CommitIndex(&symbolNode, index, 102).accepted);
    // The priority occupies bits 26 to 28. In 0x18FEF100 it is 6; 3 shifted by 26 gives
    // 0x0C000000, and the lower bits FEF100 stay.
    EXPECT_EQ(symbol->CANIdAsInt(), 0x0CFEF100);
    EXPECT_EQ(refresh.calls.front().step, rsSymbolListRow);
    commit.automatic = true;
    index = 5;
    EXPECT_FALSE(commit.CommitIndex(&symbolNode, index, 102).changed);
    EXPECT_FALSE(commit.CommitCheck(&symbolNode, true, 134).changed);
}

TEST_F(Commit, MultiplexerLengthRefreshesEveryMultiplexerAndTheGrid)
{
    TMultiplexor *second = symbol->Multiplexors().Add();
    second->SetName("Other");
    TTreeNodeData node(nkMux, mux);
    int length = 4;
    ASSERT_TRUE(commit.CommitIndex(&node, length, 18).accepted);
    // The order is part of the check. The symbol has two multiplexers, yet a single rsMuxNodes
    // call with the symbol covers them; the grid entry is again found by name.
    const std::vector<Recorder::Call> expected{{rsStartShowsStored, mux, 0, {}}, {rsDataLengthControls, mux, 0, {}},
                                               {rsMuxNodes, symbol, 0, {}}, {rsListIcons, nullptr, 0, {}},
                                               {rsMuxInGrid, mux, 0, "Mode"}};
    EXPECT_EQ(refresh.calls, expected);
}

TEST_F(Commit, ChecksAndColours)
{
    TTreeNodeData muxNode(nkMux, mux), symbolNode(nkSymbol, symbol), root(nkSymbols, nullptr);
    EXPECT_TRUE(commit.CommitCheck(&muxNode, true, 26).accepted);
    EXPECT_TRUE(mux->IsMotorola());
    // The root node carries no object and is still accepted, whereas an nkSymbol node without an
    // object commits nothing.
    EXPECT_TRUE(commit.CommitCheck(&root, true, 3).accepted);
    EXPECT_TRUE(model.UniqueVariables());
    EXPECT_EQ(refresh.calls.back(), (Recorder::Call{rsSymbolIcons, nullptr, 0, {}})) << "the whole file's icons";
    // The default colour removes the multiplexer's colour.
    EXPECT_TRUE(commit.CommitColor(&muxNode, 0x0000FF, 261).accepted);
    EXPECT_EQ(mux->StoredColor(), 0x0000FF);
    EXPECT_TRUE(commit.CommitColor(&muxNode, TPropertyCommit::kDefaultColor, 261).accepted);
    // -1 means that the multiplexer has no colour of its own.
    EXPECT_EQ(mux->StoredColor(), -1);
    EXPECT_TRUE(commit.CommitColor(&symbolNode, 0x00FF00, 141).accepted);
    // A symbol's colour is held by its first multiplexer, as its display mode is.
    EXPECT_EQ(symbol->Multiplexors().GetMultiplexor(0)->StoredColor(), 0x00FF00);
    EXPECT_FALSE(commit.CommitColor(&symbolNode, 0x00FF00, 261).changed) << "tag of another kind";
    EXPECT_TRUE(misc.FileModified());
}

TEST_F(Commit, MessageKeyDlcAndBytesOutsideTheirRangeAreRefused)
{
    model.SetFormatVersionAsInt(0x301);
    TMessageKey *key = model.Keys().AddMessageKey();
    ASSERT_TRUE(key);
    TTreeNodeData node(nkMsgKey, key);
    // Both 9 and -1 are refused, and the index then holds the key's DLC again.
    int dlc = 9;
    EXPECT_FALSE(commit.CommitIndex(&node, dlc, 52).accepted);
    EXPECT_EQ(dlc, key->DLC_());
    dlc = -1;
    EXPECT_FALSE(commit.CommitIndex(&node, dlc, 52).accepted);
    dlc = 4;
    EXPECT_TRUE(commit.CommitIndex(&node, dlc, 52).accepted);
    // Too large for one byte whether read as decimal or hexadecimal, so the text returns to the
    // stored byte 0.
    QString byte = "300";
    EXPECT_FALSE(commit.CommitText(&node, byte, 53).accepted);
    EXPECT_EQ(byte, key->DataText(0));
    byte = "7F";
    commit.CommitText(&node, byte, 54);
    // Tag 53 addresses byte 0 and tag 54 byte 1. The text is read as hexadecimal without needing a
    // suffix.
    EXPECT_EQ(key->DataByte(1), 0x7F);
}
