/*
 * Drives workbench-cli end to end through the fixture's Cli runner and compares its exit status,
 * standard output and standard error with exact text. Most tests pass their steps as -e commands
 * through Commands. Some first write input files into the runner's folder, one calls BuildExample
 * before loading COPYBLOCK.OMF, and one saves a settings file through a Workbench before the run.
 * A failing command shows as exit status 1, and the output of the commands before it is kept.
 * ExampleFinalState gives the expected state line once the example reaches its end loop.
 */
#include "CliFixture.h"
#include "TwoModuleProgram.h"

#include "TCPU.h"
#include "Workbench.h"

#include <algorithm>
#include <memory>

namespace {

// The state line after the example ran to HERE: R0 = 40H, internal RAM
// 30H-3FH = 00H..0FH, SP 5FH, DPTR 0110H, ACC 0FH.
std::string ExampleFinalState() {
  // Internal RAM is written as 256 bytes of two hex digits each: byte 0 (R0) is 40H, then 2FH zero
  // bytes fill 01H-2FH.
  std::string iram = "40" + std::string(0x2F * 2, '0');
  // Bytes 30H-3FH get 00H-0FH, one digit pair per pass, and C0H zero bytes cover 40H-FFH, for 1 +
  // 2FH + 10H + C0H = 100H bytes in all.
  for (int i = 0; i < 16; ++i)
    iram += "0" + std::string(1, "0123456789ABCDEF"[i]);
  iram += std::string(0xC0 * 2, '0');
  // SFR bytes are indexed from 80H. Characters 2-7 set 81H (SP) to 5FH and set 82H and 83H (DPL,
  // DPH) to 10H and 01H, so DPTR reads 0110H. Index 60H is E0H, the accumulator, set to 0FH.
  std::string sfr(0x80 * 2, '0');
  sfr.replace(2, 6, "5F1001");
  sfr.replace(0x60 * 2, 2, "0F");
  // The JSON numbers are decimal: pc 74 is 004AH, sp 95 is 5FH, acc 15 is 0FH and dptr 272 is
  // 0110H.
  return "{\"pc\":74,\"sp\":95,\"psw\":0,\"acc\":15,\"b\":0,\"dptr\":272,\"iram\":\"" + iram +
         "\",\"sfr\":\"" + sfr + "\"}\n";
}

} // namespace

TEST_F(CliTest, LoadsAHexFileRunsItToABreakpointAndShowsMemoryAndState) {
  const CliResult r = Cli.Commands(
      {"load copyblock.hex", "run --break 4AH --max 100000", "dump xdata 00FC 14", "state"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, "HEX StartAddr=0000H EndAddr=004BH modules=0\n"
                   "breakpoint PC 004A\n"
                   "00FC: 00 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B\n"
                   "010C: 0C 0D 0E 0F\n" +
                       ExampleFinalState());
  // Loading and running alone must leave no settings file in the folder, unlike the Workbench save
  // in the settings test.
  EXPECT_FALSE(std::filesystem::exists(Cli.Path / "mcidem.dsk"));
}

TEST_F(CliTest, StepsRegistersAndTheInstructionLimit) {
  // INC A; SJMP 0000H
  const CliResult r =
      Cli.Commands({"write code 0 04 80 FD", "run --max 5", "regs", "step 2", "reg PSW 10",
                    "reg r0 5", "dump iram 10 1", "reg pc 1234", "reset", "dis 0 2"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // run --max 5 executes INC, SJMP, INC, SJMP, INC, which leaves ACC 03 at PC 0001. Only the part
  // of regs before R0 is compared exactly.
  EXPECT_EQ(r.Out.substr(0, r.Out.find("R0 ")), "0000: 04 80 FD\n"
                                                "max PC 0001\n"
                                                "PC 0001\n"
                                                "ACC 03\n"
                                                "PSW 00\n"
                                                "DPTR 0000\n"
                                                "SP 07\n"
                                                "B 00\n");
  // TIME0 must appear somewhere in the regs list. Later, step 2 (SJMP, INC) brings PC back to
  // 0001. PSW 10H sets RS1 and selects bank 2, so R0 is internal RAM 10H, which the dump reads as
  // 05.
  EXPECT_NE(r.Out.find("TIME0 0000\n"), std::string::npos);
  // The register bank follows PSW; a reset clears the SFRs.
  EXPECT_NE(r.Out.find("PC 0001\nPSW 10\nR0 05\n0010: 05\nPC 1234\nPC 0000\n"
                       "0000   04          INC   A\n0001   80FD        SJMP  0000H\n"),
            std::string::npos)
      << r.Out;
}

TEST_F(CliTest, ScriptsFromFilesAndStandardInputRunInArgumentOrder) {
  // The script holds a comment line, a blank line, leading spaces and a CRLF ending, and its break
  // address 4A has no H suffix. Each of these must still parse.
  Cli.Write("grade.cmd", "# the example\n\nload copyblock.hex\n  run --break 4A\r\n");
  // The sources run in argument order: pc 30, then the file, then standard input's pc (which
  // reports 004A after the breakpoint), then a dump whose space name is quoted.
  const CliResult r =
      Cli.Run({"-e", "pc 30", "--script", "grade.cmd", "--script", "-", "-e", "dump \"iram\" 3E 2"},
              "pc\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "PC 0030\nHEX StartAddr=0000H EndAddr=004BH modules=0\nbreakpoint PC 004A\n"
                   "PC 004A\n003E: 0E 0F\n");
}

TEST_F(CliTest, SavesRawMemoryAndListingFilesAsTheWorkbenchDoes) {
  const CliResult r = Cli.Commands({"load copyblock.hex", "write xdata 8000 11 22 33",
                                    "save xdata ram.bin 8000 8002", "save code rom.bin 0030 0031",
                                    "list prog.lst 0040 0044 --no-address", "list all.lst 4A 4A"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Each save and list prints a summary on standard output and also writes one message to standard
  // error. Save ranges include both ends, so 8000-8002 gives 3 bytes.
  EXPECT_EQ(r.Out, "HEX StartAddr=0000H EndAddr=004BH modules=0\n8000: 11 22 33\n"
                   "ram.bin: 3 bytes\nrom.bin: 2 bytes\nprog.lst: 3 lines\nall.lst: 1 lines\n");
  EXPECT_EQ(r.Err, "文件：ram.bin已经保存完毕\n文件：rom.bin已经保存完毕\n列表文件已经生成\n"
                   "列表文件已经生成\n");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "ram.bin", bytes));
  EXPECT_EQ(bytes, "\x11\x22\x33");
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "rom.bin", bytes));
  // rom.bin holds code bytes 0030H and 0031H of the loaded example.
  EXPECT_EQ(bytes, "\x75\x81");
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "prog.lst", bytes));
  // --no-address drops the address column. 0040-0044 covers three instructions of 2, 2 and 1
  // bytes, and each line ends in CRLF.
  EXPECT_EQ(
      bytes,
      "0100        AJMP  0000H\r\n7A10        MOV   R2, #10H\r\nE6          MOV   A, @R0\r\n");
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "all.lst", bytes));
  EXPECT_EQ(bytes, "004A   80FE        SJMP  004AH\r\n");
}

TEST_F(CliTest, BinFilesLoadAtTheAddressGiven) {
  Cli.Write("prog.bin", "\x74\x42\x80\xFE");
  Cli.Write("big.bin", std::string(0x100, '\0'));
  const CliResult r =
      Cli.Commands({"load prog.bin 1000H", "run --break 1002", "reg ACC", "load big.bin FF00"});
  // The 100H-byte file at FF00 is refused. The fourth -e command therefore fails, names itself as
  // "-e 4", and makes the exit status 1, while the output of the first three commands is kept.
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "BIN StartAddr=1000H EndAddr=1003H modules=0\nbreakpoint PC 1002\nACC 42\n");
  EXPECT_EQ(r.Err, "文件太大，不能装入\nworkbench-cli: -e 4: load: big.bin: nothing was loaded\n");
}

TEST_F(CliTest, ObjectFilesGiveModulesSourceLinesAndSymbols) {
  BuildExample();
  const CliResult r = Cli.Commands({"load COPYBLOCK.OMF", "modules", "lines copyblock",
                                    "symbol HERE", "symbol NOWHERE", "run --break 4A"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // Only the output up to the end of the first line containing LJMP is compared exactly. The rest
  // is checked by substring below.
  EXPECT_EQ(r.Out.substr(0, r.Out.find('\n', r.Out.find("LJMP"))),
            "OMF StartAddr=0000H EndAddr=004BH modules=1\n"
            "COPYBLOCK, Code Begin(0000),Code End(004B), COPYBLOCK.LST, ASM\n"
            "10 0000         LJMP    MAIN");
  EXPECT_NE(r.Out.find("\n31 004A HERE:   SJMP    HERE\n"
                       "HERE: code, Label:004AH\nNOWHERE: not definition\nbreakpoint PC 004A\n"),
            std::string::npos)
      << r.Out;

  // Without its listing the program loads whole and the command succeeds; a
  // warning names the listing. The loader looks for a listing in the folder
  // above too, so this one has a name no other folder holds.
  const std::string listing = Cli.Path.filename().string() + ".LST";
  // The listing gets a name taken from the runner's own folder, and it is removed right after the
  // build so the loader finds no listing anywhere.
  BuildExample(listing);
  std::filesystem::remove(Cli.Path / listing);
  const CliResult noSource = Cli.Commands({"load COPYBLOCK.OMF", "pc", "run --break 4A"});
  EXPECT_EQ(noSource.Status, 0) << noSource.Err;
  EXPECT_EQ(noSource.Out,
            "OMF StartAddr=0000H EndAddr=004BH modules=1\nPC 0000\nbreakpoint PC 004A\n");
  // rfind from position 0 checks that standard error starts with "warning: ", and the newline
  // count below keeps it to one line.
  EXPECT_EQ(noSource.Err.rfind("warning: ", 0), 0u) << noSource.Err;
  EXPECT_NE(noSource.Err.find(listing), std::string::npos) << noSource.Err;
  EXPECT_EQ(std::count(noSource.Err.begin(), noSource.Err.end(), '\n'), 1) << noSource.Err;
}

TEST_F(CliTest, SettingsGiveTheRegisterListAndAreNeverWritten) {
  {
    // The scope destroys the Workbench before the CLI runs, after saving a settings file with two
    // registers: P1 at 90H, and TIME0 made from 8CH and 8AH.
    SilentUserInterface ui;
    auto workbench = std::make_unique<Workbench>(ui, Cli.Path);
    workbench->CPU.ClearRegisters();
    workbench->CPU.AddRegister("P1", false, true, 0, 0x90);
    workbench->CPU.AddRegister("TIME0", true, true, 0x8C, 0x8A);
    workbench->Option.CurrentDir = std::filesystem::current_path();
    ASSERT_EQ(workbench->Option.Save(), 0);
  }
  std::string before;
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "mcidem.dsk", before));
  // The file names this test's current folder; relative names still mean
  // the folder the program started in.
  const CliResult r = Cli.Commands({"write sfr 8A 34 00 12", "regs", "load copyblock.hex"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // write sfr 8A 34 00 12 sets 8AH=34H, 8BH=00H and 8CH=12H. TIME0 takes 8CH as its high byte and
  // 8AH as its low byte, giving 1234.
  EXPECT_EQ(r.Out, "008A: 34 00 12\n"
                   "PC 0000\nP1 00\nTIME0 1234\nHEX StartAddr=0000H EndAddr=004BH modules=0\n");
  std::string after;
  ASSERT_TRUE(ReadWholeFile(Cli.Path / "mcidem.dsk", after));
  // The CLI reads the settings but must leave the file exactly as it was, byte for byte.
  EXPECT_EQ(after, before);
}

TEST_F(CliTest, CtrlCStopsARunAndTheScriptGoesOn) {
  // After 1.5 s the runner sends SIGINT. The endless SJMP stops with "interrupted", the step after
  // it still runs, and the exit status stays 0.
  const CliResult r = Cli.Run({"-e", "write code 0 80 FE", "-e", "run", "-e", "step"}, {},
                              std::chrono::milliseconds(1500));
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "0000: 80 FE\ninterrupted PC 0000\nPC 0000\n");
}

TEST_F(CliTest, ARunEndsWhenItsTimeIsUp) {
  // --time 1 ends the endless SJMP loop, and the stop is reported as a timeout at PC 0000.
  const CliResult r = Cli.Commands({"write code 0 80 FE", "run --time 1"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "0000: 80 FE\ntimeout PC 0000\n");
}

TEST_F(CliTest, HelpListsTheCommands) {
  const CliResult r = Cli.Run({"--help"});
  EXPECT_EQ(r.Status, 0);
  for (const char* command : {"load FILE [ADDR]", "dump SPACE ADDR LEN", "state", "answered No"})
    EXPECT_NE(r.Out.find(command), std::string::npos) << command;
}

TEST_F(CliTest, NextStepsOverCallsAndLineRunsToTheNextSourceLine) {
  WriteTwoModuleProgram(Cli);
  const CliResult r =
      Cli.Commands({"load prog.omf", "line", "line", "line 2", "pc 0103", "line --over", "pc 0103",
                    "next", "step", "next 2", "write code 0 11 10 02 01 00", "write code 10 22",
                    "pc 0", "next", "line --over 2", "line 1 2"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "OMF StartAddr=0100H EndAddr=0204H modules=2\n"
                   // line steps follow the call into DELAY; line --over and next step it
                   "PC 0103\nPC 0200\nPC 0106\nPC 0103\nPC 0106\nPC 0103\nPC 0106\n"
                   "PC 0109\nPC 0109\n0000: 11 10 02 01 00\n0010: 22\nPC 0000\n"
                   // ACALL 0010H returns to 0002H; outside every module a line step over
                   // runs to the next line start (LJMP 0100H)
                   "PC 0002\nPC 0103\n");
  EXPECT_NE(r.Err.find("line: usage: line [--over] [N]"), std::string::npos) << r.Err;
}
