#pragma once

#include <QSize>

class QWindow;

// Brings the single main window into its start-up shape: out of full screen, maximised or
// minimised, 1000 × 800, centred on its screen, then shown and focused; freed heap goes back
// to the system whenever it goes quiet.
namespace WindowPreparer {

inline constexpr QSize kStartSize { 1000, 800 };

void prepare(QWindow *window);

} // namespace WindowPreparer
