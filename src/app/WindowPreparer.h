#pragma once

#include "app/WindowMemory.h"

#include <QSize>
#include <optional>

class QWindow;

// Brings the single main window into its start-up shape: out of full screen, maximised or
// minimised, then where it was last time (`place`), or 1000 × 800 centred on its screen at the
// first start or when that place is on none of today's screens; then shown and focused. Freed
// heap goes back to the system whenever it goes quiet.
namespace WindowPreparer {

inline constexpr QSize kStartSize { 1000, 800 };

// Returns the window's normal geometry (the one it has when not maximised).
QRect prepare(QWindow *window, const std::optional<WindowPlace> &place = std::nullopt);

// True when enough of `geometry` lies on one of the current screens to grab and move it.
bool isReachable(const QRect &geometry);

// Another launch asked for the window: restore it if minimised, raise it and focus it.
void bringForward(QWindow *window);

} // namespace WindowPreparer
