// Every caption of the dialogs fits, in English and in German: a German
// button text is often a third longer, and a dialog of fixed size cuts it.
#include "FakeHost.h"

#include "common/ZentLanguage.h"
#include "packages/dialogs/BusDialogs.h"
#include "packages/dialogs/StdDialogs.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One host's worth of sample data, built anew for each dialog, so nothing a dialog changes in it
// reaches the next case.
struct THost
{
    TFakeApp app;
    THost()
    {
        app.client.acceptedDevices = {"mivo_virtual", "mivo_usb", "mivo_pci"};
        // The numbers tie the tables together: both USB nets carry 5, the key of the hardware
        // entry below, while the virtual net carries 0, which has no entry there. Net keys 1 to 3
        // return as the keys of the bit rates, and 1 and 2 as those of the connections.
        app.client.nets["mivo_usb"] = {{1, {"Powertrain", 5}}, {2, {"Body", 5}}};
        app.client.nets["mivo_virtual"] = {{3, {"Virtual Net", 0}}};
        app.client.hardware[5] = {"USB-Twin II", 2, 0};
        app.client.bitrates = {{1, 500000}, {2, 125000}, {3, 250000}};
        app.connections.add(1, "Powertrain");
        app.connections.add(2, "Body", false);
        app.signalList.add("EngineSpeed", "Engine");
        app.documents.addType("Text File", ".txt", "An empty text file.");
    }
};

// Switches the language for one scope. The destructor always goes back to 9, English, not to
// whatever was set before, so nested scopes would not restore the outer language.
struct TLanguage
{
    explicit TLanguage(int language) { apply(language); }
    ~TLanguage() { apply(9); }
    static void apply(int language)
    {
        ZentApplyCommonLanguage(language);
        BusDialogs::LanguageChanged(language);
    }
};

// Shows the dialog a case makes and keeps it alive for the check.
using TMaker = std::function<std::unique_ptr<QWidget>(THost &)>;

// The maker gets the host by reference and the dialog may keep a pointer to its app, so the host
// has to outlive the returned widget.
struct TCase
{
    const char *name;
    TMaker make;
};

const TCase kCases[] = {
    {"add connection",
     [](THost &host) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TAddConnectionDialog>();
         form->SetApplication(&host.app);
         form->show();
         // Brings the last tab to the front, however many there are: with three tabs the index is
         // 2.
         form->DeviceTabControl->setCurrentIndex(form->DeviceTabControl->count() - 1);
         return form;
     }},
    {"message filter",
     [](THost &host) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TMessageFilterDialog>();
         form->SetFilter(&host.app, nullptr);
         form->show();
         return form;
     }},
    {"select connections",
     [](THost &host) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TSelectConnectionsDialog>(nullptr, false);
         form->SetInputs(&host.app, "/lib/Powertrain.sym");
         form->show();
         return form;
     }},
    {"new file",
     [](THost &host) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TNewFileDialog>();
         form->SetApplicationObject(&host.app);
         form->show();
         return form;
     }},
    {"find",
     [](THost &) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TFindDialog>();
         form->show();
         return form;
     }},
    {"save modified",
     [](THost &host) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TSaveModifiedDialog>();
         form->SetApplication(&host.app);
         form->show();
         return form;
     }},
    {"print",
     [](THost &) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TPrintSelectionDialog>();
         form->show();
         return form;
     }},
};

} // namespace

TEST(DialogLayout, CaptionsFitInEnglishAndGerman)
{
    for (int language : {9, 7}) {
        // Set before the dialog is built, so captions loaded during construction are already in
        // the language under test.
        TLanguage scope(language);
        for (const TCase &c : kCases) {
            // Declared before the form, hence destroyed after it.
            THost host;
            auto form = c.make(host);
            // Lets pending layout and show events run; measured earlier, widgets could still have
            // provisional sizes.
            QApplication::processEvents();
            // The failure message lists the clipped captions, and the loop goes on to the
            // remaining dialogs.
            EXPECT_EQ(TextFit::Clipped(*form), QStringList()) << c.name << " in language " << language;
        }
    }
}

TEST(DialogLayout, TypeNamesShowWholeUnderLargeIcons)
{
    // A German type name whose first part alone is wider than the icons' standard grid.
    THost host;
    // Second type next to the "Text File" of THost, which gives the two items asserted below.
    host.app.documents.addType(QStringLiteral("Instrumententafel-Datei"), QStringLiteral(".ipf"));
    TNewFileDialog form;
    form.SetApplicationObject(&host.app);
    form.show();
    form.SetSmallIcons(false);
    QApplication::processEvents();
    QListWidget *list = form.FilesListView;
    // Stops here on a wrong count, since an empty list would pass the loop without checking
    // anything.
    ASSERT_EQ(list->count(), 2);
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        // Names wrap at blanks and after hyphens; each piece must fit beside the item's margins.
        const QRect shown = list->visualRect(list->model()->index(i, 0));
        // The lookbehind splits after a hyphen without consuming it: "Instrumententafel-Datei"
        // gives "Instrumententafel-" and "Datei", so the hyphen's width counts towards the first
        // piece.
        for (const QString &word : list->item(i)->text().split(QRegularExpression(QStringLiteral("(?<=-)|\\s+")),
                                                               Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word) + 6, shown.width()) << word.toStdString();
    }
    // The dialog grew with the grid: three columns still fit side by side.
    EXPECT_GE(list->viewport()->width(), 3 * list->gridSize().width());
}
