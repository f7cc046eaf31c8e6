/*
 * Defines the main window's static command tables: one row per action, the menus that list those
 * actions by name, and the toolbar's sequence. Each action row gives its name, its menu key, a
 * caption with a Qt & accelerator marker, a status hint, shortcut text and one more string. Some
 * rows add a bool, and the two memory saves add a number. Fields a row leaves out take
 * TActionRow's defaults. Menu and toolbar entries refer to actions by the row's first field, and
 * "-" names no action row. Nothing here runs a command; TMainFormCommands attaches behaviour by
 * the same names.
 */
#include "TMainFormActions.h"

namespace {

// clang-format off
constexpr TActionRow Actions[] = {
  {"AFileNew", "File", "新文件(&N)", "创建新文件", "Ctrl+N", "FileNew"},
  {"AFileOpen", "File", "打开文件(&O)", "打开文件", "Ctrl+O", "FileOpen"},
  {"AFileClose", "File", "关闭(&C)", "关闭当前窗口", "", ""},
  {"AFileOutList", "File", "输出列表文件", "", "", ""},
  {"AFileSaveROM", "File", "保存程序区...", "", "", "", false, 0},
  {"AFileSaveRAM", "File", "保存数据区...", "", "", "", false, 1},
  {"AFileExit", "File", "退出(&E)", "退出仿真程序", "Alt+X", "FileExit"},

  {"ACompileLink", "Compile", "编译、连接", "编译连接，生成目标文件", "", ""},
  {"ACompileLinkLoad", "Compile", "编译、连接、装载", "编译连接，生成目标文件、装载", "Ctrl+F9",
   "CompileLinkLoad"},
  {"ACompileLoadModule", "Compile", "装载(&L)...", "装载模块(*.OMF;*.BIN;*.HEX)", "F3",
   "CompileLoadModule"},
  {"ACompileBrowseModule", "Compile", "浏览模块(&B)...", "浏览装载的模块", "Ctrl+F3",
   "CompileBrowseModule"},
  {"ACompileOption", "Compile", "编译选项(&J)...", "工程选项", "", ""},

  {"ADebugRun", "Debug", "连续运行(&G)", "连续运行", "F9", "DebugRun"},
  {"ADebugRunToAddress", "Debug", "运行到指定地址(&A)...", "运行到指定地址...", "", ""},
  {"ADebugRunToCursor", "Debug", "运行到光标处(&C)", "运行到光标处", "F4", "DebugRunToCursor"},
  {"ADebugStep", "Debug", "单步运行(&S)", "单步运行", "F7", "DebugStep"},
  {"ADebugStepOver", "Debug", "宏单步运行(&O)", "宏单步运行", "F8", "DebugStepOver"},
  {"ADebugAutoStep", "Debug", "自动单步", "自动单步", "", ""},
  {"ADebugAutoStepOver", "Debug", "自动宏单步", "自动宏单步", "", ""},
  {"ADebugAddValue", "Debug", "增加变量...", "增加变量...", "Ctrl+F5", ""},
  {"ADebugSetClearBreakPoint", "Debug", "设置或清除断点", "设置或清除断点", "Ctrl+F8",
   "DebugSetClearBreakPoint"},
  {"ADebugBrowseBreakPoint", "Debug", "浏览断点...", "浏览断点...", "", ""},
  {"ADebugClearAllBreakPoint", "Debug", "清除所有断点", "清除所有断点", "", ""},
  {"ADebugReset", "Debug", "复位(&R)", "复位", "Ctrl+F2", "DebugReset"},
  {"ADebugResetRun", "Debug", "重新开始运行(PC=0000)", "重新开始运行(PC=0000)", "",
   "DebugResetRun"},
  {"ADebugStop", "Debug", "暂停(&O)", "暂停运行", "Esc", "DebugStop"},
  {"ADebugHalt", "Debug", "夭折处理(&H)", "夭折处理", "", ""},
  {"ADebugSetPC", "Debug", "设置PC...", "设置PC值", "", ""},
  {"ADebugSetCurPC", "Debug", "PC=当前地址", "PC=当前地址", "", ""},
  {"ADebugUseInterrupt", "Debug", "用行断点进行调试", "", "", "", true},
  {"ADebugPeripherals", "Debug", "仿真外设（定时器、中断、串口）", "仿真外设（定时器、中断、串口）", "", "", true},
  {"ADebugBoard", "Debug", "仿真实验箱", "芯片模式下把实验箱接到模拟芯片上", "", "", true},
  {"ADebugRealTime", "Debug", "按实际时间运行", "芯片模式下运行不快于真实芯片，便于观察实验箱", "", "", true},

  {"AProjectNew", "Project", "新建(&N)...", "新建一个工程", "", ""},
  {"AProjectOpen", "Project", "打开(&O)...", "打开一个工程文件", "", "ProjectOpen"},
  {"AProjectEdit", "Project", "编辑(&E)...", "编辑工程", "", ""},
  {"AProjectClose", "Project", "关闭(&C)", "关闭工程", "", ""},
  {"AProjectFileList", "Project", "文件列表...", "", "", ""},

  {"AOptionEmluatorMode", "Option", "仿真模式(&M)...", "仿真模式...", "", ""},
  {"AOptionSelectCommPort", "Option", "通讯端口选择(&P)...", "选择通讯端口", "", ""},
  {"AOptionReConnect", "Option", "重新连接(&C)", "仿真器没有连接", "", "OptionReConnect"},

  {"AViewDebug", "View", "调试(&D)", "调试窗口", "", "", true},
  {"AViewRegist", "View", "寄存器(&R)", "寄存器窗口", "", "", true},
  {"AViewMemory1", "View", "存储空间&1", "内存窗口", "", "", true},
  {"AViewMemory2", "View", "存储空间&2", "内存窗口", "", "", true},
  {"AViewVariable", "View", "变量(&V)", "变量窗口", "", "", true},
  {"AViewStack", "View", "堆栈(&S)", "打开并切换堆栈窗口", "", "", true},
  {"AViewCLMsg", "View", "编译连接信息", "编译信息窗口", "", "", true},
  {"AViewSerial", "View", "串口终端", "芯片串口收发的内容", "", "", true},
  {"AViewPorts", "View", "端口", "P0-P3 的锁存和引脚", "", "", true},
  {"AViewBoard", "View", "实验箱", "实验箱上的器件", "", "", true},

  {"AWindowCascad", "Window", "层叠(&C)", "层叠窗口", "", "WindowCascad"},
  {"AWindowTitleH", "Window", "平铺(&H)", "水平平铺窗口", "", "WindowTitleH"},
  {"AWindowTitleV", "Window", "平铺(&V)", "垂直平铺窗口", "", "WindowTitleV"},
  {"AWindowPrevious", "Window", "前一窗口", "前一窗口", "F5", ""},
  {"AWindowNext", "Window", "后一窗口", "后一窗口", "F6", ""},
  {"AWindowCloseAll", "Window", "关闭所有窗口(&A)", "关闭所有窗口", "", ""},

  {"AHelpFile", "Help", "实验指导", "", "", ""},
  {"AHelpAboutCompile", "Help", "示波器            .......", "", "", ""},
  {"AHelpAbout", "Help", "使用指南      .", "", "", ""},
};

// Names of the File menu's items in display order, each matching the first field of an Actions
// row. AFileSaveROM and AFileSaveRAM are the rows carrying 0 and 1, the same numbers
// TMainFormCommands passes to SaveMemory as the memory space.
constexpr const char* FileMenu[] = {
    "AFileNew", "AFileOpen", "AFileClose", "-", "AFileOutList", "AFileSaveROM", "AFileSaveRAM",
    "-", "AFileExit"};
// The compile commands, split into building, loading and browsing, and options.
constexpr const char* CompileMenu[] = {
    "ACompileLink", "ACompileLinkLoad", "-", "ACompileLoadModule", "ACompileBrowseModule", "-",
    "ACompileOption"};
// Lists every Debug row except the four flagged true: ADebugUseInterrupt, ADebugPeripherals,
// ADebugBoard and ADebugRealTime. None of these four appears in any list in this file.
constexpr const char* DebugMenu[] = {
    "ADebugRun", "ADebugRunToAddress", "ADebugRunToCursor", "ADebugStep", "ADebugStepOver",
    "ADebugAutoStep", "ADebugAutoStepOver", "-", "ADebugAddValue", "-",
    "ADebugSetClearBreakPoint", "ADebugBrowseBreakPoint", "ADebugClearAllBreakPoint", "-",
    "ADebugReset", "ADebugResetRun", "-", "ADebugStop", "ADebugHalt", "ADebugSetPC",
    "ADebugSetCurPC"};
// AProjectOpen is also on the toolbar, so it is the same row reached from two places.
constexpr const char* ProjectMenu[] = {
    "AProjectNew", "AProjectOpen", "AProjectEdit", "AProjectClose", "-", "AProjectFileList"};
// AOptionReConnect is the only entry here whose last string field is filled, and it also appears
// on the toolbar.
constexpr const char* OptionMenu[] = {
    "AOptionEmluatorMode", "AOptionSelectCommPort", "-", "AOptionReConnect"};
// All ten View rows, each flagged true in Actions, with no "-" between them.
constexpr const char* ViewMenu[] = {
    "AViewDebug", "AViewRegist", "AViewMemory1", "AViewMemory2", "AViewVariable", "AViewStack",
    "AViewCLMsg", "AViewSerial", "AViewPorts", "AViewBoard"};
// Window layout commands first, then moving between windows, then closing them all.
constexpr const char* WindowMenu[] = {
    "AWindowCascad", "AWindowTitleH", "AWindowTitleV", "-", "AWindowPrevious", "AWindowNext",
    "-", "AWindowCloseAll"};
// All three Help rows, with no separators.
constexpr const char* HelpMenu[] = {"AHelpFile", "AHelpAboutCompile", "AHelpAbout"};

// Each row's first field is the key that Actions rows use in their second field, for example
// "Debug" for every ADebug row. The row then gives the menu's captioned title and the list of its
// items.
constexpr TMenuRow Menus[] = {
  {"File", "文件(&F)", FileMenu},
  {"Compile", "编译(&C)", CompileMenu},
  {"Debug", "调试(&D)", DebugMenu},
  {"Project", "工程(&P)", ProjectMenu},
  {"Option", "设置(&S)", OptionMenu},
  {"View", "视图(&V)", ViewMenu},
  {"Window", "窗口(&W)", WindowMenu},
  {"Help", "帮助(&H)", HelpMenu},
};

// Toolbar entries by action name, mixing File, Project, Compile, Debug, Option and Window rows,
// with "-" between groups. Unlike the menus, it also ends with "-".
constexpr const char* ToolBar[] = {
    "AFileNew", "AFileOpen", "-", "AProjectOpen", "ACompileLinkLoad", "-", "ACompileLoadModule",
    "ACompileBrowseModule", "-", "ADebugRun", "ADebugStep", "ADebugStepOver",
    "ADebugSetClearBreakPoint", "ADebugRunToCursor", "ADebugResetRun", "ADebugStop",
    "ADebugReset", "-", "AOptionReConnect", "-", "AWindowCascad", "AWindowTitleH",
    "AWindowTitleV", "-", "AFileExit", "-"};
// clang-format on

} // namespace

// The arrays have static storage, so the returned span stays valid for the whole program.
std::span<const TActionRow> MainFormActions() {
  return Actions;
}
// Spans the eight menu rows in the order they are declared.
std::span<const TMenuRow> MainFormMenus() {
  return Menus;
}
// Spans the toolbar names, including the "-" entries.
std::span<const char* const> MainFormToolBar() {
  return ToolBar;
}
