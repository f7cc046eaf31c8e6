/*
 * Parses a compiler's .cdb debug text into typed variables, structs and functions, and answers
 * lookups on them. Read takes the lines in one pass. Module records set the current module for
 * later function records. Symbol and struct records go through ReadSymbol and ReadStruct, down to
 * ReadType and ReadLink. Linker records give function ranges and variable addresses. Addresses are
 * joined to variables afterwards by the head text of each symbol record, so a symbol and its
 * linker record may come in either order.
 */
#include "CdbSymbols.h"

#include "SourceText.h"

#include <charconv>
#include <map>

namespace {

// Always returns at least one part: "" gives one empty part, and "a$$b" gives "a", "", "b". For
// the last part, at - from is huge and substr clamps it to the end.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// Reads leading digits only. No digits, or an out-of-range value, leaves 0.
uint32_t Number(std::string_view text, int base = 10) {
  uint32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, base);
  return value;
}

// A link beginning with 'D' is an array, function or pointer, and one beginning with 'S' is a base
// type or struct. Any other letter, a code not listed, or text under two characters stays Unknown.
CTypeLink ReadLink(std::string_view text) {
  CTypeLink link;
  if (text.size() < 2) return link;
  const std::string_view rest = text.substr(2);
  if (text[0] == 'D') {
    switch (text[1]) {
    case 'A':
      link.Kind = CTypeLink::Array;
      // "DA8d" gives Count 8, since Number stops at the 'd'.
      link.Count = Number(rest);
      break;
    case 'F': link.Kind = CTypeLink::Function; break;
    case 'G':
    case 'C':
    case 'X':
    case 'D':
    case 'I':
    case 'P':
      link.Kind = CTypeLink::Pointer;
      link.PointerSpace = text[1];
      break;
    default: break;
    }
    return link;
  }
  if (text[0] != 'S') return link;
  switch (text[1]) {
  case 'C': link.Kind = CTypeLink::Char; break;
  case 'S': link.Kind = CTypeLink::Short; break;
  case 'I': link.Kind = CTypeLink::Int; break;
  // Only a bare "SL" is Long; anything after the L makes it Unknown.
  case 'L': link.Kind = rest.empty() ? CTypeLink::Long : CTypeLink::Unknown; break;
  case 'F': link.Kind = CTypeLink::Float; break;
  case 'V': link.Kind = CTypeLink::Void; break;
  case 'X': link.Kind = CTypeLink::Bit; break;
  case 'T':
    link.Kind = CTypeLink::Struct;
    link.StructName = rest;
    break;
  case 'B': {
    link.Kind = CTypeLink::BitField;
    // "SB3$2" gives offset 3 and width 2, while "SB3" alone gives width 1. bits[0] always exists
    // because Split returns at least one part.
    const std::vector<std::string_view> bits = Split(rest, '$');
    link.BitOffset = static_cast<uint8_t>(Number(bits[0]));
    link.BitWidth = static_cast<uint8_t>(bits.size() > 1 ? Number(bits[1]) : 1);
    break;
  }
  default: break;
  }
  return link;
}

// "{4}SL:S": the size in braces, the chain of links, ":S" signed or ":U" unsigned.
CType ReadType(std::string_view text) {
  CType type;
  const size_t close = text.find('}');
  if (text.empty() || text[0] != '{' || close == std::string_view::npos) return type;
  type.Size = Number(text.substr(1, close - 1));
  std::string_view chain = text.substr(close + 1);
  // "{4}SL:S" gives Size 4, chain "SL" and signed. With no ':', Unsigned stays false.
  const size_t sign = chain.rfind(':');
  if (sign != std::string_view::npos) {
    type.Unsigned = chain.substr(sign + 1) == "U";
    chain = chain.substr(0, sign);
  }
  for (std::string_view link : Split(chain, ','))
    type.Links.push_back(ReadLink(link));
  return type;
}

// "G", "Fprog" or "Lprog.main" into the variable's scope, module and function.
void ReadScope(std::string_view scope, CVariable& v) {
  if (scope.empty()) return;
  v.Scope = scope[0];
  scope.remove_prefix(1);
  if (v.Scope == 'L') {
    // Splits at the last dot: "Lprog.main" gives module "prog" and function "main". With no dot,
    // only Function is set.
    const size_t dot = scope.rfind('.');
    if (dot != std::string_view::npos) {
      v.Module = scope.substr(0, dot);
      v.Function = scope.substr(dot + 1);
    } else {
      v.Function = scope;
    }
  } else if (v.Scope == 'F') {
    v.Module = scope;
  }
}

// "S:Lprog.f$v$1_0$3({4}SL:S),R,0,0,[r4,r5,r6,r7]"; the head before the type
// names the linker's address record.
std::optional<CVariable> ReadSymbol(std::string_view body, std::string& head) {
  const size_t open = body.find('(');
  const size_t close = body.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  // head, such as "Lprog.f$v$1_0$3", is the key Read later looks up among the linker's address
  // records.
  head = body.substr(0, open);
  const std::vector<std::string_view> names = Split(head, '$');
  if (names.size() < 2) return std::nullopt;
  CVariable v;
  ReadScope(names[0], v);
  v.Name = names[1];
  v.Type = ReadType(body.substr(open + 1, close - open - 1));
  std::string_view rest = body.substr(close + 1);
  const size_t list = rest.find('[');
  if (list != std::string_view::npos) {
    const std::string_view registers = rest.substr(list + 1, rest.find(']', list) - list - 1);
    for (std::string_view r : Split(registers, ','))
      if (!r.empty()) v.Registers.emplace_back(r);
    rest = rest.substr(0, list);
  }
  // What follows ')' looks like ",R,0,0". fields[0] is empty, then come the space letter, the
  // on-stack flag and the stack offset.
  const std::vector<std::string_view> fields = Split(rest, ',');
  if (fields.size() > 1 && !fields[1].empty()) v.Space = fields[1][0];
  if (fields.size() > 2) v.OnStack = fields[2] == "1";
  if (fields.size() > 3) {
    int offset = 0;
    // The offset may be negative; text that does not parse leaves 0.
    std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), offset);
    v.StackOffset = offset;
  }
  return v;
}

// "T:Fprog$point[({0}S:S$x$0_0$0({2}SI:S),Z,0,0)({2}S:S$y$0_0$0({1}SC:U),Z,0,0)]"
std::optional<CStruct> ReadStruct(std::string_view body) {
  const size_t open = body.find('[');
  if (open == std::string_view::npos || body.empty() || body[0] != 'F') return std::nullopt;
  const std::vector<std::string_view> names = Split(body.substr(1, open - 1), '$');
  if (names.size() < 2) return std::nullopt;
  CStruct s;
  s.Module = names[0];
  s.Name = names[1];
  for (size_t at = body.find("({", open); at != std::string_view::npos;
       at = body.find("({", at + 1)) {
    const size_t offsetEnd = body.find('}', at);
    const size_t typeOpen = body.find('(', offsetEnd);
    const size_t typeClose = body.find(')', typeOpen);
    if (typeClose == std::string_view::npos) break;
    CMember m;
    m.Offset = Number(body.substr(at + 2, offsetEnd - at - 2));
    const std::vector<std::string_view> memberNames =
        Split(body.substr(offsetEnd + 1, typeOpen - offsetEnd - 1), '$');
    if (memberNames.size() < 2) continue;
    m.Name = memberNames[1];
    m.Type = ReadType(body.substr(typeOpen + 1, typeClose - typeOpen - 1));
    s.Members.push_back(std::move(m));
    // A member's own type also opens with "({". Moving past its ')' keeps the next search from
    // reading that type as a member.
    at = typeClose;
  }
  return s;
}

// The function a linker record of the form "G$main$0$0" or "Fprog$f$0$0"
// names: level and block without the "_" a variable's record has.
bool IsFunctionRecord(const std::vector<std::string_view>& names) {
  return names.size() == 4 && names[2].find('_') == std::string_view::npos;
}

// Finds or creates a function. A global matches by name alone; a static (scope "Fprog") matches by
// name and module "prog". The returned reference lives in functions and may be invalidated by the
// next call that adds to it.
CFunction& FunctionNamed(std::vector<CFunction>& functions, std::string_view scope,
                         std::string_view name) {
  const bool isStatic = !scope.empty() && scope[0] == 'F';
  const std::string_view module = isStatic ? scope.substr(1) : std::string_view();
  for (CFunction& f : functions)
    if (f.Name == name && f.Static == isStatic && (!isStatic || f.Module == module)) return f;
  CFunction& f = functions.emplace_back();
  f.Name = name;
  f.Static = isStatic;
  f.Module = module;
  return f;
}

} // namespace

CdbSymbols CdbSymbols::Read(std::string_view text) {
  CdbSymbols symbols;
  // Start addresses of non-function linker records, keyed by head text. For a repeated head,
  // emplace keeps the first address.
  std::map<std::string, uint32_t, std::less<>> addresses;
  std::vector<std::string> heads; // of Variables, index for index
  std::string module;
  for (std::string_view line : SplitLines(text)) {
    if (line.size() < 2 || line[1] != ':') continue;
    const std::string_view body = line.substr(2);
    switch (line[0]) {
    case 'M': module = body; break;
    case 'F': {
      const std::vector<std::string_view> names = Split(body.substr(0, body.find('(')), '$');
      if (names.size() < 2 || names[0].empty()) break;
      CFunction& f = FunctionNamed(symbols.Functions, names[0], names[1]);
      // A global function takes the module of the last "M:" record; a static already has its
      // module from its scope.
      if (f.Module.empty()) f.Module = module;
      break;
    }
    case 'S': {
      std::string head;
      // A record that fails to parse adds neither a variable nor a head, so heads[i] stays the
      // head of Variables[i].
      if (std::optional<CVariable> v = ReadSymbol(body, head)) {
        symbols.Variables.push_back(std::move(*v));
        heads.push_back(std::move(head));
      }
      break;
    }
    case 'T':
      if (std::optional<CStruct> s = ReadStruct(body)) symbols.Structs.push_back(std::move(*s));
      break;
    case 'L': {
      const size_t colon = body.rfind(':');
      if (colon == std::string_view::npos || colon == 0) break;
      const std::string_view head = body.substr(0, colon);
      // "L:G$main$0$0:6A" gives head "G$main$0$0" and address 6AH; the last ':' splits them.
      const uint32_t address = Number(body.substr(colon + 1), 16);
      // A leading 'X' marks the record of a function's last address.
      const bool end = head[0] == 'X';
      const std::vector<std::string_view> names = Split(end ? head.substr(1) : head, '$');
      // Heads whose first part begins with 'C' or 'A' are skipped; the C line records
      // CdbSourceFiles reads are among them.
      if (names[0].empty() || names[0][0] == 'C' || names[0][0] == 'A') break;
      if (IsFunctionRecord(names)) {
        CFunction& f = FunctionNamed(symbols.Functions, names[0], names[1]);
        (end ? f.End : f.Start) = static_cast<uint16_t>(address);
      } else if (!end) {
        addresses.emplace(head, address);
      }
      break;
    }
    default: break;
    }
  }
  // Runs only after every line is read, so line order does not matter. Each matched address is
  // erased, which leaves in addresses only records that had no symbol record.
  for (size_t i = 0; i < symbols.Variables.size(); ++i) {
    CVariable& v = symbols.Variables[i];
    if (const auto at = addresses.find(heads[i]); at != addresses.end()) {
      v.Address = at->second;
      addresses.erase(at);
    } else if (!v.Type.Links.empty() && v.Type.Links[0].Kind == CTypeLink::Function) {
      for (const CFunction& f : symbols.Functions)
        if (f.Name == v.Name && f.Static == (v.Scope == 'F') && f.Start) v.Address = f.Start;
    }
  }
  // The compiler leaves out the symbol records of the locals it overlays with
  // other functions'; their address is still known, their type is not.
  for (const auto& [head, address] : addresses) {
    const std::vector<std::string_view> names = Split(head, '$');
    // Only local heads become variables here; their Type has no links and Space stays 'Z'.
    if (names.size() < 2 || names[0].empty() || names[0][0] != 'L') continue;
    CVariable v;
    ReadScope(names[0], v);
    v.Name = names[1];
    v.Address = address;
    symbols.Variables.push_back(std::move(v));
  }
  return symbols;
}

// Returns the first function in Functions order whose two ends are both known and hold address
// inclusively. A function with either end missing is never found.
const CFunction* CdbSymbols::FunctionAt(uint16_t address) const {
  for (const CFunction& f : Functions)
    if (f.Start && f.End && *f.Start <= address && address <= *f.End) return &f;
  return nullptr;
}

const CVariable* CdbSymbols::Find(std::string_view name, uint16_t address) const {
  // With no function at address, only the global pass and the any-module static pass run, each
  // returning the first match in Variables order.
  const CFunction* function = FunctionAt(address);
  const auto first = [&](auto&& in) -> const CVariable* {
    for (const CVariable& v : Variables)
      if (v.Name == name && in(v)) return &v;
    return nullptr;
  };
  const CVariable* found = nullptr;
  if (function)
    found = first([function](const CVariable& v) {
      return v.Scope == 'L' && v.Function == function->Name && v.Module == function->Module;
    });
  if (!found && function)
    found = first(
        [function](const CVariable& v) { return v.Scope == 'F' && v.Module == function->Module; });
  if (!found) found = first([](const CVariable& v) { return v.Scope == 'G'; });
  if (!found) found = first([](const CVariable& v) { return v.Scope == 'F'; });
  return found;
}

bool CdbSymbols::HasLocal(std::string_view name) const {
  for (const CVariable& v : Variables)
    if (v.Scope == 'L' && v.Name == name) return true;
  return false;
}

// A match in module is returned at once. Otherwise the result is the first struct of that name
// from any module, or null.
const CStruct* CdbSymbols::FindStruct(std::string_view name, std::string_view module) const {
  const CStruct* found = nullptr;
  for (const CStruct& s : Structs) {
    if (s.Name != name) continue;
    if (s.Module == module) return &s;
    if (!found) found = &s;
  }
  return found;
}
