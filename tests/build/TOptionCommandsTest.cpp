/*
 * Tests how TOption builds the command lines of the A51, C51, L51 and OH51 tool chain from its
 * settings and a file or project name, under the Windows or Linux PathConventions. CompileCommand
 * picks the tool by extension and, for any other file, returns nothing and shows a message.
 * LinkCommand names each source's object by its stem plus .o and the output by the project's stem
 * plus .OMF, and HexCommand names the .omf. Settings are loaded from the fixture's fresh folder,
 * so the expected strings show the defaults.
 */
#include "OptionFixture.h"
#include "ScriptedUI.h"

#include <string>
#include <vector>

namespace {

class CommandTest : public OptionFixture {
protected:
  void SetUp() override {
    Option = MakeOption();
    Option->BINPath = "C:\\OMF51\\BIN";
  }
  std::string Compile(const std::string& file, const PathConventions& paths) {
    return Option->CompileCommand(file, paths, UI).value_or("<none>");
  }

  std::unique_ptr<TOption> Option;
  ScriptedUI UI;
  const PathConventions Windows = PathConventions::Windows();
};

} // namespace

TEST_F(CommandTest, SingleAssemblerFileWithDefaultSettings) {
  const std::string f = "C:\\LAB\\DEMO.ASM";
  // The default register bank is 0; the two blanks before OJ surround the empty ASM_Other.
  EXPECT_EQ(Compile(f, Windows),
            "C:\\OMF51\\BIN\\A51.exe C:\\LAB\\DEMO.ASM DB SB XR RB(0) PR(DEMO.LST)  OJ(DEMO.o)");
  EXPECT_EQ(Option->LinkCommand(f, {f}, Windows),
            "C:\\OMF51\\BIN\\L51.exe DEMO.o to DEMO.OMF ramsize(256)");
  EXPECT_EQ(Option->HexCommand(f, Windows), "C:\\OMF51\\BIN\\OH51.exe DEMO.omf");
}

TEST_F(CommandTest, ProjectOfACAndAnAssemblerFileWithALibrary) {
  const std::string prj = "C:\\LAB\\PRJ1.PRJ";
  const std::vector<std::string> files = {"C:\\LAB\\MAIN.C", "C:\\LAB\\UTIL.ASM"};
  Option->LibName = {"C:\\L\\X.LIB"};
  // The C defaults are OE, RB(0), OT(5) and the small model, SM.
  EXPECT_EQ(Compile(files[0], Windows), "C:\\OMF51\\BIN\\C51.exe C:\\LAB\\MAIN.C DB OE RB(0) "
                                        "OT(5) SM PR(MAIN.LST) OJ(MAIN.o)");
  EXPECT_EQ(Compile(files[1], Windows), "C:\\OMF51\\BIN\\A51.exe C:\\LAB\\UTIL.ASM DB SB XR "
                                        "RB(0) PR(UTIL.LST)  OJ(UTIL.o)");
  // Objects and then libraries are joined by commas with no blanks, and the default link setting,
  // ramsize(256), follows the output name.
  EXPECT_EQ(Option->LinkCommand(prj, files, Windows),
            "C:\\OMF51\\BIN\\L51.exe MAIN.o,UTIL.o,C:\\L\\X.LIB to PRJ1.OMF ramsize(256)");
  EXPECT_EQ(Option->HexCommand(prj, Windows), "C:\\OMF51\\BIN\\OH51.exe PRJ1.omf");
  EXPECT_TRUE(UI.Messages.empty());
}

TEST_F(CommandTest, LinuxNamesToolsWithoutSuffixUnderTheDefaultFolder) {
  Option->BINPath = TOption::DefaultBINPath;
  const PathConventions linux = PathConventions::Linux();
  const std::vector<std::string> files = {"/home/u/lab/main.c", "/home/u/lab/util.asm"};
  Option->LibName = {"/opt/omf51/lib/X.LIB"};
  // On Linux the tools take no .exe suffix, and listing names keep the source stem's case, as in
  // main.LST.
  EXPECT_EQ(Compile(files[0], linux), "/opt/omf51/bin/C51 /home/u/lab/main.c DB OE RB(0) OT(5) "
                                      "SM PR(main.LST) OJ(main.o)");
  EXPECT_EQ(Compile(files[1], linux), "/opt/omf51/bin/A51 /home/u/lab/util.asm DB SB XR RB(0) "
                                      "PR(util.LST)  OJ(util.o)");
  EXPECT_EQ(Option->LinkCommand("/home/u/lab/prj1.prj", files, linux),
            "/opt/omf51/bin/L51 main.o,util.o,/opt/omf51/lib/X.LIB to prj1.OMF ramsize(256)");
  EXPECT_EQ(Option->HexCommand("/home/u/lab/prj1.prj", linux), "/opt/omf51/bin/OH51 prj1.omf");
}

// Paths and names with a blank go in double quotes, a word each; the rest of
// the line is as without blanks.
TEST_F(CommandTest, WordsWithABlankAreQuoted) {
  const PathConventions linux = PathConventions::Linux();
  Option->BINPath = "/opt/my tools";
  const std::vector<std::string> files = {"/home/u/my lab/main.c", "/home/u/my lab/my util.asm"};
  EXPECT_EQ(Compile(files[0], linux),
            "\"/opt/my tools/C51\" \"/home/u/my lab/main.c\" DB OE RB(0) OT(5) SM PR(main.LST) "
            "OJ(main.o)");
  // Each word with a blank is quoted whole, including the PR(...) and OJ(...) words.
  EXPECT_EQ(Compile(files[1], linux),
            "\"/opt/my tools/A51\" \"/home/u/my lab/my util.asm\" DB SB XR RB(0) "
            "\"PR(my util.LST)\"  \"OJ(my util.o)\"");
  // The comma-joined object list is one word, so it is quoted as a single string.
  EXPECT_EQ(Option->LinkCommand("/home/u/my lab/my prj.prj", files, linux),
            "\"/opt/my tools/L51\" \"main.o,my util.o\" to \"my prj.OMF\" ramsize(256)");
  EXPECT_EQ(Option->HexCommand("/home/u/my lab/my prj.prj", linux),
            "\"/opt/my tools/OH51\" \"my prj.omf\"");
}

TEST_F(CommandTest, OptionsGoIntoTheirPlaces) {
  Option->ASM_RegisterBank = 3;
  Option->ASM_Other = "EP";
  Option->C_RegisterBank = 2;
  Option->C_Optimize = 0;
  Option->C_Other = "CD";
  Option->LinkOther = "";
  // Models 1 and 2 give CP and LA; 9, outside the choices, falls back to SM.
  for (const auto& [model, text] : {std::pair{1, "CP"}, {2, "LA"}, {9, "SM"}}) {
    Option->C_Compile = static_cast<uint8_t>(model);
    // C_Other follows PR(M.LST) directly with no blank, while ASM_Other below stands between
    // blanks.
    EXPECT_EQ(Compile("C:\\A\\M.C", Windows),
              std::string("C:\\OMF51\\BIN\\C51.exe C:\\A\\M.C DB OE RB(2) OT(0) ") + text +
                  " PR(M.LST)CD OJ(M.o)");
  }
  EXPECT_EQ(Compile("C:\\A\\U.ASM", Windows),
            "C:\\OMF51\\BIN\\A51.exe C:\\A\\U.ASM DB SB XR RB(3) PR(U.LST) EP OJ(U.o)");
  // With LinkOther empty, the line ends after the output name and its trailing blank.
  EXPECT_EQ(Option->LinkCommand("C:\\A\\M.C", {"C:\\A\\M.C", "C:\\A\\M.C"}, Windows),
            "C:\\OMF51\\BIN\\L51.exe M.o,M.o to M.OMF ")
      << "a file listed twice is linked twice";
}

TEST_F(CommandTest, AnEmptyProjectLinksNothing) {
  // With no files, L51 is followed directly by to.
  EXPECT_EQ(Option->LinkCommand("C:\\LAB\\PRJ1.PRJ", {}, Windows),
            "C:\\OMF51\\BIN\\L51.exe to PRJ1.OMF ramsize(256)");
}

TEST_F(CommandTest, ExtensionChoosesTheToolIgnoringCase) {
  struct Case {
    const char* File;
    const char* Tool; // nullptr: not a source
  };
  // Only a final .asm or .c, in any case, selects a tool. A dot in a folder name, .cpp, no
  // extension or a further .bak is refused with one message.
  for (const Case& c : {Case{"C:\\A\\x.asm", "A51"},
                        {"C:\\A\\x.Asm", "A51"},
                        {"C:\\A\\x.c", "C51"},
                        {"C:\\A\\x.C", "C51"},
                        {"C:\\A\\x.cpp", nullptr},
                        {"C:\\A\\x", nullptr},
                        {"C:\\A.C\\x", nullptr},
                        {"C:\\A\\x.ASM.bak", nullptr}}) {
    UI.Messages.clear();
    const auto line = Option->CompileCommand(c.File, Windows, UI);
    if (c.Tool) {
      ASSERT_TRUE(line.has_value()) << c.File;
      EXPECT_EQ(line->substr(13, 3), c.Tool) << c.File;
      EXPECT_TRUE(UI.Messages.empty());
    } else {
      EXPECT_FALSE(line.has_value()) << c.File;
      EXPECT_EQ(UI.Messages, (std::vector<std::string>{std::string("文件") + c.File +
                                                       "不是 ASM,C 两种类型之一"}));
    }
  }
}

TEST(PathConventions, BaseAndChangeExtFollowEachPlatformsDirectoryPart) {
  const PathConventions win = PathConventions::Windows();
  const PathConventions linux = PathConventions::Linux();
  struct Case {
    const PathConventions& Paths;
    const char* Path;
    const char* Base;
    const char* Bat;
  };
  // Base drops the folder and the last extension. Windows treats a drive prefix like C: as a
  // folder and ignores dots in folder names, while Linux treats a backslash as an ordinary
  // character, so a\b.c has base a\b. ChangeExt keeps the folder, replaces only the last
  // extension, drops a trailing dot and, for an empty path, yields just .BAT.
  for (const Case& c : {
           Case{win, "C:\\LAB\\DEMO.ASM", "DEMO", "C:\\LAB\\DEMO.BAT"},
           {win, "C:DEMO.C", "DEMO", "C:DEMO.BAT"},
           {win, "C:\\V1.2\\MAIN", "MAIN", "C:\\V1.2\\MAIN.BAT"},
           {win, "C:\\LAB\\A.B.C", "A.B", "C:\\LAB\\A.B.BAT"},
           {win, "DEMO.", "DEMO", "DEMO.BAT"},
           {linux, "/home/u/v1.2/main", "main", "/home/u/v1.2/main.BAT"},
           {linux, "/home/u/lab/prj1.prj", "prj1", "/home/u/lab/prj1.BAT"},
           {linux, "a\\b.c", "a\\b", "a\\b.BAT"},
           {linux, "", "", ".BAT"},
       }) {
    EXPECT_EQ(c.Paths.Base(c.Path), c.Base) << c.Path;
    EXPECT_EQ(c.Paths.ChangeExt(c.Path, ".BAT"), c.Bat) << c.Path;
  }
}
