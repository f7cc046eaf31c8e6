#pragma once

#include <QEvent>

// Keys, clicks, the wheel, context menus and window closing: what a window's filter swallows
// while a long job runs on the user-interface thread, so no command starts in its middle.
bool IsUserInput(QEvent::Type type);
