// The properties window in the running program: a signal typed by its short
// name is stored by the signal's full name and shown by the options' signal
// display mode; a name the program does not know is stored as typed.
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"

#include "common/automation/Properties.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "veltrix/app/App.h"
#include "veltrix/symbols/Signals.h"

#include <QStandardItem>

#include <gtest/gtest.h>

namespace {

// Target object of the property set: the window reaches Signal by name through the Qt property,
// while the test reads the public field directly to see what was really stored.
class TProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Signal READ Signal WRITE setSignal)
public:
    QString Signal() const { return signal; }
    void setSignal(const QString &v) { signal = v; }
    QString signal;
};

} // namespace

// Types the same short name under each display mode and checks the stored and the shown text
// separately, then does so with an unknown name.
TEST(PropertiesWindowSources, SignalsAreStoredByFullNameAndShownByTheDisplayMode)
{
    ToolWindowsTexts::ApplyLanguage(QStringLiteral("enu"));
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    // The list is created only if starting the application has not done so already.
    if (!TSignals::Instance())
        TSignals::Initialize();
    TSignal *speed = TSignals::Instance()->AddSignal(QStringLiteral("Car.Engine.Speed"));
    ASSERT_TRUE(speed);
    speed->SetLongName(QStringLiteral("Engine speed"));
    {
        // The inner block ends the window, the set's reference and the probe, in that order,
        // before the signal list is cleaned up.
        TProbe probe;
        auto *set = new TProperties(&probe, nullptr, &VTPropertiesTypeLib(), nullptr, QString(), QStringLiteral("Probe"));
        ComPtr<IVTProperties> ref(set);
        set->Add(nullptr, QString(), QStringLiteral("Signal"), QStringLiteral("Signal"), QString(), vtPropertyTypeSignal);
        TPropertiesWindow window;
        window.SetSources(PropertiesWindowSources());
        window.AddProperties(ref.get());
        window.ShowProperties(1);

        struct TCase
        {
            int mode;
            const char *shown;
        };
        // The mode is set before the edit, so the committed value is displayed by it. The
        // lower-case "speed" also shows that the lookup ignores case.
        for (const TCase &c : {TCase{0, "Speed"}, TCase{1, "Car.Engine.Speed"}, TCase{2, "Engine speed"}}) {
            app.Settings().SetSignalNameDisplayMode(c.mode);
            ASSERT_TRUE(window.CommitEdit(QStringLiteral("Signal"), QStringLiteral("speed")));
            EXPECT_EQ(probe.signal, QStringLiteral("Car.Engine.Speed")) << c.mode;
            EXPECT_EQ(window.ValueItem(QStringLiteral("Signal"))->text(), QString::fromLatin1(c.shown)) << c.mode;
        }
        // No signal matches, so the typed text has to survive both as value and as display instead
        // of becoming empty.
        ASSERT_TRUE(window.CommitEdit(QStringLiteral("Signal"), QStringLiteral("Unknown")));
        EXPECT_EQ(probe.signal, QStringLiteral("Unknown"));
        EXPECT_EQ(window.ValueItem(QStringLiteral("Signal"))->text(), QStringLiteral("Unknown"));
        window.Clear();
    }
    TSignals::Cleanup();
}

#include "PropertiesWindowSourcesTest.moc"
