/*
 * Tests the settings object that holds a fixed 208-byte block followed by tagged records, and how
 * it reads and writes the .dsk file. Each test builds the expected bytes by hand with Put,
 * PutBounds and Record, writes them into the fixture's temporary folder, and then either lets
 * MakeOption load them or compares Encode, SaveToFile or SaveToBytes output against them. Register
 * records fill both CPU and PrevCPU. Tests that must see only the registers read from a file clear
 * both lists first, because the lists are left alone when no register record arrives.
 */
#include "AtomicFile.h"
#include "OptionFixture.h"
#include "TaggedRecords.h"

#include <cstring>

namespace fs = std::filesystem;

namespace {

// Writes the low size bytes of value at offset, least significant first. For example, Put(b, 190,
// 11, 4) stores 0B 00 00 00 in bytes 190 to 193. The caller keeps offset + size within b, because
// operator[] does no bounds check.
void Put(std::string& b, size_t offset, uint32_t value, size_t size) {
  for (size_t i = 0; i < size; ++i)
    b[offset + i] = static_cast<char>(value >> (8 * i));
}

// Writes four 32-bit fields into 16 bytes. Each value is cast to uint32_t so a negative one keeps
// its two's-complement bytes; for example, -8 is written as F8 FF FF FF.
void PutBounds(std::string& b, size_t offset, std::array<int32_t, 4> v) {
  for (size_t i = 0; i < 4; ++i)
    Put(b, offset + 4 * i, static_cast<uint32_t>(v[i]), 4);
}

// The block of a first start, laid out field by field.
std::string DefaultBlock() {
  // Every byte not set below stays zero, and Encode of a first-start object has to match that
  // exactly.
  std::string b(208, '\0');
  Put(b, 0, 0x5102000C, 4);
  b[5] = 1;
  b[6] = 1;
  b[13] = 5;
  PutBounds(b, 14, {4, 2, 105, 243});
  PutBounds(b, 30, {205, 250, 478, 171});
  PutBounds(b, 46, {205, 250, 478, 171});
  PutBounds(b, 62, {205, 2, 478, 244});
  PutBounds(b, 78, {10, 10, 300, 280});
  PutBounds(b, 94, {4, 250, 198, 171});
  PutBounds(b, 110, {5, 293, 524, 157});
  b[126] = 1;
  b[129] = 1;
  PutBounds(b, 132, {0, 0, 640, 480});
  // The font height is negative and is stored as its 32-bit two's complement.
  Put(b, 152, static_cast<uint32_t>(-15), 4);
  b.replace(156, 5, "\x04\xCB\xCE\xCC\xE5"); // "宋体" in GBK
  // By the field-by-field test, 190 holds FontSize and 195 holds DelayTime.
  Put(b, 190, 11, 4);
  b[195] = 1;
  return b;
}

// Wraps AppendTaggedRecord to build one record. Per the other tests, its layout is a tag byte, a
// two-byte little-endian length, then the data; Record(0, "A") is therefore 4 bytes.
std::string Record(uint8_t tag, std::string_view data) {
  std::string r;
  AppendTaggedRecord(r, tag, data);
  return r;
}

// Builds a 14-byte register payload under tag 8: the name length at 0, the name from byte 1 (up to
// 9 bytes fit before byte 10), then isPair, high, addr and visible at 10 to 13.
std::string RegisterRecord(std::string_view name, uint8_t isPair, uint8_t high, uint8_t addr,
                           uint8_t visible) {
  std::string d(14, '\0');
  d[0] = static_cast<char>(name.size());
  d.replace(1, name.size(), name);
  d[10] = static_cast<char>(isPair);
  d[11] = static_cast<char>(high);
  d[12] = static_cast<char>(addr);
  d[13] = static_cast<char>(visible);
  return Record(8, d);
}

std::string ReadFile(const fs::path& path) {
  std::string bytes;
  // EXPECT_TRUE records a failure without ending the test, so the caller still gets whatever was
  // read.
  EXPECT_TRUE(ReadWholeFile(path, bytes));
  return bytes;
}

// The trailing space after each name lets one string comparison check both the order and the
// count, as in "P2 LONGNAME9 ".
std::string RegisterNames(const TCPU& cpu) {
  std::string names;
  for (const TRegisterDesc& r : cpu.Registers)
    names += std::string(r.GetName()) + " ";
  return names;
}

} // namespace

using TOptionTest = OptionFixture;

// With no file present, MakeOption gives the defaults: the default block, the default strings and
// paths, and 29 registers with the same names in both CPU lists.
TEST_F(TOptionTest, FirstStartWithoutAFileTakesTheDefaults) {
  auto option = MakeOption();
  EXPECT_EQ(option->DskFileName, (Dir.Path / "mcidem.dsk").string());
  EXPECT_EQ(option->Encode(), DefaultBlock());
  EXPECT_EQ(option->FontName, "宋体");
  EXPECT_EQ(option->LinkOther, "ramsize(256)");
  EXPECT_EQ(option->BINPath, "/opt/omf51/bin");
  EXPECT_EQ(option->INCPath, "/opt/omf51/inc");
  EXPECT_EQ(option->LIBPath, "/opt/omf51/lib");
  EXPECT_TRUE(option->ASM_Other.empty() && option->C_Other.empty() && option->LibName.empty());
  EXPECT_EQ(CPU->Registers.size(), 29u);
  EXPECT_EQ(RegisterNames(*PrevCPU), RegisterNames(*CPU));
}

// Constructing and destroying the settings touch no file: only Load reads it, only Save writes.
TEST_F(TOptionTest, OnlyLoadReadsTheFileAndOnlySaveWritesIt) {
  std::string file = DefaultBlock();
  file[195] = 30; // the delay time
  Dir.Write("mcidem.dsk", file);
  {
    // The file says 30, but construction alone reads nothing, so the built-in 1 is still in place.
    TOption option(*CPU, *PrevCPU, Dir.Path);
    EXPECT_EQ(option.DelayTime, 1);
    EXPECT_FALSE(option.FromFile);
    option.DelayTime = 50;
  }
  // Leaving the scope destroyed an object whose DelayTime had changed, and the file is still byte
  // for byte as written.
  EXPECT_EQ(ReadFile(DskPath()), file);
  TOption option(*CPU, *PrevCPU, Dir.Path);
  option.Load();
  EXPECT_TRUE(option.FromFile);
  EXPECT_EQ(option.DelayTime, 30);
  option.DelayTime = 50;
  ASSERT_EQ(option.Save(), 0);
  EXPECT_EQ(ReadFile(DskPath())[195], 50);
}

// Save writes the block, then each register as a tag 8 record, then the non-empty strings in tag
// order 0, 2, 4, 5 and 6, and finally tag 7 with the current directory. The empty C_Other gives no
// tag 1 record, and LibName gives no tag 3 record.
TEST_F(TOptionTest, SaveWritesBlockRegistersStringsAndCurrentDirectoryInOrder) {
  auto option = MakeOption();
  option->ASM_Other = "EP";
  option->C_Other.clear();
  option->LibName = {"/lab/x.lib"};
  ASSERT_EQ(option->SaveToFile(DskPath().string()), 0);

  std::string expected = DefaultBlock();
  expected += RegisterRecord("ACC", 0, 0, 0xE0, 1);
  for (size_t i = 1; i < CPU->Registers.size(); ++i)
    expected += Record(8, {reinterpret_cast<const char*>(&CPU->Registers[i]), 14});
  expected += Record(0, "EP") + Record(2, "ramsize(256)");
  expected +=
      Record(4, "/opt/omf51/bin") + Record(5, "/opt/omf51/inc") + Record(6, "/opt/omf51/lib");
  expected += Record(7, Dir.Path.string());
  EXPECT_EQ(ReadFile(DskPath()), expected);
  EXPECT_TRUE(option->LibName.empty()) << "the library list lives only in projects";
}

TEST_F(TOptionTest, EveryBlockFieldIsReadAndWrittenAtItsOffset) {
  // Each field gets a distinct value so that a field read from the wrong offset fails its check.
  std::string b(208, '\0');
  Put(b, 0, 0x5102000C, 4);
  // Bytes 4 to 13 are one-byte fields; the checks read EmlutorCPU at 4, EmlutorROM at 5 and the
  // next values from 7 to 13. Byte 6 is only covered by the final round trip.
  b.replace(4, 10, "\x03\x00\x00\x01\x01\x02\x01\x02\x02\x03", 10);
  for (size_t i = 0; i < 7; ++i) {
    const auto n = static_cast<int32_t>(4 * i);
    // Rectangle i starts at 14 + 16 * i and holds 4i+1 to 4i+4. Memory1Bounds {5, 6, 7, 8} is
    // therefore i = 1 at offset 30, and CompileLinkMsgBounds {25..28} is i = 6 at offset 110.
    PutBounds(b, 14 + 16 * i, {n + 1, n + 2, n + 3, n + 4});
  }
  b.replace(126, 6, "\x00\x01\x01\x00\x01\x01", 6);
  PutBounds(b, 132, {-8, -4, 1024, 768});
  Put(b, 148, 0x00FF8040, 4);
  Put(b, 152, static_cast<uint32_t>(-13), 4);
  b.replace(156, 8,
            "\x07"
            "Courier");
  b[189] = 2;
  Put(b, 190, 9, 4);
  b[194] = 0x0B;
  b[195] = 100;
  Put(b, 196, 3, 2);
  // Bytes 198 to 207, along with byte 189, belong to no checked field; the last check proves that
  // Decode keeps them and Encode writes them back.
  for (size_t i = 0; i < 10; ++i)
    b[198 + i] = static_cast<char>(i + 1);
  Dir.Write("mcidem.dsk", b);

  auto option = MakeOption();
  EXPECT_EQ(option->EmlutorCPU, 3);
  EXPECT_EQ(option->EmlutorROM, 0);
  EXPECT_TRUE(option->P36IO && option->P37IO);
  EXPECT_EQ(option->SelectPort, 2);
  EXPECT_EQ(option->ASM_RegisterBank, 1);
  EXPECT_EQ(option->C_RegisterBank, 2);
  EXPECT_EQ(option->C_Compile, 2);
  EXPECT_EQ(option->C_Optimize, 3);
  EXPECT_EQ(option->Memory1Bounds, (TBounds{5, 6, 7, 8}));
  EXPECT_EQ(option->CompileLinkMsgBounds, (TBounds{25, 26, 27, 28}));
  EXPECT_FALSE(option->RegistOpen);
  EXPECT_TRUE(option->Memory1Open && option->StackOpen && option->VariableOpen);
  EXPECT_EQ(option->MainBounds, (TBounds{-8, -4, 1024, 768}));
  EXPECT_EQ(option->FontColor, 0x00FF8040u);
  EXPECT_EQ(option->FontHeight, -13);
  EXPECT_EQ(option->FontName, "Courier");
  EXPECT_EQ(option->FontSize, 9);
  EXPECT_EQ(option->FontStyle, 0x0B);
  EXPECT_EQ(option->DelayTime, 100);
  EXPECT_EQ(option->C_CmdShow, 3);
  EXPECT_EQ(option->Encode(), b) << "reserved bytes come back unchanged";
}

TEST_F(TOptionTest, RecordsFillStringsLibrariesRegistersAndTheCurrentDirectory) {
  fs::create_directory(Dir.Path / "last");
  std::string file = DefaultBlock();
  // Text stops at the first NUL, so C_Other becomes "c". The empty tag 2 record sets LinkOther to
  // "" in place of its default.
  file += Record(0, "a51 extra") + Record(1, std::string("c\0junk", 6)) + Record(2, "");
  // Repeated tag 3 records append to LibName in file order.
  file += Record(3, "/l/a.lib") + Record(3, "/l/b.lib");
  file += Record(4, "/t/bin") + Record(5, "/t/inc") + Record(6, "/t/lib");
  // The unknown tag 9 is skipped, and the tag 7 that follows it is still read.
  file += Record(9, "ignored") + Record(7, (Dir.Path / "last").string());
  file += RegisterRecord("P2", 0, 0, 0xA0, 1);
  // A tag 8 record whose payload is not 14 bytes is dropped, so only P2 and LONGNAME9 reach the
  // lists.
  file += Record(8, std::string("\x02XY\0\0\0\0\0\0\0\0\x20\x01", 13)); // one byte short
  file += RegisterRecord("LONGNAME9", 1, 0x83, 0x82, 0);
  // The last 14 bytes of the file are the final register's payload, so this overwrites its length
  // byte. The name is then clipped to the 9-byte field and still reads as LONGNAME9.
  file[file.size() - 14] = static_cast<char>(200); // name length past the field
  Dir.Write("mcidem.dsk", file);

  const fs::path processFolder = fs::current_path();
  auto option = MakeOption();
  EXPECT_EQ(option->ASM_Other, "a51 extra");
  EXPECT_EQ(option->C_Other, "c");
  EXPECT_EQ(option->LinkOther, "");
  EXPECT_EQ(option->LibName, (std::vector<std::string>{"/l/a.lib", "/l/b.lib"}));
  EXPECT_EQ(option->BINPath + option->INCPath + option->LIBPath, "/t/bin/t/inc/t/lib");
  // CurrentDir takes the canonical form of the tag 7 folder, while the process working directory
  // stays where it was.
  EXPECT_EQ(option->CurrentDir, fs::canonical(Dir.Path / "last"));
  EXPECT_EQ(fs::current_path(), processFolder);
  // Register records from the file replace the 29 defaults instead of being added to them.
  EXPECT_EQ(RegisterNames(*CPU), "P2 LONGNAME9 ");
  EXPECT_EQ(RegisterNames(*PrevCPU), "P2 LONGNAME9 ");
  EXPECT_EQ(CPU->Registers[1].Addr, 0x82);
  CPU->Registers[0].Visible = 0;
  EXPECT_EQ(PrevCPU->Registers[0].Visible, 1) << "each instance owns its records";
}

// A wrong value in the first four bytes makes LoadFromFile return 0. Still, everything it read,
// including the block, the strings and the registers, is replaced by the defaults.
TEST_F(TOptionTest, WrongSignatureGivesTheDefaultsOverWhatWasRead) {
  std::string file = DefaultBlock();
  Put(file, 0, 0x5102000D, 4);
  file[195] = 50;
  file += Record(0, "lost") + RegisterRecord("P2", 0, 0, 0xA0, 1);
  Dir.Write("mcidem.dsk", file);
  auto option = MakeOption();
  EXPECT_EQ(option->LoadFromFile(DskPath().string()), 0);
  EXPECT_EQ(option->Encode(), DefaultBlock());
  EXPECT_EQ(option->ASM_Other, "");
  EXPECT_EQ(CPU->Registers.size(), 29u);
  EXPECT_EQ(PrevCPU->Registers.size(), 29u);
}

TEST_F(TOptionTest, UnreadableOrShortFilesFailAndLeaveTheDefaults) {
  auto option = MakeOption();
  Dir.Write("short.dsk", DefaultBlock().substr(0, 207));
  fs::create_directory(Dir.Path / "folder.dsk");
  // The cases are an empty name, a missing file, a folder and a block one byte short. Each one
  // must return -1.
  for (const std::string& name :
       {std::string(), (Dir.Path / "missing.dsk").string(), (Dir.Path / "folder.dsk").string(),
        (Dir.Path / "short.dsk").string()}) {
    option->DelayTime = 77;
    option->C_Other = "kept?";
    EXPECT_EQ(option->LoadFromFile(name), -1) << name;
    // Only the short block has its effect checked: it resets the fields to their defaults. The
    // other three cases are checked for the return value alone.
    if (name.ends_with("short.dsk")) {
      EXPECT_EQ(option->DelayTime, 1) << "a short block gives the defaults";
      EXPECT_EQ(option->C_Other, "");
    }
  }
}

TEST_F(TOptionTest, AFileCutInsideTheRecordsKeepsTheBlockAndTheCompleteRecords) {
  const std::string block = [] {
    std::string b = DefaultBlock();
    b[195] = 9;
    return b;
  }();
  // When a file exists, a string with no record reads as empty rather than as its first-start
  // default, so BINPath stays "" because the tag 4 record is never complete at any cut.
  const std::string file = block + Record(0, "A") + Record(1, "BB") +
                           RegisterRecord("IE", 0, 0, 0xA8, 1) + Record(4, "/bin");
  struct Case {
    size_t Cut;
    const char* ASM;
    const char* C;
    size_t Registers;
  };
  // Records end at 212, 217 and 234.
  for (const Case& c : {Case{208, "", "", 0},
                        {210, "", "", 0},
                        {211, "", "", 0},
                        {212, "A", "", 0},
                        {216, "A", "", 0},
                        {217, "A", "BB", 0},
                        {233, "A", "BB", 0},
                        {234, "A", "BB", 1}}) {
    Dir.Write("mcidem.dsk", file.substr(0, c.Cut));
    CPU->ClearRegisters();
    PrevCPU->ClearRegisters();
    {
      auto option = MakeOption();
      EXPECT_EQ(option->DelayTime, 9) << c.Cut;
      EXPECT_EQ(option->ASM_Other, c.ASM) << c.Cut;
      EXPECT_EQ(option->C_Other, c.C) << c.Cut;
      EXPECT_EQ(option->BINPath, "") << c.Cut;
      EXPECT_EQ(CPU->Registers.size(), c.Registers) << c.Cut;
    }
  }
}

TEST_F(TOptionTest, AMissingTag7FolderLeavesTheCurrentDirectory) {
  // The tag 7 folder does not exist, so CurrentDir stays at the fixture folder, and the tag 0
  // record after it is still read.
  Dir.Write("mcidem.dsk",
            DefaultBlock() + Record(7, (Dir.Path / "gone").string()) + Record(0, "after"));
  auto option = MakeOption();
  EXPECT_EQ(option->CurrentDir, Dir.Path);
  EXPECT_EQ(option->ASM_Other, "after");
}

TEST_F(TOptionTest, LongestRecordsAreReadAndWrittenWhole) {
  const std::string longest(65535, 'x');
  Dir.Write("mcidem.dsk", DefaultBlock() + Record(0, longest));
  auto option = MakeOption();
  EXPECT_EQ(option->ASM_Other, longest);
  // The two-byte length field caps a record at 65535 bytes, so 70000 characters are saved as their
  // first 65535.
  option->C_Other = std::string(70000, 'y');
  ASSERT_EQ(option->SaveToFile(DskPath().string()), 0);
  ASSERT_EQ(option->LoadFromFile(DskPath().string()), 0);
  EXPECT_EQ(option->ASM_Other, longest);
  EXPECT_EQ(option->C_Other, std::string(65535, 'y')) << "a record holds at most 65535 bytes";
}

// The font name is converted to GBK and stored as a length byte plus a 32-byte field, 33 bytes
// from offset 156. A character is never split: "a" plus 16 two-byte characters needs 33 bytes, so
// it keeps "a" and 15 characters, 31 bytes, with length 0x1F.
TEST_F(TOptionTest, FontNameIsStoredAsAtMost32GbkBytes) {
  auto option = MakeOption();
  struct Case {
    std::string Utf8;
    std::string Stored; // length byte and bytes
  };
  std::string sixteen;
  for (int i = 0; i < 16; ++i)
    sixteen += "宋";
  const std::string seventeen = sixteen + "宋";
  const std::string gbk16 = [] {
    std::string s;
    for (int i = 0; i < 16; ++i)
      s += "\xCB\xCE";
    return s;
  }();
  for (const Case& c : {Case{"宋体", "\x04\xCB\xCE\xCC\xE5"},
                        Case{"Fixedsys", "\x08"
                                         "Fixedsys"},
                        Case{seventeen, "\x20" + gbk16},
                        Case{"a" + sixteen, "\x1F"
                                            "a" +
                                                gbk16.substr(0, 30)}}) {
    option->FontName = c.Utf8;
    const std::string block = option->Encode();
    EXPECT_EQ(block.substr(156, c.Stored.size()), c.Stored) << c.Utf8;
    // Whatever part of the 33-byte field the name does not use is written as zeros.
    EXPECT_EQ(block.substr(156 + c.Stored.size(), 33 - c.Stored.size()),
              std::string(33 - c.Stored.size(), '\0'));
  }
  std::string block = DefaultBlock();
  // A length of 255 is past the field, so Decode reads all 32 bytes, which here means 16
  // characters.
  block[156] = static_cast<char>(255);
  block.replace(157, 32, gbk16);
  option->Decode(block);
  EXPECT_EQ(option->FontName, sixteen) << "a length past the field reads the whole field";
}

TEST_F(TOptionTest, SettingsSurviveARestartWithoutTheLibraryList) {
  {
    auto option = MakeOption();
    option->DelayTime = 30;
    option->C_CmdShow = 3;
    option->LinkOther.clear();
    option->LibName = {"/l/a.lib"};
    // Dropping one register from each list makes 28, which the reload below must reproduce.
    CPU->Registers.pop_back();
    PrevCPU->Registers.pop_back();
    ASSERT_EQ(option->Save(), 0);
  }
  bool tag3 = false;
  // Skipping the 208-byte block leaves only records, and none of them may carry tag 3.
  ReadTaggedRecords(ReadFile(DskPath()).substr(208),
                    [&](const TaggedRecord& r) { tag3 = tag3 || r.Tag == 3; });
  EXPECT_FALSE(tag3);

  CPU->ClearRegisters();
  PrevCPU->ClearRegisters();
  auto option = MakeOption();
  EXPECT_EQ(option->DelayTime, 30);
  EXPECT_EQ(option->C_CmdShow, 3);
  EXPECT_EQ(option->LinkOther, "") << "an emptied option stays empty";
  EXPECT_TRUE(option->LibName.empty());
  EXPECT_EQ(CPU->Registers.size(), 28u);
  EXPECT_EQ(PrevCPU->Registers.size(), 28u);
}

TEST_F(TOptionTest, SaveFailsForAnEmptyNameOrAMissingFolder) {
  auto option = MakeOption();
  EXPECT_EQ(option->SaveToFile(""), -1);
  // A folder that does not exist makes the save fail, and it is not created.
  EXPECT_EQ(option->SaveToFile((Dir.Path / "no" / "mcidem.dsk").string()), -1);
  EXPECT_FALSE(fs::exists(Dir.Path / "no"));
}

TEST_F(TOptionTest, BytesAreReadAndWrittenAsTheFileButLeaveTheCurrentDirectory) {
  fs::create_directory(Dir.Path / "last");
  auto option = MakeOption();
  const std::string file = DefaultBlock() + Record(7, (Dir.Path / "last").string()) +
                           Record(0, "EP") + RegisterRecord("P2", 0, 0, 0xA0, 1);
  CPU->ClearRegisters();
  PrevCPU->ClearRegisters();
  // LoadFromBytes reads like LoadFromFile but leaves CurrentDir alone even with a tag 7 record
  // present.
  EXPECT_EQ(option->LoadFromBytes(file), 0);
  EXPECT_EQ(option->CurrentDir, Dir.Path);
  EXPECT_EQ(option->ASM_Other, "EP");
  EXPECT_EQ(RegisterNames(*PrevCPU), "P2 ");
  // Input shorter than the block returns -1 and resets the strings, as a short file does.
  EXPECT_EQ(option->LoadFromBytes(file.substr(0, 207)), -1);
  EXPECT_EQ(option->ASM_Other, "");

  option->LibName = {"/l/a.lib"};
  // SaveToBytes empties LibName just as the file save does, and the bytes it returns are exactly
  // what SaveToFile then writes.
  const std::string bytes = option->SaveToBytes();
  EXPECT_TRUE(option->LibName.empty());
  ASSERT_EQ(option->SaveToFile(DskPath().string()), 0);
  EXPECT_EQ(ReadFile(DskPath()), bytes);
}
