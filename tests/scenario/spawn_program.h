#pragma once
// Starting the wertolan2 executable as a separate process for the scenario tests, and waiting
// for it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace scenario {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts wertolan2 with `args`. Its environment is the test's, with XDG_DATA_HOME and HOME in
// `dir` and `env_changes` applied (an entry "NAME" without "=" removes NAME); its standard input
// is /dev/null, its output and error go to dir/stdout.txt and dir/stderr.txt. Returns the
// process id.
inline pid_t SpawnWertolan2(const fs::path& dir, const std::vector<std::string>& args,
                            const std::vector<std::string>& env_changes = {}) {
  std::vector<std::string> argv_strings = {WT_WERTOLAN2};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir / "xdg").string(), "HOME=" + dir.string()};
  auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = name_of(entry);
    bool replaced = name == "XDG_DATA_HOME" || name == "HOME";
    for (const std::string& change : env_changes) replaced = replaced || name_of(change) == name;
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& change : env_changes) {
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  std::vector<char*> argv, envp;
  for (std::string& s : argv_strings) argv.push_back(s.data());
  for (std::string& s : env) envp.push_back(s.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = (dir / "stdout.txt").string();
  const std::string err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, WT_WERTOLAN2, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit code, or 128 + the signal that ended the process.
inline int WaitForExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace scenario
