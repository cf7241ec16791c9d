// The properties window over real property sets: cookies and the object
// chooser, the rows of one set and of several together, the shown values
// and the writes with their brackets and refusals.
#include "common/automation/Properties.h"
#include "common/controls/ZentColors.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/PropertyButtonEdit.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const GUID GUID_Mode = "{6C1A2D33-1B40-4F6C-9E3D-2B1A0C9F8E11}"_guid;

const TypeLib &testLib()
{
    static const TypeLib lib("{6C1A2D33-1B40-4F6C-9E3D-2B1A0C9F8E10}"_guid, "PropWndTest", 1, 0,
                             VTPropertiesTypeLib().interfaces(),
                             {{GUID_Mode, "TestMode", {{"tmOff", 0, "Off"}, {"tmOn", 1, "On"}}, ""}});
    return lib;
}

class TDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(QString Signal READ Signal WRITE setSignal)
    Q_PROPERTY(qint64 Big READ Big WRITE setBig)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Log READ Log WRITE setLog)
    Q_PROPERTY(int Color READ Color WRITE setColor)
public:
    int Color() const { return color; }
    void setColor(int v) { color = v; }
    int color = 0;
    QString Log() const { return log; }
    void setLog(const QString &v) { log = v; }
    QString log;
    QString Name() const { return name; }
    void setName(const QString &v) { name = v; }
    int Count() const { return count; }
    void setCount(int v) { count = v; }
    bool Enabled() const { return enabled; }
    void setEnabled(bool v) { enabled = v; }
    int Mode() const { return mode; }
    void setMode(int v) { mode = v; }
    QString Signal() const { return signal; }
    void setSignal(const QString &v) { signal = v; }
    qint64 Big() const { return big; }
    void setBig(qint64 v) { big = v; }
    QString Title() const { return QStringLiteral("fixed"); }

    QString name;
    int count = 5;
    bool enabled = true;
    int mode = 0;
    QString signal;
    qint64 big = 1;
};

// One device with its set; the set's brackets are counted.
struct TSet
{
    explicit TSet(const QString &name, const QString &category = QStringLiteral("General"))
    {
        device.name = name;
        set = new TProperties(&device, nullptr, &VTPropertiesTypeLib(), &testLib(), QString(), QStringLiteral("Device"));
        ref = ComPtr<IVTProperties>(set);
        set->Add(nullptr, QString(), QStringLiteral("Name"), QStringLiteral("Name"), QString(), vtPropertyTypeString);
        count = set->Add(nullptr, category, QStringLiteral("Count"), QStringLiteral("Count"), QStringLiteral("How many"),
                         vtPropertyTypeInteger);
        set->Add(nullptr, QStringLiteral("General"), QStringLiteral("Enabled"), QStringLiteral("Enabled"), QString(),
                 vtPropertyTypeBool);
        set->Add(nullptr, QStringLiteral("General"), QStringLiteral("Mode"), QStringLiteral("Mode"), QString(),
                 vtPropertyTypeEnum, GUID_Mode.toString());
        set->Add(nullptr, QStringLiteral("Data"), QStringLiteral("Signal"), QStringLiteral("Signal"), QString(),
                 vtPropertyTypeSignal);
        set->Add(nullptr, QStringLiteral("Data"), QStringLiteral("Big"), QStringLiteral("Big"), QString(),
                 vtPropertyTypeInt64);
        set->Add(nullptr, QStringLiteral("Data"), QStringLiteral("Title"), QStringLiteral("Title"), QString(),
                 vtPropertyTypeString);
        set->OnBeginChangeProperties = [this](TProperties *) { ++begins; };
        set->OnEndChangeProperties = [this](TProperties *) { ++ends; };
    }
    TDevice device;
    TProperties *set = nullptr;
    ComPtr<IVTProperties> ref;
    TProperty *count = nullptr;
    int begins = 0;
    int ends = 0;
};

// A lamp's set with its one colour row, "Colour".
ComPtr<IVTProperties> colourSetOf(TDevice &lamp)
{
    auto *set = new TProperties(&lamp, nullptr, &VTPropertiesTypeLib(), &testLib(), QString(), QStringLiteral("Lamp"));
    ComPtr<IVTProperties> ref(set);
    set->Add(nullptr, QString(), QStringLiteral("Color"), QStringLiteral("Colour"), QString(), vtPropertyTypeColor);
    return ref;
}

QStringList chooserTexts(const TPropertiesWindow &w)
{
    QStringList out;
    for (int i = 0; i < w.Chooser()->count(); ++i)
        out << w.Chooser()->itemText(i);
    return out;
}

QStringList editorCaptions(const TPropertiesWindow &w)
{
    QStringList out;
    for (const TPropertyRow &r : w.Rows())
        if (!r.isCategory)
            out << r.caption;
    return out;
}

class PropertiesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
        window = std::make_unique<TPropertiesWindow>();
        window->resize(300, 400);
        TPropertiesWindowSources sources;
        sources.showError = [this](const QString &m) { errors << m; };
        sources.signalFullName = [](const QString &n) {
            return n == QLatin1String("rpm") || n == QLatin1String("Engine.rpm") ? QStringLiteral("Engine.rpm")
                                                                                 : QString();
        };
        sources.signalDisplayText = [](const QString &n) {
            return n == QLatin1String("Engine.rpm") ? QStringLiteral("rpm") : QString();
        };
        window->SetSources(sources);
    }
    std::unique_ptr<TPropertiesWindow> window;
    QStringList errors;
};

} // namespace

// The window writes its settings back where it read them when it goes, while
// it is still whole (the program's binding to it is a child that goes later).
TEST_F(PropertiesWindowTest, SettingsReadAtTheStartAreWrittenBackWhenTheWindowGoes)
{
    const QString root = QStringLiteral("Software\\VeltrixTest\\Props");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\PropertiesWnd"), true));
        reg.WriteBool(QStringLiteral("CategoryView"), false);
        reg.WriteString(QStringLiteral("CollapsedCategories"), QStringLiteral("Misc;Bus"));
    }
    window->ReadSettings(root);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\PropertiesWnd"), false));
        reg.DeleteValue(QStringLiteral("CategoryView"));
        reg.DeleteValue(QStringLiteral("CollapsedCategories"));
    }
    window.reset();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(root + QStringLiteral("\\PropertiesWnd")));
    EXPECT_FALSE(reg.ReadBoolDef(QStringLiteral("CategoryView"), true));
    EXPECT_EQ(reg.ReadString(QStringLiteral("CollapsedCategories")), QStringLiteral("Misc;Bus"));
}

TEST_F(PropertiesWindowTest, CookiesCountUpAndTheChooserFollowsTheSets)
{
    TSet a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    EXPECT_EQ(window->AddProperties(a.ref.get()), 1);
    EXPECT_EQ(chooserTexts(*window), QStringList{"A|Device"});
    EXPECT_EQ(window->AddProperties(b.ref.get()), 2);
    EXPECT_EQ(chooserTexts(*window), (QStringList{"All selected objects (2)", "A|Device", "B|Device"}));
    window->ShowProperties(2);
    EXPECT_EQ(window->Chooser()->currentIndex(), 2);
    EXPECT_EQ(window->ShownSet(), b.ref.get());
    window->RemoveProperties(99); // unknown: nothing changes
    EXPECT_EQ(window->Chooser()->count(), 3);
    window->RemoveProperties(2);
    EXPECT_EQ(chooserTexts(*window), QStringList{"A|Device"});
    EXPECT_EQ(window->Chooser()->currentIndex(), 0);
    EXPECT_EQ(window->ShownSet(), a.ref.get());
    EXPECT_FALSE(window->ContainsProperties(2));

    window->Clear();
    EXPECT_EQ(window->AddProperties(c.ref.get()), 3); // never given twice, also not after Clear
    window->AddProperties(a.ref.get());
    window->AddProperties(b.ref.get());
    window->ShowProperties(77); // unknown with three sets: all objects
    EXPECT_EQ(window->Chooser()->currentIndex(), 0);
    EXPECT_EQ(window->ShownSet(), nullptr);
}

TEST_F(PropertiesWindowTest, RowsOfOneSetAndOfSeveralTogether)
{
    TSet a(QStringLiteral("A")), b(QStringLiteral("B"), QStringLiteral("Other"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    // Category view: category rows sorted, properties without category last.
    std::vector<QString> categories;
    for (const TPropertyRow &r : window->Rows())
        if (r.isCategory)
            categories.push_back(r.caption);
    EXPECT_EQ(categories, (std::vector<QString>{"Data", "General"}));
    int lastCategory = -1;
    int nameRow = -1;
    for (size_t i = 0; i < window->Rows().size(); ++i) {
        if (window->Rows()[i].isCategory)
            lastCategory = int(i);
        if (window->Rows()[i].caption == QLatin1String("Name"))
            nameRow = int(i);
    }
    ASSERT_GE(nameRow, 0);
    EXPECT_EQ(window->Rows()[size_t(nameRow)].parent, -1);
    EXPECT_GT(nameRow, lastCategory);

    window->AddProperties(b.ref.get());
    window->ShowProperties(0);
    // Together: no Name row, and Count (another category in B) is left out.
    const QStringList shared = editorCaptions(*window);
    EXPECT_FALSE(shared.contains("Name"));
    EXPECT_FALSE(shared.contains("Count"));
    EXPECT_TRUE(shared.contains("Enabled"));

    window->SetCategoryView(false);
    EXPECT_EQ(editorCaptions(*window), (QStringList{"Big", "Enabled", "Mode", "Signal", "Title"}));
}

TEST_F(PropertiesWindowTest, GridHoldsRowsUnderTheirCategoriesAndKeepsCollapsedOnesAcrossRebuilds)
{
    TSet a(QStringLiteral("A"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    const QStandardItemModel *model = window->GridModel();
    ASSERT_EQ(model->rowCount(), 3);
    const QStandardItem *data = model->item(0, 0);
    const QStandardItem *general = model->item(1, 0);
    EXPECT_EQ(data->text(), QStringLiteral("Data"));
    EXPECT_EQ(model->item(2, 0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(model->item(2, 1)->text(), QStringLiteral("A"));
    ASSERT_EQ(data->rowCount(), 3);
    EXPECT_EQ(data->child(0, 0)->text(), QStringLiteral("Big"));
    EXPECT_EQ(data->child(0, 1)->text(), QStringLiteral("1"));
    ASSERT_EQ(general->rowCount(), 3);
    EXPECT_EQ(general->child(1, 0)->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(general->child(1, 1)->checkState(), Qt::Checked);
    EXPECT_TRUE(window->Grid()->isExpanded(data->index()));
    EXPECT_TRUE(window->Grid()->isExpanded(general->index()));

    window->Grid()->collapse(data->index());
    window->ShowProperties(1);
    EXPECT_FALSE(window->Grid()->isExpanded(window->GridModel()->index(0, 0)));
    EXPECT_TRUE(window->Grid()->isExpanded(window->GridModel()->index(1, 0)));
}

TEST_F(PropertiesWindowTest, SameValuesShowDifferentOnesStayEmptyAndAnEditWritesAll)
{
    TSet a(QStringLiteral("A")), b(QStringLiteral("B"));
    window->AddProperties(a.ref.get());
    window->AddProperties(b.ref.get());
    window->ShowProperties(0);
    ASSERT_TRUE(window->ValueItem("Count"));
    EXPECT_EQ(window->ValueItem("Count")->text(), QStringLiteral("5"));
    b.device.count = 6;
    window->UpdateValues();
    EXPECT_EQ(window->ValueItem("Count")->text(), QStringLiteral("5")); // differing values leave the cell as it was
    window->ShowProperties(0);
    EXPECT_EQ(window->ValueItem("Count")->text(), QString());
    EXPECT_TRUE(window->CommitEdit("Count", QStringLiteral("7")));
    EXPECT_EQ(a.device.count, 7);
    EXPECT_EQ(b.device.count, 7);
    EXPECT_EQ(window->ValueItem("Count")->text(), QStringLiteral("7"));
    // The row property's collection was bracketed once.
    EXPECT_EQ(a.begins, 1);
    EXPECT_EQ(a.ends, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PropertiesWindowTest, TheSecondOfThreeTargetsRefusing)
{
    TSet a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    b.count->setMax(Variant(int32_t(6)));
    for (TSet *s : {&a, &b, &c})
        window->AddProperties(s->ref.get());
    window->ShowProperties(0);
    EXPECT_FALSE(window->CommitEdit("Count", QStringLiteral("7")));
    EXPECT_EQ(a.device.count, 7);
    EXPECT_EQ(b.device.count, 5);
    EXPECT_EQ(c.device.count, 5);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("outside the range"))) << errors.front().toStdString();
    EXPECT_EQ(a.begins, a.ends); // brackets closed after the error
}

TEST_F(PropertiesWindowTest, RefusedValuesLeaveTheStoredValue)
{
    TSet a(QStringLiteral("A"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    const struct { const char *row, *text; } refused[] = {
        {"Count", "12x"}, {"Count", "3000000000"}, {"Big", "99999999999999999999"}};
    for (const auto &r : refused) {
        errors.clear();
        EXPECT_FALSE(window->CommitEdit(QString::fromLatin1(r.row), QString::fromLatin1(r.text))) << r.text;
        EXPECT_EQ(errors.size(), 1) << r.text;
    }
    EXPECT_EQ(a.device.count, 5);
    EXPECT_EQ(a.device.big, 1);
    EXPECT_TRUE(window->CommitEdit("Big", QStringLiteral("9000000000")));
    EXPECT_EQ(a.device.big, 9000000000LL);
    EXPECT_TRUE(window->CommitEdit("Count", QString())); // a null number writes nothing
    EXPECT_EQ(a.device.count, 5);
    EXPECT_EQ(a.begins, a.ends);
}

TEST_F(PropertiesWindowTest, KindsShowAndWriteTheirValues)
{
    TSet a(QStringLiteral("A"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    // Enum items from the type library; choosing On writes 1.
    const QList<TEnumItem> items = PropertyGridLogic::EnumItems(a.set->Find("Mode"), {});
    EXPECT_EQ(items, (QList<TEnumItem>{{QStringLiteral("Off"), 0}, {QStringLiteral("On"), 1}}));
    EXPECT_EQ(window->ValueItem("Mode")->text(), QStringLiteral("Off"));
    EXPECT_TRUE(window->CommitEdit("Mode", QStringLiteral("On")));
    EXPECT_EQ(a.device.mode, 1);
    // A Bool row is a check box; unticking writes false.
    QStandardItem *enabled = window->ValueItem("Enabled");
    ASSERT_TRUE(enabled->isCheckable());
    enabled->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(a.device.enabled);
    // As a Yes/No list, choosing Yes writes true.
    window->SetBoolAsCheckBox(false);
    EXPECT_EQ(window->ValueItem("Enabled")->text(), QStringLiteral("No"));
    EXPECT_TRUE(window->CommitEdit("Enabled", QStringLiteral("Yes")));
    EXPECT_TRUE(a.device.enabled);
    // A signal typed by its short name is stored by its full name and shown
    // by the display mode with an underlined caption; an unknown one as typed.
    EXPECT_TRUE(window->CommitEdit("Signal", QStringLiteral("rpm")));
    EXPECT_EQ(a.device.signal, QStringLiteral("Engine.rpm"));
    EXPECT_EQ(window->ValueItem("Signal")->text(), QStringLiteral("rpm"));
    EXPECT_TRUE(window->CommitEdit("Signal", QStringLiteral("Other")));
    EXPECT_EQ(a.device.signal, QStringLiteral("Other"));
    // Renaming through "Name" renames the chooser entry at once.
    EXPECT_TRUE(window->CommitEdit("Name", QStringLiteral("Renamed")));
    EXPECT_EQ(window->Chooser()->itemText(0), QStringLiteral("Renamed|Device"));
    // A read-only property is not written.
    EXPECT_FALSE(window->CommitEdit("Title", QStringLiteral("x")));
}

TEST_F(PropertiesWindowTest, EditButtonsChooseFilesSignalsAndFonts)
{
    TDevice device;
    auto *set = new TProperties(&device, nullptr, &VTPropertiesTypeLib(), &testLib(), QString(), QStringLiteral("Device"));
    ComPtr<IVTProperties> ref(set);
    TProperty *log = set->Add(nullptr, QString(), QStringLiteral("Log"), QStringLiteral("Log"), QString(),
                              vtPropertyTypeFileName);
    log->setFileFilter(QStringLiteral("Logs|*.log;*.txt|All files|*.*"));
    set->Add(nullptr, QString(), QStringLiteral("Signal"), QStringLiteral("Signal"), QString(), vtPropertyTypeSignal);
    QStringList asked;
    TPropertiesWindowSources sources;
    sources.showError = [this](const QString &m) { errors << m; };
    sources.signalFullName = [](const QString &n) { return n; };
    sources.chooseFile = [&](const QString &filter, const QString &current) {
        asked << filter + '|' + current;
        return QStringLiteral("/logs/run.log");
    };
    sources.selectSignal = [&](const QString &current) {
        asked << "signal " + current;
        return QStringLiteral("Engine.rpm");
    };
    window->SetSources(sources);
    window->AddProperties(ref.get());
    window->ShowProperties(1);
    EXPECT_TRUE(window->ClickEditButton("Log"));
    EXPECT_EQ(device.log, "/logs/run.log");
    EXPECT_TRUE(window->ClickEditButton("Signal"));
    EXPECT_EQ(device.signal, "Engine.rpm");
    // Choosing the signal that is set already writes nothing.
    EXPECT_FALSE(window->ClickEditButton("Signal"));
    EXPECT_EQ(asked, QStringList({"Logs (*.log *.txt);;All files (*.*)|", "signal ", "signal Engine.rpm"}));
    EXPECT_TRUE(errors.isEmpty());

    // Through the editor: its button fills the text and the edit writes it.
    window->show();
    QStandardItem *item = window->ValueItem("Log");
    window->Grid()->setCurrentIndex(item->index());
    window->Grid()->edit(item->index());
    auto *edit = window->Grid()->findChild<TPropertyButtonEdit *>();
    ASSERT_TRUE(edit);
    device.log.clear();
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "/logs/run.log");
    EXPECT_EQ(device.log, "/logs/run.log");
}

TEST_F(PropertiesWindowTest, ContextHelpFollowsTheFocusedRowsContext)
{
    TSet a(QStringLiteral("A"));
    a.count->setHelpContext(4711);
    QStringList opened;
    TPropertiesWindowSources sources;
    sources.helpFile = [] { return QStringLiteral("/help/Veltrix.chm"); };
    sources.openHelp = [&](const QString &file, int context) { opened << file + '#' + QString::number(context); };
    window->SetSources(sources);
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    window->show();
    window->Grid()->setCurrentIndex(window->ValueItem("Count")->index());
    EXPECT_TRUE(window->HelpButton()->isVisible());
    QString file;
    int context = 0;
    EXPECT_TRUE(window->GetContextHelp(file, context));
    EXPECT_EQ(context, 4711);
    QTest::mouseClick(window->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"/help/Veltrix.chm#4711"});   // the program's file when the property has none
    window->Grid()->setCurrentIndex(window->ValueItem("Name")->index());
    EXPECT_FALSE(window->HelpButton()->isVisible());
    EXPECT_FALSE(window->GetContextHelp(file, context));
    bool enabled = true;
    window->QueryEditCommandEnabled(5, enabled);
    EXPECT_FALSE(enabled);
}

TEST(PropertyButtons, DialogFilters)
{
    EXPECT_EQ(PropertyButtons::DialogFilter("Text|*.txt"), "Text (*.txt)");
    EXPECT_EQ(PropertyButtons::DialogFilter("A|*.a;*.b|Broken"), "A (*.a *.b)");
    EXPECT_EQ(PropertyButtons::DialogFilter(""), "");
    EXPECT_TRUE(PropertyButtons::DialogFilter("picture").contains("*.png"));
    QFont f("Sans");
    f.setPointSize(9);
    f.setBold(true);
    EXPECT_EQ(PropertyButtons::FontText(f), "Sans, 9 pt, Bold");
}

TEST_F(PropertiesWindowTest, DescriptionFollowsTheFocusedRow)
{
    TSet a(QStringLiteral("A"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    QStandardItem *count = window->ValueItem("Count");
    window->Grid()->setCurrentIndex(count->index());
    EXPECT_EQ(window->PropertyLabelText(), QStringLiteral("Count"));
    EXPECT_EQ(window->HelpLabelText(), QStringLiteral("How many"));
    window->Clear();
    EXPECT_EQ(window->PropertyLabelText(), QString());
}

// An open editor covers its whole cell: a colour row's swatch stays behind
// the colour box instead of showing beside it.
TEST_F(PropertiesWindowTest, AnOpenColourEditorCoversItsSwatch)
{
    TDevice lamp;
    lamp.color = 0x3C8CF0;
    ComPtr<IVTProperties> ref = colourSetOf(lamp);
    window->AddProperties(ref.get());
    window->ShowProperties(1);
    window->show();
    QStandardItem *cell = window->ValueItem(QStringLiteral("Colour"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("#3C8CF0"));
    ASSERT_FALSE(cell->icon().isNull());
    window->Grid()->setCurrentIndex(cell->index());
    window->Grid()->edit(cell->index());
    auto *editor = window->Grid()->viewport()->findChild<TzentColorBox *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), window->Grid()->visualRect(cell->index()));
}

// A colour row's swatch shows the colour as it looks (a system colour as the
// desktop's) inside a frame of the text colour, so that white stays visible
// on the white grid.
TEST_F(PropertiesWindowTest, ColourSwatchesShowTheColourInAFrame)
{
    window->show();
    for (TColor color : {ZentColors::clWhite, ZentColors::clBtnFace, TColor(0x3C8CF0)}) {
        TDevice lamp;
        lamp.color = int(color);
        ComPtr<IVTProperties> ref = colourSetOf(lamp);
        window->ShowProperties(window->AddProperties(ref.get()));
        QStandardItem *cell = window->ValueItem(QStringLiteral("Colour"));
        ASSERT_NE(cell, nullptr);
        const QImage swatch = cell->icon().pixmap(12, 12).toImage();
        ASSERT_EQ(swatch.size(), QSize(12, 12));
        const auto at = [&](int x, int y) { return swatch.pixelColor(x, y).name().toStdString(); };
        const std::string frame = window->palette().color(QPalette::Text).name().toStdString();
        EXPECT_EQ(at(0, 0), frame) << std::hex << color;
        EXPECT_EQ(at(11, 11), frame) << std::hex << color;
        EXPECT_EQ(at(6, 6), ZentColors::ToQColor(color).name().toStdString()) << std::hex << color;
        window->Clear();
    }
}

TEST(PropertyGridLogic, ColourNamesAndEnumTexts)
{
    EXPECT_EQ(PropertyGridLogic::ColorText(0x123456), QStringLiteral("#123456"));
    EXPECT_EQ(PropertyGridLogic::EnumValueText(QStringLiteral("1=On=extra")), QStringLiteral("On"));
    EXPECT_EQ(PropertyGridLogic::EnumValueText(QStringLiteral("plain")), QString());
}


// The description area starts 56 pixels high below the grid; the user drags
// it higher or lower, and the grid takes the rest.
TEST_F(PropertiesWindowTest, TheDescriptionAreaIsResizedByItsSplitter)
{
    window->show();
    QSplitter *splitter = window->Splitter();
    ASSERT_TRUE(splitter);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), window->Grid());
    QWidget *bottom = splitter->widget(1);
    EXPECT_EQ(bottom->height(), 56);
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    splitter->setSizes({total - 150, 150});
    EXPECT_EQ(bottom->height(), 150);
    EXPECT_EQ(window->Grid()->height(), total - 150);
    splitter->setSizes({total, 0});
    EXPECT_GE(bottom->height(), 24) << "it does not vanish";
}

#include "PropertiesWindowTest.moc"

TEST(PropertyColorLists, UnnamedShownColoursBecomeCustomAndChosenOnesRecent)
{
    ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
    TPropertyColorLists lists;
    lists.NoteShown(0x0000FF, 0);   // red has a name
    lists.NoteShown(0x123456, 0);
    lists.NoteShown(0x123456, 0);   // once is enough
    ASSERT_EQ(lists.custom.size(), 1);
    EXPECT_EQ(lists.custom.front().description, "Custom colour");
    for (TColor c : {0x1u, 0x2u, 0x1u})
        lists.NoteChosen(c);
    EXPECT_EQ(lists.recent, QList<TColor>({0x1u, 0x2u}));
    for (TColor c = 10; c < 30; ++c)
        lists.NoteChosen(c);
    EXPECT_EQ(lists.recent.size(), TPropertyColorLists::kMaxRecent);
    lists.SetFromDialog({0xABCDEF, 0x1000000});   // beyond 24 bits: not a colour
    ASSERT_EQ(lists.custom.size(), 1);
    EXPECT_EQ(lists.custom.front().color, 0xABCDEFu);
    // The editor lists both below the standard colours.
    TPropertyColorBox box(lists);
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    EXPECT_TRUE(texts.contains("#ABCDEF"));
    EXPECT_TRUE(texts.contains("#00001D"));
}

// Escape from the host: an open editor closes without writing and the key
// counts as handled; with nothing open the key goes on.
TEST_F(PropertiesWindowTest, EscapeCancelsAnOpenEditWithoutWriting)
{
    TSet a(QStringLiteral("A"));
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    window->show();
    window->activateWindow();
    const QKeyCombination esc(Qt::NoModifier, Qt::Key_Escape);
    EXPECT_FALSE(window->translateAccelerator(esc));
    QStandardItem *name = window->ValueItem(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    window->Grid()->setCurrentIndex(name->index());
    window->Grid()->edit(name->index());
    auto *editor = window->Grid()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText(QStringLiteral("Typed"));
    EXPECT_TRUE(window->translateAccelerator(esc));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(a.device.name, QStringLiteral("A"));
    EXPECT_EQ(window->Grid()->viewport()->findChildren<QLineEdit *>().size(), 0);
    EXPECT_FALSE(window->translateAccelerator(esc));
}

// An instruments panel adds its selection's lists and shows none of them: the
// chooser's entry and the rows still agree, once the adding is done or at the
// next value update, whichever comes first.
TEST_F(PropertiesWindowTest, SetsAddedWithoutAShowStillShowTheChoosersRows)
{
    TSet a(QStringLiteral("A")), b(QStringLiteral("B"));
    window->AddProperties(a.ref.get());
    EXPECT_EQ(window->Chooser()->currentText(), QStringLiteral("A|Device"));
    window->UpdateValues();
    EXPECT_EQ(window->ShownSet(), a.ref.get());
    EXPECT_TRUE(editorCaptions(*window).contains(QStringLiteral("Name"))) << "the rows of the set named";

    window->Clear();
    window->AddProperties(b.ref.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ShownSet(), b.ref.get()) << "without a value update too";
    ASSERT_NE(window->ValueItem(QStringLiteral("Name")), nullptr);
    EXPECT_EQ(window->ValueItem(QStringLiteral("Name"))->text(), QStringLiteral("B"));

    // A second set: the rows stay those of the entry the chooser shows.
    window->AddProperties(a.ref.get());
    QCoreApplication::processEvents();
    const int entry = window->Chooser()->currentIndex();
    EXPECT_EQ(window->ShownSet(), entry == 0 ? nullptr : b.ref.get());
    EXPECT_FALSE(window->Rows().empty());

    // Cleared before the posted build ran: nothing is built for sets gone.
    window->Clear();
    window->AddProperties(a.ref.get());
    window->Clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Rows().empty());
    EXPECT_EQ(window->ShownSet(), nullptr);
}

// A row's button opens a modal dialog: the dialog takes the focus, the grid
// closes the row's editor and frees it while the dialog runs. The chosen
// value still reaches the object, and nothing is written into the editor
// that is gone (the sanitizer build sees such a write).
TEST_F(PropertiesWindowTest, AValueChosenInAModalDialogReachesTheObjectAfterTheEditorWasClosed)
{
    TDevice device;
    auto *set = new TProperties(&device, nullptr, &VTPropertiesTypeLib(), &testLib(), QString(), QStringLiteral("Device"));
    ComPtr<IVTProperties> ref(set);
    set->Add(nullptr, QString(), QStringLiteral("Log"), QStringLiteral("Log"), QString(), vtPropertyTypeFileName);
    set->Add(nullptr, QString(), QStringLiteral("Signal"), QStringLiteral("Signal"), QString(), vtPropertyTypeSignal);
    TProperty *own = set->Add(nullptr, QString(), QStringLiteral("Name"), QStringLiteral("Name"), QString(),
                              vtPropertyTypeString);
    own->setHasEditButton(true);
    // What a user meets: a dialog of the program's that takes the focus and
    // is accepted.
    auto runDialog = [this] {
        QDialog dialog(window.get());
        auto *field = new QLineEdit(&dialog);
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        QTimer::singleShot(100, &dialog, &QDialog::accept);
        return dialog.exec() == QDialog::Accepted;
    };
    own->OnButtonClick = [&](TProperty *, bool &changed) {
        changed = runDialog();
        device.name = QStringLiteral("Chosen");
    };
    TPropertiesWindowSources sources;
    sources.showError = [this](const QString &m) { errors << m; };
    sources.signalFullName = [](const QString &n) { return n; };
    sources.chooseFile = [&](const QString &, const QString &) {
        return runDialog() ? QStringLiteral("/logs/run.log") : QString();
    };
    sources.selectSignal = [&](const QString &) { return runDialog() ? QStringLiteral("Engine.rpm") : QString(); };
    window->SetSources(sources);
    window->AddProperties(ref.get());
    window->ShowProperties(1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    const struct
    {
        const char *row;
        std::function<QString()> value;
        QString chosen;
    } rows[] = {
        {"Log", [&] { return device.log; }, QStringLiteral("/logs/run.log")},
        {"Signal", [&] { return device.signal; }, QStringLiteral("Engine.rpm")},
        {"Name", [&] { return device.name; }, QStringLiteral("Chosen")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        QStandardItem *item = window->ValueItem(QString::fromLatin1(row.row));
        ASSERT_TRUE(item);
        window->Grid()->setCurrentIndex(item->index());
        window->Grid()->edit(item->index());
        // The editor of the row before is closed, not yet gone.
        TPropertyButtonEdit *edit = nullptr;
        for (TPropertyButtonEdit *e : window->Grid()->findChildren<TPropertyButtonEdit *>())
            if (e->isVisible())
                edit = e;
        ASSERT_TRUE(edit);
        edit->setFocus();
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(row.value(), row.chosen);
        EXPECT_EQ(window->ValueItem(QString::fromLatin1(row.row))->text(), row.chosen);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Return on a colour row's first entry opens the colour dialog for a colour
// of the user's own. The dialog runs while the editor is open: the editor is
// neither closed nor freed under it (the dialog is the editor's child and
// went with it), and the colour chosen stays in the editor, written when the
// editor closes.
TEST_F(PropertiesWindowTest, ACustomColourChosenByReturnInTheColourEditorIsWritten)
{
    TDevice lamp;
    lamp.color = 0x3C8CF0;
    ComPtr<IVTProperties> ref = colourSetOf(lamp);
    window->AddProperties(ref.get());
    window->ShowProperties(1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStandardItem *cell = window->ValueItem(QStringLiteral("Colour"));
    ASSERT_NE(cell, nullptr);
    window->Grid()->setCurrentIndex(cell->index());
    window->Grid()->edit(cell->index());
    QPointer<TzentColorBox> editor = window->Grid()->viewport()->findChild<TzentColorBox *>();
    ASSERT_TRUE(editor);
    editor->setFocus();
    editor->setCurrentIndex(0);
    int accepted = 0;
    QTimer accepter;
    QObject::connect(&accepter, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            d->setCurrentColor(QColor(0x12, 0x34, 0x56));
            d->accept();
            ++accepted;
        }
    });
    accepter.start(50);
    QTest::keyClick(editor, Qt::Key_Return);
    accepter.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(accepted, 1);
    ASSERT_TRUE(editor) << "the editor stays open for the dialog";
    EXPECT_EQ(editor->Selected(), TColor(0x563412));
    window->Grid()->setCurrentIndex(window->ValueItem(QStringLiteral("Name")) ? window->ValueItem(QStringLiteral("Name"))->index()
                                                                              : QModelIndex());
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(lamp.color, 0x563412);
}

// A set the window holds the last reference of frees its properties when it
// is removed (an instrument panel removes its selection's sets as the
// selection changes): the rows of those properties go before the set does.
TEST_F(PropertiesWindowTest, RemovingTheShownSetThatOnlyTheWindowHoldsLeavesNoRowOfItsProperties)
{
    auto set = std::make_unique<TSet>(QStringLiteral("A"));
    TSet other(QStringLiteral("B"));
    const int32_t cookie = window->AddProperties(set->ref.get());
    window->AddProperties(other.ref.get());
    window->ShowProperties(cookie);
    ASSERT_FALSE(window->Rows().empty());
    set->ref = nullptr;   // the window holds the set alone now
    window->RemoveProperties(cookie);
    EXPECT_EQ(window->ShownSet(), other.ref.get());
    EXPECT_TRUE(editorCaptions(*window).contains(QStringLiteral("Name")));
    EXPECT_EQ(window->ValueItem(QStringLiteral("Name"))->text(), QStringLiteral("B"));
}

// Under the dark style the chooser's panel is drawn in the style's colour;
// back in another style it shows its parent's background again.
TEST_F(PropertiesWindowTest, TopPanelTakesTheDarkStylesColour)
{
    QColor panel(43, 59, 88);
    TPropertiesWindowSources sources;
    sources.topPanelColor = [&panel] { return panel; };
    window->SetSources(sources);
    window->show();
    window->toolClient()->StyleChanged();
    QWidget *top = window->TopPanel();
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->isAncestorOf(window->Chooser()));
    EXPECT_TRUE(top->autoFillBackground());
    EXPECT_EQ(top->grab().toImage().pixelColor(top->width() - 1, top->height() - 1), panel);

    panel = QColor();
    window->toolClient()->StyleChanged();
    EXPECT_FALSE(top->autoFillBackground());
    EXPECT_EQ(top->palette().color(QPalette::Window), window->palette().color(QPalette::Window));
}

// The toolbar's two view buttons stay whole in a narrow window, in German
// too; the properties dialog's button, shown for some objects only, may go
// to the toolbar's extension.
TEST_F(PropertiesWindowTest, TheToolbarsViewButtonsAreShownInANarrowWindow)
{
    ToolWindowsTexts::ApplyLanguage(QStringLiteral("deu"));
    window = std::make_unique<TPropertiesWindow>();
    TSet a(QStringLiteral("A"));
    a.set->OnShowPropertiesDialog = [](TProperties *, bool &) {};
    window->AddProperties(a.ref.get());
    window->ShowProperties(1);
    window->show();
    window->resize(120, 400);
    QApplication::processEvents();
    auto *toolbar = window->findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_TRUE(toolbar);
    const QList<QAction *> actions = toolbar->actions();
    ASSERT_GE(actions.size(), 2);
    int right = 0;
    for (QAction *action : {actions[0], actions[1]}) {
        QWidget *button = toolbar->widgetForAction(action);
        ASSERT_TRUE(button) << action->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
        right = std::max(right, button->geometry().right());
    }
    EXPECT_LE(right, toolbar->width()) << "whole, not cut at the window's edge";
    window.reset();
    ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
}
