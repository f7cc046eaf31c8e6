#pragma once

// The board's address map and wiring as the board window's Help shows it
// (docs/board.md gives the same with more words).
extern const char* const BoardMapText;
