#include "TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCase, ExtensionsOfRecordedAndTypedNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"demo.omf", ".OMF"},
      {"..\\src\\main.c", ".C"},
      {"C:\\LAB\\Prog.Hex", ".HEX"},
      {"/tmp/a.b/prog", ""},
      {"dir.x\\prog", ""},
      {"archive.tar.bin", ".BIN"},
      {"noextension", ""},
      {"", ""},
      {"name.", "."},
  };
  // A dot inside a folder name, such as "a.b" or "dir.x", is not an extension of the name after
  // it.
  for (const auto& [name, ext] : cases)
    EXPECT_EQ(UpperExtension(name), ext) << name;
}

TEST(TextCase, ComparesLettersIgnoringCaseAndNothingElse) {
  EXPECT_TRUE(SameIgnoringCase("COM1", "com1"));
  EXPECT_TRUE(SameIgnoringCase("", ""));
  EXPECT_FALSE(SameIgnoringCase("echo", "echo off"));
  EXPECT_FALSE(SameIgnoringCase("echo off", "echo"));
  EXPECT_FALSE(SameIgnoringCase("[", "{")); // '[' is not an upper-case '{'
  EXPECT_EQ(UpperCase("ramsize(256) ä"), "RAMSIZE(256) ä");
}

} // namespace
