// bin/orvanta, the starter: it holds Ctrl-C and SIGTERM before anything else
// runs in its process (checked in a trace of its system calls, and in the
// file itself where tracing is refused), and it starts the program proper
// only from beside the file it really is, saying what to do when it cannot.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_home.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ending {
  int status = -1;  // the exit status; -1 when a signal ended the child
  std::string out, err;
};

// Runs argv[0] (searched on PATH) with this environment, its stdout and
// stderr kept in files of folder.
Ending run(std::vector<std::string> args, std::vector<std::string> environment, const std::string& folder) {
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string outPath = folder + "/stdout.txt", errPath = folder + "/stderr.txt";
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen(outPath.c_str(), "w", stdout) == nullptr || std::freopen(errPath.c_str(), "w", stderr) == nullptr)
      _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  Ending result;
  int raw = 0;
  if (child < 0 || waitpid(child, &raw, 0) != child) return result;
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = fileBytes(outPath);
  result.err = fileBytes(errPath);
  return result;
}

// This process's environment, with `asan` added to ASAN_OPTIONS unless empty.
std::vector<std::string> environmentWith(const std::string& asan = "") {
  std::vector<std::string> environment;
  std::string options = asan;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (asan.empty() || std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0)
      environment.push_back(*entry);
    else
      options = std::string(*entry + 13) + ":" + asan;
  }
  if (!asan.empty()) environment.push_back("ASAN_OPTIONS=" + options);
  return environment;
}

TEST(Starter, HoldsBothSignalsWithItsFirstSystemCall) {
  TempHome folder;
  const std::string trace = folder.path() + "/trace.txt";
  // The leak checker cannot work in a traced process; the program proper is
  // traced too, as the exec keeps the process.
  const Ending traced = run({"strace", "-f", "-e", "trace=all", "-o", trace, ORVANTA_BIN, "--version"},
                         environmentWith("detect_leaks=0"), folder.path());
  if (traced.status == 127 && traced.err.empty())
    GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
  // The starter's system calls, from its execve on, their pid taken off.
  std::vector<std::string> calls;
  std::string pid;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const size_t digits = line.find_first_not_of("0123456789 ");
    if (digits == std::string::npos) continue;
    const std::string linePid = line.substr(0, digits), call = line.substr(digits);
    if (calls.empty() ? !call.starts_with(std::string("execve(\"") + ORVANTA_BIN + "\"") : linePid != pid) continue;
    if (calls.empty()) pid = linePid;
    calls.push_back(call);
  }
  if (calls.empty() || calls[0].find(") = 0") == std::string::npos)
    GTEST_SKIP() << "strace cannot trace here: " << traced.err;
  EXPECT_EQ(traced.status, 0) << traced.err;
  EXPECT_EQ(traced.out, "orvanta " ORVANTA_VERSION "\n");
  ASSERT_GE(calls.size(), 2u);
  std::string first;
  for (size_t i = 0; i < calls.size() && i < 4; ++i) first += calls[i] + "\n";
  EXPECT_EQ(calls[1], "rt_sigprocmask(SIG_BLOCK, [INT TERM], NULL, 8) = 0") << "the starter's first calls:\n" << first;
}

// The same, in the file itself, so that it holds where tracing is refused:
// nothing runs in the starter's process before its own entry point. No
// loader is named, the entry is the starter's _start, and no C library
// start-up is linked in.
TEST(Starter, EntersAtItsOwnStartWithNoLibraryStartUp) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the starter has its own entry point on x86-64 only";
#endif
  const std::string file = fileBytes(ORVANTA_BIN);
  ASSERT_GE(file.size(), sizeof(Elf64_Ehdr));
  const char* bytes = file.data();
  Elf64_Ehdr header;
  std::memcpy(&header, bytes, sizeof header);
  ASSERT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
  ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
  EXPECT_EQ(header.e_type, ET_EXEC);
  ASSERT_LE(header.e_phoff + header.e_phnum * sizeof(Elf64_Phdr), file.size());
  ASSERT_LE(header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr), file.size());
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    std::memcpy(&segment, bytes + header.e_phoff + i * sizeof segment, sizeof segment);
    EXPECT_NE(segment.p_type, static_cast<Elf64_Word>(PT_INTERP)) << "a loader runs before the starter";
  }
  std::vector<std::string> atEntry, libraryStart;
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols, names;
    std::memcpy(&symbols, bytes + header.e_shoff + i * sizeof symbols, sizeof symbols);
    if (symbols.sh_type != SHT_SYMTAB) continue;
    ASSERT_LT(symbols.sh_link, header.e_shnum);
    std::memcpy(&names, bytes + header.e_shoff + symbols.sh_link * sizeof names, sizeof names);
    ASSERT_LE(symbols.sh_offset + symbols.sh_size, file.size());
    ASSERT_LE(names.sh_offset + names.sh_size, file.size());
    for (size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes + symbols.sh_offset + at, sizeof symbol);
      if (symbol.st_name >= names.sh_size) continue;
      const std::string name = bytes + names.sh_offset + symbol.st_name;
      if (symbol.st_value == header.e_entry && symbol.st_shndx != SHN_UNDEF && !name.empty()) atEntry.push_back(name);
      if (name.find("libc_start") != std::string::npos) libraryStart.push_back(name);
    }
  }
  EXPECT_EQ(atEntry, std::vector<std::string>{"_start"});
  EXPECT_EQ(libraryStart, std::vector<std::string>{});
}

// The starter looks for the program proper beside the file it really is: a
// link finds it, a copy elsewhere does not and says how to run it; a file
// there that cannot be started is named with the reason.
TEST(Starter, StartsTheProgramOnlyFromBesideTheRealFile) {
  enum class Beside { Nothing, NotRunnable, NotAProgram };
  struct Row {
    const char* name;
    bool link;      // bin/orvanta is a link to the built file; else a copy of it
    Beside beside;  // what libexec/orvanta-program is in the copy's folder
    int status;
    const char* err;  // after "orvanta: the program FOLDER/bin/../libexec/orvanta-program cannot be started: "
  };
  const Row rows[] = {
      {"a link to the built file", true, Beside::Nothing, 0, nullptr},
      {"a copy alone", false, Beside::Nothing, 1,
       "No such file or directory; run orvanta where it was built, or through a link to it rather than a copy\n"},
      {"a copy beside a program that may not be run", false, Beside::NotRunnable, 1, "Permission denied\n"},
      {"a copy beside a file that is no program", false, Beside::NotAProgram, 1, "Exec format error\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempHome folder;
    const std::string starter = folder.path() + "/bin/orvanta", program = folder.path() + "/libexec/orvanta-program";
    fs::create_directories(folder.path() + "/bin");
    if (row.link) {
      fs::create_symlink(ORVANTA_BIN, starter);
    } else {
      fs::copy_file(ORVANTA_BIN, starter);
    }
    if (row.beside != Beside::Nothing) {
      fs::create_directories(folder.path() + "/libexec");
      std::ofstream(program) << "no program\n";
      chmod(program.c_str(), row.beside == Beside::NotRunnable ? 0644 : 0755);
    }
    const Ending ran = run({starter, "--version"}, environmentWith(), folder.path());
    EXPECT_EQ(ran.status, row.status) << ran.err;
    if (row.err == nullptr) {
      EXPECT_EQ(ran.out, "orvanta " ORVANTA_VERSION "\n");
      EXPECT_EQ(ran.err, "");
    } else {
      EXPECT_EQ(ran.out, "");
      EXPECT_EQ(ran.err, "orvanta: the program " + folder.path() +
                             "/bin/../libexec/orvanta-program cannot be started: " + row.err);
    }
  }
}

}  // namespace
