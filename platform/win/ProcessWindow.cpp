#include "platform/win/ProcessWindow.h"

#ifdef VELTRIX_HAVE_XCB
#include <xcb/xcb.h>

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

} // namespace

namespace platform {

bool ActivateProcessWindow(std::int64_t pid)
{
    if (pid <= 0 || !std::getenv("DISPLAY"))
        return false;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> hold(c, &xcb_disconnect);
    if (!c || xcb_connection_has_error(c))
        return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return false;
    const xcb_window_t root = it.data->root;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    for (const uint32_t w : words(property(c, root, clientList, XCB_ATOM_WINDOW))) {
        const std::vector<uint32_t> owner = words(property(c, w, wmPid, XCB_ATOM_CARDINAL));
        if (owner.empty() || owner[0] != uint32_t(pid))
            continue;
        // Dialogs and tool windows name the window they belong to.
        if (!property(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).empty())
            continue;
        if (property(c, w, netName, utf8).empty() && property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).empty())
            continue;
        // The window manager restores a minimized window that it is asked to
        // activate; source 2 marks a request on the user's behalf.
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = active;
        e.data.data32[0] = 2;
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
        xcb_flush(c);
        return true;
    }
    return false;
}

} // namespace platform

#else

namespace platform {

bool ActivateProcessWindow(std::int64_t) { return false; }

} // namespace platform

#endif
