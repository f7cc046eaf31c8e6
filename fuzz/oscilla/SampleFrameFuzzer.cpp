// Feeds arbitrary notifications to the frame being collected and checks it
// against the plain rule: a frame takes the first 1024 bytes; what a notification
// brings past a full frame is dropped. Input: notifications, each a length byte
// and its bytes.
#include "SampleFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SampleFrame frame;
  std::vector<uint8_t> expected;
  for (size_t i = 0; i < size;) {
    const size_t length = std::min<size_t>(data[i], size - i - 1);
    const uint8_t* bytes = data + i + 1;
    i += 1 + length;
    const size_t kept = std::min(length, SampleFrame::FrameSize - expected.size());
    expected.insert(expected.end(), bytes, bytes + kept);
    const bool full = frame.StoreBytes(bytes, static_cast<int>(length));
    if (full != (expected.size() == SampleFrame::FrameSize)) __builtin_trap();
    if (!std::equal(expected.begin(), expected.end(), frame.SampleBuffer.begin())) __builtin_trap();
    if (full) expected.clear();
    if (frame.SamplePos != static_cast<int>(expected.size())) __builtin_trap();
  }
  return 0;
}
