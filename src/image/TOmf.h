#pragma once

#include "CdbSymbols.h"
#include "TDefBlockInfo.h"
#include "TDefModuleInfo.h"
#include "TLongIntList.h"
#include "TSymbolRec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCPU;
class UserInterface;

enum TFileKind : uint8_t { fkNone = 0, fkHex = 1, fkBin = 2, fkOmf = 3 };

// What the workbench knows about the loaded program beyond its bytes: the
// file, the loaded range and, for object files, the modules with their
// functions, symbols, source text and line tables. The loaders fill it; the
// debug commands and views query it. It does not change between two loads.
class TOmf {
public:
  TOmf(TCPU& cpu, UserInterface& ui);
  TOmf(const TOmf&) = delete;
  TOmf& operator=(const TOmf&) = delete;

  std::string FileName;        // empty when nothing is loaded
  uint16_t StartAddr = 0xFFFF; // lowest loaded code address; FFFFH when none
  uint16_t EndAddr = 0;        // highest loaded code address; 0 when none
  uint8_t FileKind = fkNone;
  std::string ModuleName;          // from the object file's module header
  std::vector<TSymbolRec> Symbols; // symbols outside any module
  std::vector<std::unique_ptr<TDefModuleInfo>> Modules;
  TLongIntList LineAddrs; // every line-start address of every module
  // The source and listing files an object names that could not be read: the
  // program is loaded whole, those modules just have no source text.
  std::vector<std::string> MissingSources;
  // The loader reported a damaged file (a bad HEX record, a cut object): the
  // bytes read so far are loaded, but the load is not a success.
  bool LoadFaulted = false;
  // The program came from SDCC: an object with C modules that carry no
  // source-name record, or any file with SDCC's debug file (.cdb) beside it.
  bool CompiledBySdcc = false;
  // The typed C symbols of that debug file; empty without one.
  CdbSymbols CSymbols;
  // The program-memory ranges (address, count) the last load wrote, in order: the caller sends
  // them on to the target.
  std::vector<std::pair<uint16_t, int>> StoredCode;

  // Puts the disassembly window back to its initial state when it is open;
  // set by the shell, called at the start of every load.
  std::function<void()> ResetDisassembly;
  // Called at the end of every load, whatever its result; set by the shell.
  std::function<void()> Loaded;

  void Clear();
  // Copies count bytes into program memory from address on and notes the range; the caller
  // keeps address + count within 64 KB.
  void StoreCode(uint16_t address, const uint8_t* bytes, size_t count);

  struct Scope {
    const TDefModuleInfo* Module = nullptr;
    const TDefBlockInfo* Block = nullptr;
  };
  // The first module whose function contains address, with that function;
  // else the last module whose range contains it. Nested blocks are not searched.
  Scope FindByAddress(uint16_t address) const;

  // Resolves a name in the scopes that contain address: the innermost, and
  // among equals the last, wins; failing that the first module that has it.
  const TSymbolRec* FindSymbol(std::string_view name, uint16_t address) const;

  void BuildLineAddrs();

  // The code labels the address-input dialog offers, in model order.
  std::vector<const TSymbolRec*> CodeLabels() const;

  // Takes first..last into StartAddr..EndAddr.
  void WidenLoadedRange(uint16_t first, uint16_t last) {
    if (first < StartAddr) StartAddr = first;
    if (last > EndAddr) EndAddr = last;
  }

  // Loads a HEX (.hex, .ihx), BIN or object file by its extension and sets the PC to the
  // lowest loaded address. 0 on success (an object whose sources are partly
  // missing included: see MissingSources), -1 on failure.
  int LoadFile(const std::string& fileName);
  int LoadHex();
  int LoadBin();
  int LoadOmf();

private:
  // A file above a sane size is refused, with the message, before it is read.
  bool RefusedAsTooLarge();
  // Names the C source of each module that has line numbers but no source-name
  // record, as a C compiler with its own debug file (.cdb) writes the object:
  // the file that debug file gives for the module, else the module name + ".c"
  // when that file is found beside the object.
  void NameCSources();
  // Takes the typed C symbols from the debug file (.cdb) beside the program,
  // and the frame pointer's address from the linker's map (.map) there.
  void ReadCdbSymbols();
  // Reads every module's source text (and, for listings, its line table);
  // a file that cannot be read goes into MissingSources and the rest go on.
  void LoadModuleSources();

  TCPU& CPU;
  UserInterface& UI;
};
