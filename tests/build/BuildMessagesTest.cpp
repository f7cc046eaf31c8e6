#include "BuildMessages.h"

#include "ScriptedUI.h"
#include "TempDir.h"
#include "TextEncoding.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The first line of a listing selects the tool whose rules apply. A listing starting with neither
// header gives no messages.
constexpr const char* AsmHeader =
    "A51 MACRO ASSEMBLER  DEMO                                                                "
    "  12/11/2026 03:00:00 PAGE     1";
constexpr const char* CHeader = "C51 COMPILER V1.0    MAIN";

// A listed source line: location and code in columns 1-16, the include mark in
// 17, the line number in 20-24 and the text from 30.
std::string Listed(const std::string& code, int number, const std::string& text,
                   bool included = false) {
  std::string line = code;
  // Pads the location and code to 16 columns, or cuts them down to 16.
  line.resize(16, ' ');
  line += included ? "=  " : "   ";
  const std::string n = std::to_string(number);
  // Right-aligns the number in five columns. For example, Listed("0000 7401", 2, "MOV A,#1") puts
  // 29 characters before the text, so the text starts at column 30.
  line += std::string(5 - n.size(), ' ') + n + "     " + text;
  return line;
}

// Appends the line end after every line, the last one included.
std::string Join(const Lines& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines)
    text += line + end;
  return text;
}

class BuildMessagesTest : public ::testing::Test {
protected:
  // Uses the fixture's Messages, so Errors and Warnings can be read after the call.
  Lines ListingMessages(const Lines& listing, const std::string& source = "/lab/demo.asm") {
    std::istringstream in(Join(listing));
    Messages.ParseListing(in, source);
    return Messages.Lines;
  }

  ScriptedUI UI;
  BuildMessages Messages{UI};
  TempDir Dir;
};

TEST_F(BuildMessagesTest, CompilerMessageNamesTheSourceAndTheLine) {
  // Windows conventions keep the backslash source path exactly as given.
  BuildMessages windows(UI, PathConventions::Windows());
  std::istringstream in(Join({CHeader, "",
                              "*** ERROR C202 IN LINE 7 OF MAIN.C: 'x': undefined "
                              "identifier"}));
  windows.ParseListing(in, "C:\\LAB\\MAIN.C");
  EXPECT_EQ(windows.Lines, Lines{"C:\\LAB\\MAIN.C :ERROR IN (LINE 7), 'x': undefined identifier"});
  EXPECT_EQ(windows.Errors, 1);
}

TEST_F(BuildMessagesTest, AssemblerMessageTakesTheCountedLineNotTheNumbersItWrites) {
  const Lines listing = {
      AsmHeader,
      "",
      "LOC  OBJ            LINE     SOURCE",
      Listed("", 1, "$INCLUDE (REG.INC)"),
      Listed("", 1, "P0 DATA 80H", true),
      Listed("0000 7401", 2, "MOV A,#1"),
      "*** ERROR #A1 IN 99 (demo.asm, LINE 99): SYNTAX ERROR",
      "*** ERROR short",
      Listed("0002 80FE", 3, "SJMP $"),
      "\f" + std::string(AsmHeader),
      "",
      Listed("", 4, "; Chinese comment"),
      "*** WARNING #A41 IN 4 (demo.asm, LINE 4): MISSING 'END' STATEMENT",
  };
  EXPECT_EQ(ListingMessages(listing),
            (Lines{"/lab/demo.asm :ERROR IN (LINE 2), SYNTAX ERROR",
                   "/lab/demo.asm :WARNING IN (LINE 4), MISSING 'END' STATEMENT"}));
  EXPECT_EQ(Messages.Errors, 1);
  EXPECT_EQ(Messages.Warnings, 1);
}

TEST_F(BuildMessagesTest, PageHeaderOfASourceNamedWithDigitsIsNotCounted) {
  const std::string header = "A51 MACRO ASSEMBLER  12345                    PAGE     1";
  EXPECT_EQ(ListingMessages({header, Listed("", 1, "NOP"), "\f" + header,
                             "*** ERROR #A1 IN 1 (12345.asm, LINE 1): X"}),
            Lines{"/lab/demo.asm :ERROR IN (LINE 1), X"});
}

// From line 1000 on, a warning's "IN 1000" falls into the line-number columns.
TEST_F(BuildMessagesTest, MessageAboutALineFromAThousandOnIsNotCounted) {
  EXPECT_EQ(
      ListingMessages({AsmHeader, Listed("", 1000, "NOP"),
                       "*** WARNING #A40 IN 1000 (demo.asm, LINE 1000): X", Listed("", 1001, "NOP"),
                       "*** WARNING #A40 IN 1001 (demo.asm, LINE 1001): Y"}),
      (Lines{"/lab/demo.asm :WARNING IN (LINE 1), X", "/lab/demo.asm :WARNING IN (LINE 2), Y"}));
}

TEST_F(BuildMessagesTest, ListingsWithAnyLineEndsGiveTheSameMessages) {
  const Lines listing = {AsmHeader, Listed("0000 00", 1, "NOP"),
                         "*** ERROR #A1 IN 1 (demo.asm, LINE 1): SYNTAX ERROR"};
  // CR LF, LF alone and CR alone must all give the same single message.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    BuildMessages messages(UI);
    std::istringstream in(Join(listing, end));
    messages.ParseListing(in, "/lab/demo.asm");
    EXPECT_EQ(messages.Lines, Lines{"/lab/demo.asm :ERROR IN (LINE 1), SYNTAX ERROR"})
        << testing::PrintToString(end);
  }
}

TEST_F(BuildMessagesTest, ListingOfNeitherToolGivesNothing) {
  // Even a well-formed error line gives nothing when the first line is no known header; empty
  // input gives nothing either.
  EXPECT_TRUE(ListingMessages({"SOME OTHER TOOL", "*** ERROR #A1 IN 1 (x, LINE 1): X"}).empty());
  EXPECT_TRUE(ListingMessages({}).empty());
  EXPECT_EQ(Messages.Errors, 0);
}

TEST_F(BuildMessagesTest, GbkMessageTextIsShownAsUtf8) {
  // The compiler's text is written in GBK here, and the expected result line shows it back in
  // UTF-8.
  const std::string text = Utf8ToGbk("'x': 未定义");
  EXPECT_EQ(
      ListingMessages({CHeader, "*** WARNING C1 IN LINE 3 OF demo.c: " + text}, "/lab/demo.c"),
      Lines{"/lab/demo.c :WARNING IN (LINE 3), 'x': 未定义"});
}

TEST_F(BuildMessagesTest, CompilerMessageAboutAnIncludedFileNamesThatFile) {
  // The header on disk is "OLED/Oled.H" while the message names "oled\oled.h". The file is found
  // beside the source, ignoring case and with the backslash taken as a separator. "OLED.C"
  // resolves to the source itself.
  const auto source = Dir.Write("oled.c", "");
  const auto header = Dir.Write("OLED/Oled.H", "");
  const Lines lines = ListingMessages(
      {CHeader, "*** ERROR C202 IN LINE 11 OF oled\\oled.h: 'P9': undefined identifier",
       "*** WARNING C280 IN LINE 4 OF OLED.C: 'i': unreferenced local variable"},
      source.string());
  EXPECT_EQ(lines,
            (Lines{header.string() + " :ERROR IN (LINE 11), 'P9': undefined identifier",
                   source.string() + " :WARNING IN (LINE 4), 'i': unreferenced local variable"}));
  const MessageTarget target = TargetOfMessage(lines[0], "");
  EXPECT_EQ(target.FileName, header.string());
  EXPECT_EQ(target.Line, 11);
}

// The field between "IN LINE" and " OF " is taken as it stands.
TEST_F(BuildMessagesTest, CompilerLineFieldIsKeptAsWritten) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"*** ERROR C100 IN LINE 7x OF BADNUM.C: bad number",
       "/lab/BADNUM.C :ERROR IN (LINE 7x), bad number"},
      {"*** ERROR C100 IN LINE  12 OF BADNUM.C: x", "/lab/BADNUM.C :ERROR IN (LINE  12), x"},
      {"*** WARNING C100 IN LINE ? OF BADNUM.C: y", "/lab/BADNUM.C :WARNING IN (LINE ?), y"},
  };
  for (const auto& [line, message] : cases) {
    BuildMessages messages(UI);
    std::istringstream in(Join({CHeader, line}));
    messages.ParseListing(in, "/lab/BADNUM.C");
    EXPECT_EQ(messages.Lines, Lines{message}) << line;
  }
  // "7x" is kept in the result line but cannot be parsed back, so TargetOfMessage reports an error
  // for it.
  EXPECT_FALSE(TargetOfMessage(cases[0].second, "").Error.empty());
}

TEST_F(BuildMessagesTest, CompilerMessageWithoutALineGetsNone) {
  // Without "IN LINE" the result line has no line part, and its target line is -1.
  const Lines lines = ListingMessages(
      {CHeader, "*** ERROR C318 OF App\\x.c: can't open file 'App\\x.c'"}, "/lab/App/x.c");
  EXPECT_EQ(lines, Lines{"/lab/App/x.c :ERROR, can't open file 'App\\x.c'"});
  EXPECT_EQ(Messages.Errors, 1);
  const MessageTarget target = TargetOfMessage(lines[0], "");
  EXPECT_EQ(target.FileName, "/lab/App/x.c");
  EXPECT_EQ(target.Line, -1);
}

TEST_F(BuildMessagesTest, MissingListingIsOneErrorAndTheMapIsNotRead) {
  // A map is present, but the missing listing alone decides the result: one error, and no map
  // line.
  Dir.Write("demo.M51", "LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)\r\n");
  Messages.Collect({(Dir.Path / "demo.asm").string()}, (Dir.Path / "demo.asm").string());
  EXPECT_EQ(UI.Messages, Lines{"程序中包含文件未找到，产生错误\n共 1 个文件未找到：\n" +
                               (Dir.Path / "demo.LST").string()});
  EXPECT_EQ(Messages.Lines, Lines{"COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)"});
  EXPECT_FALSE(Messages.CompileOK);
}

// Thousands of sources without listings: one box names the first five and
// counts them all; each still counts as an error.
TEST_F(BuildMessagesTest, MissingListingsShowOneBoxNamingTheFirstFew) {
  // Only s3.LST exists, so 2999 of the 3000 listings are missing. The box names the first five
  // missing files, s0, s1, s2, s4 and s5, then ends with an ellipsis.
  Dir.Write("s3.LST", std::string(AsmHeader) + "\r\n");
  std::vector<std::string> sources;
  for (int i = 0; i < 3000; ++i)
    sources.push_back((Dir.Path / ("s" + std::to_string(i) + ".asm")).string());
  Messages.Collect(sources, sources.front());
  std::string expected = "程序中包含文件未找到，产生错误\n共 2999 个文件未找到：";
  for (const char* name : {"s0", "s1", "s2", "s4", "s5"})
    expected += "\n" + (Dir.Path / (std::string(name) + ".LST")).string();
  EXPECT_EQ(UI.Messages, Lines{expected + "\n……"});
  EXPECT_EQ(Messages.Errors, 2999);
}

TEST_F(BuildMessagesTest, WarningsOnlyAddTheMapSummaryUnchanged) {
  const std::string summary = "LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)";
  Dir.Write("prog.asm", "");
  // Two warnings and no errors give five lines: the two warnings, the compile summary, a blank
  // line and the map summary copied as written.
  Dir.Write("PROG.LST", Join({AsmHeader, Listed("", 1, "X"), "*** WARNING #A1 IN 1 (p, LINE 1): A",
                              "*** WARNING #A1 IN 1 (p, LINE 1): B"}));
  Dir.Write("PROG.M51", Join({"BL51 LINKER", "", summary}, "\n"));
  Messages.Collect({(Dir.Path / "prog.asm").string()}, (Dir.Path / "prog.asm").string());
  EXPECT_EQ(Messages.Lines.size(), 5u);
  EXPECT_EQ(Messages.Lines[2], "COMPILE COMPLETED,   2 WARNING(S),   0 ERROR(S)");
  EXPECT_EQ(Messages.Lines[3], "");
  EXPECT_EQ(Messages.Lines[4], summary);
  EXPECT_TRUE(Messages.CompileOK);
}

TEST_F(BuildMessagesTest, MapDecidesTheLinkResult) {
  const std::string ok = "LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)";
  const std::string fatal = "*** FATAL ERROR L250: CODE SIZE LIMIT IN RESTRICTED VERSION EXCEEDED";
  const struct {
    std::string Map;
    bool CompileOK;
    Lines Added;
  } cases[] = {
      {Join({"header", "", ok}), true, {ok}},
      {Join({"\fheader", ok}, "\r"), true, {ok}},
      {Join({"LINK/LOCATE RUN COMPLETE.  0 WARNING(S), 10 ERROR(S)"}),
       false,
       {"LINK/LOCATE RUN COMPLETE.  0 WARNING(S), 10 ERROR(S)"}},
      {Join({"LINK/LOCATE RUN COMPLETE.  1 WARNING(S),  1 ERROR(S)"}),
       false,
       {"LINK/LOCATE RUN COMPLETE.  1 WARNING(S),  1 ERROR(S)"}},
      {Join({"LINK/LOCATE RUN COMPLETE.  ERROR(S)"}),
       false,
       {"LINK/LOCATE RUN COMPLETE.  ERROR(S)"}},
      {Join({ok, fatal, "    SEGMENT: ?PR?MAIN"}), false, {ok, fatal}},
      {Join({"header", "LINK/LOCATE RUN COMPLETE"}).substr(0, 20),
       false,
       {"产生错误，请查看：/lab/p.M51"}},
  };
  for (const auto& c : cases) {
    BuildMessages messages(UI);
    std::istringstream in(c.Map);
    messages.ParseMap(in, "/lab/p.M51");
    EXPECT_EQ(messages.CompileOK, c.CompileOK) << c.Map;
    EXPECT_EQ(messages.Lines, c.Added) << c.Map;
  }
}

TEST_F(BuildMessagesTest, MissingMapIsReportedAsOneError) {
  // The map is looked for by the source's name. When it is absent, the single line reads "1 ERROR"
  // and CompileOK is false.
  Messages.ParseMapFile((Dir.Path / "none.asm").string());
  EXPECT_EQ(Messages.Lines, Lines{"LINK/LOCATE RUN COMPLETE.  1 ERROR"});
  EXPECT_FALSE(Messages.CompileOK);
}

TEST_F(BuildMessagesTest, DoubleClickTargets) {
  const struct {
    std::string Line;
    std::string FileName;
    int Line_;
    bool Error;
  } cases[] = {
      {"C:\\LAB\\MAIN.C :ERROR IN (LINE 7), 'x': undefined identifier", "C:\\LAB\\MAIN.C", 7,
       false},
      {"/lab/a b.asm :WARNING IN (LINE  12), X", "/lab/a b.asm", 12, false},
      {"COMPILE COMPLETED,   2 WARNING(S),   0 ERROR(S)", "", -1, false},
      {"", "", -1, false},
      {"LINK/LOCATE RUN COMPLETE.  0 WARNING(S),  0 ERROR(S)", "/lab/p.m51", -1, false},
      {"LINK/LOCATE RUN COMPLETE.  1 ERROR", "/lab/p.m51", -1, false},
      {"/lab/x.c :ERROR IN (LINE x7), bad", "", -1, true},
      {"/lab/x.c :ERROR IN (LINE), bad", "", -1, true},
      {"/lab/x.c :ERROR, can't open", "/lab/x.c", -1, false},
  };
  for (const auto& c : cases) {
    const MessageTarget target = TargetOfMessage(c.Line, "/lab/p.m51");
    EXPECT_EQ(target.FileName, c.FileName) << c.Line;
    EXPECT_EQ(target.Line, c.Line_) << c.Line;
    EXPECT_EQ(!target.Error.empty(), c.Error) << c.Line;
  }
}

TEST(IsLineNumberFieldTest, BlanksAndDigitsEndingInADigit) {
  // Accepts blanks and digits that end in a digit; an empty field is rejected.
  EXPECT_TRUE(IsLineNumberField("   12"));
  EXPECT_TRUE(IsLineNumberField("1 2 3"));
  EXPECT_FALSE(IsLineNumberField("  12 "));
  EXPECT_FALSE(IsLineNumberField("  A12"));
  EXPECT_FALSE(IsLineNumberField(""));
}

TEST(MessageForDisplay, NamesTheFileWithoutItsFolders) {
  const struct {
    const char* Line;
    const char* Shown;
  } cases[] = {
      {"/lab/first/demo.asm :ERROR IN (LINE 3), SYNTAX ERROR",
       "demo.asm :ERROR IN (LINE 3), SYNTAX ERROR"},
      {"C:\\LAB\\MAIN.C :WARNING IN (LINE 7), 'x': unused",
       "MAIN.C :WARNING IN (LINE 7), 'x': unused"},
      {"demo.asm :ERROR IN (LINE 1), x", "demo.asm :ERROR IN (LINE 1), x"},
      {"COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)",
       "COMPILE COMPLETED,   0 WARNING(S),   1 ERROR(S)"},
      {"产生错误，请查看：/lab/demo.M51", "产生错误，请查看：/lab/demo.M51"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MessageForDisplay(c.Line), c.Shown) << c.Line;
}

} // namespace
