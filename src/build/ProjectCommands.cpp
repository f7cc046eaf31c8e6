/*
 * Moves the library list between the open project and the settings: opening copies the project's
 * list into LibName, confirming the options dialog copies LibName back, and closing saves first,
 * then empties both.
 */
#include "ProjectCommands.h"

#include "TOption.h"
#include "TProject.h"
#include "UserInterface.h"

void SaveOpenProject(TProject& project) {
  if (!project.FileName.empty()) project.SaveToFile(project.FileName);
}

bool OpenProject(TProject& project, TOption& option, const std::string& name, UserInterface& ui) {
  switch (project.Open(name)) {
  case TProject::NotAProjectFile: ui.Message(name + " 不是工程文件"); return false;
  case TProject::UnreadableFile: ui.Message("不能读工程文件：" + name); return false;
  // Any answer but the two refusals counts as opened.
  default: option.LibName = project.LibFiles; return true;
  }
}

void CloseProject(TProject& project, TOption& option) {
  SaveOpenProject(project);
  option.LibName.clear();
  // With the name empty no project is open, so the destructor will not save it again.
  project.FileName.clear();
}

void ConfirmOptionLibraries(const TOption& option, TProject& project) {
  project.LibFiles = option.LibName;
}
