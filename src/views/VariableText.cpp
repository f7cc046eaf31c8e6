/*
 * Turns an assembler symbol into the variable window's text. VariableReadRange names the bytes to
 * fetch from a connected emulator. FormatValue then reads up to four bytes from the CPU's images
 * through LocationOf and ByteAt and formats them by the symbol's type. VariableLine wraps that
 * value with the name, the region and the type name. Bit variables and constants take their own
 * paths, and code labels and user-defined types print their address instead of a value.
 */
#include "VariableText.h"

#include "TCPU.h"
#include "TSymbolRec.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace {

enum Region : uint8_t { RCode = 0, RXData = 1, RData = 2, RIData = 3, RBit = 4, RConst = 5 };
enum Type : uint8_t {
  TLabel = 0,
  TBit = 1,
  TChar = 2,
  TByte = 3,
  TInt = 4,
  TWord = 5,
  TLong = 6,
  TDWord = 7,
  TFloat = 8,
  TNone = 9,
  TCodeAddress = 10,
  TVoidPointer = 11,
  FirstUserType = 12,
};

// The bit area of internal RAM starts at 20H; bit addresses from 80H lie in
// the special registers whose address is a multiple of 8.
constexpr uint8_t BitArea = 0x20;

// Output longer than 79 characters is cut off by snprintf, which always ends the text with a
// terminator.
template <typename... Args> std::string Format(const char* format, Args... args) {
  char text[80];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

bool IsLabelInCode(const TSymbolRec& s) {
  return s.Type == TLabel && s.Region == RCode;
}

// The first of up to four bytes of a variable, with the space it lies in.
struct Location {
  MemorySpace Space;
  uint32_t Offset; // index into the space's image
};

std::optional<Location> LocationOf(const TSymbolRec& s) {
  switch (s.Region) {
  case RCode: return Location{MemorySpace::Code, s.Addr};
  case RXData: return Location{MemorySpace::XData, s.Addr};
  case RData:
    // Direct addresses from 80H are special registers, indexed from 0 in the Sfr image: 83H gives
    // offset 3.
    if (s.Addr >= 0x80) return Location{MemorySpace::Sfr, (s.Addr - 0x80u) & 0x7Fu};
    return Location{MemorySpace::IRam, s.Addr};
  case RIData: return Location{MemorySpace::IRam, s.Addr & 0xFFu};
  default: return std::nullopt;
  }
}

uint8_t ByteAt(const TCPU& cpu, const Location& at, uint32_t i) {
  const std::span<const uint8_t> image = SpaceImage(cpu, at.Space);
  // The index wraps at the image size, so for a variable in the last bytes of a space the rest of
  // its four bytes come from the start.
  return image[(at.Offset + i) % image.size()];
}

std::string BitText(uint8_t byte, uint16_t bitAddress) {
  return Format("%d", (byte >> (bitAddress & 7)) & 1);
}

uint8_t BitVariableByte(const TSymbolRec& s, const TCPU& cpu) {
  // Masking with 78H drops both the bit number and the 80H of the direct address: bit E7H reads
  // Sfr[60H], the register at E0H.
  if (s.Addr >= 0x80) return cpu.Sfr[s.Addr & 0x78u];
  // Below 80H there are eight bits per byte from 20H on: bit 13H lies in byte 22H as bit 3.
  return cpu.IRam[(BitArea + s.Addr / 8u) & 0xFFu];
}

std::string FloatText(uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return Format("%.2f", static_cast<double>(value));
}

} // namespace

std::optional<VariableRead> VariableReadRange(const TSymbolRec& s) {
  // Code labels and user-defined types are shown without a value, so nothing is fetched for them.
  if (IsLabelInCode(s) || s.Type >= FirstUserType) return std::nullopt;
  const int n = TypeSize(s.Type);
  switch (s.Region) {
  case RCode: return VariableRead{MemorySpace::Code, s.Addr, n};
  case RXData: return VariableRead{MemorySpace::XData, s.Addr, n};
  case RData: return VariableRead{s.Addr >= 0x80 ? MemorySpace::Sfr : MemorySpace::IRam, s.Addr, n};
  case RIData: return VariableRead{MemorySpace::IRam, s.Addr, n};
  case RBit:
    if (s.Addr >= 0x80)
      return VariableRead{MemorySpace::Sfr, static_cast<uint16_t>(s.Addr & 0xF8u), n};
    return VariableRead{MemorySpace::IRam, static_cast<uint16_t>(BitArea + s.Addr / 8u), n};
  default: return std::nullopt;
  }
}

std::string FormatValue(const TSymbolRec& s, const TCPU& cpu) {
  // Bits are read from the bit area or from their register, not through LocationOf; BitText picks
  // the bit by the low three address bits.
  if (s.Region == RBit) return BitText(BitVariableByte(s, cpu), s.Addr);
  // A constant's value is its address field: 10 gives "10, 000AH".
  if (s.Region == RConst) return Format("%d, %.4XH", s.Addr, s.Addr);
  const std::optional<Location> at = LocationOf(s);
  // Symbols of any other region show no value.
  if (!at) return {};
  uint8_t b[4];
  for (uint32_t i = 0; i < 4; ++i)
    b[i] = ByteAt(cpu, *at, i);
  // Values of more than one byte lie high byte first: the bytes FFH FEH read as an Int give w =
  // FFFEH and "-2, FFFEH".
  uint32_t w = b[0] * 256u + b[1];
  const uint32_t d = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
  switch (s.Type) {
  case TLabel: return Format("%d, %.4XH", b[0], b[0]);
  case TBit: return BitText(b[0], s.Addr);
  // Char is signed: 80H shows as "-128, 80H".
  case TChar: return Format("%d, %.2XH", static_cast<int8_t>(b[0]), b[0]);
  case TByte: return Format("%d, %.2XH", b[0], b[0]);
  case TInt: return Format("%d, %.4XH", static_cast<int16_t>(w), w);
  case TWord:
    // Special registers keep a word's low byte at the lower address.
    if (at->Space == MemorySpace::Sfr) w = b[0] + b[1] * 256u;
    return Format("%u, %.4XH", w, w);
  case TLong:
  case TDWord: return Format("%d, %.8XH", static_cast<int32_t>(d), d);
  // The four bytes, high byte first, are the float's bit pattern; NaN and infinity print as words,
  // and the hexadecimal pattern follows.
  case TFloat: return FloatText(d) + Format(", %.8XH", d);
  case TCodeAddress: return Format("%.4XH", s.Addr);
  case TVoidPointer: return "void *";
  default: return {};
  }
}

std::string VariableLine(std::string_view name, const TSymbolRec* s, const TCPU& cpu) {
  std::string line(name);
  line += ": ";
  // A name that resolved to nothing shows as "count: not definition".
  if (!s) return line + "not definition";
  line += RegionName(s->Region);
  line += ", ";
  if (IsLabelInCode(*s)) return line + "Label:" + Format("%.4XH", s->Addr);
  if (s->Type >= FirstUserType) return line + "Self Define, " + Format("Address(%.4XH)", s->Addr);
  // A label outside code is shown as a BYTE, with its first byte as the value.
  line += s->Type == TLabel ? std::string_view("BYTE") : TypeName(s->Type);
  return line + "::" + FormatValue(*s, cpu);
}
