// The module as the main program uses it: found in the add-ins folder,
// registered and connected with its 27 commands, their images and the
// ".ipf" document type. An insert command opens a panel with the
// instrument; a panel file whose meter names a symbol file's signal opens,
// and in run mode the meter follows a peer's frames on the emulated driver;
// saved and opened again, the file is the same.

#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "veltrix/app/AddIn.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/Window.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/ui/main/MainForm.h"

#include "common/WindowContentIntf.h"
#include "tests/support/AddInHostTest.h"
#include "platform/threads/MainThread.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <unistd.h>

namespace {

using addinhost::kMotorSymbols;
using addinhost::motorFrame;

class PanelHost : public TAddInHostTest
{
protected:
    PanelHost()
        : TAddInHostTest(QStringLiteral(GAUGEPANEL_MODULE), QStringLiteral("GaugePanel.so"), QStringLiteral("Panel"))
    {
    }
    // The content widget of the newest document's window and its object.
    QWidget *newestPanel(ComPtr<IInstrumentsPanel> &panel, TDocument **doc = nullptr)
    {
        QWidget *content = newestContent(doc);
        IUnknown *object = content ? AddInControlHost::ObjectOf(content) : nullptr;
        panel = {};
        if (object)
            object->QueryInterface(IID_IInstrumentsPanel, panel.putVoid());
        return content;
    }
    static QWidget *instrument(QWidget *panel, const char *name)
    {
        return panel ? panel->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    }
    // A new panel with the instrument of the command, as the program saves
    // it; the panel document is closed again.
    QByteArray savedPanelWith(const char *command)
    {
        if (!TAddInCommands::Execute(QString::fromLatin1(command)))
            return {};
        TDocument *doc = nullptr;
        ComPtr<IInstrumentsPanel> panel;
        if (!newestPanel(panel, &doc) || !panel)
            return {};
        const QString path = dir.filePath(QStringLiteral("new.ipf"));
        const bool saved = doc->SaveDocumentAs(path);
        panel = {};
        doc->Close(2 /* vtSaveChangesNo */);
        serve(50);
        return saved ? read(path) : QByteArray();
    }
};

} // namespace

TEST_F(PanelHost, TheAddInBringsItsCommandsTheirImagesAndThePanelDocuments)
{
    TAddIn *addIn = TAddIns::Instance() && TAddIns::Instance()->Count() ? TAddIns::Instance()->GetItem(0) : nullptr;
    ASSERT_TRUE(addIn);
    ASSERT_TRUE(addIn->IsConnected()) << qPrintable(addIn->FailureReason() + boxes.join(u'\n'));
    EXPECT_TRUE(addIn->ProgID().startsWith(QLatin1String("GaugePanel6.VTAddIn"))) << addIn->ProgID().toStdString();
    EXPECT_TRUE(TDocuments::Instance()->FindDocTemplateByFileExt(QStringLiteral(".ipf")));

    TAddInAction *design = TAddInCommands::Find(QStringLiteral("DesignMode"));
    TAddInAction *run = TAddInCommands::Find(QStringLiteral("RunMode"));
    TAddInAction *meter = TAddInCommands::Find(QStringLiteral("AddVerticalMeter"));
    ASSERT_TRUE(design && run && meter);
    EXPECT_EQ(meter->text(), "Create Vertical Analog &Meter");
    EXPECT_FALSE(meter->icon().isNull());
    EXPECT_EQ(status(run), 0) << "no panel window is active";
    EXPECT_EQ(status(meter), 1) << "insert commands are always offered";

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddVerticalMeter")));
    ComPtr<IInstrumentsPanel> panel;
    QWidget *content = newestPanel(panel);
    ASSERT_TRUE(panel) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(instrument(content, "VerticalMeter1")) << "a new panel with the instrument";
    // The program finds the content's own interfaces across the module boundary.
    IToolWindow *toolWindow = dynamic_cast<IToolWindow *>(content);
    ASSERT_TRUE(toolWindow);
    toolWindow->FullScreenChanged(true);
    EXPECT_EQ(status(run), 1);
    EXPECT_EQ(status(design), 0);

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddValueIndicator")));
    EXPECT_EQ(TDocuments::Instance()->Documents().size(), 1) << "the open panel is used";
    EXPECT_TRUE(instrument(content, "ValueIndicator1"));
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("RunMode")));
    EXPECT_TRUE(panel->RunMode());
    EXPECT_EQ(status(run), 0);
    EXPECT_EQ(status(design), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Every button of the add-in's toolbar shows a picture of its own: a command
// without one shows its caption in place of a button picture, and two alike
// cannot be told apart.
TEST_F(PanelHost, EveryToolbarCommandHasAVisiblePictureOfItsOwn)
{
    TAddIn *addIn = TAddIns::Instance() && TAddIns::Instance()->Count() ? TAddIns::Instance()->GetItem(0) : nullptr;
    ASSERT_TRUE(addIn && addIn->IsConnected());
    const QList<TAddInAction *> toolbar = TAddInCommands::ToolbarActions(addIn->Cookie());
    ASSERT_EQ(toolbar.size(), 27);
    QList<QPair<QString, QImage>> seen;
    for (TAddInAction *action : toolbar) {
        const QString name = action->objectName();
        ASSERT_FALSE(action->icon().isNull()) << "no picture for " << name.toStdString();
        const QImage picture = action->icon().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(24, 24)) << name.toStdString();
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 24) << name.toStdString() << " is blank";
        for (const auto &[other, image] : seen)
            EXPECT_NE(image, picture) << name.toStdString() << " looks like " << other.toStdString();
        seen.append({name, picture});
    }
}

TEST_F(PanelHost, AMeterFollowsAPeersFramesInRunModeAndTheSavedPanelOpensTheSame)
{
    TConnection *bus = nullptr, *peer = nullptr;
    TSignal *rpm = busAndPeer("Engine.sym", kMotorSymbols, "Rpm", bus, peer);
    ASSERT_TRUE(rpm);
    TConnections *all = TConnections::Instance();

    // A panel saved by the program, its meter then named after the signal.
    QByteArray text = savedPanelWith("AddVerticalMeter");
    const QByteArray object = "object VerticalMeter1: _VerticalMeter\r\n";
    ASSERT_TRUE(text.contains(object)) << text.toStdString() << boxes.join(u'\n').toStdString();
    text.replace(object, object + "    SignalName = '" + rpm->Name().toLatin1() + "'\r\n"
                             "    SignalSettings.ValueTo = 5000.000000000000000000\r\n");
    // The range's format follows its widest end, as the program would write it.
    const QByteArray format = "SignalSettings.ValueFormat = '##0.0'";
    ASSERT_TRUE(text.contains(format));
    text.replace(format, "SignalSettings.ValueFormat = '###0.0'");
    const QString path = write("live.ipf", text);

    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(path, &error)) << error.toStdString();
    TDocument *doc = nullptr;
    ComPtr<IInstrumentsPanel> panel;
    QWidget *content = newestPanel(panel, &doc);
    ASSERT_TRUE(panel) << boxes.join(u'\n').toStdString();
    QWidget *meter = instrument(content, "VerticalMeter1");
    ASSERT_TRUE(meter);
    // The program's options say how signal names show; the status bar
    // follows them for the selected meter when they change.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(meter->parentWidget(), &tab);
    auto *signalItem = content->findChild<QLabel *>(QStringLiteral("CtrlSignalStatusItem"));
    ASSERT_TRUE(signalItem);
    EXPECT_EQ(signalItem->text(), rpm->ShortName());
    app->Settings().m_nSignalNameDisplayMode = 1;
    TAppEvents::FireOnOptionsChanged();
    serve(20);
    EXPECT_EQ(signalItem->text(), rpm->Name());
    app->Settings().m_nSignalNameDisplayMode = 0;
    panel->setRunMode(true);
    for (uint16_t v : {1000, 2500}) {
        TXmtMsg *out = all->XmtMessages().UpdateMsg(peer, motorFrame(v));
        ASSERT_TRUE(out && out->Send(srManual));
        receiveUntil([&] { return meter->property("Value").toDouble() == v; });
        EXPECT_EQ(meter->property("Value").toDouble(), v);
    }
    // The symbols leave and come back: the program's events reach the panel,
    // which binds the meter to the new signal of the same name.
    const QString symbols = dir.filePath(QStringLiteral("Engine.sym"));
    const QByteArray rpmName = rpm->Name().toLatin1(); // rpm goes with the symbols
    rpm = nullptr;
    bus->SetSymbolsFileName(QString());
    serve(20);
    bus->SetSymbolsFileName(symbols);
    serve(20);
    TXmtMsg *late = all->XmtMessages().UpdateMsg(peer, motorFrame(3500));
    ASSERT_TRUE(late && late->Send(srManual));
    receiveUntil([&] { return meter->property("Value").toDouble() == 3500; });
    EXPECT_EQ(meter->property("Value").toDouble(), 3500);

    const QString saved = dir.filePath(QStringLiteral("saved.ipf"));
    ASSERT_TRUE(doc->SaveDocumentAs(saved));
    const QByteArray savedText = read(saved);
    EXPECT_TRUE(savedText.contains("SignalName = '" + rpmName + "'"));
    EXPECT_TRUE(savedText.contains("Locked = True"));
    panel = {};
    doc->Close(2);
    serve(50);
    ASSERT_TRUE(app->OpenDocumentFile(saved, &error)) << error.toStdString();
    ASSERT_TRUE(newestPanel(panel, &doc) && panel);
    EXPECT_TRUE(panel->RunMode());
    const QString again = dir.filePath(QStringLiteral("again.ipf"));
    ASSERT_TRUE(doc->SaveDocumentAs(again));
    EXPECT_EQ(QString::fromLatin1(read(again)).toStdString(), QString::fromLatin1(savedText).toStdString());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A slider bound to a sent signal keeps the panel's periodic message in the
// program's transmit list; the value the user sets goes out on the bus and
// reaches the peer.
TEST_F(PanelHost, ASlidersPanelMessageSendsTheValueTheUserSets)
{
    TConnection *bus = nullptr, *peer = nullptr;
    TSignal *speed = busAndPeer("Drive.sym", "FormatVersion=6.0\n{SEND}\n[Set]\nID=200h\nLen=8\nVar=Speed unsigned 0,16\n",
                                "Speed", bus, peer);
    ASSERT_TRUE(speed);
    TConnections *all = TConnections::Instance();

    QString edited = QString::fromLatin1(savedPanelWith("AddVerticalSlider"));
    edited.remove(QRegularExpression(QStringLiteral("\r\n *(CycleTime|IsPaused|UseSignalCycleTime) = [^\r]*")));
    QByteArray text = edited.toLatin1();
    const QByteArray object = "object VerticalSlider1: _VerticalSlider\r\n";
    ASSERT_TRUE(text.contains(object)) << text.toStdString();
    text.replace(object, object + "    SignalName = '" + speed->Name().toLatin1() + "'\r\n"
                             "    UseSignalCycleTime = False\r\n    CycleTime = 20\r\n    IsPaused = False\r\n");
    const QString path = write("live-slider.ipf", text);
    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(path, &error)) << error.toStdString();
    TDocument *doc = nullptr;
    ComPtr<IInstrumentsPanel> panel;
    QWidget *content = newestPanel(panel, &doc);
    ASSERT_TRUE(panel);
    QWidget *slider = instrument(content, "VerticalSlider1");
    ASSERT_TRUE(slider);
    panel->setRunMode(true);

    int panelMessages = 0;
    for (int i = 0; i < all->XmtMessages().RowCount(); ++i)
        if (auto *m = dynamic_cast<TXmtMsg *>(all->XmtMessages().Row(i)))
            panelMessages += m->Creator() == QLatin1String("Panel") && m->CanId() == 0x200;
    EXPECT_GE(panelMessages, 1) << "the panel's periodic message of the slider's signal";

    slider->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &press);
    QCoreApplication::sendEvent(slider, &release);
    const double value = speed->Value();
    ASSERT_GE(value, 1) << "the key moved the slider and the binding wrote its value";
    bool arrived = false;
    for (int i = 0; i < 3000 && !arrived; ++i) {
        platform::MainThread::processQueued();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        all->RcvCheck();
        for (int r = 0; r < all->RcvMessages().RowCount() && !arrived; ++r)
            if (TBaseMessage *m = all->RcvMessages().Row(r))
                arrived = m->CanId() == 0x200 && m->MsgBuff().GetData8(0) == uint8_t(value);
        usleep(1000);
    }
    EXPECT_TRUE(arrived) << "the periodic message carried the slider's value onto the bus";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

namespace {

// The program with its own main window, whose commands the panel runs by name.
class PanelInMainForm : public PanelHost
{
protected:
    void chooseMainWindow() override { useMainForm(); }
    static QAction *action(QWidget *content, const QString &text)
    {
        for (QAction *a : content->findChildren<QAction *>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

} // namespace

// The panel's full-screen entries run the program's "ToggleFullScreen" and
// "CancelFullScreen": the program shows the panel's window full screen and
// tells the panel, which then offers only the way back.
TEST_F(PanelInMainForm, TheFullScreenEntriesRunTheProgramsCommandsAndFollowItsState)
{
    TMainForm *form = TMainForm::Instance();
    ASSERT_TRUE(form);
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddLED")));
    ComPtr<IInstrumentsPanel> panel;
    TDocument *doc = nullptr;
    QWidget *content = newestPanel(panel, &doc);
    ASSERT_TRUE(panel && content) << boxes.join(u'\n').toStdString();
    auto *window = qobject_cast<TWindow *>(doc->ActiveWindow());
    ASSERT_TRUE(window);
    ASSERT_EQ(panel->Parent()->WindowStyle(), vtWindowStyleTabbed);
    QAction *show = action(content, QStringLiteral("Show Full Screen"));
    QAction *cancel = action(content, QStringLiteral("Cancel Full Screen"));
    ASSERT_TRUE(show && cancel);
    // The program's own key stands beside the entries.
    EXPECT_EQ(show->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(cancel->shortcut(), QKeySequence(Qt::Key_F11));

    panel->setRunMode(true);
    show->trigger();
    serve(20);
    EXPECT_EQ(form->FullScreenWindow(), window);
    cancel->trigger(); // what the panel's popup offers now
    serve(20);
    EXPECT_EQ(form->FullScreenWindow(), nullptr);

    // A floating window is not shown full screen by the panel.
    panel->Parent()->setWindowStyle(vtWindowStyleFloating);
    show->trigger();
    serve(20);
    EXPECT_EQ(form->FullScreenWindow(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// The add-in's buttons and menu entries follow the active panel's mode on
// their own, as the program's commands do: nobody but the window's idle
// pass asks the add-in.
TEST_F(PanelInMainForm, TheModeCommandsFollowTheActivePanelWithoutBeingAsked)
{
    TAddInAction *design = TAddInCommands::Find(QStringLiteral("DesignMode"));
    TAddInAction *run = TAddInCommands::Find(QStringLiteral("RunMode"));
    ASSERT_TRUE(design && run);
    // Two seconds of the program's own event loop at most.
    const auto settles = [](const std::function<bool()> &done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000) {
            serve(10);
            usleep(2000);
        }
        return done();
    };
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddLED")));
    ComPtr<IInstrumentsPanel> panel;
    ASSERT_TRUE(newestPanel(panel) && panel) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(settles([&] { return !design->isEnabled() && run->isEnabled(); })) << "the panel is in design mode";
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("RunMode")));
    ASSERT_TRUE(panel->RunMode());
    EXPECT_TRUE(settles([&] { return design->isEnabled() && !run->isEnabled(); })) << "the panel is in run mode";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// The panel follows the program's style as the user switches it: the
// structure pane's header takes the theme's colours, the pane loses its
// border in the dark style and the status bar's pictures change with it.
// Its editing entries show the keys the user gave the program's commands.
TEST_F(PanelInMainForm, ThePanelFollowsTheProgramsStyleAndShowsTheKeysOfItsEditCommands)
{
    TAppWindows::Instance()->SetDarkStyle(false); // the program keeps the style of its last run
    QAction *cut = app->FindCommandAction(QStringLiteral("Cut"));
    ASSERT_TRUE(cut);
    const QKeySequence standardCut = cut->shortcut();
    struct TRestore {
        QAction *cut;
        QKeySequence key;
        ~TRestore()
        {
            cut->setShortcut(key);
            TAppWindows::Instance()->SetDarkStyle(false);
        }
    } restore {cut, standardCut};
    cut->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)); // the user's own key
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddBar")));
    ComPtr<IInstrumentsPanel> panel;
    QWidget *content = newestPanel(panel);
    ASSERT_TRUE(panel && content) << boxes.join(u'\n').toStdString();

    auto *frame = content->findChild<QFrame *>(QStringLiteral("StructureClientPanel"));
    auto *header = content->findChild<QWidget *>(QStringLiteral("StructureTopShape"));
    auto *caption = content->findChild<QLabel *>(QStringLiteral("StructureTopLabel"));
    auto *position = content->findChild<QLabel *>(QStringLiteral("CtrlCoordStatusPicture"));
    auto *pane = content->findChild<QToolButton *>(QStringLiteral("StructureStatusItem"));
    ASSERT_TRUE(frame && header && caption && position && pane);
    // The header's top row in the theme's first gradient colour, the bottom
    // row in its second (within a few steps of painting).
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
               && std::abs(a.blue() - b.blue()) <= 12;
    };
    const auto look = [&] { return header->grab().toImage(); };
    const auto theme = [&](bool dark) {
        const QImage shown = look();
        return near(shown.pixelColor(1, 0), ZentColors::ToQColor(StyleColors::GetStyleColor(10, dark)))
               && near(shown.pixelColor(1, shown.height() - 1), ZentColors::ToQColor(StyleColors::GetStyleColor(11, dark)));
    };
    pane->click(); // the structure pane shown
    EXPECT_TRUE(theme(false));
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    const QImage light = position->pixmap().toImage();
    ASSERT_FALSE(light.isNull()) << "the new bar is selected";
    TAppWindows::Instance()->SetDarkStyle(true);
    serve(20);
    EXPECT_TRUE(theme(true));
    EXPECT_TRUE(caption->styleSheet().contains(ZentColors::ToQColor(StyleColors::GetStyleColor(14, true)).name()))
        << "the header's text colour";
    EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    EXPECT_NE(position->pixmap().toImage(), light) << "the dark style's picture";
    TAppWindows::Instance()->SetDarkStyle(false);
    serve(20);
    EXPECT_TRUE(theme(false));
    EXPECT_EQ(position->pixmap().toImage(), light);

    // The popup of the selected bar, as the menu key opens it.
    QWidget *bar = instrument(content, "Bar1");
    ASSERT_TRUE(bar);
    QTest::keyClick(bar->parentWidget(), Qt::Key_Menu);
    QMenu *popup = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            popup = m;
    ASSERT_TRUE(popup);
    QMap<QString, QKeySequence> keys;
    for (QAction *a : popup->actions())
        keys[a->text().remove(u'&')] = a->shortcut();
    popup->close();
    const auto programs = [this](const char *command) {
        return QKeySequence(QKeyCombination::fromCombined(app->GetCommandShortcut(QString::fromLatin1(command))));
    };
    EXPECT_EQ(keys.value(QStringLiteral("Cut")), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    EXPECT_EQ(keys.value(QStringLiteral("Copy")), programs("Copy"));
    EXPECT_EQ(keys.value(QStringLiteral("Paste")), programs("Paste"));
    EXPECT_EQ(keys.value(QStringLiteral("Delete")), programs("Delete"));
    EXPECT_EQ(keys.value(QStringLiteral("Properties...")), programs("ShowProperties"));
    EXPECT_FALSE(programs("ShowProperties").isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// On connecting, a new panel takes the frame rate of its style's header:
// the style named in the add-in's settings, found in the program's folder.
TEST_F(PanelHost, ANewPanelTakesTheFrameRateOfItsStyleInTheProgramsFolder)
{
    const QString key = QStringLiteral("Software\\Zent\\VT Instruments Panel Add-in\\6.0");
    QDir().mkpath(TApplication::GetProgramDir() + QStringLiteral("PanelStyles"));
    QFile style(TApplication::GetProgramDir() + QStringLiteral("PanelStyles/TestHostRate.ipstyle"));
    ASSERT_TRUE(style.open(QIODevice::WriteOnly | QIODevice::Truncate));
    style.write("object _FormData: _FormData\r\n  AutoFrameRate = False\r\n  UpdateFrameRate = 7\r\nend\r\n"
                "object _Bar: _Bar\r\nend\r\n");
    style.close();
    struct TRestore {
        QFile &style;
        QString key;
        ~TRestore()
        {
            style.remove();
            TRegistry reg;
            reg.SetRootKey(HKEY_CURRENT_USER);
            if (reg.OpenKey(key, false))
                reg.DeleteValue(QStringLiteral("Style"));
        }
    } restore {style, key};
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(key, true));
    reg.WriteString(QStringLiteral("Style"), QStringLiteral("TestHostRate"));
    reg.CloseKey();

    const QByteArray saved = savedPanelWith("AddBar");
    EXPECT_TRUE(saved.contains("AutoFrameRate = False")) << saved.left(400).constData();
    EXPECT_TRUE(saved.contains("UpdateFrameRate = 7")) << saved.left(400).constData();
    EXPECT_TRUE(saved.contains("object Bar1: _Bar")) << "the style serves the bar";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(PanelHost, APanelFileCutShortIsOneMessageWithFileLineAndColumnAndNoDocument)
{
    const QByteArray whole = savedPanelWith("AddVerticalMeter");
    ASSERT_FALSE(whole.isEmpty()) << boxes.join(u'\n').toStdString();
    const QString path = write("cut.ipf", whole.left(whole.size() / 2));
    const int documentsBefore = int(TDocuments::Instance()->Documents().size());
    boxes.clear();
    QString error;
    app->OpenDocumentFile(path, &error);
    serve(100);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QFileInfo(path).fileName())) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QRegularExpression(QStringLiteral("line \\d+, column \\d+")))) << boxes[0].toStdString();
    EXPECT_EQ(int(TDocuments::Instance()->Documents().size()), documentsBefore) << "no empty document stays";
    EXPECT_EQ(read(path), whole.left(whole.size() / 2)) << "the file is left as it was";
}

// ipfdump reads a panel as the program saves it (its header line first)
// and names the error of a file it refuses by the file's own line, with
// nothing of a half tree on standard output.
TEST_F(PanelHost, IpfdumpReadsThePanelsTheProgramSavesAndPrintsOnlyTheErrorOfOneItRefuses)
{
    const QByteArray whole = savedPanelWith("AddAnalog270Meter");
    ASSERT_TRUE(whole.startsWith("CLSID = {")) << whole.left(200).constData();
    auto dump = [](const QString &path) {
        QProcess p;
        p.start(QStringLiteral(IPFDUMP), {QStringLiteral("--dump"), path});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_tuple(p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()));
    };
    const auto [code, out, err] = dump(dir.filePath(QStringLiteral("new.ipf")));
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("object ")) << out.left(200).constData();
    EXPECT_TRUE(out.contains("Analog270Meter1: _Analog270Meter")) << out.constData();

    const QByteArray cut = whole.left(whole.size() / 2);
    const auto [cutCode, cutOut, cutErr] = dump(write("cut.ipf", cut));
    EXPECT_EQ(cutCode, 1);
    EXPECT_TRUE(cutOut.isEmpty()) << cutOut.constData();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^ERROR (\\d+):(\\d+) ")).match(cutErr);
    ASSERT_TRUE(m.hasMatch()) << cutErr.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), cut.count('\n') + 1) << "the line where the file ends: " << cutErr.toStdString();
}

// Another window filled the properties window; activating the panel's
// window shows the panel's own selection there again.
TEST_F(PanelHost, ActivatingThePanelsWindowShowsItsOwnPropertiesNotAnotherWindows)
{
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddBar")));
    TDocument *doc = nullptr;
    ComPtr<IInstrumentsPanel> panel;
    ASSERT_TRUE(newestPanel(panel, &doc) && doc) << boxes.join(u'\n').toStdString();
    auto *window = qobject_cast<TWindow *>(doc->ActiveWindow());
    ASSERT_TRUE(window);
    struct TLog final : IPropertiesWindowOps
    {
        QStringList calls;
        void Clear() override { calls << QStringLiteral("clear"); }
        int32_t AddProperties(IVTProperties *) override { return calls << QStringLiteral("add"), int32_t(calls.size()); }
        void RemoveProperties(int32_t) override { calls << QStringLiteral("remove"); }
        void ShowProperties(int32_t) override {}
        bool ContainsProperties(int32_t) override { return false; }
        void UpdateValues() override {}
    } log;
    IPropertiesWindowOps *previous = PropertiesWindowHost::Get();
    PropertiesWindowHost::Set(&log);
    TAppEvents::FireOnWindowActivate(window->AutoObject());
    serve(10);
    PropertiesWindowHost::Set(previous);
    ASSERT_GE(log.calls.size(), 2) << log.calls.join(u',').toStdString();
    EXPECT_EQ(log.calls[0], QStringLiteral("clear"));
    EXPECT_EQ(log.calls[1], QStringLiteral("add")) << "the selected bar's list";
    panel = {};
    doc->Close(2 /* vtSaveChangesNo */);
}
