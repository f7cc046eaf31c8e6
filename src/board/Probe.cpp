/*
 * Parses and names probe signals and samples a level into 1024-sample frames. Each Request adds to
 * Pending, and the first Pass after one takes the first sample. Later Passes subtract the elapsed
 * time from Until and take one sample per period crossed, and Take hands each full frame to the
 * sink.
 */
#include "Probe.h"

#include <algorithm>
#include <cctype>

namespace {

// Integer units make a cycle and a sample period exactly comparable: at a clockHz of 12000000 a
// period is 12000000 units and a cycle 5340000, so CyclesToSample gives ceil(12000000/5340000) =
// 3.
constexpr uint64_t UnitsPerCycle = 12 * Probe::SamplesPerSecond;

} // namespace

std::optional<Probe::Signal> Probe::Parse(const std::string& text) {
  std::string word;
  for (char c : text)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "dac") return Signal{Source::Dac};
  if (word.size() == 4 && word.compare(0, 3, "out") == 0 && word[3] >= '0' && word[3] <= '2')
    return Signal{static_cast<Source>(static_cast<int>(Source::Out0) + (word[3] - '0'))};
  if (word.size() == 4 && word[0] == 'p' && word[1] >= '0' && word[1] <= '3' && word[2] == '.' &&
      word[3] >= '0' && word[3] <= '7')
    return Signal{Source::Pin, word[1] - '0', word[3] - '0'};
  return std::nullopt;
}

std::string Probe::Name(const Signal& signal) {
  switch (signal.Kind) {
  case Source::Dac: return "DAC";
  case Source::Pin: return "P" + std::to_string(signal.Port) + "." + std::to_string(signal.Bit);
  default: return "OUT" + std::to_string(static_cast<int>(signal.Kind) - 1);
  }
}

uint64_t Probe::CyclesToSample() const {
  // The first sample of a frame is taken after the cycle that notices the request.
  if (Taken == 0) return 1;
  return std::max<uint64_t>(1, (Until + UnitsPerCycle - 1) / UnitsPerCycle);
}

void Probe::Pass(uint64_t cycles, uint64_t clockHz, uint8_t level) {
  if (Taken == 0) {
    if (Pending.load(std::memory_order_relaxed) == 0) return;
    Pending.fetch_sub(1, std::memory_order_relaxed);
    Take(level);
    Until = clockHz;
    return;
  }
  uint64_t units = cycles * UnitsPerCycle;
  while (units >= Until) {
    units -= Until;
    Until = clockHz;
    Take(level);
    // Leftover time is dropped, so the next frame waits for its own request.
    if (Taken == 0) return; // the frame is out; the next starts afresh
  }
  Until -= units;
}

void Probe::Take(uint8_t level) {
  Frame[Taken++] = level;
  if (Taken < FrameSize) return;
  Taken = 0;
  if (Deliver) Deliver(Frame.data(), Frame.size());
}
