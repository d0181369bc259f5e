// Atomic replacement: backups, failures that must leave the old file alone, and moving damaged files aside.
#include "platform/store/atomic_file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <system_error>

#include "store_fixture.h"

namespace sb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

// Runs the atomic save, the readers and the move-aside helper against real files, sharing dir_ and
// log_ from the fixture. The usual path is to save once or twice so that a file and perhaps a
// backup exist, plant an oddity or force a failure, act, and then check three things: file
// contents, the names left in the folder, and the log. Tests that loop over cases empty the folder
// and the log themselves, because the fixture is made new per test and not per case.
class AtomicFile : public StoreFolder {};

/// A file beside the scratch folder that links may point at.
std::filesystem::path outside(const std::filesystem::path& file) { return file.parent_path().string() + "-outside"; }

TEST_F(AtomicFile, ReplacesAndKeepsThePreviousContentAsBackup) {
  const auto file = dir_ / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "one", log_));
  EXPECT_EQ(readWholeFile(file), "one");
  EXPECT_FALSE(std::filesystem::exists(backupPath(file))) << "nothing to back up on the first write";

  // Two further writes tell "previous" from "first": after "three" the backup must hold "two",
  // while a backup made only once would still hold "one".
  ASSERT_TRUE(writeFileAtomically(file, "two", log_));
  ASSERT_TRUE(writeFileAtomically(file, "three", log_));
  EXPECT_EQ(readWholeFile(file), "three");
  EXPECT_EQ(readWholeFile(backupPath(file)), "two");
  // The prefix also matches the temporary's name, so a leftover would make this list too long. The
  // order is left open because a folder listing has none.
  EXPECT_THAT(namesStartingWith("save.json"), ::testing::UnorderedElementsAre("save.json", "save.json.bak"))
      << "no temporaries left behind";
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AtomicFile, WithoutBackupAndWithoutFsync) {
  const auto file = dir_ / "save.json";
  AtomicWriteOptions options{.fsync = false, .keepBackup = false};
  ASSERT_TRUE(writeFileAtomically(file, "one", log_, options));
  // The explicit length keeps the NUL and the "o" after it; built from the bare literal, the
  // string would end at "t" and the test would not notice a writer that stops at a NUL.
  ASSERT_TRUE(writeFileAtomically(file, std::string("t\0o", 3), log_, options));
  EXPECT_EQ(readWholeFile(file), std::string("t\0o", 3));
  EXPECT_THAT(namesStartingWith("save.json"), ElementsAre("save.json"));
}

TEST_F(AtomicFile, FailedWritesKeepTheOldFileAndLeaveNoTemporary) {
  // Each step of a save failing as a full disk or a read-only folder makes it fail.
  const struct {
    const char* call;
    int error;
  } cases[] = {{"open", EROFS}, {"write", ENOSPC}, {"fsync", EIO}, {"close", EDQUOT}, {"rename", EROFS}};
  // Each case starts from an empty folder, so neither a leftover nor a backup from the case before
  // can decide its result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const auto file = dir_ / "save.json";
    // Two saves put both a file and a backup in place, so the failing save meets the state of a
    // folder in regular use.
    ASSERT_TRUE(writeFileAtomically(file, "older", log_));
    ASSERT_TRUE(writeFileAtomically(file, "old", log_));
    log_.clear();
    {
      // The inner scope ends the forced failure before the checks, which open files themselves,
      // and before the save that has to succeed again.
      FailingSystemCall failing(c.call, c.error);
      EXPECT_FALSE(writeFileAtomically(file, "new", log_));
    }
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_TRUE(log_.contains("could not save " + file.string() + " (")) << (log_.lines().empty() ? "" : log_.lines()[0].text);
    // The reason must be the system's own text for the error that was forced, which shows that
    // errno was not overwritten by the clean-up on the way to the log.
    EXPECT_TRUE(log_.contains(std::generic_category().message(c.error)));
    EXPECT_FALSE(somethingAt(atomicTempPath(file)));
    ASSERT_TRUE(writeFileAtomically(file, "next", log_)) << "the next save goes through";
    EXPECT_EQ(readWholeFile(file), "next");
  }
}

TEST_F(AtomicFile, LeftoversOfAnyKindAreClearedAndOddThingsAtTheNameMovedAside) {
  // What an interrupted save, a careless tool or an attacker may leave at the names a save uses.
  const struct {
    const char* name;
    // Lambdas without captures convert to this pointer type, with the auto parameter deduced from
    // it. They return void, which the ASSERT_EQ inside the FIFO case requires.
    void (*arrange)(const std::filesystem::path& file);
    const char* movedAside;  // prefix of what must be kept aside, or nullptr when it is simply cleared
  } cases[] = {
      {"torn temporary", [](const auto& f) { writeRaw(atomicTempPath(f), "ha"); }, nullptr},
      {"temporary linked outside", [](const auto& f) { std::filesystem::create_symlink(outside(f), atomicTempPath(f)); },
       nullptr},
      {"temporary as a FIFO", [](const auto& f) { ASSERT_EQ(mkfifo(atomicTempPath(f).c_str(), 0644), 0); }, nullptr},
      {"temporary as a folder", [](const auto& f) { std::filesystem::create_directories(atomicTempPath(f) / "x"); },
       "save.json.tmp.bad-"},
      {"backup staging link", [](const auto& f) { std::filesystem::create_symlink(outside(f), f.string() + ".bak.tmp"); },
       nullptr},
      {"file as a link",
       [](const auto& f) {
         // The saved file has to go first, because create_symlink fails on a name that is taken.
         std::filesystem::remove(f);
         std::filesystem::create_symlink(outside(f), f);
       },
       "save.json.bad-"},
      {"file as a folder",
       [](const auto& f) {
         // A folder cannot be made below a name that is still a plain file, so the saved file is
         // removed first.
         std::filesystem::remove(f);
         std::filesystem::create_directories(f / "inside");
       },
       "save.json.bad-"},
      {"backup as a folder", [](const auto& f) { std::filesystem::create_directories(backupPath(f) / "x"); },
       "save.json.bak.bad-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const auto file = dir_ / "save.json";
    // The first save comes before arrange(), since some cases replace the file it made. The log is
    // cleared only after both, so the failure message below shows a line from the save under test.
    ASSERT_TRUE(writeFileAtomically(file, "old", log_));
    writeRaw(outside(file), "precious");
    c.arrange(file);
    log_.clear();

    ASSERT_TRUE(writeFileAtomically(file, "new", log_)) << (log_.lines().empty() ? "" : log_.lines()[0].text);
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_FALSE(somethingAt(atomicTempPath(file)));
    EXPECT_FALSE(somethingAt(file.string() + ".bak.tmp"));
    // The full name carries a time stamp, so it is found by prefix. Exactly one match means the
    // oddity was kept and was moved only once.
    if (c.movedAside) { EXPECT_EQ(namesStartingWith(c.movedAside).size(), 1u) << "kept aside, not deleted"; }
  }
  EXPECT_EQ(readWholeFile(outside(dir_ / "save.json")), "precious") << "nothing was written through a link";
  // outside() adds its suffix to the folder's path, so /tmp/x/save.json gives /tmp/x-outside. That
  // lies beside the scratch folder, where remove_all(dir_) does not reach, hence the separate
  // removal.
  std::filesystem::remove(outside(dir_ / "save.json"));
}

TEST_F(AtomicFile, MissingFolderFailsWithALogLine) {
  const auto file = dir_ / "absent" / "save.json";
  // Saving does not create missing parent folders; the last check makes sure that the failed
  // attempt did not create one either.
  EXPECT_FALSE(writeFileAtomically(file, "new", log_));
  EXPECT_TRUE(log_.contains("could not save " + file.string()));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "absent"));
}

TEST_F(AtomicFile, FullDiskKeepsOldFileAndBackupAndRemovesTheTemporary) {
  const auto file = dir_ / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "older", log_));
  ASSERT_TRUE(writeFileAtomically(file, "old", log_));

  // A file size limit in a child makes write() fail part-way, as a full disk does.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The limit is set in a child because it applies to the whole process, and a lowered hard limit
  // cannot be raised again without privileges. Set here, it would spoil the tests that follow.
  if (child == 0) {
    // Passing the limit raises SIGXFSZ, which kills the process by default. With the signal
    // ignored, write() returns an error instead, and the save gets to handle it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    Log log;
    // 100000 bytes against a limit of 4096: the start of the temporary can be written before the
    // error comes, so a partial file has to be removed.
    bool ok = writeFileAtomically(file, std::string(100000, 'x'), log);
    // A failed expectation in the child would not reach the parent's results, so the outcome
    // travels as the exit code. _exit also skips the exit handlers and buffered output copied from
    // the parent.
    _exit(ok ? 1 : (log.contains("File too large") ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit, so a child killed by a signal has to
  // be caught first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success; 2: the log does not say why";
  EXPECT_EQ(readWholeFile(file), "old");
  // A backup reading "old" would mean that it was replaced before the new content was completely
  // written.
  EXPECT_EQ(readWholeFile(backupPath(file)), "older");
  EXPECT_FALSE(std::filesystem::exists(atomicTempPath(file)));
}

TEST_F(AtomicFile, ReadWholeFileRefusesWhatIsNotAFile) {
  EXPECT_EQ(readWholeFile(dir_ / "absent"), std::nullopt);
  EXPECT_EQ(readWholeFile(dir_), std::nullopt);
  writeRaw(dir_ / "empty", "");
  // An empty file yields an empty string, not nullopt, so callers can tell it from a missing or
  // unreadable one.
  EXPECT_EQ(readWholeFile(dir_ / "empty"), "");
  std::string big(200000, '\0');
  // Since 7 shares no factor with 256, the values run through all 256 bytes, NUL and line ends
  // included, before repeating. Text translation or stopping at a NUL would show.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  writeRaw(dir_ / "big", big);
  EXPECT_EQ(readWholeFile(dir_ / "big"), big);
}

TEST_F(AtomicFile, SaveFilesAreReadOnlyAsPlainFilesWithinTheirSize) {
  writeRaw(dir_ / "plain", "0123456789");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir_ / "plain", dir_ / "link");
  std::filesystem::create_directory(dir_ / "folder");
  const struct {
    const char* name;
    std::size_t limit;
    SaveFileStatus status;
    const char* problem;
  } cases[] = {
      {"plain", 10, SaveFileStatus::Ok, ""},
      {"plain", 9, SaveFileStatus::TooLarge, "is 10 bytes, more than 9"},
      {"absent", 10, SaveFileStatus::Missing, "is missing"},
      {"fifo", 10, SaveFileStatus::NotAFile, "is a FIFO"},  // opened for reading, it would wait for ever
      {"link", 10, SaveFileStatus::NotAFile, "is a symbolic link"},
      {"folder", 10, SaveFileStatus::NotAFile, "is a folder"},
  };
  // The limit is inclusive: "plain" has 10 bytes and passes with 10, but fails with 9. In the
  // failing cases bytes must stay empty, so no partial content is handed out.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
    const SaveFileRead read = readSaveFile(dir_ / c.name, c.limit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.bytes, c.status == SaveFileStatus::Ok ? "0123456789" : "");
  }
  EXPECT_EQ(readInputFile(dir_ / "link", 10).bytes, "0123456789") << "a file a person names may be a link";
  EXPECT_EQ(readInputFile(dir_ / "fifo", 10).status, SaveFileStatus::NotAFile);

  // Only what is not Ok or Missing is moved aside.
  for (const char* name : {"plain", "absent", "fifo", "link", "folder"}) readSaveFileOrMoveAside(dir_ / name, log_, 10);
  // This also shows that moving "link" aside moved the link itself and not the file it points at.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "plain"));
  for (const char* name : {"fifo", "link", "folder"}) {
    EXPECT_FALSE(somethingAt(dir_ / name)) << name;
    EXPECT_EQ(namesStartingWith(std::string(name) + ".bad-").size(), 1u) << name;
  }
}

TEST_F(AtomicFile, MoveAsideStampsUtcTimeAndCountsWhenTaken) {
  const auto file = dir_ / "prefs.json";
  // The three moves take far less than a second, so they will mostly share one time stamp. Names
  // then differ only by the counter, and without it a rename would silently replace the earlier
  // file.
  for (const char* content : {"first", "second", "third"}) {
    writeRaw(file, content);
    moveAside(file, log_);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  auto names = namesStartingWith("prefs.json.bad-");
  ASSERT_THAT(names, SizeIs(3));
  std::sort(names.begin(), names.end());
  // The stamp is eight date digits, T, six time digits and Z; the counter, such as -1, appears
  // only if the plain name is taken.
  for (const auto& name : names) EXPECT_THAT(name, MatchesRegex(R"(prefs\.json\.bad-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?)"));
  std::vector<std::string> contents;
  for (const auto& name : names) contents.push_back(*readWholeFile(dir_ / name));
  // Sorted because the order of the names need not be the order in which the files were moved.
  std::sort(contents.begin(), contents.end());
  EXPECT_THAT(contents, ElementsAre("first", "second", "third")) << "no moved file overwrote another";
  EXPECT_EQ(log_.lines().size(), 3u);
  EXPECT_TRUE(log_.contains("moved damaged file " + file.string() + " aside as prefs.json.bad-"));
}

TEST_F(AtomicFile, MoveAsideOfAMissingFileIsLogged) {
  moveAside(dir_ / "absent.json", log_);
  EXPECT_TRUE(log_.contains("could not move damaged file"));
}

}  // namespace
}  // namespace sb::test
