#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One link of a C type as the compiler's debug file chains them, outermost
// first: "DA8d,SC" is an array of 8 of char.
struct CTypeLink {
  enum Kinds : uint8_t {
    Array,
    Pointer,
    Function,
    Char,
    Short,
    Int,
    Long,
    Float,
    Struct,
    Bit,
    BitField,
    Void,
    Unknown
  };
  Kinds Kind = Unknown;
  uint32_t Count = 0;     // elements of an array
  char PointerSpace = 0;  // 'G' generic, 'C' code, 'X' xdata, 'D' data, 'I' idata, 'P' pdata
  std::string StructName; // struct or union
  uint8_t BitOffset = 0;  // bit field
  uint8_t BitWidth = 0;
};

struct CType {
  uint32_t Size = 0;            // bytes of the whole
  std::vector<CTypeLink> Links; // empty when the debug file gives no type
  bool Unsigned = false;        // of the base type at the end of the chain
};

struct CMember {
  std::string Name;
  uint32_t Offset = 0;
  CType Type;
};

struct CStruct {
  std::string Module;
  std::string Name;
  std::vector<CMember> Members;
};

// A variable (or function) of a C program as the debug file records it.
struct CVariable {
  std::string Name;
  char Scope = 'G';     // 'G' global, 'F' static in a file, 'L' local
  std::string Module;   // file statics and locals
  std::string Function; // locals
  CType Type;
  // The debug file's address space: 'E' data, 'G' idata, 'H' bit-addressable
  // data, 'F' xdata, 'P' pdata, 'C'/'D' code, 'I' SFR, 'J' SFR bit, 'R'
  // registers, 'B'/'A' internal/external stack, 'Z' none.
  char Space = 'Z';
  bool OnStack = false;
  int StackOffset = 0;
  std::vector<std::string> Registers; // least significant byte first; "r0".."r7", "a", ...
  std::optional<uint32_t> Address;    // from the linker's record
};

struct CFunction {
  std::string Module;
  std::string Name;
  bool Static = false;
  std::optional<uint16_t> Start; // first and last code address, from the linker
  std::optional<uint16_t> End;
};

// The typed symbols of a C program from its compiler's debug file (.cdb):
// module ("M:"), function ("F:"), symbol ("S:"), struct type ("T:") and the
// linker's address ("L:") records. Lines it does not understand are skipped.
class CdbSymbols {
public:
  static CdbSymbols Read(std::string_view text);

  std::vector<CVariable> Variables;
  std::vector<CStruct> Structs;
  std::vector<CFunction> Functions;

  // Where the frame pointer of reentrant functions lies in internal RAM: their
  // stack locals are at offsets from the address it holds. From the linker's
  // map, which names it "_bp".
  std::optional<uint8_t> FramePointer;

  bool Empty() const { return Variables.empty(); }

  // The function whose code holds address; null when none does.
  const CFunction* FunctionAt(uint16_t address) const;

  // Resolves name at a code address: a local of the function there, a static
  // of that function's module, a global, then a static of any module.
  const CVariable* Find(std::string_view name, uint16_t address) const;

  // Whether some function has a local of that name.
  bool HasLocal(std::string_view name) const;

  // The struct or union of that name, preferring one of module.
  const CStruct* FindStruct(std::string_view name, std::string_view module) const;
};
