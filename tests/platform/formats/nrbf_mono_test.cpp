// Interoperability with a real BinaryFormatter (Mono): each side reads what the other writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/formats/nrbf.h"
#include "platform/formats/nrbf_samples.h"
#include "platform/store/atomic_file.h"

// Checks the progress-file reader and writer against BinaryFormatter by way of a small C# program,
// compiled once for the suite and run under Mono for each exchange. Records travel to it as
// command-line arguments or as a file, and come back as printed text or as a file. Each run waits
// for the child to exit before its output is read, so the exchanges are strictly sequential and
// can reuse the same file names.
extern char** environ;

namespace sb {
namespace {

namespace fs = std::filesystem;

// Takes the first match in PATH order and returns nothing if no folder has an executable of that
// name. With PATH unset it searches /usr/bin and /bin; an empty entry, as in "a::b", means the
// current folder.
std::optional<fs::path> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

struct RunResult {
  // Stays -1 if the process could not be started, so a check for zero fails in that case too.
  int exitCode = -1;
  std::string output;
};

/// Runs `args` without a shell; stdout and stderr go to `outputFile` and come back in the result.
RunResult run(const std::vector<std::string>& args, const fs::path& outputFile) {
  RunResult result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Order matters: descriptor 1 must be the file before 2 is duplicated from it. Sharing one open
  // file also gives both streams one write position, so neither overwrites the other.
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // These pointers borrow the strings in args, which must stay unchanged until the spawn returns.
  // The list has to end with a null pointer.
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] must already be a path to the program.
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so it is simply repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has no exit code and reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = readWholeFile(outputFile).value_or("");
  return result;
}

// Puts a comma before each item but the first: 3, 3, 0 gives "3,3,0" and an empty list gives "".
// The show function must return a std::string, because the separator is a plain C string and the
// two are added.
std::string join(const auto& values, auto show) {
  std::string out;
  for (const auto& value : values) out += (out.empty() ? "" : ",") + show(value);
  return out;
}

// A missing array becomes the word null and an empty one an empty argument. No shell is involved,
// so the empty argument survives and the two cases stay distinct.
std::string starsArg(const LevelRecord& r) {
  return r.stars ? join(*r.stars, [](std::int32_t v) { return std::to_string(v); }) : "null";
}
std::string levelsArg(const LevelRecord& r) {
  return r.levels ? join(*r.levels, [](bool v) { return std::string(v ? "1" : "0"); }) : "null";
}

/// What the peer prints for a record it read.
std::string peerText(const LevelRecord& r) {
  auto array = [](const std::string& list, bool present) { return present ? "[" + list + "]" : "null"; };
  // Stars can reuse the argument form, as numbers look the same in both. Levels are joined again
  // because the peer prints true and false where its arguments use 1 and 0.
  return "{\"Stars\":" + array(starsArg(r), r.stars.has_value()) +
         ",\"highScore\":" + std::to_string(r.highScore) + ",\"Levels\":" +
         array(r.levels ? join(*r.levels, [](bool v) { return std::string(v ? "true" : "false"); }) : "",
               r.levels.has_value()) +
         ",\"IsGameStartedFirstTime\":" + (r.isGameStartedFirstTime ? "true" : "false") + "}\n";
}

// Stars repeat as 0, 3, 2, 1 and unlock flags as true, true, false, so a shifted or swapped
// element shows up. A count of zero gives arrays that are present but empty, not null.
LevelRecord levels(int count, std::int32_t highScore, bool startedFirstTime) {
  LevelRecord record{std::vector<std::int32_t>{}, highScore, std::vector<bool>{}, startedFirstTime};
  for (int i = 0; i < count; ++i) {
    record.stars->push_back((i * 7) % 4);
    record.levels->push_back(i % 3 != 2);
  }
  return record;
}

struct Case {
  const char* name;
  LevelRecord record;
};

std::vector<Case> cases() {
  LevelRecord nulls;
  LevelRecord nullStars = levels(4, 12, false);
  nullStars.stars.reset();
  LevelRecord nullLevels = levels(4, 12, true);
  nullLevels.levels.reset();
  // The arrays differ in length here, four stars against two levels, so neither side may take one
  // length from the other.
  LevelRecord extremes{std::vector<std::int32_t>{INT32_MIN, INT32_MAX, -1, 0}, INT32_MIN,
                       std::vector<bool>{true, false}, true};
  return {
      {"0 levels", levels(0, 0, false)},
      {"1 level", levels(1, 40, true)},
      {"9 levels", levels(9, 999, false)},
      {"100 levels", levels(100, 123456, true)},
      {"null arrays", nulls},
      {"null stars", nullStars},
      {"null levels", nullLevels},
      {"extremes, lowest score", extremes},
      {"highest score", levels(2, INT32_MAX, false)},
  };
}

class NrbfMonoTest : public ::testing::Test {
 protected:
  // Compiling is done once here, and its result is kept for SetUp to judge. If a tool is missing,
  // dir_ stays empty, which tells the teardown that there is nothing to remove.
  static void SetUpTestSuite() {
    mcs_ = findOnPath("mcs");
    mono_ = findOnPath("mono");
    if (!mcs_ || !mono_) return;
    dir_ = fs::path(SB_BINARY_DIR) / "tests" / ("nrbf-peer-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The assembly's name is the library name the game's files carry.
    peer_ = dir_ / "Assembly-CSharp.exe";
    const fs::path source = fs::path(SB_SOURCE_DIR) / "tests/platform/formats/peer/level_data_peer.cs";
    compile_ = run({mcs_->string(), "-nologo", "-out:" + peer_.string(), source.string()}, dir_ / "mcs.txt");
  }

  static void TearDownTestSuite() {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void SetUp() override {
    if (!mcs_ || !mono_) GTEST_SKIP() << "mcs or mono not found on PATH (install mono-mcs and mono-runtime)";
    // Checked before each test, so every one of them reports the compiler's own output when the
    // peer did not build.
    ASSERT_EQ(compile_.exitCode, 0) << compile_.output;
  }

  // Builds the command as mono, the assembly, then the given arguments. The output file is
  // truncated on each run, so a result holds only that run's text.
  static RunResult peer(std::vector<std::string> args) {
    args.insert(args.begin(), {mono_->string(), peer_.string()});
    return run(args, dir_ / "peer.txt");
  }

  // Static because the framework makes a new fixture object for each test, while these must last
  // for the whole suite.
  static inline std::optional<fs::path> mcs_, mono_;
  static inline fs::path dir_, peer_;
  static inline RunResult compile_;
};

TEST_F(NrbfMonoTest, PeerClassLivesInOurLibrary) {
  const auto name = peer({"name"});
  ASSERT_EQ(name.exitCode, 0) << name.output;
  EXPECT_EQ(name.output, std::string(kDefaultLibraryName) + "\n");
}

TEST_F(NrbfMonoTest, BinaryFormatterReadsOurFiles) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    const auto bytes = writeLevelRecord(c.record);
    const fs::path file = dir_ / "ours.dat";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the peer opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto read = peer({"read", file.string()});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, peerText(c.record));
  }
}

TEST_F(NrbfMonoTest, OurReaderReadsBinaryFormatterFilesAndOurWriterMatchesThem) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "theirs.dat";
    const auto written = peer({"write", file.string(), starsArg(c.record), std::to_string(c.record.highScore),
                               levelsArg(c.record), c.record.isGameStartedFirstTime ? "1" : "0"});
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const auto theirs = readWholeFile(file);
    ASSERT_TRUE(theirs);
    const std::vector<std::uint8_t> bytes(theirs->begin(), theirs->end());

    const auto result = readLevelRecord(bytes);
    // The message is evaluated only when the assertion fails, which is when there is an error to
    // dereference.
    ASSERT_TRUE(result.record) << describe(*result.error);
    EXPECT_EQ(*result.record, c.record);
    EXPECT_EQ(result.libraryName, kDefaultLibraryName);
    // Stricter than reading back the same record: our writer must produce exactly the bytes that
    // BinaryFormatter wrote, including record order and ids.
    EXPECT_EQ(writeLevelRecord(c.record), bytes);
  }
}

}  // namespace
}  // namespace sb
