// Plays the emulator's side of the link from arbitrary bytes and checks how
// TPort takes a reply: a plain read (ReceiveFrame) or a wait while the target
// runs (WaitReply), with the handshake after a missing or doubtful reply.
//
// Input: a flags byte, the reply length n, the handshake answer (a length byte
// below 8 and its bytes), then up to MaxArrivals arrivals, each a length byte
// and its bytes. A plain read finds every arrival waiting; a wait sees one more
// arrival each time it counts the waiting bytes.
#include "EmulatorCommand.h"
#include "SerialLine.h"
#include "TCPU.h"
#include "TCodeValidMap.h"
#include "TOptionBlock.h"
#include "TPort.h"
#include "UserInterface.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr uint8_t WhileRunning = 1; // WaitReply instead of ReceiveFrame
constexpr uint8_t AnswerYes = 2;    // keep the link when asked
constexpr uint8_t EndsByStop = 4;   // after the last arrival the user stops, else the line dies
constexpr size_t MaxArrivals = 6;   // a wait sleeps 1 ms per round while bytes are pending

struct Script {
  uint8_t Flags = 0;
  size_t N = 0;
  std::string Handshake;
  std::vector<std::string> Arrivals;
};

Script Parse(std::string_view in) {
  Script s;
  auto take = [&in](size_t count) {
    const std::string_view part = in.substr(0, count);
    in.remove_prefix(part.size());
    return std::string(part);
  };
  auto takeByte = [&]() -> size_t {
    const std::string b = take(1);
    return b.empty() ? 0 : static_cast<uint8_t>(b[0]);
  };
  s.Flags = static_cast<uint8_t>(takeByte());
  s.N = takeByte();
  s.Handshake = take(takeByte() % 8);
  while (!in.empty() && s.Arrivals.size() < MaxArrivals)
    s.Arrivals.push_back(take(takeByte()));
  return s;
}

// The emulator's end: bytes arrive as the script says; the answer to a
// handshake frame is queued as the frame is written.
class ScriptedLine : public SerialLine {
public:
  void Start(const Script& script) {
    S = &script;
    Input.clear();
    Sent.clear();
    Next = 0;
    Open = true;
    Gone = false;
    if (!(script.Flags & WhileRunning))
      while (Next < S->Arrivals.size())
        Input += S->Arrivals[Next++];
  }
  bool Exhausted() const { return Next == S->Arrivals.size(); }

  bool IsOpen() const override { return Open; }
  void Close() override { Open = false; }
  const SerialTimeouts& GetTimeouts() const override { return Timeouts; }
  SerialResult Purge(uint32_t flags) override {
    if (flags & SerialPurge::Input) Input.clear();
    return {};
  }
  SerialResult Write(const void* data, size_t count, size_t& done) override {
    const std::string frame(static_cast<const char*>(data), count);
    Sent += frame;
    if (frame == std::string{static_cast<char>(EmulatorCommand::Handshake),
                             static_cast<char>(EmulatorCommand::HandshakeTag)})
      Input += S->Handshake;
    done = count;
    return {};
  }
  SerialResult Read(void* buffer, size_t count, size_t& done) override {
    done = std::min(count, Input.size());
    Input.copy(static_cast<char*>(buffer), done);
    Input.erase(0, done);
    return {Gone && done < count ? EIO : 0};
  }
  SerialResult TakeErrors(uint32_t& errors, uint32_t& waiting) override {
    errors = 0;
    if (Exhausted() && !(S->Flags & EndsByStop)) Gone = true;
    if (!Exhausted()) Input += S->Arrivals[Next++];
    waiting = static_cast<uint32_t>(Input.size());
    return {Gone ? EIO : 0};
  }
  bool WaitReadable(int) override { return !Gone; }

  std::string Sent;

private:
  const Script* S = nullptr;
  std::string Input;
  size_t Next = 0;
  bool Open = true;
  bool Gone = false;
  // As TPort::Open sets a real port.
  SerialTimeouts Timeouts{1000, 10, 1000, 0, 0};
};

class ScriptedUser : public SilentUserInterface {
public:
  bool AskYesNo(std::string_view) override {
    ++Questions;
    return Answer;
  }
  void PumpEvents() override {
    if (StopWhenExhausted && Line->Exhausted()) CPU->SetRunning(false);
  }

  ScriptedLine* Line = nullptr;
  TCPU* CPU = nullptr;
  bool Answer = false;
  bool StopWhenExhausted = false;
  int Questions = 0;
};

bool AllCodeInvalid(const TCodeValidMap& map) {
  for (int i = 0; i < TCodeValidMap::Blocks; ++i)
    if (map.Block(i)) return false;
  return true;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TCPU cpu;
  static TCodeValidMap codeValid;
  static const TOptionBlock option;
  static ScriptedUser ui;
  static ScriptedLine line;
  static TPort port(cpu, codeValid, option, ui, line);

  const Script s = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool running = s.Flags & WhileRunning;
  line.Start(s);
  ui.Line = &line;
  ui.CPU = &cpu;
  ui.Answer = s.Flags & AnswerYes;
  ui.StopWhenExhausted = running && (s.Flags & EndsByStop);
  ui.Questions = 0;
  codeValid.SetCodeValid(0, 0xFFFF, true);
  cpu.SetRunning(running);

  // The reply buffer sits between guards that must stay untouched.
  constexpr uint8_t Guard = 0xA5;
  constexpr size_t GuardSize = 16;
  std::array<uint8_t, 255 + 2 * GuardSize> memory;
  memory.fill(Guard);
  uint8_t* buffer = memory.data() + GuardSize;
  const int result = running ? port.WaitReply(buffer, s.N) : port.ReceiveFrame(buffer, s.N);
  cpu.SetRunning(false);

  for (size_t i = 0; i < memory.size(); ++i)
    if (i < GuardSize || i >= GuardSize + s.N) Check(memory[i] == Guard);
  const bool unchanged = std::all_of(buffer, buffer + s.N, [](uint8_t b) { return b == Guard; });

  // A plain read takes the first n bytes when that many are waiting; a wait
  // takes the reply only when the waiting count it sees first reach n is n.
  std::string stream;
  std::vector<size_t> counts;
  for (const std::string& a : s.Arrivals) {
    stream += a;
    counts.push_back(stream.size());
  }
  if (counts.empty()) counts.push_back(0);
  const auto reached =
      std::find_if(counts.begin(), counts.end(), [&s](size_t count) { return count >= s.N; });
  const bool accept = running ? reached != counts.end() && *reached == s.N : stream.size() >= s.N;
  const bool stopped = running && reached == counts.end() && (s.Flags & EndsByStop);

  if (accept) {
    Check(result == 0 && line.Sent.empty() && ui.Questions == 0 && line.IsOpen());
    Check(std::memcmp(buffer, stream.data(), s.N) == 0);
    return 0;
  }
  Check(unchanged);
  if (stopped) {
    Check(result == 1 && line.Sent.empty() && ui.Questions == 0);
    return 0;
  }
  Check(line.Sent == std::string{static_cast<char>(EmulatorCommand::Handshake),
                                 static_cast<char>(EmulatorCommand::HandshakeTag)});
  const bool answered = s.Handshake.size() >= 3 &&
                        static_cast<uint8_t>(s.Handshake[0]) == EmulatorCommand::HandshakeAnswer &&
                        static_cast<uint8_t>(s.Handshake[1]) == EmulatorCommand::HandshakeTag;
  if (answered) {
    // Excused by the handshake: the link stays as it was.
    Check(result == 0 && ui.Questions == 0 && line.IsOpen() && codeValid.IsCodeValid(0, 16));
    return 0;
  }
  Check(result == 2 && ui.Questions == 1 && AllCodeInvalid(codeValid));
  Check(line.IsOpen() == ui.Answer);
  return 0;
}
