/*
 * Builds a running application with a shown main window for each test, with labels in place of
 * real window contents and lambdas in place of beeps, messages and file choosing. SetUp installs
 * these before the application is initialized, and TearDown destroys windows, then the
 * application, then the process-wide hooks. Tests dock or float windows through makeWindow and
 * compare shapes() before and after an action. Window lists are created only where none exist, and
 * whoever created one cleans it up.
 */
#pragma once
// The main window with the application core, offscreen and with fake window
// contents: the fixture of the main window's tests, with the window kinds it
// registers and the helpers that make windows and read back their shapes.
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/CommandSource.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace mainformtest {

inline const QString kView = QStringLiteral("{33333333-0000-4000-8000-000000000001}");
inline const QString kToolA = QStringLiteral("{33333333-0000-4000-8000-000000000002}");
inline const QString kToolB = QStringLiteral("{33333333-0000-4000-8000-000000000003}");
inline const QString kToolC = QStringLiteral("{33333333-0000-4000-8000-000000000004}");

// Both calls fail at once, so no test launches an updater process; Run also supplies an error
// text.
struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

struct TCommandsSource : ICommandSource {
    QList<QAction *> actions;
    QList<QAction *> CommandActions() const override { return actions; }
};

class MainForm : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    TMainForm *form = nullptr;
    QStringList messages;
    QList<int> beeps;
    // True only when SetUp had to create the window list itself, so TearDown leaves alone a list
    // that something else set up.
    bool ownWindows = false;

    void SetUp() override
    {
        for (const auto &[kind, name] : {std::pair{kView, "TFakeView"}, std::pair{kToolA, "TFakeToolA"},
                                         std::pair{kToolB, "TFakeToolB"}, std::pair{kToolC, "TFakeToolC"}}) {
            const QString n = QLatin1String(name);
            // The lambda holds its own copy of the name because it is called long after this loop
            // has ended. Only kView gets an empty fourth field and true as the last; a tool gets
            // its name without the leading T, so "TFakeToolA" gives "FakeToolA".
            TWindowKinds::Register({kind, n, [n](TWindow *owner) -> QWidget * {
                                        auto *l = new QLabel(n, owner);
                                        l->resize(200, 150);
                                        return l;
                                    },
                                    kind == kView ? QString() : n.mid(1), kind == kView});
        }
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
        TMainForm::SetBeeper([this](int kind) { beeps << kind; });
        TMainForm::SetFileChooser([](const QString &) { return QString(); });
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { messages << text; });
        app = std::make_unique<TApplication>();
        // The main window exists only after this call, so the hooks above have to be in place
        // first.
        ASSERT_TRUE(app->Initialize());
        form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        if (!TWindows::WindowsExist()) {
            TWindows::Initialize();
            ownWindows = true;
        }
        form->resize(1000, 700);
        form->show();
    }
    void TearDown() override
    {
        // Windows go while the application and main window are still there.
        if (TWindows::WindowsExist())
            TWindows::Instance()->DestroyAllWindows();
        app.reset();
        // The program's state of a closed main window is the process's: the
        // next test's window starts without it (its full screen, its layout).
        AppStateClear(asMainWindowClosing);
        AppStateClear(asProjectClosing);
        if (ownWindows)
            TWindows::Cleanup();
        // The hooks are static and outlive the fixture; the beeper and message lambdas capture
        // this, so they must be dropped before the next test.
        TApplication::SetMainWindowFactory({});
        TMainForm::SetBeeper({});
        TMainForm::SetFileChooser({});
        TApplication::SetShowMessage({});
        for (const QString &k : {kView, kToolA, kToolB, kToolC})
            TWindowKinds::Unregister(k);
    }

    TWindow *makeWindow(const QString &kind, int style, const QString &panel = {})
    {
        auto *w = new TWindow(form);
        TWindows::Instance()->Add(w);
        // The three tool kinds share one base name, so tests tell them apart by ObjectKind, not by
        // object name.
        w->setObjectName(TWindows::Instance()->FindUniqueWindowName(kind == kView ? "TFakeView" : "TFakeTool"));
        w->SetObjectKind(kind);
        w->SetCaption(w->objectName());
        // The panel is set before the style, so it is already known when the style is applied.
        w->SetDockedTo(panel);
        w->SetWindowStyle(style);
        return w;
    }
    struct TShape {
        // Holds the window's kind, not its object name or caption.
        QString name;
        int style;
        QString dockedTo;
        bool visible;
        int panel;   // where the frame really is, not only what the window says
        bool operator==(const TShape &) const = default;
    };
    QList<TShape> shapes() const
    {
        QList<TShape> list;
        for (TWindow *w : TWindows::Instance()->Windows())
            list << TShape{w->ObjectKind(), w->WindowStyle(), w->DockedTo(), w->IsVisible(), int(form->DockedPanel(w))};
        // Sorting makes two snapshots comparable with == even if the window list's order changed
        // between them.
        std::sort(list.begin(), list.end(), [](const TShape &a, const TShape &b) {
            return std::tie(a.name, a.style, a.dockedTo) < std::tie(b.name, b.style, b.dockedTo);
        });
        return list;
    }
};

// The window list's view of the active window, for the tests that need it.
struct TOwnAppWindows {
    // Evaluated before the constructor body, so it records whether an instance existed beforehand.
    // With two of these nested, only the outer one initializes and cleans up.
    bool own = !TAppWindows::Instance();
    TOwnAppWindows()
    {
        if (own)
            TAppWindows::Initialize();
    }
    ~TOwnAppWindows()
    {
        if (own)
            TAppWindows::Cleanup();
    }
};

} // namespace mainformtest
