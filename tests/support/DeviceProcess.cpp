/*
 * Starts the device program with its standard output on a pipe and reads its first lines: the
 * first is DevicePath, the rest go to MoreLines. The read end is then closed. The destructor stops
 * the child with SIGTERM and waits for it.
 */
#include "DeviceProcess.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

DeviceProcess::DeviceProcess(std::vector<std::string> args, size_t lines) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // Pid stays -1 when spawning fails, so the destructor sends no signal.
  if (posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::FILE* in = fdopen(out[0], "r");
  char line[256] = {};
  for (size_t i = 0; i < lines && in && std::fgets(line, sizeof line, in); ++i)
    (i == 0 ? DevicePath : MoreLines.emplace_back()) = std::string(line, std::strcspn(line, "\n"));
  if (in)
    std::fclose(in);
  else
    ::close(out[0]);
}

DeviceProcess::~DeviceProcess() {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
}
