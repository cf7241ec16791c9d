#include "platform/win/ProcessWindow.h"

#ifdef VELTRIX_HAVE_XCB
#include <xcb/xcb.h>

#include <QByteArrayView>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
                                     &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's value; empty when it is missing or of another format.
std::vector<uint8_t> property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1 << 16), nullptr),
                                      &std::free);
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    const auto *data = static_cast<const uint8_t *>(xcb_get_property_value(r.get()));
    const int bytes = xcb_get_property_value_length(r.get());
    return std::vector<uint8_t>(data, data + bytes);
}

std::vector<uint32_t> words(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> out(bytes.size() / 4);
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// The display's connection and its root window; none without a display.
struct TDisplay {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> hold{nullptr, &xcb_disconnect};
    xcb_window_t root = 0;
    xcb_connection_t *c() const { return hold.get(); }
};

bool connectDisplay(TDisplay &d)
{
    if (!std::getenv("DISPLAY"))
        return false;
    int screenNumber = 0;
    d.hold.reset(xcb_connect(nullptr, &screenNumber));
    if (!d.c() || xcb_connection_has_error(d.c()))
        return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d.c()));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return false;
    d.root = it.data->root;
    return true;
}

// An application window: no owner (dialogs and tool windows name the window
// they belong to) and a title.
bool isOwnerlessTitled(xcb_connection_t *c, xcb_window_t w, QByteArrayView refusedTitle = {})
{
    if (!property(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).empty())
        return false;
    std::vector<uint8_t> title = property(c, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"));
    if (title.empty())
        title = property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    if (title.empty())
        return false;
    return refusedTitle.isEmpty() ||
           QByteArrayView(reinterpret_cast<const char *>(title.data()), qsizetype(title.size())) != refusedTitle;
}

// The window manager restores a minimized window that it is asked to
// activate; source 2 marks a request on the user's behalf.
void requestActivation(const TDisplay &d, xcb_window_t w)
{
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom(d.c(), "_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(d.c(), 0, d.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(d.c());
}

// Tool-like windows of the window type property (utility, toolbar, menu,
// dock, splash...): only normal windows, or windows without a type, count.
bool isNormalWindow(xcb_connection_t *c, xcb_window_t w)
{
    const std::vector<uint32_t> types = words(property(c, w, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM));
    return types.empty() || types[0] == atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
}

} // namespace

namespace platform {

bool ActivateProcessWindow(std::int64_t pid)
{
    TDisplay d;
    if (pid <= 0 || !connectDisplay(d))
        return false;
    xcb_connection_t *c = d.c();
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    for (const uint32_t w : words(property(c, d.root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))) {
        const std::vector<uint32_t> owner = words(property(c, w, wmPid, XCB_ATOM_CARDINAL));
        if (owner.empty() || owner[0] != uint32_t(pid) || !isOwnerlessTitled(c, w))
            continue;
        requestActivation(d, w);
        return true;
    }
    return false;
}

bool ActivateNextTopLevelWindow()
{
    TDisplay d;
    if (!connectDisplay(d))
        return false;
    xcb_connection_t *c = d.c();
    // The window manager's list runs from the bottom of the stack to the top;
    // the managed windows are the shown and the minimized ones.
    std::vector<uint32_t> stack = words(property(c, d.root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW));
    int seen = 0;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!isNormalWindow(c, *it) || !isOwnerlessTitled(c, *it, "GDI+ Window"))
            continue;
        if (++seen == 2) {
            requestActivation(d, *it);
            return true;
        }
    }
    return false;
}

} // namespace platform

#else

namespace platform {

bool ActivateProcessWindow(std::int64_t) { return false; }
bool ActivateNextTopLevelWindow() { return false; }

} // namespace platform

#endif
