#pragma once

// Whether a compositing window manager runs, so that a window with a
// see-through background shows what lies behind it instead of black.
// Wayland always composites; on X11 a compositor owns the selection
// _NET_WM_CM_S<screen>. Every other platform (offscreen, for one) counts as
// not composited.
bool desktopCompositorRuns();
