/*
 * Checks the search commands and the search dialog without a main window. TSearchSteps drives a
 * TSearchElement over a fake tree, reports hits to a fake host, and asks through the message box
 * presenter whether to restart. The host moves the tree's current index to each hit, and the next
 * step starts from there. The dialog tests build a real TSearchDlg from a TSearchElement, change
 * its controls and check what ApplyTo writes back.
 */
#include "symedit/ui/dialogs/DlgSearch.h"
#include "symedit/ui/dialogs/SearchSteps.h"

#include "common/AfxMessageBox.h"
#include "symedit/views/core/NodeData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace symedit;

namespace {

// Texts and Data are parallel: index i means the same node in both, so a test that replaces one
// has to keep the other at the same length.
class FakeTree : public ISearchTree
{
public:
    std::vector<QString> Texts;
    std::vector<std::unique_ptr<TTreeNodeData>> Data;
    // -1 means that no node is selected.
    int Current = -1;
    void add(const QString &text)
    {
        Texts.push_back(text);
        Data.push_back(std::make_unique<TTreeNodeData>(nkSymbol, nullptr));
    }
    bool IsEditorTree() const override { return true; }
    int NodeCount() const override { return int(Texts.size()); }
    QString NodeText(int i) const override { return Texts[size_t(i)]; }
    const TTreeNodeData *NodeData(int i) const override { return Data[size_t(i)].get(); }
    int CurrentIndex() const override { return Current; }
};

class FakeHost : public ISearchStepsHost
{
public:
    explicit FakeHost(FakeTree &tree) : m_tree(tree) {}
    bool Preview = false;
    bool DialogOk = true;
    QString DialogText;
    int DialogRuns = 0, Enabled = 0;
    std::vector<int> Shown;
    bool PreviewShown() const override { return Preview; }
    int SelectedIndex() const override { return m_tree.Current; }
    void ShowFoundNode(int index) override
    {
        Shown.push_back(index);
        // Moving the selection is what lets a search advance; without it each step would start
        // from the same node.
        m_tree.Current = index;
    }
    bool RunSearchDialog(TSearchElement &, QString &text) override
    {
        ++DialogRuns;
        text = DialogText;
        return DialogOk;
    }
    void SearchCommandsEnabled() override { ++Enabled; }

private:
    FakeTree &m_tree;
};

// Records the message boxes and answers them.
struct Messages
{
    std::vector<TMessageBoxRequest> Shown;
    // With No as the default, a test has to ask for a restart explicitly.
    int Answer = mrNo;
    TMessageBoxPresenter Previous;
    Messages()
    {
        Previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            Shown.push_back(r);
            return Answer;
        });
    }
    // The presenter is global and the installed one captures this object, so the previous one has
    // to return before the object is gone.
    ~Messages() { SetMessageBoxPresenter(Previous); }
};

struct Steps : ::testing::Test
{
    FakeTree tree;
    // The element points to tree, and host and steps refer to members above them, so the order of
    // declaration matters.
    TSearchElement search{&tree};
    FakeHost host{tree};
    TSearchSteps steps{search, host};
    Messages messages;
    Steps()
    {
        search.ClearList();
        for (const char *t : {"Engine", "Speed", "Body", "Speedometer"})
            tree.add(t);
        search.SetOrigin(sorEntire);
    }
};

} // namespace

TEST_F(Steps, FirstSearchSelectsTheHitOrSaysNotFound)
{
    // An empty text neither searches nor complains.
    steps.SearchText(QString());
    EXPECT_TRUE(host.Shown.empty());
    EXPECT_TRUE(messages.Shown.empty());

    steps.SearchText("speed");
    // Index 1 is "Speed": case is ignored by default.
    ASSERT_EQ(host.Shown, std::vector<int>{1});
    steps.SearchText("Gearbox");
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Content, "Search string not found");
    EXPECT_EQ(host.Shown.size(), 1u);
}

TEST_F(Steps, StepsMoveOnAndAskToRestartAtTheEnd)
{
    steps.SearchText("speed");
    steps.SearchStep(1);
    // Index 3 is "Speedometer", found because part of a word is enough here.
    EXPECT_EQ(host.Shown, (std::vector<int>{1, 3}));
    // Nothing after the last hit: the question, answered No, leaves the selection.
    steps.SearchStep(1);
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Instruction, "Search string not found");
    EXPECT_TRUE(messages.Shown[0].Content.startsWith("speed \r\n \r\nRestart search from beginning?"));
    EXPECT_EQ(tree.Current, 3);
    // Yes restarts from the beginning.
    messages.Answer = mrYes;
    steps.SearchStep(1);
    // From index 3 nothing follows, and the restart finds "Speed" at 1 again.
    EXPECT_EQ(host.Shown.back(), 1);
    steps.SearchStep(-1);
    EXPECT_EQ(messages.Shown.size(), 3u) << "nothing before the first hit";
    EXPECT_EQ(host.Shown.back(), 1);
}

TEST_F(Steps, AHitThatIsOnlyTheSelectedNodeAsksToRestart)
{
    tree.Texts = {"Engine", "Speed", "Body"};
    // Cut from four nodes to three to match the new texts, which contain a single hit.
    tree.Data.resize(3);
    steps.SearchText("speed");
    messages.Answer = mrYes;
    // Again finds the selected node itself: the question, and Yes restarts from the beginning.
    steps.SearchStep(0);
    ASSERT_EQ(messages.Shown.size(), 1u);
    // The second 1 comes from the restart, not from the step itself.
    EXPECT_EQ(host.Shown, (std::vector<int>{1, 1}));
    // A restart without any hit only says so.
    tree.Texts = {"Engine", "Body", "Gear"};
    steps.SearchStep(0);
    // One question from the first step, a second one here answered Yes, and then the notice that
    // the restart found nothing.
    ASSERT_EQ(messages.Shown.size(), 3u);
    EXPECT_EQ(messages.Shown[2].Content, "Search string not found");
}

TEST_F(Steps, CommandsDoNothingWhileThePreviewIsShown)
{
    host.Preview = true;
    host.DialogText = "Body";
    steps.EditSearch();
    steps.EditSearchForward();
    steps.EditSearchBackward();
    steps.EditSearchAgain();
    EXPECT_EQ(host.DialogRuns, 0);
    EXPECT_TRUE(host.Shown.empty());
    EXPECT_TRUE(messages.Shown.empty());

    host.Preview = false;
    steps.EditSearch();
    EXPECT_EQ(host.Shown, std::vector<int>{2});
    // Only the dialog that ended with OK enables the follow-up commands.
    EXPECT_EQ(host.Enabled, 1);
    host.DialogOk = false;
    steps.EditSearch();
    EXPECT_EQ(host.Enabled, 1) << "a cancelled dialog searches nothing";
}

namespace {
struct SearchDialog : ::testing::Test
{
    FakeTree tree;
    TSearchElement search{&tree};
    SearchDialog() { search.ClearList(); }
    // Rows follow the entry order of the format, so the same row number can mean another kind in
    // another format.
    static bool checked(const TSearchDlg &d, int row) { return d.clbObjects()->item(row)->checkState() == Qt::Checked; }
    static void setChecked(TSearchDlg &d, int row, bool on)
    {
        d.clbObjects()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};
} // namespace

TEST_F(SearchDialog, EntriesPerFormat)
{
    auto kinds = [](int format) {
        std::vector<int> list;
        for (const TSearchObjectEntry &e : SearchObjectEntries(format))
            list.push_back(e.kind);
        return list;
    };
    // The order is compared too, because the tests below address the rows by number: in 0x301,
    // rows 4 and 5 are the two key kinds.
    EXPECT_EQ(kinds(0x600), (std::vector<int>{nkEnum, nkSignal, nkSymbol, nkMux, nkVariable, nkMsgSignal}));
    EXPECT_EQ(kinds(0x500), (std::vector<int>{nkEnum, nkSymbol, nkMux, nkVariable, nkVirtualVar}));
    EXPECT_EQ(kinds(0x301), (std::vector<int>{nkEnum, nkSymbol, nkMux, nkVariable, nkMsgKey, nkMacroKey}));
    EXPECT_EQ(kinds(0), (std::vector<int>{nkEnum, nkSymbol, nkMux, nkVariable}));
}

TEST_F(SearchDialog, Format31KeepsTheKeyChoice)
{
    search.SetObjects(searchBit(nkMsgKey));
    {
        TSearchDlg d(search, 0x301);
        ASSERT_EQ(d.clbObjects()->count(), 6);
        EXPECT_TRUE(checked(d, 4));
        setChecked(d, 4, false);   // Message Keys
        setChecked(d, 5, true);    // Macro Keys
        d.ApplyTo(search);
    }
    EXPECT_EQ(search.Objects(), searchBit(nkMacroKey));
    TSearchDlg again(search, 0x301);
    EXPECT_FALSE(checked(again, 4));
    EXPECT_TRUE(checked(again, 5));
}

TEST_F(SearchDialog, KindsTheFormatDoesNotShowKeepTheirMember)
{
    // Format 0x600 has no row for message keys, so that bit must pass through ApplyTo untouched,
    // while the symbol bit is cleared and the enum bit set.
    search.SetObjects(searchBit(nkMsgKey) | searchBit(nkSymbol));
    TSearchDlg d(search, 0x600);
    setChecked(d, 2, false);   // Symbols
    setChecked(d, 0, true);    // Enums
    d.ApplyTo(search);
    EXPECT_EQ(search.Objects(), searchBit(nkMsgKey) | searchBit(nkEnum));
}

TEST_F(SearchDialog, SettingsRoundTripAndTheObjectListFollowsTheLocation)
{
    search.SetLocation(slItemNavi);
    search.SetObjects(searchBit(nkVariable));
    search.SetDirection(sdBackward);
    search.SetOrigin(sorCursor);
    search.SetOptions(searchBit(soptWholeWords));
    TSearchDlg d(search, 0x500);
    EXPECT_TRUE(d.rbItemNavi()->isChecked());
    EXPECT_FALSE(d.clbObjects()->isEnabled());
    EXPECT_TRUE(checked(d, 3)) << "a disabled list keeps its checks";
    EXPECT_TRUE(d.rbBackward()->isChecked());
    EXPECT_TRUE(d.rbCursor()->isChecked());
    EXPECT_TRUE(d.cbWholeWords()->isChecked());
    EXPECT_FALSE(d.cbCaseSensitive()->isChecked());
    // The list follows the radio button at once, before anything is applied.
    d.rbObjects()->setChecked(true);
    EXPECT_TRUE(d.clbObjects()->isEnabled());
    d.cbCaseSensitive()->setChecked(true);
    d.cbWholeWords()->setChecked(false);
    d.rbForward()->setChecked(true);
    d.rbEntire()->setChecked(true);
    d.cbSearchText()->setEditText("rpm");
    d.ApplyTo(search);
    EXPECT_EQ(search.Location(), slObjects);
    // The options are compared as a whole: the whole-words bit must be gone, not merely joined by
    // the new one.
    EXPECT_EQ(search.Options(), searchBit(soptCaseSensitive));
    EXPECT_EQ(search.Direction(), sdForward);
    EXPECT_EQ(search.Origin(), sorEntire);
    EXPECT_EQ(d.SearchText(), "rpm");
}

TEST_F(SearchDialog, CancelChangesNothing)
{
    search.SetLocation(slItemNavi);
    QString text = "left over";
    // Queued before the call below, which blocks in its own event loop. The timer fires inside
    // that loop, changes the controls and closes the dialog; without reject() the call would not
    // return.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TSearchDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->rbObjects()->setChecked(true);
        d->cbCaseSensitive()->setChecked(true);
        d->reject();
    });
    EXPECT_FALSE(ExecuteSearchDialog(nullptr, search, 0x600, text));
    // Cancelling clears the caller's text instead of leaving the old one in place.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(search.Location(), slItemNavi);
    EXPECT_EQ(search.Options() & searchBit(soptCaseSensitive), 0u);
}
