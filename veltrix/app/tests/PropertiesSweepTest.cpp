// Every row of the properties window pressed as a user does, for the objects
// of a project with two connections and a DBC file: each instrument class of
// the panel, inserted and bound to a signal, the panel in run mode with a
// frame that changes the signal. Each row's button is pressed and the dialog
// it opens accepted; each drop-down row gets another entry. Dialogs take the
// focus and close the row's editor while they run: a crash or a sanitizer
// report here is a fault a user meets (the sanitizer stage always runs it).
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/PropertyButtonEdit.h"
#include "platform/registry/Registry.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/ui/main/MainCommands.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QStandardItem>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

const char *const kInstrumentCommands[] = {
    "AddValueIndicator", "AddBar", "AddVerticalBar", "AddHorizontalBar", "AddAnalog120Meter", "AddAnalog180Meter",
    "AddAnalog270Meter", "AddAnalog360Meter", "AddVerticalMeter", "AddHorizontalMeter", "AddLED", "AddTrend",
    "AddButton", "AddVerticalSlider", "AddHorizontalSlider", "AddDial", "AddToggleSwitch", "AddRockerSwitch",
    "AddValueEdit", "AddLabel", "AddClock", "AddPictureBox", "AddBitmapList", "AddShape"};

} // namespace

class PropertiesSweep : public TProgramWithAddIns, public ::testing::WithParamInterface<const char *>
{
protected:
    void registerManagers() override
    {
        TProgramWithAddIns::registerManagers();
        RegisterToolWindows();
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        if (reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true))
            reg.WriteString(QStringLiteral("Language"), QString::fromLatin1(GetParam()));
    }
    void SetUp() override
    {
        TProgramWithAddIns::SetUp();
        if (HasFatalFailure())
            return;
        // The fixture's closer rejects; here every dialog is accepted as a
        // user does, and one that does not close by OK (a file dialog with
        // no file chosen) is cancelled at the third try.
        closer.stop();
        QObject::connect(&accepter, &QTimer::timeout, [this] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (d != lastDialog) {
                lastDialog = d;
                tries = 0;
                accepted << d->windowTitle();
            }
            ++tries < 3 ? d->accept() : d->reject();
        });
        accepter.start(60);
    }
    void TearDown() override
    {
        accepter.stop();
        TProgramWithAddIns::TearDown();
    }

    // The open editor of the value cell of row r (an editor of the row
    // before is closed, not yet gone).
    template <class T> T *openEditor()
    {
        T *found = nullptr;
        for (T *e : window->Grid()->viewport()->findChildren<T *>())
            if (e->isVisible())
                found = e;
        return found;
    }
    // Presses the button or picks another entry of the drop-down of every
    // row of the shown set; the rows may be rebuilt on the way.
    void pressEveryRow(const QString &what)
    {
        for (size_t r = 0; r < window->Rows().size(); ++r) {
            const TPropertyRow row = window->Rows()[r];
            if (row.isCategory || !row.prop || !row.hasEditor || row.prop->IsReadOnly())
                continue;
            QStandardItem *item = window->ValueItem(row.caption);
            if (!item || !item->isEditable())
                continue;
            SCOPED_TRACE((what + QStringLiteral(": ") + row.caption).toStdString());
            window->Grid()->setCurrentIndex(item->index());
            window->Grid()->edit(item->index());
            serve(10);
            if (TPropertyButtonEdit *edit = openEditor<TPropertyButtonEdit>(); edit && edit->Button()->isVisible()) {
                QTest::mouseClick(edit->Button(), Qt::LeftButton);
            } else if (QComboBox *box = openEditor<QComboBox>(); box && box->count() > 1) {
                box->setFocus();
                box->setCurrentIndex(box->currentIndex() + 1 < box->count() ? box->currentIndex() + 1 : 0);
                emit box->activated(box->currentIndex());
                QTest::keyClick(box, Qt::Key_Return);
            }
            serve(20);
            pressed << row.caption;
        }
    }

    // A signal name dragged from the watch window and dropped onto the
    // instrument of that name in the newest panel.
    void dropSignalOn(const QString &instrument, const QString &signal)
    {
        QWidget *panel = newestContent();
        QWidget *target = panel ? panel->findChild<QWidget *>(instrument) : nullptr;
        if (!target || !target->parentWidget())
            return;
        QWidget *canvas = target->parentWidget();
        const QPointF at = target->geometry().center();
        QMimeData data;
        data.setData(QStringLiteral("application/x-veltrix-signal-name"), signal.toUtf8());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &drop);
        serve(20);
        if (drop.isAccepted())
            dropped << instrument;
    }
    // The set of an object of the program shown as its window shows it.
    void show(IUnknown *object)
    {
        ComPtr<IVTPropertiesProvider> provider;
        ASSERT_TRUE(object);
        ASSERT_EQ(object->QueryInterface(IID_IVTPropertiesProvider, provider.putVoid()), S_OK);
        ComPtr<IVTProperties> set = provider->Properties();
        ASSERT_TRUE(set);
        window->Clear();
        window->ShowProperties(window->AddProperties(set.get()));
        serve(20);
    }
    // A project with two connections on one net, the DBC file applied.
    void twoConnectionsAndADbcFile()
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
        newProject();
        bus = onVirtualNet(QStringLiteral("CAN"));
        ASSERT_TRUE(bus);
        applyDbc();
        if (HasFatalFailure())
            return;
        peer = addPeer();
        ASSERT_TRUE(peer);
        bus->SetEnabled(true);
        peer->SetEnabled(true);
        ASSERT_TRUE(bus->Symbols()) << boxes.join(u'\n').toStdString();
        TMainForm::Instance()->Commands()->Execute("ShowProperties");
        serve(30);
        window = TMainForm::Instance()->findChild<TPropertiesWindow *>();
        ASSERT_TRUE(window);
    }

    TConnection *bus = nullptr;
    TConnection *peer = nullptr;
    QTimer accepter;
    QPointer<QDialog> lastDialog;
    int tries = 0;
    QStringList accepted, pressed, dropped;
    QPointer<TPropertiesWindow> window;
};

TEST_P(PropertiesSweep, EveryInstrumentsRowsArePressedBoundAndFedInRunMode)
{
    twoConnectionsAndADbcFile();
    if (HasFatalFailure())
        return;
    for (const char *command : kInstrumentCommands) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(TAddInCommands::Execute(QString::fromLatin1(command)));
        serve(50);
        ASSERT_TRUE(window);
        QStringList entries;
        for (int i = 0; i < window->Chooser()->count(); ++i)
            entries << window->Chooser()->itemText(i);
        ASSERT_TRUE(window->ShownSet()) << "the inserted instrument's properties are shown: "
                                        << entries.join(u'/').toStdString();
        pressEveryRow(QString::fromLatin1(command));
        // Bound by a drop of a signal of the watch window onto the instrument,
        // then by the properties window to the signal the frames below change.
        if (QStandardItem *name = window->ValueItem(QStringLiteral("Name")))
            dropSignalOn(name->text(), QStringLiteral("S1"));
        if (window->ValueItem(QStringLiteral("Signal"))) {
            window->CommitEdit(QStringLiteral("Signal"), QStringLiteral("Rpm"));
            // Bound, not only named: the panel's status bar shows the signal.
            QWidget *panel = newestContent();
            if (auto *shown = panel ? panel->findChild<QLabel *>(QStringLiteral("CtrlSignalStatusItem")) : nullptr)
                EXPECT_EQ(shown->text(), QStringLiteral("Rpm")) << command;
        }
        serve(20);
    }
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("RunMode")));
    serve(30);
    uint64_t before = received();
    for (uint16_t rpm : {uint16_t(1200), uint16_t(3400)}) {
        ASSERT_TRUE(peer->Write(addinhost::motorFrame(rpm), 0));
        receiveUntil([&] { return received() > before; });
        EXPECT_GT(received(), before);
        before = received();
        serve(60);
    }
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("DesignMode")));
    serve(30);
    EXPECT_FALSE(pressed.isEmpty());
    EXPECT_GT(dropped.size(), 10) << "the instruments that take a signal took the dropped one";
    std::cout << "dropped onto " << dropped.size() << " instruments; pressed " << pressed.size() << " rows; dialogs accepted: "
              << accepted.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
}

// The other objects the properties window shows: both connections, a
// message filter, a tracer.
TEST_P(PropertiesSweep, EveryRowOfTheConnectionsAFilterAndATracerIsPressed)
{
    twoConnectionsAndADbcFile();
    if (HasFatalFailure())
        return;
    for (TConnection *c : {bus, peer}) {
        show(static_cast<IVTConnection *>(c->AutoObject()));
        pressEveryRow(c->Name());
    }
    TMessageFilter *filter = TMessageFilters::Instance()->AddFilter(QString());
    ASSERT_TRUE(filter);
    show(AutoObjectOf(filter));
    pressEveryRow(filter->Name());
    ASSERT_TRUE(TTraceManager::Instance());
    TTracer *tracer = TTraceManager::Instance()->StartNewTracer();
    ASSERT_TRUE(tracer);
    serve(50);
    auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
    ASSERT_TRUE(doc);
    show(doc->TracerAutoObject().get());
    pressEveryRow(QStringLiteral("tracer"));
    tracer->TraceStop();
    serve(30);
    EXPECT_GT(pressed.size(), 10);
    std::cout << "pressed " << pressed.size() << " rows; dialogs accepted: "
              << accepted.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, PropertiesSweep, ::testing::Values("enu", "deu"));
