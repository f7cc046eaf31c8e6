/*
 * Turns a C variable from the compiler's debug symbols into the variable window's text lines, and
 * names the memory range to refresh before that. CVariableRead picks the range from the variable's
 * space letter, register bank, bit address or stack frame. CVariableLines builds a Source that
 * says where each byte lies, either consecutive from a base place or in listed register cells, and
 * hands it to LineWriter. LineWriter walks the type's link chain, writing one line per part with
 * TypeText and ScalarText, and recurses into array elements and struct members, limited by
 * MaxDepth and MaxElements.
 */
#include "CVariableText.h"

#include "CdbSymbols.h"
#include "MemorySpace.h"
#include "TCPU.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace {

// Arrays list this many elements and then say how many more there are.
constexpr uint32_t MaxElements = 64;
// Structs inside arrays inside structs: deeper than this is not expanded.
constexpr int MaxDepth = 8;

// Writes into a 96-byte buffer; snprintf cuts longer output to 95 characters, so the result is
// always terminated text of at most that length.
template <typename... Args> std::string Format(const char* format, Args... args) {
  char text[96];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

struct Place {
  MemorySpace Space;
  uint32_t Address; // as MemorySpace gives it: special registers by direct address
};

// Where a value's bytes lie: consecutive from Base, or, for a variable the
// compiler keeps in registers, in the cells Registers lists.
struct Source {
  const TCPU& Cpu;
  Place Base{MemorySpace::IRam, 0};
  std::vector<Place> Registers;

  // With a register list, offset indexes the list and any offset past its end reads as 0, so a
  // value wider than its registers gets zero high bytes. Otherwise the byte lies at Base.Address +
  // offset. The address is made relative to the space's first address and wrapped by the image
  // size: with an image of 0x100 bytes starting at 0, address 0x105 reads cell 0x05.
  uint8_t Byte(uint32_t offset) const {
    if (!Registers.empty() && offset >= Registers.size()) return 0;
    const Place at =
        Registers.empty() ? Place{Base.Space, Base.Address + offset} : Registers[offset];
    const std::span<const uint8_t> image = SpaceImage(Cpu, at.Space);
    return image[(at.Address - SpaceInfo(at.Space).First) % image.size()];
  }

  // Up to four bytes from offset on, the first the least significant.
  uint32_t Value(uint32_t offset, uint32_t size) const {
    uint32_t value = 0;
    // Counts down from the highest byte so that each earlier byte is shifted further up: bytes 5C
    // 00 at offset and offset+1 give 0x005C. Sizes above 4 read only the first four bytes.
    for (uint32_t i = std::min<uint32_t>(size, 4); i-- > 0;)
      value = value << 8 | Byte(offset + i);
    return value;
  }
};

// Maps the debug file's address-space letter to the space whose image holds the bytes; stack
// letters B and A map to internal RAM and external data. R, J and any other letter give nullopt.
std::optional<MemorySpace> SpaceOfLetter(char space) {
  switch (space) {
  case 'E':
  case 'G':
  case 'H':
  case 'B': return MemorySpace::IRam;
  case 'F':
  case 'P':
  case 'A': return MemorySpace::XData;
  case 'C':
  case 'D': return MemorySpace::Code;
  case 'I': return MemorySpace::Sfr;
  default: return std::nullopt;
  }
}

// Declared ahead because SpaceText needs it.
bool IsBitVariable(const CVariable& v);

// The storage word shown after the name. For R it lists the registers: r2 and r3 give "register
// r2,r3". H reads "bit" only when the first type link is a bit or a bit field.
std::string SpaceText(const CVariable& v) {
  switch (v.Space) {
  case 'E': return "data";
  case 'H': return IsBitVariable(v) ? "bit" : "data";
  case 'G': return "idata";
  case 'F': return "xdata";
  case 'P': return "pdata";
  case 'C':
  case 'D': return "code";
  case 'I': return "sfr";
  case 'J': return "sbit";
  case 'B':
  case 'A': return "stack";
  case 'R': {
    std::string text = "register";
    for (size_t i = 0; i < v.Registers.size(); ++i)
      text += (i ? "," : " ") + v.Registers[i];
    return text;
  }
  default: return "";
  }
}

// r0 to r7 are the eight cells of the given bank in internal RAM, so r3 in bank 2 lies at 2*8+3 =
// 0x13; a, b, dpl and dph are special registers. Any other name gives nullopt, which
// CVariableLines reports as "not kept here".
std::optional<Place> RegisterPlace(std::string_view name, uint8_t bank) {
  if (name.size() == 2 && name[0] == 'r' && name[1] >= '0' && name[1] <= '7')
    return Place{MemorySpace::IRam, bank * 8u + static_cast<uint32_t>(name[1] - '0')};
  const struct {
    std::string_view Name;
    uint8_t Address;
  } sfrs[] = {{"a", SFR_ACC}, {"b", SFR_B}, {"dpl", SFR_DPL}, {"dph", SFR_DPH}};
  for (const auto& sfr : sfrs)
    if (name == sfr.Name) return Place{MemorySpace::Sfr, sfr.Address};
  return std::nullopt;
}

uint8_t RegisterBank(const TCPU& cpu) {
  // The PSW's RS bits, masked and shifted right by 3, give the bank number 0 to 3.
  return static_cast<uint8_t>((cpu.SfrAt(SFR_PSW) & PSW_RS) >> 3);
}

// A bit variable's bit address as the byte holding it and the bit in it.
Place BitByte(uint32_t bitAddress) {
  // From 0x80 up, bits lie in special registers whose byte address is the bit address with its low
  // three bits cleared: bit 0xE2 is in byte 0xE0. Below 0x80, bits fill internal RAM from 0x20,
  // eight per byte: bit 0x1A lies in 0x20 + 3 = 0x23.
  if (bitAddress >= 0x80) return {MemorySpace::Sfr, bitAddress & 0xF8u};
  return {MemorySpace::IRam, 0x20u + bitAddress / 8u};
}

bool IsBitVariable(const CVariable& v) {
  if (v.Space == 'J') return true;
  // Only the first link decides. An empty link list counts as Unknown, so a variable without type
  // records is never a bit unless its space is J.
  const CTypeLink::Kinds kind = v.Type.Links.empty() ? CTypeLink::Unknown : v.Type.Links[0].Kind;
  return v.Space == 'H' && (kind == CTypeLink::BitField || kind == CTypeLink::Bit);
}

// A local of a reentrant function on the internal stack, at an offset from the
// address the frame pointer holds.
bool IsInFrame(const CVariable& v, const CdbSymbols& symbols) {
  return v.OnStack && v.Space == 'B' && symbols.FramePointer.has_value();
}

std::string PointerSpaceText(char space) {
  switch (space) {
  case 'C': return "__code ";
  case 'X': return "__xdata ";
  case 'D': return "__data ";
  case 'I': return "__idata ";
  case 'P': return "__pdata ";
  default: return "";
  }
}

// Builds the type name recursively from link onward. Array, pointer and function links put the
// text of the following link first and then append their own suffix: Array(4), Pointer(X), then an
// unsigned Int gives "unsigned int __xdata * [4]". Running past the last link gives "?".
std::string TypeText(const CType& type, size_t link) {
  if (link >= type.Links.size()) return "?";
  const CTypeLink& l = type.Links[link];
  const std::string sign = type.Unsigned ? "unsigned " : "";
  switch (l.Kind) {
  case CTypeLink::Array: return TypeText(type, link + 1) + Format(" [%u]", l.Count);
  case CTypeLink::Pointer:
    return TypeText(type, link + 1) + " " + PointerSpaceText(l.PointerSpace) + "*";
  case CTypeLink::Function: return TypeText(type, link + 1) + " ()";
  case CTypeLink::Char: return sign + "char";
  case CTypeLink::Short: return sign + "short";
  case CTypeLink::Int: return sign + "int";
  case CTypeLink::Long: return sign + "long";
  case CTypeLink::Float: return "float";
  case CTypeLink::Struct: return "struct " + l.StructName;
  case CTypeLink::Bit: return "bit";
  case CTypeLink::BitField:
    // Unsigned belongs to the whole type, so a bit field reads "unsigned :3" or "int :3".
    return (type.Unsigned ? "unsigned" : "int") + Format(" :%u", l.BitWidth);
  case CTypeLink::Void: return "void";
  case CTypeLink::Unknown: break;
  }
  return "?";
}

std::string FloatText(uint32_t bits) {
  // The four bytes are reinterpreted as a float. NaN and the infinities get fixed words; other
  // values print with %g, so 0x3FC00000 gives 1.5.
  const float value = std::bit_cast<float>(bits);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return Format("%g", static_cast<double>(value));
}

// An element of a char array is likely text: it shows its character too.
std::string CharText(uint8_t byte, bool isUnsigned, bool inArray) {
  // A signed char reinterprets the byte as int8_t: 0xFF gives "-1, FFH", and unsigned gives "255,
  // FFH".
  std::string text = isUnsigned ? Format("%u, %.2XH", byte, byte)
                                : Format("%d, %.2XH", static_cast<int8_t>(byte), byte);
  if (inArray && byte >= 0x20 && byte < 0x7F) text += Format(" '%c'", byte);
  return text;
}

// A generic pointer's third byte says which space it points into.
std::string GenericPointerText(uint32_t value) {
  // Bits 16 to 23 select the space, and idata and pdata show only the low address byte. An unknown
  // tag prints all three bytes: 0x801234 gives "code 1234H", and 0x123456 gives "123456H".
  const uint32_t address = value & 0xFFFF;
  switch (value >> 16) {
  case 0x00: return Format("xdata %.4XH", address);
  case 0x40: return Format("idata %.2XH", address & 0xFF);
  case 0x60: return Format("pdata %.2XH", address & 0xFF);
  case 0x80: return Format("code %.4XH", address);
  default: return Format("%.6XH", value);
  }
}

// Reads as many bytes as the pointer class takes: three for generic, two for code and xdata, one
// for data, idata and pdata, and two for an unknown class.
std::string PointerText(char space, const Source& s, uint32_t offset) {
  switch (space) {
  case 'G': return GenericPointerText(s.Value(offset, 3));
  case 'C': return Format("code %.4XH", s.Value(offset, 2));
  case 'X': return Format("xdata %.4XH", s.Value(offset, 2));
  case 'D': return Format("data %.2XH", s.Byte(offset));
  case 'I': return Format("idata %.2XH", s.Byte(offset));
  case 'P': return Format("pdata %.2XH", s.Byte(offset));
  default: return Format("%.4XH", s.Value(offset, 2));
  }
}

// The value of a scalar at offset; empty for arrays, structs and void.
std::string ScalarText(const CType& type, size_t link, uint32_t offset, uint32_t size,
                       const Source& s) {
  if (link >= type.Links.size()) return "";
  const CTypeLink& l = type.Links[link];
  const bool u = type.Unsigned;
  switch (l.Kind) {
  case CTypeLink::Char:
    // A char shows its character only when the previous link is an array, that is, when it is an
    // element of a char array.
    return CharText(s.Byte(offset), u, link > 0 && type.Links[link - 1].Kind == CTypeLink::Array);
  case CTypeLink::Short:
  case CTypeLink::Int: {
    const uint32_t w = s.Value(offset, 2);
    return u ? Format("%u, %.4XH", w, w) : Format("%d, %.4XH", static_cast<int16_t>(w), w);
  }
  case CTypeLink::Long: {
    const uint32_t d = s.Value(offset, 4);
    return u ? Format("%u, %.8XH", d, d) : Format("%d, %.8XH", static_cast<int32_t>(d), d);
  }
  case CTypeLink::Float: {
    const uint32_t d = s.Value(offset, 4);
    return FloatText(d) + Format(", %.8XH", d);
  }
  case CTypeLink::Pointer: return PointerText(l.PointerSpace, s, offset);
  case CTypeLink::BitField: {
    // Reads the field's storage (at least one byte, at most four), shifts it down by BitOffset and
    // masks BitWidth bits. Storage 0xB4 with offset 2 and width 3 gives (0xB4 >> 2) & 7 = 45 & 7 =
    // 5. The width is capped at 31 so that the shift stays defined.
    const uint32_t bits = s.Value(offset, std::max<uint32_t>(size, 1)) >> l.BitOffset;
    return Format("%u", bits & ((1u << std::min<uint32_t>(l.BitWidth, 31)) - 1));
  }
  default: return "";
  }
}

// Collects the lines for one variable while recursing over its type. It keeps references to the
// symbols and the source, which must outlive it.
class LineWriter {
public:
  LineWriter(const CdbSymbols& symbols, std::string_view module, const Source& source)
      : Symbols(symbols), Module(module), S(source) {}

  std::vector<std::string> Lines;

  // The line of a part of the value (head text, then "::value" for a scalar)
  // and the lines of its elements or members one level deeper.
  void Add(const std::string& head, const CType& type, size_t link, uint32_t offset, uint32_t size,
           int depth) {
    const std::string value = ScalarText(type, link, offset, size, S);
    Lines.push_back(head + TypeText(type, link) + (value.empty() ? "" : "::" + value));
    // Stops after the head line when the link chain ends or the depth reaches MaxDepth, so a part
    // nested deeper shows only its type.
    if (link >= type.Links.size() || depth >= MaxDepth) return;
    const std::string indent(2 * (depth + 1), ' ');
    const CTypeLink& l = type.Links[link];
    if (l.Kind == CTypeLink::Array && l.Count > 0) {
      // The element size comes from dividing the total: an int [3] of size 6 gives 2-byte elements
      // at offsets 0, 2 and 4.
      const uint32_t elementSize = size / l.Count;
      // Only the first 64 elements get lines, so an array of 100 ends with "... 36 more".
      const uint32_t shown = std::min(l.Count, MaxElements);
      for (uint32_t i = 0; i < shown; ++i)
        Add(indent + Format("[%u]: ", i), type, link + 1, offset + i * elementSize, elementSize,
            depth + 1);
      if (shown < l.Count) Lines.push_back(indent + Format("... %u more", l.Count - shown));
    } else if (l.Kind == CTypeLink::Struct) {
      // The layout is looked up by struct name within the variable's module; a struct that is not
      // found shows only its head line.
      const CStruct* s = Symbols.FindStruct(l.StructName, Module);
      if (!s) return;
      for (const CMember& m : s->Members)
        Add(indent + "." + m.Name + ": ", m.Type, 0, offset + m.Offset, m.Type.Size, depth + 1);
    }
  }

private:
  const CdbSymbols& Symbols;
  std::string_view Module;
  const Source& S;
};

} // namespace

std::optional<VariableRead> CVariableRead(const CVariable& v, const CdbSymbols& symbols,
                                          const TCPU& cpu) {
  // A register variable reads the 8 cells of the current bank: bank 1 gives internal RAM 0x08 to
  // 0x0F.
  if (v.Space == 'R') return VariableRead{MemorySpace::IRam, uint16_t(RegisterBank(cpu) * 8u), 8};
  // The frame pointer and the frame it points at: all of internal RAM in one read.
  if (IsInFrame(v, symbols)) return VariableRead{MemorySpace::IRam, 0, 0x100};
  // Other stack locals, and variables without an address, need no read.
  if (!v.Address || v.OnStack) return std::nullopt;
  if (IsBitVariable(v)) {
    const Place at = BitByte(*v.Address);
    // A bit variable needs only the byte that holds its bit.
    return VariableRead{at.Space, static_cast<uint16_t>(at.Address), 1};
  }
  const std::optional<MemorySpace> space = SpaceOfLetter(v.Space);
  // Unknown space letters and zero-size types need no read; the length is capped at 0x10000 bytes.
  if (!space || v.Type.Size == 0) return std::nullopt;
  return VariableRead{*space, static_cast<uint16_t>(*v.Address),
                      static_cast<int>(std::min<uint32_t>(v.Type.Size, 0x10000))};
}

std::vector<std::string> CVariableLines(std::string_view name, const CVariable& v,
                                        const CdbSymbols& symbols, const TCPU& cpu) {
  const std::string head = std::string(name) + ": ";
  if (v.Type.Links.empty())
    // SDCC leaves the symbol records of overlaid locals out unless told not to overlay.
    return {head + Format("%.4XH, type not in the debug file (compile with --nooverlay)",
                          v.Address.value_or(0))};
  const std::string typed = head + SpaceText(v) + ", ";
  Source source{cpu, {MemorySpace::IRam, 0}, {}};
  if (IsInFrame(v, symbols)) {
    // The frame pointer is a byte cell in internal RAM. The local's base is that byte plus its
    // stack offset, truncated to a byte: frame 0x40 with offset 3 gives 0x43, and 0xFE with offset
    // 4 wraps to 0x02.
    const uint8_t frame = cpu.IRam[*symbols.FramePointer];
    source.Base = {MemorySpace::IRam, static_cast<uint8_t>(frame + v.StackOffset)};
  } else if (v.OnStack) {
    return {typed + TypeText(v.Type, 0) + "::on the stack, not shown"};
  } else if (v.Space == 'R') {
    if (v.Registers.empty()) return {typed + TypeText(v.Type, 0) + "::not kept here"};
    for (const std::string& r : v.Registers)
      if (const std::optional<Place> at = RegisterPlace(r, RegisterBank(cpu)))
        source.Registers.push_back(*at);
    // Every register name must map to a cell. If any name does not, the whole value is reported as
    // "not kept here" instead of being shown in part.
    if (source.Registers.size() != v.Registers.size())
      return {typed + TypeText(v.Type, 0) + "::not kept here"};
  } else if (!v.Address) {
    return {typed + (IsBitVariable(v) ? "bit" : TypeText(v.Type, 0)) +
            "::no address in the debug file"};
  } else if (IsBitVariable(v)) {
    const Place at = BitByte(*v.Address);
    source.Base = at;
    // The bit's place within its byte is the low three bits of its address, so bit 0x1A is bit 2
    // of byte 0x23.
    return {typed + "bit::" + Format("%u", (source.Byte(0) >> (*v.Address & 7)) & 1u)};
  } else if (v.Type.Links[0].Kind == CTypeLink::Function) {
    // A function shows its code address and no bytes are read.
    return {typed + TypeText(v.Type, 0) + Format("::%.4XH", *v.Address)};
  } else if (const std::optional<MemorySpace> space = SpaceOfLetter(v.Space)) {
    source.Base = {*space, *v.Address};
  }
  LineWriter writer(symbols, v.Module, source);
  // The whole value starts at offset 0 with the type's full size, at depth 0.
  writer.Add(typed, v.Type, 0, 0, v.Type.Size, 0);
  return writer.Lines;
}
