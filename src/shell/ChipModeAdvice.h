#pragma once

class Workbench;

// SDCC's start-up code clears xdata and copies the initial values of
// variables with MOVX @Ri, paging the high address byte through P2. Only chip
// mode models that page; on the simulator's core alone such a program writes
// into the wrong xdata and starts with wrong variables. True when the loaded
// program is SDCC's, the target is the built-in simulator and chip mode is
// off: the moment to say so and offer to switch chip mode on.
bool NeedsChipMode(const Workbench& wb);

// The window's question after such a load.
inline constexpr const char* ChipModeQuestion =
    "这个程序是 SDCC 编译的：它的启动代码用 MOVX @Ri 访问外部数据存储器，高 8 "
    "位地址取自 P2，只有芯片模式才模拟这一点。现在打开“仿真外设（定时器、中断、串口）”吗？";

// After a load: when NeedsChipMode, asks ChipModeQuestion and on yes switches
// chip mode on as the Debug menu's check item does (the target is reset).
// True when it switched.
bool OfferChipMode(Workbench& wb);
