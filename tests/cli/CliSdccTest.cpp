// workbench-cli with a program compiled by SDCC: its start-up code pages
// MOVX @Ri through P2, so loading it on the simulator's core alone warns that
// it needs chip mode.
#include "CliFixture.h"
#include "IceSimProcess.h"
#include "Sdcc.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

} // namespace

TEST_F(CliTest, AnSdccProgramOnTheSimulatorsCoreAloneWarnsOnceThatItNeedsChipMode) {
  const auto sdcc = Sdcc::Program();
  if (!sdcc) GTEST_SKIP() << Sdcc::Missing;
  Cli.Write("prog.c", "__xdata unsigned char buffer[8];\n"
                      "unsigned char first;\n"
                      "void main(void)\n"
                      "{\n"
                      "  first = buffer[0];\n"
                      "  while (1);\n"
                      "}\n");
  ASSERT_EQ(Sdcc::Run(*sdcc, {"-mmcs51", "--debug", "-o", Cli.Path.string() + "/",
                              (Cli.Path / "prog.c").string()}),
            0);
  const std::string warning = " was compiled by SDCC: its start-up code pages MOVX @Ri through "
                              "P2, which the simulator models only in chip mode (start with "
                              "--peripherals)\n";
  struct Case {
    std::vector<std::string> Args;
    std::string File;
    size_t Warnings;
  };
  const Case cases[] = {
      {{"prog.omf", "-e", "pc"}, "prog.omf", 1},
      {{"-e", "load prog.omf", "-e", "step"}, "prog.omf", 1},
      // SDCC's HEX output beside its debug file.
      {{"prog.ihx", "-e", "pc"}, "prog.ihx", 1},
      {{"--peripherals", "prog.omf", "-e", "pc"}, "prog.omf", 0},
      {{"copyblock.hex", "-e", "pc"}, "copyblock.hex", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0]);
    const CliResult r = Cli.Run(c.Args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Count(r.Err, "chip mode"), c.Warnings) << r.Err;
    EXPECT_EQ(Count(r.Err, "warning: " + c.File + warning), c.Warnings) << r.Err;
  }

  // The emulator runs the program on a whole chip: nothing to warn about.
  IceSimProcess iceSim({"--ips", "0"}, Cli.Path / "frames.log");
  ASSERT_FALSE(iceSim.DevicePath.empty());
  const CliResult r = Cli.Run({"--port", iceSim.DevicePath, "-e", "load prog.omf"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err.find("chip mode"), std::string::npos) << r.Err;
}
