// Bringing up another program's window on a private X server, with the test
// standing in for the window manager: it lists the client windows and takes
// the activation request. Owned windows and windows without a title are not
// the program's main window.
#include "platform/win/ProcessWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(ProcessWindow, NoDisplayFindsNoWindow)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(platform::ActivateProcessWindow(4242));
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

#ifdef VELTRIX_HAVE_XCB
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

// Off by default: Xvfb delivers a request sent to the root window to the
// client standing in for the window manager only now and then (seen with a
// bare two-client program too), so the test cannot tell a fault from that.
// Run it by hand with --gtest_also_run_disabled_tests.
TEST(ProcessWindow, DISABLED_TheTitledUnownedWindowOfTheProcessIsActivated)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb";
    // The server picks a free display number itself and writes it out:
    // numbers chosen here could race other tests' servers starting meanwhile.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(30000));
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    while (!number.endsWith('\n') && waited.elapsed() < 60000 && server.state() == QProcess::Running)
        if (server.waitForReadyRead(1000))
            number += server.readAllStandardOutput();
    number = number.trimmed();
    ASSERT_FALSE(number.isEmpty()) << "the X server named no display";
    const QByteArray display = QByteArray(":") + number;
    xcb_connection_t *c = nullptr;
    waited.restart();
    while (waited.elapsed() < 60000) {
        c = xcb_connect(display.constData(), nullptr);
        if (!xcb_connection_has_error(c))
            break;
        xcb_disconnect(c);
        c = nullptr;
        QThread::msleep(50);
    }
    ASSERT_TRUE(c) << "the X server did not come up";
    const QByteArray before = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);

    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    auto window = [&](const char *title, uint32_t pid, xcb_window_t owner) {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        if (title)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                                uint32_t(std::strlen(title)), title);
        if (owner)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        return w;
    };
    const xcb_window_t main = window("Tool", 777777, 0);
    const xcb_window_t dialog = window("Options", 777777, main);
    const xcb_window_t untitled = window(nullptr, 777777, 0);
    const xcb_window_t other = window("Other", 888888, 0);
    const xcb_window_t clients[] = {other, untitled, dialog, main};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, 4, clients);
    const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &redirect);
    // A round trip: the server has taken the selection before the program's
    // request, which comes on another connection, can reach it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    EXPECT_FALSE(platform::ActivateProcessWindow(999999));
    EXPECT_TRUE(platform::ActivateProcessWindow(777777));
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    xcb_window_t asked = 0;
    waited.restart();
    while (!asked && waited.elapsed() < 60000) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            QThread::msleep(10);
            continue;
        }
        if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
            if (m->type == active)
                asked = m->window;
        }
        std::free(e);
    }
    EXPECT_EQ(asked, main);

    xcb_disconnect(c);
    if (before.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", before);
    server.terminate();
    server.waitForFinished(30000);
}
#endif
