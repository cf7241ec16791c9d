// Renders the symbol editor's dialogs (search per format, insight, Assign Signal, enum value,
// J1939 identifier, key values, columns) in English or German (take-screenshots.sh).
#include "common/AfxMessageBox.h"
#include "common/ZentLocalizer.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/ui/dialogs/DlgColumns.h"
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"
#include "symedit/ui/dialogs/DlgEditVariables.h"
#include "symedit/ui/dialogs/DlgEnumProp.h"
#include "symedit/ui/dialogs/DlgInsight.h"
#include "symedit/ui/dialogs/DlgSearch.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include <memory>

using namespace symedit;

namespace {

// An empty tree that lets a TSearchElement exist without a navigator. With a count of 0 and a
// current index of -1 there is no node to ask for, so the text and data can be empty and null.
struct NoTree : ISearchTree
{
    bool IsEditorTree() const override { return true; }
    int NodeCount() const override { return 0; }
    QString NodeText(int) const override { return {}; }
    const TTreeNodeData *NodeData(int) const override { return nullptr; }
    int CurrentIndex() const override { return -1; }
};

// The model behind the insight, enum value and key value pictures. engine and plain point at
// objects reached through m, and main hands out the address of m as well, so the Sample has to
// outlive the dialogs that use it.
struct Sample
{
    TAppSymbols m;
    TSymbol *engine = nullptr;
    TMultiplexor *plain = nullptr;
    Sample()
    {
        TEnum *e = m.Enums().Add("EngineStates");
        e->Add(0, "Off");
        e->Add(1, "Idle");
        e->Add(2, "Running");
        e->AddRange(10, 20, "Fault", "any fault code");
        m.Enums().Add("GearPositions");
        engine = symbol("EngineData", 0x18FEF100);
        // symbol() has already added one multiplexor, so index 0 exists here and for the
        // Transmission symbol below.
        plain = engine->Multiplexors().GetMultiplexor(0);
        // Start bytes and bit lengths are chosen so that the variables do not overlap:
        // EngineSpeed_rpm starts at byte 1 with 16 bits and fills bytes 1 and 2, so CoolantTemp
        // starts at byte 3. The order counts too, because main addresses the key value rows by
        // number.
        TVariable *state = variable(plain, "EngineState", 0, 8, dtUnsigned);
        state->SetEnumName("EngineStates");
        variable(plain, "EngineSpeed_rpm", 1, 16, dtUnsigned);
        variable(plain, "CoolantTemp", 3, 8, dtSigned);
        variable(plain, "GearLetter", 4, 8, dtChar);
        variable(plain, "Warning", 5, 1, dtBit);
        TSymbol *gear = symbol("Transmission", 0x200);
        TMultiplexor *a = gear->Multiplexors().GetMultiplexor(0);
        a->SetName("Mode_A");
        a->SetMuxLength(2);
        variable(a, "GearSelected", 1, 4, dtUnsigned);
        for (const char *name : {"EngineSpeed_Filtered", "OilPressure_kPa", "AmbientTemp", "rpm_Limit"})
            m.Signals().Add()->SetName(name);
        m.Signals().GetSignal(0)->SetName("EngineSpeed_Filtered");
        a->Signals().Add(m.Signals().GetSignal(0));
    }
    TSymbol *symbol(const QString &name, int id)
    {
        TSymbol *s = m.Add();
        s->SetName(name);
        s->SetCANIdAsInt(id);
        s->Multiplexors().Add();
        return s;
    }
    // Static because it works on the given multiplexor alone, so variables can be added to either
    // symbol. The type is one of the dt constants passed as a plain int.
    static TVariable *variable(TMultiplexor *mux, const QString &name, int byte, int length, int type)
    {
        TVariable *v = mux->Variables().Add();
        v->SetName(name);
        v->SetDataType(type);
        v->SetBitLength(length);
        v->SetPosition(byte, 0);
        return v;
    }
};

// What a command looks like to the insight list: main stores pointers to these, and the action
// text callback reads them back.
struct Action { QString caption, hint; };

} // namespace

// Returns 2 when the arguments give no usable settings, 1 when at least one picture could not be
// saved, and 0 otherwise. The dialogs are shown without running an event loop, and each one lives
// in its own block so that it is gone before the next is built.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "symedit_dialogs_screenshots");
    if (!args)
        return 2;
    DialogTexts::Register();
    SymEditTexts::Register();
    // Holds the localizers until main ends. A localizer kept just inside the loop would be
    // destroyed at the end of its pass, before the first dialog is built.
    std::vector<std::unique_ptr<TzentLocalizer>> localizers;
    if (args->german)
        for (const char *module : {"SymEditDialogs", "SymEditModel"}) {
            auto l = std::make_unique<TzentLocalizer>(QString::fromLatin1(module));
            l->LoadFromResource(QString::fromLatin1(module));
            l->SetLocale(1031);
            localizers.push_back(std::move(l));
        }
    // The dialogs' information messages are not part of the pictures.
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    const QString lang = args->Lang();
    // Collected with &=, which does not short-circuit, so a failed picture does not stop the later
    // ones from being rendered.
    bool ok = true;

    NoTree tree;
    {
        TSearchElement search(&tree);
        search.SetObjects(searchBit(nkSymbol) | searchBit(nkVariable) | searchBit(nkMacroKey));
        search.SetLocation(slObjects);
        // Each pair couples the format passed to the dialog with the short name used in the file,
        // so 0x301 gives a picture whose name starts with search-31. The three dialogs share one
        // search element, but each is new and needs its text set again.
        for (const auto &[format, name] : {std::pair{0x301, "31"}, std::pair{0x500, "50"}, std::pair{0x600, "60"}}) {
            TSearchDlg d(search, format);
            d.cbSearchText()->setEditText("EngineSpeed");
            d.show();
            ok &= SaveScreenshot(&d, args->Path(QStringLiteral("search-%1-%2.png").arg(name, lang)));
        }
    }

    Sample sample;
    Action save{args->german ? "Speichern" : "Save", "Ctrl+S"}, open{args->german ? "Öffnen..." : "Open...", "Ctrl+O"};
    // The list passes a command back as an untyped pointer, and the cast is right only if that
    // pointer came from an Action. Whatever is added to sources.commands must therefore be an
    // Action too, and must live as long as save and open do.
    TListItemData::SetActionText([](void *a, bool description) {
        auto *action = static_cast<Action *>(a);
        return description ? action->hint : action->caption;
    });
    TInsightSources sources;
    sources.model = &sample.m;
    sources.commands = {&save, &open};
    sources.recentFiles = {"/home/user/Symbols/Engine.sym", "/home/user/Symbols/Body.dbc"};
    {
        TInsightDlg d;
        d.ReadLocalizationResStrings(ZentGetResourceString(DlgInsight_Caption));
        d.Initialize(sources, 0x600, AllInsightKinds(), true);
        d.show();
        ok &= SaveScreenshot(&d, args->Path("insight-all-" + lang + ".png"));
        // Two sample names contain this text, EngineSpeed_rpm and rpm_Limit. The row is selected
        // after the text is set, so the selection is made with the filter in place.
        d.SearchEdit()->setText("rpm");
        d.SelectRow(2);
        ok &= SaveScreenshot(&d, args->Path("insight-filtered-" + lang + ".png"));
    }
    {
        TInsightDlg d;
        d.ReadLocalizationResStrings(ZentGetResourceString(DlgAssignSignal_Caption));
        // The same dialog class serves for Assign Signal; the caption, the set of kinds, the flag
        // and the extra symbol make the difference.
        d.Initialize(sources, 0x600, kAssignSignalKinds, false, sample.engine);
        d.show();
        ok &= SaveScreenshot(&d, args->Path("insight-assignsignal-" + lang + ".png"));
    }
    for (const auto &[format, name] : {std::pair{0x600, "60"}, std::pair{0x500, "50"}}) {
        TEnumPropDlg d(format, nullptr);
        d.SetEnum(sample.m.Enums().GetEnum(0), 3, true);
        d.show();
        ok &= SaveScreenshot(&d, args->Path(QStringLiteral("enumvalue-%1-%2.png").arg(name, lang)));
    }
    // Both passes load the same identifier and differ in the check box alone, so the two pictures
    // show one value in hexadecimal and in decimal.
    for (const bool hex : {true, false}) {
        TEditJ1939IDDlg d;
        d.SetCANID(0x18EA34F1);
        d.HexCheckBox()->setChecked(hex);
        d.show();
        ok &= SaveScreenshot(&d, args->Path(QStringLiteral("j1939-%1-%2.png").arg(hex ? "hex" : "dec", lang)));
    }
    {
        // Adds a message key to the shared model. The insight pictures above read the same model,
        // so moving this block before them could change what they list.
        TKeys &keys = sample.m.Keys();
        TMessageKey *key = keys.AddMessageKey();
        key->SetSymbol(sample.engine);
        TEditVariablesDlg d(*key, sample.plain);
        // Column 1 takes the values, and the rows follow the order in which Sample added the
        // variables: row 0 is EngineState, row 1 EngineSpeed_rpm and row 3 GearLetter. Rows 2 and
        // 4, CoolantTemp and Warning, keep their initial values.
        d.Model()->setData(d.Model()->index(0, 1), "2 - Running", Qt::EditRole);
        d.Model()->setData(d.Model()->index(1, 1), "1800", Qt::EditRole);
        d.Model()->setData(d.Model()->index(3, 1), "D", Qt::EditRole);
        d.show();
        ok &= SaveScreenshot(&d, args->Path("keyvalues-" + lang + ".png"));
    }
    {
        TMyColumns columns;
        const char *names[][2] = {{"Name", "The symbol's name"}, {"CAN ID", "The identifier in hexadecimal"},
                                  {"Type", "Standard, Extended or J1939"}, {"Direction", "Send or receive"},
                                  {"Data Length", "Number of data bytes"}, {"Comment", "Free text"}};
        // The bound must match the number of rows in names. Index 3, Direction, is the one hidden
        // column, so the picture shows both check states.
        for (int i = 0; i < 6; ++i) {
            TMyColumn c;
            c.sText = names[i][0];
            c.sDescription = names[i][1];
            c.nIndex = i;
            c.fVisible = i != 3;
            columns.append(c);
        }
        TColumnsDlg d;
        d.Initialize(columns);
        d.show();
        ok &= SaveScreenshot(&d, args->Path("columns-" + lang + ".png"));
    }
    return ok ? 0 : 1;
}
