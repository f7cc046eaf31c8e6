#include "BuildDriver.h"

#include "AtomicFile.h"
#include "BatchFile.h"
#include "BuildHost.h"
#include "BuildMessages.h"
#include "ChipModeAdvice.h"
#include "FileLookup.h"
#include "Workbench.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* CannotLoad = "编译连接产生错误，不能装载";
constexpr const char* Loaded = "装 载 完 毕";
constexpr const char* BuiltAndLoaded = "编译、连接成功";

std::string CannotRead(const std::string& name) {
  return "无法读取文件：" + name;
}

} // namespace

BuildDriver::BuildDriver(Workbench& wb, BuildHost& host, PathConventions paths)
    : WB(wb), Host(host), Paths(std::move(paths)) {}

std::string BuildDriver::InCurrentDir(const std::string& name) const {
  return name.empty() ? name : (WB.Option.CurrentDir / name).string();
}

BuildDriver::Availability BuildDriver::RuleB() const {
  if (!WB.Project.FileName.empty()) return {true, "项目编译、连接", "项目编译、连接、装载"};
  if (!Host.ActiveEditorFile().empty()) return {true, "文件编译、连接", "文件编译、连接、装载"};
  return {};
}

std::string BuildDriver::MainName() const {
  return WB.Project.FileName.empty() ? CompileFileName : InCurrentDir(WB.Project.FileName);
}

bool BuildDriver::ACompileLink() {
  CompileOK = false;
  const bool built = WB.Project.FileName.empty() ? MakeFileBatch() : MakeProjectBatch();
  if (!built) return false;
  ShowCompileResult();
  return true;
}

void BuildDriver::ACompileLinkLoad() {
  if (!ACompileLink()) return;
  if (CompileOK)
    LoadModule(Paths.ChangeExt(MainName(), ".omf"));
  else
    WB.UI.Message(CannotLoad);
}

bool BuildDriver::MakeFileBatch() {
  const std::string editorFile = Host.ActiveEditorFile();
  if (editorFile.empty() || !Host.CheckModified(editorFile)) return false;
  // Saving a new file in the question gives the editor the name the user chose.
  const std::string source = InCurrentDir(Host.ActiveEditorFile());
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    // A new file left unsaved: there is nothing to build, and no batch file is written.
    WB.UI.Message(CannotRead(source));
    return false;
  }
  CompileFileName = source;
  BatchFile batch(WB.Option, Paths, WB.UI);
  const bool complete = batch.MakeFileBatch(source);
  return RunBatch(batch, complete ? source : std::string());
}

bool BuildDriver::MakeProjectBatch() {
  BatchFile batch(WB.Option, Paths, WB.UI);
  batch.CheckModified = [this](const std::string& source) { return Host.CheckModified(source); };
  const std::string project = InCurrentDir(WB.Project.FileName);
  std::vector<std::string> files;
  for (const std::string& file : WB.Project.Files)
    files.push_back(InCurrentDir(file));
  const bool complete = batch.MakeProjectBatch(project, files);
  return RunBatch(batch, complete ? project : std::string());
}

// Writes the batch file, also an abandoned one (empty mainName), and runs a
// complete one in the folder of mainName, which becomes the current directory.
bool BuildDriver::RunBatch(const BatchFile& batch, const std::string& mainName) {
  if (!WriteFileAtomically(batch.FileName(), batch.Text())) {
    WB.UI.Message("无法写入文件：" + batch.FileName());
    return false;
  }
  if (mainName.empty()) return false;
  // A map left from an earlier build would pass a link that did not run.
  DeleteOutputFile(Paths.ChangeExt(mainName, ".M51"));
  WB.Option.EnterFolder(fs::path(mainName).parent_path());
  Host.ExecuteAndWait(batch.FileName(), WB.Option.C_CmdShow, WB.Option.CurrentDir.string());
  return true;
}

void BuildDriver::ShowCompileResult() {
  const std::string main = MainName();
  Host.BeginCompileResult(main + " : 编译结果");
  BuildMessages messages(WB.UI, Paths);
  messages.FromSdcc = WB.Option.Compiler.UsesSdcc();
  std::vector<std::string> sources{CompileFileName};
  if (!WB.Project.FileName.empty()) {
    sources.clear();
    for (const std::string& file : WB.Project.Files)
      sources.push_back(InCurrentDir(file));
  }
  messages.Collect(sources, main);
  CompileOK = messages.CompileOK;
  Host.ShowCompileResult(messages.Lines);
}

bool BuildDriver::LoadModule(const std::string& fileName, LoadNotice notice) {
  // A missing object changes nothing: the views keep the program they show.
  const auto found = FindFileIgnoringCase(InCurrentDir(fileName));
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) {
    WB.UI.Message(CannotRead(fileName));
    return false;
  }
  Host.CloseDisassembly();
  WB.BreakPoints.Clear();
  WB.ResetTarget();
  TOmf& info = WB.DebugInfo;
  const int result = WB.LoadProgram(found->string());
  const bool loaded = result == 0 && info.StartAddr <= info.EndAddr;
  WB.ShowPC();
  if (!loaded) {
    WB.UI.Message("装载失败：" + fileName);
    WB.ReloadViews();
    WB.RepaintViews();
    return false;
  }
  // Success is announced only for a whole load: a damaged file has had its fault box, a load
  // missing sources its warning.
  if (notice == LoadNotice::Announce && !info.LoadFaulted && info.MissingSources.empty())
    WB.UI.Message(WB.Port.IsOpen() ? Loaded : BuiltAndLoaded);
  OfferChipMode(WB);
  WB.ReloadViews();
  WB.RepaintViews();
  const auto withSource = std::find_if(info.Modules.begin(), info.Modules.end(),
                                       [](const auto& m) { return !m->SourceLines.empty(); });
  Host.OpenDisassembly(withSource == info.Modules.end() ? nullptr : withSource->get());
  return true;
}
