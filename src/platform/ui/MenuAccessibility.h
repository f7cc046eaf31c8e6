#pragma once

class QMenu;

// An action shared by several menus (the frame's File menu and an editor's, the Debug menu and
// the disassembly window's context menu) has one accessible entry, which belongs to the menu
// that was read first: read in another menu it says it is hidden. Before this menu shows, its
// shared entries are handed over to it, so a screen reader finds them shown and usable here.
void KeepEntriesAccessible(QMenu* menu);
