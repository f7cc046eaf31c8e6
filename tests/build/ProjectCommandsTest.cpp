/*
 * Tests drive the project commands against a real temporary folder. Projects are written and
 * reopened as files, and the option set's library list (LibName) is copied into and out of the
 * open project. FileListEditor's button states are checked without any window. Each fixture test
 * loads TOption from the fixture folder first, so every command sees settings as read at start.
 */
#include "ProjectCommands.h"
#include "AtomicFile.h"
#include "FileListEditor.h"
#include "OptionFixture.h"
#include "ScriptedUI.h"
#include "TProject.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class ProjectCommandsTest : public OptionFixture {
protected:
  void SetUp() override { Option = MakeOption(); }
  std::string Prj(const char* name) const { return (Dir.Path / name).string(); }

  std::unique_ptr<TOption> Option;
  TProject Project;
  SilentUserInterface UI;
};

} // namespace

TEST_F(ProjectCommandsTest, OpeningSwitchingAndClosingKeepTheLibrariesWithTheirProject) {
  {
    TProject first;
    first.Files = {"/s/a.c"};
    first.LibFiles = {"/l/a.lib"};
    first.SaveToFile(Prj("A.PRJ"));
  }
  // Opening copies the project's LibFiles into the option set, replacing what LibName held.
  OpenProject(Project, *Option, Prj("A.PRJ"), UI);
  EXPECT_EQ(Option->LibName, Names{"/l/a.lib"});

  // The options dialog is confirmed with another library list.
  Option->LibName = {"/l/a.lib", "/l/b.lib"};
  ConfirmOptionLibraries(*Option, Project);

  SaveOpenProject(Project);
  // NEW.PRJ does not exist yet, yet opening it succeeds and empties both the file list and
  // LibName; the reopening below shows that CloseProject later writes it.
  OpenProject(Project, *Option, Prj("NEW.PRJ"), UI);
  EXPECT_TRUE(Option->LibName.empty());
  EXPECT_TRUE(Project.Files.empty());

  Project.Files = {"/s/n.asm"};
  // Closing writes the open project to its file before it clears FileName and LibName, while Files
  // stay as they are.
  CloseProject(Project, *Option);
  EXPECT_EQ(Project.FileName, "");
  EXPECT_EQ(Project.Files, Names{"/s/n.asm"}) << "kept in memory until the next open";
  EXPECT_TRUE(Option->LibName.empty());

  TProject check;
  check.Open(Prj("A.PRJ"));
  EXPECT_EQ(check.LibFiles, (Names{"/l/a.lib", "/l/b.lib"}));
  check.Open(Prj("NEW.PRJ"));
  EXPECT_EQ(check.Files, Names{"/s/n.asm"});
  check.Clear();
}

TEST_F(ProjectCommandsTest, ChoosingAFileThatIsNotAProjectSaysSoAndLeavesItWhole) {
  const fs::path source = Dir.Write("DELAY.ASM", "; delay\r\n        RET\r\n");
  ScriptedUI ui;
  ASSERT_TRUE(OpenProject(Project, *Option, Prj("A.PRJ"), ui));
  Option->LibName = {"/l/a.lib"};
  // Opening a file that is not a project returns false and changes nothing: the previous project
  // stays open with its libraries.
  EXPECT_FALSE(OpenProject(Project, *Option, source.string(), ui));
  EXPECT_EQ(ui.Messages, std::vector<std::string>{source.string() + " 不是工程文件"});
  EXPECT_EQ(Project.FileName, Prj("A.PRJ"));
  EXPECT_EQ(Option->LibName, Names{"/l/a.lib"});
  CloseProject(Project, *Option);
  std::string bytes;
  // The close saves A.PRJ, not the refused source, and reading the source back shows its bytes
  // were never rewritten.
  ASSERT_TRUE(ReadWholeFile(source.string(), bytes));
  EXPECT_EQ(bytes, "; delay\r\n        RET\r\n");
}

TEST_F(ProjectCommandsTest, ConfirmingOptionsWithoutAProjectStillCopiesTheLibraries) {
  Option->LibName = {"/l/x.lib"};
  ConfirmOptionLibraries(*Option, Project);
  EXPECT_EQ(Project.LibFiles, Names{"/l/x.lib"});
  CloseProject(Project, *Option);
  EXPECT_TRUE(Option->LibName.empty());
  EXPECT_TRUE(fs::is_empty(Dir.Path)) << "no project, nothing saved";
}

// Assign selects nothing, so Delete stays off until an index is chosen, and Add appends even an
// entry already present. After DeleteSelected the selection is gone, so a second call removes
// nothing. An index past the end, such as 5 for two entries, counts as no selection.
TEST(FileListEditor, ButtonsFollowTheListAndTheSelection) {
  FileListEditor list;
  EXPECT_FALSE(list.CanDelete() || list.CanDeleteAll());
  list.SelectFirst();
  EXPECT_EQ(list.Selected, -1);

  list.Assign({"/a.c", "/b.asm"});
  EXPECT_FALSE(list.CanDelete());
  EXPECT_TRUE(list.CanDeleteAll());
  list.Add({"/a.c"});
  EXPECT_EQ(list.Entries, (Names{"/a.c", "/b.asm", "/a.c"}));

  list.Select(1);
  list.DeleteSelected();
  EXPECT_EQ(list.Entries, (Names{"/a.c", "/a.c"}));
  EXPECT_FALSE(list.CanDelete());
  list.DeleteSelected();
  EXPECT_EQ(list.Entries.size(), 2u);

  list.Select(5);
  EXPECT_FALSE(list.CanDelete());
  list.SelectFirst();
  EXPECT_TRUE(list.CanDelete());
  list.DeleteAll();
  EXPECT_FALSE(list.CanDelete() || list.CanDeleteAll());
}
