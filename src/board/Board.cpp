/*
 * Maps the board's 4 KB blocks of external data onto its devices and keeps their clocks in step
 * with the chip's cycles. Advance turns the running cycle total into timer and converter ticks,
 * feeds each device only the ticks since the last call, and releases key and button holds that
 * fall due. While every device is idle the board rests: cycles are only counted, and Sync later
 * restarts the device clocks from the present instead of replaying the idle span. Writes and
 * student actions that can set a device going sync first and settle after, and QuietCycles tells
 * the chip how long nothing will change.
 */
#include "Board.h"

#include "Chip.h"
#include "TrafficLights.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint8_t EocPin = 0x08;     // P3.3
constexpr uint8_t PinInputs = 0x3C;  // P3.2-P3.5
constexpr uint8_t StrobeLine = 0x01; // 8255 PC0: the printer's /STROBE
constexpr uint8_t BusyLine = 0x80;   // 8255 PC7: the printer's BUSY
constexpr int ButtonBase = 16;

// Read and Write take the block from address >> 12, so PpiBlock 8 is 8000H, TimerBlock 9000H, and
// so on up to ControlBlock at E000H.
enum Block { PpiBlock = 8, TimerBlock, AdcBlock, DacBlock, BufferBlock, KeyBlock, ControlBlock };

// A port of an 8255 as lamps see it: dark while the port is an input.
uint8_t Driven(const Ppi8255& ppi, int port) {
  return ppi.IsInput(port) ? 0 : ppi.Output(port);
}

// One character per bit, most significant first: 81H gives "*......*".
std::string Lamps(uint8_t lit) {
  std::string text;
  for (int bit = 7; bit >= 0; --bit)
    text += (lit >> bit) & 1 ? '*' : '.';
  return text;
}

} // namespace

// The board attaches on construction; the destructor detaches only while Wired, since Release()
// means the chip is already gone.
Board::Board(Chip& chip) : TheChip(chip) {
  TheChip.Attach(this);
}

Board::~Board() {
  if (Wired) TheChip.Attach(nullptr);
}

// Ticks = CycleTotal * 12 * hz / ClockHz, rounded down. With ClockHz 12000000 and hz 1000000, 1000
// cycles are 1000 ticks. The 128-bit product keeps long runs from overflowing 64 bits.
uint64_t Board::Ticks(uint64_t hz) const {
  const unsigned __int128 product = static_cast<unsigned __int128>(CycleTotal) * 12 * hz;
  return static_cast<uint64_t>(product / TheChip.ClockHz);
}

// The inverse of Ticks, rounded up so the clock has reached ticks after the cycles returned. With
// ClockHz 11059200, one microsecond tick needs (11059200 + 11999999) / 12000000 = 1 cycle.
uint64_t Board::CyclesFor(uint64_t ticks, uint64_t hz) const {
  const unsigned __int128 product = static_cast<unsigned __int128>(ticks) * TheChip.ClockHz;
  const unsigned __int128 perCycle = static_cast<unsigned __int128>(12) * hz;
  return static_cast<uint64_t>((product + perCycle - 1) / perCycle);
}

// Idle when no key or button is held, the printer is not busy, EOC has no edge pending and the
// timer is not counting.
bool Board::Idle() const {
  return Holds.empty() && !Paper.Busy() && Converter.ClocksToEocChange() == 0 && !Timer.Active();
}

// Brings the device clocks to now after a time in which nothing ran.
void Board::Sync() {
  // MicrosDone and AdcDone jump to the present, so time spent resting is never fed to the devices.
  if (Synced) return;
  MicrosDone = Ticks(TimerClockHz);
  AdcDone = Ticks(AdcClockHz);
  Synced = true;
}

// While the probe takes a frame, time passes in steps that end at its
// samples, so a timer's OUT is sampled as it stands then. The program's own
// writes (DAC, ports) come between the chip's calls, so they hold for a step.
void Board::Advance(uint64_t cycles) {
  // Example: 100 cycles with a sample 30 cycles away advance 30, take the sample, then go on; once
  // the frame is complete, the rest goes in one step.
  while (cycles > 0 && Scope.Collecting()) {
    const uint64_t step = std::min(cycles, Scope.CyclesToSample());
    AdvanceDevices(step);
    cycles -= step;
    Scope.Pass(step, TheChip.ClockHz, ProbeLevel());
  }
  if (cycles > 0) AdvanceDevices(cycles);
}

uint8_t Board::ProbeLevel() const {
  const Probe::Signal& signal = Scope.Watching();
  switch (signal.Kind) {
  // Volts are scaled to the probe's counts and rounded to the nearest.
  case Probe::Source::Dac: return static_cast<uint8_t>(Dac.Volts() * Probe::CountsPerVolt + 0.5);
  case Probe::Source::Pin:
    return (TheChip.PortLevels(signal.Port) >> signal.Bit) & 1 ? Probe::High : 0;
  default:
    return Timer.Out(static_cast<int>(signal.Kind) - static_cast<int>(Probe::Source::Out0))
               ? Probe::High
               : 0;
  }
}

void Board::AdvanceDevices(uint64_t cycles) {
  CycleTotal += cycles;
  // While resting, the cycle total still grows, and Synced falls so the next Sync skips the
  // resting span.
  if (Resting) {
    Synced = false;
    return;
  }
  Sync();
  const uint64_t micros = Ticks(TimerClockHz);
  const uint64_t adc = Ticks(AdcClockHz);
  // Each device gets only the ticks since the last advance, so the rounding in Ticks never loses
  // or doubles time.
  Timer.Advance(micros - MicrosDone);
  Paper.Advance(micros - MicrosDone);
  Converter.Advance(adc - AdcDone);
  MicrosDone = micros;
  AdcDone = adc;
  const auto due = [micros](const Hold& h) { return h.Until <= micros; };
  // Due holds are released first, then erased with the same test. A key held until tick 20000
  // comes up in the first advance whose microsecond count reaches 20000.
  for (const Hold& h : Holds)
    if (due(h)) Release(h);
  Holds.erase(std::remove_if(Holds.begin(), Holds.end(), due), Holds.end());
  // A released hold or a finished conversion may leave every device idle, so Resting is
  // recomputed.
  Settle();
}

void Board::Release(const Hold& hold) {
  // Holds below ButtonBase are keypad keys; the rest clear their P3 bit in Buttons.
  if (hold.Key < ButtonBase)
    Keys.SetKey(hold.Key, false);
  else
    Buttons &= static_cast<uint8_t>(~(1u << (hold.Key - ButtonBase)));
}

ChipDevice::Levels Board::Drives() const {
  // Bits outside P3.2-P3.5 stay high. Each of those four is high only with its switch up and its
  // button not held, as in series: with PinSwitches 3CH and Buttons 04H, P3 is FBH.
  uint8_t p3 = static_cast<uint8_t>(~PinInputs | (PinSwitches & ~Buttons));
  // While converting, EOC low pulls P3.3 low.
  if (!Converter.Eoc()) p3 &= ~EocPin;
  return {0xFF, 0xFF, 0xFF, p3};
}

uint64_t Board::QuietCycles() const {
  // Never while resting: nothing changes until something is written or pressed.
  uint64_t quiet = Never;
  if (Resting) return quiet;
  if (!Holds.empty()) {
    const uint64_t now = Ticks(TimerClockHz);
    // A hold already past gives 0 cycles, so the chip comes back at once.
    for (const Hold& h : Holds)
      quiet = std::min(quiet, CyclesFor(h.Until > now ? h.Until - now : 0, TimerClockHz));
  }
  if (const uint64_t eoc = Converter.ClocksToEocChange())
    quiet = std::min(quiet, CyclesFor(eoc, AdcClockHz));
  return quiet;
}

void Board::Reset() {
  Ppi.Reset();
  KeyPpi.Reset();
  Timer.Reset();
  Converter.Reset();
  Dac.Reset();
  Keys.Reset();
  Motor.Reset();
  Paper.Reset();
  // Holds are released before clearing, so held keys and buttons come up.
  for (const Hold& h : Holds)
    Release(h);
  Holds.clear();
  OutputLatch = ControlLatch = 0;
  // Device clocks restart from the present at the next Sync.
  Synced = false;
  Settle();
}

// The lines outside drives into the two 8255s, as they stand now.
void Board::FeedInputs() {
  // Port A sees the toggle switches. Port C reads all high while the printer is busy, and
  // otherwise with PC7 low.
  Ppi.SetInput(0, Switches);
  Ppi.SetInput(2, static_cast<uint8_t>(Paper.Busy() ? 0xFF : ~BusyLine));
  // The keypad columns are KeyPpi port C's upper nibble; the rows come back in the low nibble with
  // the upper bits high.
  const uint8_t columns = static_cast<uint8_t>(KeyPpi.Output(2) >> 4);
  KeyPpi.SetInput(2, static_cast<uint8_t>(0xF0 | Keys.Rows(columns)));
}

uint8_t Board::Read(uint16_t address) {
  const int reg = address & 3;
  switch (address >> 12) {
  // Inputs are fed just before a PPI read, so it sees switches, keys and printer as they stand.
  case PpiBlock: FeedInputs(); return Ppi.Read(reg);
  case TimerBlock: return Timer.Read(reg);
  // Any address in the A/D block reads the latched result.
  case AdcBlock: return Converter.Result();
  case BufferBlock: return Switches;
  case KeyBlock: FeedInputs(); return KeyPpi.Read(reg);
  default: return 0xFF; // write-only latches leave the bus floating high
  }
}

void Board::Write(uint16_t address, uint8_t value) {
  const int reg = address & 3;
  switch (address >> 12) {
  case PpiBlock:
    // A strobe may start the printer's busy time, a count the timer: their
    // clocks start from now.
    Sync();
    Ppi.Write(reg, value);
    Paper.Strobe(Ppi.Output(2) & StrobeLine, Ppi.Output(0));
    Settle();
    break;
  case TimerBlock:
    Sync();
    Timer.Write(reg, value);
    Settle();
    break;
  case AdcBlock:
    Sync();
    // A2-A0 choose the input to convert.
    Converter.Start(address & 7);
    Settle();
    break;
  case DacBlock:
    // The DAC loads and transfers at once, so its output follows every write.
    Dac.WriteInput(value);
    Dac.Transfer();
    break;
  case BufferBlock: OutputLatch = value; break;
  case KeyBlock:
    KeyPpi.Write(reg, value);
    // The display sees only ports the 8255 drives; a port set as input shows as 0.
    Keys.Drive(Driven(KeyPpi, 0), Driven(KeyPpi, 1));
    break;
  case ControlBlock:
    ControlLatch = value;
    // The low nibble energises the stepper's phases; D4 drives the relay.
    Motor.Drive(value & 0x0F);
    break;
  default: break;
  }
}

void Board::Acted() {
  TheChip.DeviceChanged();
}

void Board::SetSwitch(int k, bool up) {
  Acted();
  const uint8_t bit = static_cast<uint8_t>(1u << (k & 7));
  Switches = static_cast<uint8_t>(up ? Switches | bit : Switches & ~bit);
  Acted();
}

void Board::SetPinSwitch(int bit, bool up) {
  Acted();
  // Bits outside P3.2-P3.5 are ignored.
  const uint8_t mask = static_cast<uint8_t>(1u << bit) & PinInputs;
  PinSwitches = static_cast<uint8_t>(up ? PinSwitches | mask : PinSwitches & ~mask);
  Acted();
}

void Board::PressButton(int bit) {
  Acted();
  // Syncing first makes the hold end PressMicros after the present tick.
  Sync();
  Buttons |= static_cast<uint8_t>((1u << bit) & PinInputs);
  Holds.push_back({ButtonBase + bit, Ticks(TimerClockHz) + PressMicros});
  Settle();
  Acted();
}

void Board::PressKey(int key) {
  Acted();
  Sync();
  Keys.SetKey(key & 15, true);
  Holds.push_back({key & 15, Ticks(TimerClockHz) + PressMicros});
  Settle();
  Acted();
}

void Board::SetKnob(uint8_t code) {
  Acted();
  // No settle here: the input is read only when a conversion ends.
  Converter.Inputs[0] = code;
}

uint8_t Board::P1Leds() const {
  return TheChip.PortLevels(1);
}

uint8_t Board::PpiLeds() const {
  return Driven(Ppi, 1);
}

std::string Board::Text() const {
  char line[160];
  std::string text;
  const auto add = [&text, &line] { text += line; };
  // P1 LEDs light on 0, so the lamps show the inverted levels.
  std::snprintf(line, sizeof line, "P1 LEDs    %s  (P1 %.2XH, lit on 0)\n",
                Lamps(static_cast<uint8_t>(~P1Leds())).c_str(), P1Leds());
  add();
  std::snprintf(line, sizeof line, "latch LEDs %s  (%.2XH)\n", Lamps(OutputLatch).c_str(),
                OutputLatch);
  add();
  std::snprintf(line, sizeof line, "8255 LEDs  %s  (PB %.2XH)\n", Lamps(PpiLeds()).c_str(),
                PpiLeds());
  add();
  std::snprintf(line, sizeof line, "8255 U1    PA %.2XH PB %.2XH PC %.2XH (control %.2XH)\n",
                Ppi.Output(0), Ppi.Output(1), Ppi.Output(2), Ppi.Control());
  add();
  std::string switches;
  for (int k = 7; k >= 0; --k)
    switches += Switch(k) ? '1' : '0';
  std::snprintf(line, sizeof line, "switches   K7-K0 %s  P3.2-P3.5 %d%d%d%d\n", switches.c_str(),
                PinSwitch(2), PinSwitch(3), PinSwitch(4), PinSwitch(5));
  add();
  std::snprintf(line, sizeof line, "display    \"%s\"\n", Keys.Text().c_str());
  add();
  std::snprintf(line, sizeof line, "traffic    %s\n", TrafficLights(TrafficPort()).Text().c_str());
  add();
  std::snprintf(line, sizeof line, "motor      %lld half-steps (%.1f deg), phases %X\n",
                static_cast<long long>(Motor.Position()), Motor.Degrees(), Motor.Energised());
  add();
  std::snprintf(line, sizeof line, "relay      %s\n",
                RelayOn() ? "on, lamp lit" : "off, lamp dark");
  add();
  std::snprintf(line, sizeof line, "DAC        %.3f V (%.2XH)\n", Dac.Volts(), Dac.Code());
  add();
  text += "DAC trace ";
  // The latest codes; the board window draws more of them.
  const auto& trace = Dac.Trace();
  // Shows only the last 64 codes, or all of them when there are fewer.
  for (auto code = trace.size() > 64 ? trace.end() - 64 : trace.begin(); code != trace.end();
       ++code) {
    std::snprintf(line, sizeof line, " %.2X", *code);
    add();
  }
  text += "\n";
  for (int c = 0; c < 3; ++c) {
    const std::optional<uint32_t> count = Timer.Count(c);
    if (count)
      std::snprintf(line, sizeof line, "8253 OUT%d  %d, mode %d, count %u (%.1f Hz)\n", c,
                    Timer.Out(c), Timer.Mode(c), *count,
                    static_cast<double>(TimerClockHz) / *count);
    else
      std::snprintf(line, sizeof line, "8253 OUT%d  %d, no count\n", c, Timer.Out(c));
    add();
  }
  std::snprintf(line, sizeof line, "A/D        knob %.2XH, result %.2XH, EOC %d\n", Knob(),
                Converter.Result(), Converter.Eoc());
  add();
  text += "printer    \"";
  // Newlines are shown as \n, so the printer text stays on one line.
  for (char c : Paper.Paper())
    text += c == '\n' ? std::string("\\n") : std::string(1, c);
  text += "\"\n";
  return text;
}
