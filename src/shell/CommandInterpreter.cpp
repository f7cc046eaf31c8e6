/*
 * Runs the workbench's text commands. Execute looks the first word up in the Commands table,
 * checks the argument count and calls the member; CheckLink then turns a lost emulator link or an
 * unanswered transfer into a CommandError. Arguments parses numbers, spaces and addresses, and
 * throws a CommandError that names the command. Steps and runs install a PumpHook, so the user
 * interface's pump calls CheckRun, which stops the debugger on a user request or a deadline and
 * records why in Stopped. Current, Stopped and Connected carry state from one command to the next.
 */
#include "CommandInterpreter.h"

#include "BinarySave.h"
#include "ChipModeAdvice.h"
#include "CommandUserInterface.h"
#include "DisassemblyListing.h"
#include "FileLookup.h"
#include "HexText.h"
#include "ModuleBrowserText.h"
#include "RegisterText.h"
#include "TextCase.h"
#include "TypedNumber.h"
#include "WatchLines.h"
#include "Workbench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// How long a run on the emulator may take unless --time says otherwise.
constexpr std::chrono::seconds EmulatorRunLimit{10};

// Prints at least four upper-case hex digits, zero-padded: 0x3F gives "003F" and 0x12345 gives
// "12345". Twelve characters hold any uint32_t.
std::string Hex4(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%.4X", value);
  return text;
}

// Lets a long wait of the core ask the command whether to stop, for as long
// as the object lives.
class PumpHook {
public:
  // The hook stays on the UI only while this object lives, and the destructor clears it. So a hook
  // that captures this or a deadline is not called after the command returns, even when the
  // command throws.
  PumpHook(CommandUserInterface& ui, std::function<void()> hook) : UI(ui) {
    UI.OnPump = std::move(hook);
  }
  ~PumpHook() { UI.OnPump = nullptr; }
  // Copying is banned, because each copy's destructor would clear the hook while the original
  // still expects it to be in place.
  PumpHook(const PumpHook&) = delete;
  PumpHook& operator=(const PumpHook&) = delete;

private:
  CommandUserInterface& UI;
};

// Reads the numbers of a command, naming the command in every complaint.
class Arguments {
public:
  explicit Arguments(std::string_view command) : Command(command) {}

  // Throws a CommandError prefixed with the command name, e.g. "dump: unknown space ...". Being
  // noreturn lets callers carry on after a check without an else branch.
  [[noreturn]] void Fail(const std::string& why) const {
    throw CommandError(std::string(Command) + ": " + why);
  }

  // Parses with ParseHexNumber, then checks the value against max, inclusive. The message shows
  // the parsed value in hex: "10000" with max 0xFFFF gives "address 10000 is above FFFF".
  uint32_t Hex(std::string_view text, std::string_view what, uint32_t max) const {
    const std::optional<uint32_t> value = ParseHexNumber(text);
    if (!value)
      Fail(std::string(what) + " \"" + std::string(text) + "\" is not a hexadecimal number");
    if (*value > max) Fail(std::string(what) + " " + Hex4(*value) + " is above " + Hex4(max));
    return *value;
  }

  // Accepts a decimal count in 1..max, so zero is refused too. The message repeats the text as
  // typed.
  uint64_t Count(std::string_view text, std::string_view what, uint64_t max) const {
    const std::optional<uint64_t> value = ParseDecimalNumber(text);
    if (!value) Fail(std::string(what) + " \"" + std::string(text) + "\" is not a decimal number");
    if (*value < 1 || *value > max)
      Fail(std::string(what) + " " + std::string(text) + " is outside 1.." + std::to_string(max));
    return *value;
  }

  MemorySpace Space(std::string_view text) const {
    const std::optional<MemorySpace> space = SpaceByName(text);
    if (!space) Fail("unknown space \"" + std::string(text) + "\" (code, xdata, iram or sfr)");
    return *space;
  }

  // An address inside the space.
  uint32_t Address(MemorySpace space, std::string_view text) const {
    // The address is parsed with no upper limit, then checked against the half-open range
    // First..First+Size, which names the space and its bounds on failure.
    const MemorySpaceInfo& info = SpaceInfo(space);
    const uint32_t address = Hex(text, "address", 0xFFFFFFFFu);
    if (address < info.First || address >= info.First + info.Size)
      Fail("address " + Hex4(address) + " lies outside " + std::string(info.Name) + " (" +
           Hex4(info.First) + "-" + Hex4(info.First + info.Size - 1) + ")");
    return address;
  }

  // Only the end is checked, because Address has already placed the start inside the space. A
  // length that ends exactly on the space's last byte passes.
  void CheckEnd(MemorySpace space, uint32_t address, uint32_t length) const {
    const MemorySpaceInfo& info = SpaceInfo(space);
    if (address + length > info.First + info.Size)
      Fail(Hex4(length) + " bytes from " + Hex4(address) + " run past the end of " +
           std::string(info.Name) + " (" + Hex4(info.First + info.Size - 1) + ")");
  }

private:
  std::string_view Command;
};

} // namespace

// Each entry holds the name, the usage text, the minimum and maximum argument counts (the command
// word not counted) and the member to run. run allows up to 64 words for repeated --break options,
// and write allows up to 0x10000 bytes.
const CommandInterpreter::Command CommandInterpreter::Commands[] = {
    {"load", "load FILE [ADDR]", 1, 2, &CommandInterpreter::Load},
    {"reset", "reset", 0, 0, &CommandInterpreter::Reset},
    {"pc", "pc [ADDR]", 0, 1, &CommandInterpreter::Pc},
    {"reg", "reg NAME [VALUE]", 1, 2, &CommandInterpreter::Reg},
    {"regs", "regs", 0, 0, &CommandInterpreter::Regs},
    {"step", "step [N]", 0, 1, &CommandInterpreter::Step},
    {"next", "next [N]", 0, 1, &CommandInterpreter::Next},
    {"line", "line [--over] [N]", 0, 2, &CommandInterpreter::Line},
    {"run", "run [--break ADDR]... [--max N] [--cycles N] [--time SECONDS]", 0, 64,
     &CommandInterpreter::Run},
    {"dump", "dump SPACE ADDR LEN", 3, 3, &CommandInterpreter::Dump},
    {"write", "write SPACE ADDR BYTE...", 3, 0x10000, &CommandInterpreter::Write},
    {"dis", "dis ADDR [COUNT]", 1, 2, &CommandInterpreter::Dis},
    {"save", "save SPACE FILE START END", 4, 4, &CommandInterpreter::Save},
    {"list", "list FILE START END [--no-address] [--no-code] [--no-asm]", 3, 6,
     &CommandInterpreter::List},
    {"modules", "modules", 0, 0, &CommandInterpreter::Modules},
    {"lines", "lines MODULE", 1, 1, &CommandInterpreter::Lines},
    {"symbol", "symbol NAME [ADDR]", 1, 2, &CommandInterpreter::Symbol},
    {"state", "state", 0, 0, &CommandInterpreter::State},
    {"pins", "pins PORT HEX", 2, 2, &CommandInterpreter::Pins},
    {"time", "time", 0, 0, &CommandInterpreter::Time},
};

CommandInterpreter::CommandInterpreter(Workbench& workbench, CommandUserInterface& ui,
                                       std::ostream& out)
    : WB(workbench), UI(ui), Out(out), Debug(workbench) {
  // Resets the target once at construction, so the first command sees a reset state.
  ResetTarget();
}

void CommandInterpreter::Execute(const Words& words) {
  if (words.empty()) return;
  // Names are matched exactly and case-sensitively with a linear search.
  const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                    [&](const Command& c) { return c.Name == words[0]; });
  if (command == std::end(Commands))
    throw CommandError("unknown command \"" + words[0] + "\" (see --help)");
  // The count leaves out the command word itself, as the MinArgs and MaxArgs columns do.
  const size_t args = words.size() - 1;
  if (args < command->MinArgs || args > command->MaxArgs)
    throw CommandError(words[0] + ": usage: " + std::string(command->Syntax));
  // Current is set before the command runs, so errors from CheckLink, ChipModel and Repeat's
  // Arguments name it.
  Current = command->Name;
  // Clearing the list here means CheckLink reports only the transfers lost during this command.
  WB.Port.LostTransfers.clear();
  (this->*command->Run)(words);
  // Runs only after a command that returned normally; a command that throws skips it.
  CheckLink();
}

// Fails in two cases. One is a port that closed after Connect succeeded, since only Connect sets
// Connected. The other is transfers that got no reply, listed with commas, e.g. "dump: no reply
// from the emulator to A, B".
void CommandInterpreter::CheckLink() const {
  const TPort& port = WB.Port;
  // The link closes the port when the user declines to reconnect.
  if (Connected && !port.IsOpen())
    throw CommandError(std::string(Current) + ": the connection to the emulator was lost");
  if (port.LostTransfers.empty()) return;
  std::string what;
  for (const std::string& transfer : port.LostTransfers)
    what += (what.empty() ? "" : ", ") + transfer;
  throw CommandError(std::string(Current) + ": no reply from the emulator to " + what);
}

void CommandInterpreter::Connect(const std::string& portName) {
  // Open signals failure only through IsOpen. After the reset, a FirstConnect flag that is still
  // set is taken to mean that nothing answered.
  WB.Port.Open(portName);
  if (!WB.Port.IsOpen()) throw CommandError("cannot open port " + portName);
  WB.ResetTarget();
  if (WB.Port.FirstConnect) throw CommandError("no emulator answers on " + portName);
  // From here on, CheckLink treats a closed port as a lost connection.
  Connected = true;
}

void CommandInterpreter::ResetTarget() {
  WB.ResetTarget();
}

void CommandInterpreter::EnableChipMode(uint64_t clockHz) {
  TSimulator& simulator = WB.Simulator.Simulator();
  // Chip mode is switched on before the model is touched, and the target is reset only after the
  // clock has been set.
  simulator.SetChipMode(true, 0);
  simulator.ChipModel()->ClockHz = clockHz;
  ResetTarget();
}

Chip& CommandInterpreter::ChipModel() const {
  // Commands that need the peripherals (pins, time, run --cycles) get either a reference or a
  // CommandError naming the current command, never a null model.
  Chip* chip = WB.ActiveChip();
  if (!chip)
    throw CommandError(std::string(Current) +
                       ": the simulator is not in chip mode (start with --peripherals)");
  return *chip;
}

// All target memory reads go through here, so a lost transfer throws before any output is printed
// from the local image.
void CommandInterpreter::ReadFromTarget(MemorySpace space, uint32_t address, uint32_t length) {
  WB.Device.Fetch(space, address, length);
  // What was not read must not be shown as the target's.
  CheckLink();
}

void CommandInterpreter::PrintPC(std::string_view prefix) {
  if (!prefix.empty()) Out << prefix << ' ';
  // With a prefix the line reads "<prefix> PC <pc>"; without one it is just "PC <pc>".
  Out << "PC " << PCText(WB.CPU.PC) << '\n';
}

void CommandInterpreter::PrintDump(MemorySpace space, uint32_t address, uint32_t length) {
  // The image is indexed from the space's first address, so address + i - First is a byte's
  // offset. The caller has already checked the whole range against the space.
  const std::span<const uint8_t> image = SpaceImage(WB.CPU, space);
  const uint32_t first = SpaceInfo(space).First;
  // Prints 16 bytes a line, each line headed by its address. A length of 0x14 from 0100 gives a
  // "0100:" line of 16 bytes and a "0110:" line of 4.
  for (uint32_t line = 0; line < length; line += 16) {
    char text[8];
    std::snprintf(text, sizeof text, "%.4X:", address + line);
    Out << text;
    for (uint32_t i = line; i < std::min(length, line + 16); ++i) {
      std::snprintf(text, sizeof text, " %.2X", image[address + i - first]);
      Out << text;
    }
    Out << '\n';
  }
}

void CommandInterpreter::Load(const Words& a) {
  const Arguments args("load");
  const std::string& file = a[1];
  // The kind is chosen by extension alone, compared in upper case, so "prog.bin" counts as a BIN
  // file.
  const bool bin = UpperExtension(file) == ".BIN";
  if (bin && a.size() < 3) args.Fail("a BIN file needs its load address: load FILE ADDR");
  if (!bin && a.size() == 3) args.Fail("only a BIN file takes a load address");
  const std::optional<uint16_t> address =
      bin ? std::optional<uint16_t>(args.Hex(a[2], "address", 0xFFFF)) : std::nullopt;
  std::error_code ec;
  const auto found = FindFileIgnoringCase(file);
  // Only a regular file passes. The error_code overload keeps is_regular_file from throwing on a
  // path it cannot inspect.
  if (!found || !std::filesystem::is_regular_file(*found, ec)) args.Fail("cannot open " + file);

  // The target is reset before the load, so the new program starts from a reset state.
  ResetTarget();
  TOmf& info = WB.DebugInfo;
  // The load address reaches the loader through AddressAnswer only for this call; it is reset
  // right after, so a later load does not reuse it.
  UI.AddressAnswer = address;
  // Sources named in an object file are looked for beside it.
  const int result = WB.LoadProgram(std::filesystem::absolute(file).string());
  UI.AddressAnswer.reset();
  // A zero result is not enough on its own: a StartAddr above EndAddr means no bytes were placed.
  const bool loaded = result == 0 && info.StartAddr <= info.EndAddr;
  if (!loaded) args.Fail(file + ": nothing was loaded");
  // The names are indexed by FileKind, so they follow its values 0 to 3.
  static constexpr const char* Kinds[] = {"NONE", "HEX", "BIN", "OMF"};
  Out << Kinds[info.FileKind] << " StartAddr=" << Hex4(info.StartAddr)
      << "H EndAddr=" << Hex4(info.EndAddr) << "H modules=" << info.Modules.size() << '\n';
  // What the loader told the user (a bad record, a damaged object) fails the
  // command; sources not found are only a warning.
  if (info.LoadFaulted) args.Fail(file + ": the loader reported a problem (above)");
  // This is only a warning: the load still counts as a success, whereas OfferChipMode asks the
  // user a question.
  if (NeedsChipMode(WB))
    UI.Warning(file + " was compiled by SDCC: its start-up code pages MOVX @Ri through P2, "
                      "which the simulator models only in chip mode (start with --peripherals)");
}

void CommandInterpreter::Reset(const Words&) {
  ResetTarget();
  PrintPC();
}

void CommandInterpreter::Pc(const Words& a) {
  // The value is capped at 0xFFFF before the narrowing cast, so the cast loses nothing.
  if (a.size() == 2)
    WB.CPU.PC = static_cast<uint16_t>(Arguments("pc").Hex(a[1], "address", 0xFFFF));
  PrintPC();
}

// Tries an exact lookup first, then a case-insensitive scan where the first match wins, so "acc"
// can match "ACC". Returns -1 when neither finds the name.
int CommandInterpreter::RegisterIndex(std::string_view name) const {
  const std::vector<TRegisterDesc>& regs = WB.CPU.Registers;
  const int exact = WB.CPU.FindRegisterIndex(name);
  if (exact >= 0) return exact;
  for (size_t i = 0; i < regs.size(); ++i)
    if (SameIgnoringCase(regs[i].GetName(), name)) return static_cast<int>(i);
  return -1;
}

void CommandInterpreter::Reg(const Words& a) {
  const Arguments args("reg");
  // PC in any letter case is handed to Pc, so "reg pc 100" runs as "pc 100".
  if (SameIgnoringCase(a[1], "PC")) {
    Words pc{"pc"};
    if (a.size() == 3) pc.push_back(a[2]);
    return Pc(pc);
  }
  const int index = RegisterIndex(a[1]);
  if (index < 0) args.Fail("no register \"" + a[1] + "\" in the register list");
  TCPU& cpu = WB.CPU;
  const TRegisterDesc& desc = cpu.Registers[static_cast<size_t>(index)];
  // A register pair takes values up to FFFF and a single register up to FF.
  if (a.size() == 3)
    WB.Device.SetRegister(
        index, static_cast<uint16_t>(args.Hex(a[2], "value", desc.IsPair ? 0xFFFFu : 0xFFu)));
  Out << desc.GetName() << ' ' << RegisterValueText(desc, cpu.GetRegisterValue(index)) << '\n';
}

void CommandInterpreter::Regs(const Words&) {
  TCPU& cpu = WB.CPU;
  // The SFRs behind the register list are fetched first, and CheckLink throws before any value is
  // printed from a failed read.
  WB.Device.FetchSfrs(RegistersToRead(cpu.Registers, false));
  CheckLink();
  PrintPC();
  for (size_t i = 0; i < cpu.Registers.size(); ++i) {
    const uint16_t value = cpu.GetRegisterValue(static_cast<int>(i));
    Out << cpu.Registers[i].GetName() << ' ' << RegisterValueText(cpu.Registers[i], value) << '\n';
  }
}

// A count, when given, is decimal in 1..UINT32_MAX; without one a single step runs.
void CommandInterpreter::Repeat(const Words& a, size_t index, void (DebugCommands::*step)()) {
  const uint64_t count =
      a.size() > index ? Arguments(Current).Count(a[index], "count", UINT32_MAX) : 1;
  // Clearing Stopped keeps a stop from an earlier command from ending this one at once.
  Stopped = StopCause::None;
  // A step waits for the emulator and a line step runs: an interrupt ends either like a run.
  const PumpHook pump(UI, [this] { CheckRun(std::nullopt); });
  for (uint64_t i = 0; i < count; ++i) {
    // Checked before each step, so an interrupt during step k ends the loop before step k+1 and
    // prints "interrupted" with the PC.
    if (Stopped != StopCause::None || (StopRequested && StopRequested()))
      return PrintPC("interrupted");
    (Debug.*step)();
    CheckLink();
  }
  PrintPC();
}

void CommandInterpreter::Step(const Words& a) {
  Repeat(a, 1, &DebugCommands::Step);
}

void CommandInterpreter::Next(const Words& a) {
  Repeat(a, 1, &DebugCommands::StepOver);
}

void CommandInterpreter::Line(const Words& a) {
  const bool over = a.size() > 1 && a[1] == "--over";
  if (a.size() == 3 && !over) Arguments("line").Fail("usage: line [--over] [N]");
  Repeat(a, over ? 2 : 1, over ? &DebugCommands::StepLineOver : &DebugCommands::StepLine);
}

void CommandInterpreter::CheckRun(std::optional<Clock::time_point> deadline) {
  // A user request wins over the deadline. Either one records the cause and stops the debugger;
  // otherwise nothing changes.
  if (StopRequested && StopRequested())
    Stopped = StopCause::Interrupted;
  else if (deadline && Clock::now() >= *deadline)
    Stopped = StopCause::TimeLimit;
  else
    return;
  Debug.Stop();
}

void CommandInterpreter::Run(const Words& a) {
  const Arguments args("run");
  TLongIntList breaks;
  std::optional<uint64_t> max;
  std::optional<uint64_t> cycles;
  std::optional<std::chrono::seconds> limit;
  // Options may repeat and come in any order. A later --max, --cycles or --time replaces an
  // earlier one, while each --break adds one. An option with no value left falls to the usage
  // error. NoLimit itself means "unlimited", so counts go up to one less.
  for (size_t i = 1; i < a.size(); ++i) {
    const bool hasValue = i + 1 < a.size();
    if (a[i] == "--break" && hasValue)
      breaks.Add(static_cast<int32_t>(args.Hex(a[++i], "breakpoint", 0xFFFF)));
    else if (a[i] == "--max" && hasValue)
      max = args.Count(a[++i], "instruction count", TSimulator::NoLimit - 1);
    else if (a[i] == "--cycles" && hasValue)
      cycles = args.Count(a[++i], "cycle count", TSimulator::NoLimit - 1);
    else if (a[i] == "--time" && hasValue)
      limit = std::chrono::seconds(args.Count(a[++i], "seconds", 86400));
    else
      args.Fail("usage: run [--break ADDR]... [--max N] [--cycles N] [--time SECONDS]");
  }
  // Cleared so that only this run's CheckRun can set it.
  Stopped = StopCause::None;
  std::optional<uint64_t> cycleLimit;
  if (cycles) {
    // The cycle limit is absolute, saturating at NoLimit: at 1000 cycles, "--cycles 500" stops at
    // 1500. ChipModel throws here when chip mode is off.
    const uint64_t now = ChipModel().Cycles();
    cycleLimit = *cycles > TSimulator::NoLimit - now ? TSimulator::NoLimit : now + *cycles;
  }
  // --max is refused on the emulator, and RunOnEmulator always applies a time limit.
  if (WB.Device.Kind() == TargetKind::Emulator) {
    if (max) args.Fail("--max counts instructions in the simulator only; use --time");
    RunOnEmulator(breaks, limit);
    return;
  }
  std::optional<Clock::time_point> deadline;
  // Without --time there is no deadline, and only the simulator's own stop causes or a user
  // request end the run.
  if (limit) deadline = Clock::now() + *limit;
  const PumpHook pump(UI, [this, deadline] { CheckRun(deadline); });
  const uint64_t executed = Debug.RunWith(breaks, max.value_or(TSimulator::NoLimit),
                                          cycleLimit.value_or(TSimulator::NoLimit));
  const Chip* chip = WB.ActiveChip();
  // The first matching cause names the stop: a breakpoint at the PC beats reaching --max or the
  // cycle limit, then power-down. Anything else was a stop through CheckRun.
  if (breaks.IndexOf(WB.CPU.PC) >= 0)
    PrintPC("breakpoint");
  else if (max && executed >= *max)
    PrintPC("max");
  else if (chip && cycleLimit && chip->Cycles() >= *cycleLimit)
    PrintPC("cycles");
  else if (chip && chip->PoweredDown())
    PrintPC("power-down");
  else
    PrintPC(Stopped == StopCause::TimeLimit ? "timeout" : "interrupted");
}

void CommandInterpreter::RunOnEmulator(const TLongIntList& breaks,
                                       std::optional<std::chrono::seconds> limit) {
  // Unlike a simulator run, an emulator run always has a deadline: --time if given, otherwise 10
  // seconds.
  const Clock::time_point deadline = Clock::now() + limit.value_or(EmulatorRunLimit);
  {
    const PumpHook pump(UI, [this, deadline] { CheckRun(deadline); });
    Debug.RunWith(breaks);
  }
  // A lost link throws here, before a stop cause is printed.
  CheckLink();
  if (Stopped == StopCause::TimeLimit)
    PrintPC("timeout");
  else if (Stopped == StopCause::Interrupted)
    PrintPC("interrupted");
  else
    PrintPC(breaks.IndexOf(WB.CPU.PC) >= 0 ? "breakpoint" : "stopped");
}

void CommandInterpreter::Dump(const Words& a) {
  const Arguments args("dump");
  const MemorySpace space = args.Space(a[1]);
  const uint32_t address = args.Address(space, a[2]);
  // The length may be up to 0x10000, the full 64K. A zero length passes and prints nothing.
  const uint32_t length = args.Hex(a[3], "length", 0x10000);
  args.CheckEnd(space, address, length);
  ReadFromTarget(space, address, length);
  PrintDump(space, address, length);
}

void CommandInterpreter::Write(const Words& a) {
  const Arguments args("write");
  const MemorySpace space = args.Space(a[1]);
  const uint32_t address = args.Address(space, a[2]);
  // The byte count is the number of words after the address. Every byte is parsed before anything
  // is stored, so one bad byte means none are written.
  const uint32_t length = static_cast<uint32_t>(a.size() - 3);
  args.CheckEnd(space, address, length);
  std::vector<uint8_t> bytes;
  for (size_t i = 3; i < a.size(); ++i)
    bytes.push_back(static_cast<uint8_t>(args.Hex(a[i], "byte", 0xFF)));
  WB.Device.Store(space, address, bytes);
  PrintDump(space, address, length);
}

void CommandInterpreter::Dis(const Words& a) {
  const Arguments args("dis");
  uint32_t address = args.Hex(a[1], "address", 0xFFFF);
  // Disassembles 16 instructions by default, and at most 0x10000.
  const uint64_t count = a.size() == 3 ? args.Count(a[2], "count", 0x10000) : 16;
  // Fetches three bytes per instruction, the longest 8051 instruction, so 16 instructions from
  // 0100 read 48 bytes.
  ReadFromTarget(MemorySpace::Code, address, static_cast<uint32_t>(count * 3));
  std::string line;
  for (uint64_t i = 0; i < count; ++i) {
    // Disassemble returns the next instruction's address, so each line follows on from the last.
    address = WB.CPU.Disassemble(static_cast<uint16_t>(address), line);
    Out << line << '\n';
  }
}

void CommandInterpreter::Save(const Words& a) {
  const Arguments args("save");
  const MemorySpace space = args.Space(a[1]);
  if (space != MemorySpace::Code && space != MemorySpace::XData)
    args.Fail("only code and xdata are saved");
  // START and END are inclusive, so 0000..00FF is 0x100 bytes. An END below START reads nothing
  // and reports 0 bytes.
  const uint16_t start = static_cast<uint16_t>(args.Hex(a[3], "start", 0xFFFF));
  const uint16_t end = static_cast<uint16_t>(args.Hex(a[4], "end", 0xFFFF));
  if (end >= start) ReadFromTarget(space, start, end - start + 1u);
  if (!SaveBinary(a[2], SpaceImage(WB.CPU, space), start, end, UI))
    args.Fail("cannot write " + a[2]);
  Out << a[2] << ": " << (end >= start ? end - start + 1 : 0) << " bytes\n";
}

void CommandInterpreter::List(const Words& a) {
  const Arguments args("list");
  // Flags may sit anywhere among the words. Every word not starting with "--" is taken in turn as
  // FILE, START and END.
  ListColumns columns;
  std::vector<std::string> positional;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--no-address")
      columns.Address = false;
    else if (a[i] == "--no-code")
      columns.Code = false;
    else if (a[i] == "--no-asm")
      columns.Asm = false;
    else if (a[i].starts_with("--"))
      args.Fail("unknown option " + a[i]);
    else
      positional.push_back(a[i]);
  }
  if (positional.size() != 3)
    args.Fail("usage: list FILE START END [--no-address] [--no-code] [--no-asm]");
  const uint16_t start = static_cast<uint16_t>(args.Hex(positional[1], "start", 0xFFFF));
  const uint16_t end = static_cast<uint16_t>(args.Hex(positional[2], "end", 0xFFFF));
  if (end >= start) ReadFromTarget(MemorySpace::Code, start, end - start + 1u);
  const std::string listing = DisassemblyListing(WB.CPU, start, end, columns);
  if (!WriteListingFile(positional[0], listing, UI)) args.Fail("cannot write " + positional[0]);
  // The line count is the number of newlines in the listing.
  Out << positional[0] << ": " << std::count(listing.begin(), listing.end(), '\n') << " lines\n";
}

void CommandInterpreter::Modules(const Words&) {
  for (const auto& module : WB.DebugInfo.Modules) {
    Out << BrowserModuleName(*module);
    for (const std::string& attribute : BrowserModuleAttributes(*module))
      Out << ", " << attribute;
    Out << '\n';
  }
}

void CommandInterpreter::Lines(const Words& a) {
  const auto& modules = WB.DebugInfo.Modules;
  // An exact-case match is preferred. Only when there is none does the first case-insensitive
  // match count.
  auto found =
      std::find_if(modules.begin(), modules.end(), [&](const auto& m) { return m->Name == a[1]; });
  if (found == modules.end())
    found = std::find_if(modules.begin(), modules.end(),
                         [&](const auto& m) { return SameIgnoringCase(m->Name, a[1]); });
  if (found == modules.end()) Arguments("lines").Fail("no module \"" + a[1] + "\" is loaded");
  const TDefModuleInfo& module = **found;
  for (int32_t i = 0; i < module.Lines.Count(); ++i) {
    // Lines with a negative address have no code and are skipped. The printed number is 1-based,
    // and source text is added only where SourceLines reaches that index.
    if (module.Lines[i] < 0) continue;
    Out << i + 1 << ' ' << Hex4(static_cast<uint32_t>(module.Lines[i]));
    if (static_cast<size_t>(i) < module.SourceLines.size()) Out << ' ' << module.SourceLines[i];
    Out << '\n';
  }
}

void CommandInterpreter::Symbol(const Words& a) {
  // Without an address, the symbol is resolved in the scope of the current PC.
  const uint16_t address =
      a.size() == 3 ? static_cast<uint16_t>(Arguments("symbol").Hex(a[2], "address", 0xFFFF))
                    : WB.CPU.PC;
  // WatchLines calls this for each range it reads, so only those bytes are fetched, and a lost
  // transfer throws before anything is printed.
  const auto read = [this](const VariableRead& r) {
    ReadFromTarget(r.Space, r.Address, static_cast<uint32_t>(r.Count));
  };
  for (const std::string& line : WatchLines(a[1], address, WB.DebugInfo, WB.CPU, read))
    Out << line << '\n';
}

void CommandInterpreter::State(const Words&) {
  // All of internal RAM and the SFR area 80..FF are refreshed before the JSON is built.
  ReadFromTarget(MemorySpace::IRam, 0, 0x100);
  ReadFromTarget(MemorySpace::Sfr, 0x80, 0x80);
  const TCPU& cpu = WB.CPU;
  // Register values are decimal JSON numbers, while iram and sfr are hex strings of the whole
  // local images.
  Out << "{\"pc\":" << cpu.PC << ",\"sp\":" << int{cpu.SfrAt(SFR_SP)}
      << ",\"psw\":" << int{cpu.SfrAt(SFR_PSW)} << ",\"acc\":" << int{cpu.SfrAt(SFR_ACC)}
      << ",\"b\":" << int{cpu.SfrAt(SFR_B)} << ",\"dptr\":" << cpu.GetDPTR() << ",\"iram\":\""
      << BytesToHex(cpu.IRam.data(), cpu.IRam.size()) << "\",\"sfr\":\""
      << BytesToHex(cpu.Sfr.data(), cpu.Sfr.size()) << '"';
  // The cycles field appears only in chip mode.
  if (const Chip* chip = WB.ActiveChip()) Out << ",\"cycles\":" << chip->Cycles();
  Out << "}\n";
}

void CommandInterpreter::Pins(const Words& a) {
  const Arguments args("pins");
  Chip& chip = ChipModel();
  const std::string& name = a[1];
  // Accepts "P1", "p1" or a bare "1". Any other form maps to 'x' and fails the range check.
  const bool named = name.size() == 2 && (name[0] == 'P' || name[0] == 'p');
  const char digit = named ? name[1] : name.size() == 1 ? name[0] : 'x';
  if (digit < '0' || digit > '3') args.Fail("unknown port \"" + name + "\" (P0, P1, P2 or P3)");
  const int port = digit - '0';
  // After the levels are set, one line shows both the pin levels and what the port reads, as "P<n>
  // pins HH, reads HH".
  chip.SetPins(port, static_cast<uint8_t>(args.Hex(a[2], "levels", 0xFF)));
  char text[40];
  std::snprintf(text, sizeof text, "P%d pins %.2X, reads %.2X\n", port, chip.Pins(port),
                chip.PortLevels(port));
  Out << text;
}

void CommandInterpreter::Time(const Words&) {
  const Chip& chip = ChipModel();
  char text[64];
  // Reports the chip model's time since reset in milliseconds, with three decimals, next to its
  // cycle count.
  std::snprintf(text, sizeof text, "%llu cycles, %.3f ms\n",
                static_cast<unsigned long long>(chip.Cycles()), chip.Seconds() * 1000.0);
  Out << text;
}

// Help text for the Commands table. A new command needs a line here as well as its entry in the
// table.
const char* const CommandInterpreter::Summary =
    "  load FILE [ADDR]     load a HEX, BIN or object file (a BIN file at ADDR)\n"
    "  reset                reset the target\n"
    "  pc [ADDR]            show or set the program counter\n"
    "  reg NAME [VALUE]     show or set a register of the register list, or PC\n"
    "  regs                 every register of the list with its value\n"
    "  step [N]             N single steps (default 1)\n"
    "  next [N]             N steps over calls: an ACALL or LCALL runs until it returns\n"
    "  line [--over] [N]    N runs to the next source line start (--over: one not\n"
    "                       inside a call the line makes)\n"
    "  run [--break ADDR]... [--max N] [--cycles N] [--time SECONDS]\n"
    "                       run until a breakpoint, N instructions (simulator),\n"
    "                       N machine cycles (chip mode) or the time limit\n"
    "                       (emulator default 10 seconds)\n"
    "  dump SPACE ADDR LEN  memory as hexadecimal, 16 bytes a line\n"
    "  write SPACE ADDR BYTE...  change memory\n"
    "  dis ADDR [COUNT]     disassemble COUNT instructions (default 16)\n"
    "  save SPACE FILE START END  write code or xdata START..END raw to FILE\n"
    "  list FILE START END [--no-address] [--no-code] [--no-asm]\n"
    "                       write a disassembly listing of START..END to FILE\n"
    "  modules              the loaded modules\n"
    "  lines MODULE         a module's source lines that have code\n"
    "  symbol NAME [ADDR]   a symbol as the variable window shows it, in the\n"
    "                       scope of ADDR (default the PC); a C variable with\n"
    "                       its type, arrays and structs a line per part\n"
    "  state                PC, SP, PSW, ACC, B, DPTR, internal RAM and SFRs as JSON\n"
    "                       (in chip mode also the machine cycles since reset)\n"
    "  pins PORT HEX        chip mode: the levels the outside drives on a port's\n"
    "                       pins (P0-P3; a 0 bit pulls the pin low; default FF)\n"
    "  time                 chip mode: machine cycles since reset and the time at\n"
    "                       the clock\n"
    "SPACE is code, xdata, iram or sfr (SFRs by direct address, 80-FF).\n"
    "Addresses, lengths and bytes are hexadecimal, with or without a trailing H;\n"
    "counts are decimal.\n";
