#include "platform/gui/DesktopCompositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <dlfcn.h>
#include <xcb/xcb.h>
#define VELQUINT_CAN_ASK_X11 1
#endif

namespace {

#ifdef VELQUINT_CAN_ASK_X11

// Replies are malloc()ed by libxcb.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The X screen of the display Qt talks to: the number after the dot in
// DISPLAY (":0.1" is screen 1), 0 when there is none.
int x11ScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    const qsizetype colon = display.lastIndexOf(':');
    if (dot <= colon)
        return 0;
    return display.mid(dot + 1).toInt();
}

// Asks the X server whether some client owns the compositing manager's
// selection. libxcb is already loaded by Qt's xcb platform plugin; it is
// looked up at run time so that the program need not link it itself.
bool x11CompositorOwnsSelection(xcb_connection_t *connection)
{
    void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb)
        return false;
    const auto internAtom = reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(xcb, "xcb_intern_atom"));
    const auto internAtomReply =
        reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(xcb, "xcb_intern_atom_reply"));
    const auto selectionOwner =
        reinterpret_cast<decltype(&xcb_get_selection_owner)>(dlsym(xcb, "xcb_get_selection_owner"));
    const auto selectionOwnerReply =
        reinterpret_cast<decltype(&xcb_get_selection_owner_reply)>(dlsym(xcb, "xcb_get_selection_owner_reply"));

    bool owned = false;
    if (internAtom && internAtomReply && selectionOwner && selectionOwnerReply) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber());
        // Only an existing atom can be owned, hence "only if exists" (1).
        const ReplyPointer<xcb_intern_atom_reply_t> atom(
            internAtomReply(connection, internAtom(connection, 1, name.size(), name.constData()), nullptr));
        if (atom && atom->atom != XCB_ATOM_NONE) {
            const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
                selectionOwnerReply(connection, selectionOwner(connection, atom->atom), nullptr));
            owned = owner && owner->owner != XCB_WINDOW_NONE;
        }
    }
    dlclose(xcb);
    return owned;
}

#endif

} // namespace

bool desktopCompositorRuns()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return true;
#ifdef VELQUINT_CAN_ASK_X11
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection() && x11CompositorOwnsSelection(x11->connection());
#endif
    return false;
}
