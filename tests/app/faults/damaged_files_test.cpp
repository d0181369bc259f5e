// Odd things in place of each save file: the game starts, never reads or writes through them, and saves on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iostream>

#include "platform/core/key_bindings.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/services_config.h"
#include "platform/sdk/web_requests.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "screens/screen_game.h"
#include "state/level_manger.h"

namespace {

namespace fs = std::filesystem;
using screens_test::GameRun;

/// Seconds the whole table may take before the process is stopped: a FIFO opened for reading blocks for
/// ever, and a hang must fail the test rather than the CI run.
constexpr unsigned kHangGuardSeconds = 60;
/// Levels of the day mode.
constexpr int kLevels = 9;

// The temporary stream closes at the end of the statement, so the text is in the file when the
// function returns.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

/// The file a link points at, beside the data folder: it must keep its content.
fs::path outside(const fs::path& folder) { return folder.string() + "-outside"; }

// Depth 3 gives "[[[]]]": well-formed JSON whose only difficulty is its depth.
std::string nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// nameOf uses the value as an index, so the order must match its table. The first six change the
// file itself; the last two occupy the temporary path of its atomic save.
enum class Damage { Fifo, Link, Folder, NoPermission, Nested, HugeNumbers, LeftoverLink, LeftoverFolder };

const char* nameOf(Damage d) {
  constexpr const char* kNames[] = {"FIFO", "symlink", "folder", "no permission", "nested JSON", "huge numbers",
                                    "leftover .tmp symlink", "leftover .tmp folder"};
  return kNames[static_cast<int>(d)];
}

/// The valid content of each file, so that no-permission and link cases hold something worth keeping.
std::string validContent(const std::string& file) {
  if (file == "prefs.json") return R"({"version":1,"keys":{"coins":{"type":"int","value":5}}})";
  if (file == "notifications.json") return R"({"version":1,"notifications":[]})";
  if (file == "services.json") return R"({"ads":{"fillRate":0.5}})";
  if (file == "bindings.json") return R"({"keys":{"I":"Up"}})";
  return "";
}

// Each text mixes good entries with numbers out of range, so that runCase can check that the good
// ones survive. 1e400 does not fit a double, and 1e39 and 99999999999 do not fit a 32-bit int. The
// final return serves services.json, the only other file that gets this damage.
std::string hugeNumbers(const std::string& file) {
  if (file == "prefs.json")
    return R"({"version":1,"keys":{"coins":{"type":"int","value":5},"volum":{"type":"float","value":1e400},)"
           R"("cash":{"type":"int","value":1e39}}})";
  if (file == "notifications.json")
    return R"({"version":1,"notifications":[{"id":1,"message":"keep","dueAt":10},)"
           R"({"id":2,"message":"too far","dueAt":1e400},{"id":99999999999,"message":"too big","dueAt":10}]})";
  return R"({"ads":{"fillRate":1e400,"initDelaySeconds":2}})";
}

void arrange(const fs::path& folder, const std::string& file, Damage d) {
  const fs::path path = folder / file;
  // Written for every kind of damage, not just the links, because runCase checks its content after
  // each row.
  write(outside(folder), "precious");
  switch (d) {
    case Damage::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
    case Damage::Link: fs::create_symlink(outside(folder), path); break;
    // The inner folder keeps this one from being empty, so a plain remove cannot clear it.
    case Damage::Folder: fs::create_directories(path / "inside"); break;
    case Damage::NoPermission:
      write(path, validContent(file));
      fs::permissions(path, fs::perms::none);
      break;
    // Deep enough that a reader recursing once per bracket without a limit could run out of stack.
    case Damage::Nested: write(path, nested(100000)); break;
    case Damage::HugeNumbers: write(path, hugeNumbers(file)); break;
    case Damage::LeftoverLink: fs::create_symlink(outside(folder), sb::atomicTempPath(path)); break;
    case Damage::LeftoverFolder: fs::create_directories(sb::atomicTempPath(path) / "inside"); break;
  }
}

/// What the game does with `file`: reads it as it starts, then writes it the way it would in play.
void touch(GameRun& game, const std::string& file) {
  sb::Engine& engine = game.engine;
  if (file == "prefs.json") {
    game.prefs().setInt("coins", game.prefs().getInt("coins") + 1);
    EXPECT_TRUE(game.prefs().flush());
  } else if (file == "dayMode.dat") {
    // Mode 0 is the one whose progress is kept in dayMode.dat.
    game.prefs().setInt("SelectedMode", 0);
    game.open("LevelSelection");
    // With no usable record, prepareRecord treats this as a first start, which opens all 9 levels
    // and saves them. The leftover rows have no dayMode.dat to begin with and end the same way.
    EXPECT_EQ(LevelManger::ins->Levels, std::vector<bool>(kLevels, true));
  } else if (file == "services.json") {
    (void)engine.service<sb::ServicesSettings>();
  } else if (file == "notifications.json") {
    engine.service<sb::Notifications>().sendNotification(60, "later", 7);
  } else if (file == "bindings.json") {
    auto& bindings = engine.service<sb::KeyBindings>();
    bindings.load(engine.application().persistentDataPath());
    // An empty first key would mean that the damage had left the game without its bindings.
    EXPECT_FALSE(bindings.table().actions[0].keys[0].empty());
  } else if (file == "analytics.jsonl") {
    engine.service<sb::AnalyticsSdk>().logEvent("damaged_file_table");
  }
}

// Only the start of the name is compared, since the part after ".bad-" is left open.
bool movedAside(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(name + ".bad-")) return true;
  return false;
}

// lstat looks at the entry itself. stat would follow a link and report a link to a plain file as
// regular.
bool regular(const fs::path& path) {
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/// One row of the table: arranges the damage, lets the game read and save, and returns the outcome.
std::string runCase(const std::string& file, Damage d, const fs::path& folder) {
  arrange(folder, file, d);
  // A failed ASSERT in arrange returns from arrange alone, so the failure has to be looked for
  // here before the game starts.
  if (::testing::Test::HasFatalFailure()) return "not arranged";
  {
    // The game lives only inside this block, so the checks after it see the files as the finished
    // run left them.
    GameRun game(folder);
    touch(game, file);
    const sb::Prefs& prefs = game.prefs();
    if (d == Damage::HugeNumbers && file == "prefs.json") {
      // The stored 5 plus the 1 that touch adds.
      EXPECT_EQ(prefs.getInt("coins"), 6) << "the good key is kept";
      EXPECT_FALSE(prefs.hasKey("volum"));
      EXPECT_FALSE(prefs.hasKey("cash"));
      EXPECT_TRUE(game.engine.log().contains("number out of range"));
    }
    if (d == Damage::HugeNumbers && file == "notifications.json") {
      const auto& scheduled = game.engine.service<sb::Notifications>().scheduled();
      // The two are id 1 from the file and id 7 sent by touch; ids 2 and 99999999999 are refused.
      EXPECT_EQ(scheduled.size(), 2u);
      if (!scheduled.empty()) { EXPECT_EQ(scheduled[0].message, "keep"); }
    }
    if (d == Damage::HugeNumbers && file == "services.json") {
      const auto& ads = game.engine.service<sb::ServicesSettings>().config().ads;
      EXPECT_EQ(ads.initDelaySeconds, 2) << "the good field is kept";
    }
    // The condition limits this to the huge-number rows; in the others a line about a damaged file
    // is acceptable.
    EXPECT_FALSE(game.engine.log().contains("is damaged") && d == Damage::HugeNumbers)
        << "one number out of range does not spoil the file";
  }
  const fs::path path = folder / file;
  EXPECT_EQ(sb::readWholeFile(outside(folder)), "precious") << "nothing written through a link";
  // This file lies beside the temporary folder, not in it, so it is removed separately.
  fs::remove(outside(folder));
  // A leftover folder is moved aside under the temporary file's name, hence the second search.
  const bool aside = movedAside(folder, file) || movedAside(folder, file + ".tmp");
  // The game writes every file but services.json, and afterwards each is a plain file again.
  if (file != "services.json") { EXPECT_TRUE(regular(path)) << "saved on"; }
  // symlink_status does not follow links. The link's target has just been removed, so following it
  // would make a leftover link look absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(sb::atomicTempPath(path)))) << "no leftover";
  // The outcomes from here on differ in whether something must have been moved aside, so these
  // rows return before the general check at the end.
  if (d == Damage::HugeNumbers) return "read, the one value out of range refused";
  if (d == Damage::LeftoverLink) return "leftover cleared";
  if (d == Damage::LeftoverFolder) {
    EXPECT_TRUE(aside);
    return "leftover folder moved aside";
  }
  // This leaves the no-permission and nested rows, where services.json is still an ordinary file.
  if (file == "services.json" && d != Damage::Fifo && d != Damage::Link && d != Damage::Folder) {
    EXPECT_TRUE(regular(path)) << "the author's file stays for them to mend";
    return "defaults used, file left for its author";
  }
  EXPECT_TRUE(aside) << "kept aside, not lost and not read through";
  return "moved aside, defaults or backup used";
}

/// Root reads any file whatever its permissions: the no-permission row runs as nobody in a child.
std::string runAsNobody(const std::string& file, Damage d, const fs::path& folder) {
  constexpr uid_t kNobody = 65534;
  // The child creates and replaces files in this folder, so its new user has to own it.
  if (::chown(folder.c_str(), kNobody, kNobody) != 0) return "skipped: cannot hand the folder to nobody";
  int out[2];
  if (pipe(out) != 0) return "skipped: no pipe";
  // Root cannot be regained after setuid, so the switch happens in a child and this process stays
  // root for the later rows.
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    // The group goes first: once the user has changed, the process no longer has the right to
    // change its group.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    // The child inherits the failures of earlier rows, and those must not be charged to this one.
    const bool before = ::testing::Test::HasFailure();
    const std::string outcome = runCase(file, d, folder);
    if (::write(out[1], outcome.data(), outcome.size()) < 0) _exit(4);
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
    // which would otherwise run or print twice.
    _exit(::testing::Test::HasFailure() && !before ? 1 : 0);
  }
  // While the parent holds its own write end, the read below would never see the end of the pipe
  // if the child died without writing.
  close(out[1]);
  std::string outcome(256, '\0');
  // Waits until the child writes or ends. One read is enough, as the outcomes are short fixed
  // sentences well under 256 bytes.
  const ssize_t n = read(out[0], outcome.data(), outcome.size());
  outcome.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Tested before the expectation below, so that a system which refuses the switch skips the row
  // instead of failing it.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "skipped: cannot become nobody";
  // Failed checks in the child are recorded only in its own copy of the test state, so the exit
  // status has to carry them over.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the row failed as nobody (see above)";
  return outcome + " (as nobody)";
}

TEST(DamagedFiles, EachOddThingGetsASafeOutcomeAndTheGameSavesOn) {
  const std::string files[] = {"prefs.json",         "dayMode.dat",     "services.json",
                               "notifications.json", "analytics.jsonl", "bindings.json"};
  const Damage damages[] = {Damage::Fifo,   Damage::Link,        Damage::Folder,       Damage::NoPermission,
                            Damage::Nested, Damage::HugeNumbers, Damage::LeftoverLink, Damage::LeftoverFolder};
  const bool root = ::geteuid() == 0;
  // The default action of SIGALRM ends the process, which works even while a thread is blocked
  // opening a FIFO.
  alarm(kHangGuardSeconds);
  // The skips below leave 39 of the 48 pairs: 8 each for prefs.json and notifications.json, 7 for
  // bindings.json, 6 each for dayMode.dat and services.json, and 4 for analytics.jsonl.
  int cases = 0;
  for (const std::string& file : files) {
    for (Damage d : damages) {
      const bool json = file.ends_with(".json");
      if ((d == Damage::Nested || d == Damage::HugeNumbers) && !json) continue;
      if (d == Damage::HugeNumbers && file == "bindings.json") continue;  // it holds no numbers
      if ((d == Damage::LeftoverLink || d == Damage::LeftoverFolder) && (file == "services.json" || file == "analytics.jsonl"))
        continue;  // never written, or appended in place: no temporary
      const std::string where = file + " as " + nameOf(d);
      SCOPED_TRACE(where);
      ++cases;
      // A new folder for each row, so that no damage or moved-aside file carries over to the next.
      sb::test::TempFolder folder;
      const std::string outcome =
          d == Damage::NoPermission && root ? runAsNobody(file, d, folder.path()) : runCase(file, d, folder.path());
      std::cout << "damaged files: " << where << ": " << outcome << '\n';
      if (HasFatalFailure()) return;
    }
  }
  alarm(0);
  RecordProperty("cases", cases);
}

TEST(DamagedFiles, AFileLinkToAFifoOrAFolderEndsInAnErrorAndNeverHoldsUpTheExit) {
  sb::test::TempFolder folder;
  // Nothing ever opens this FIFO for writing, so a plain open for reading would wait without end.
  ASSERT_EQ(mkfifo((folder.path() / "picture.png").c_str(), 0644), 0);
  fs::create_directory(folder.path() / "folder.png");
  alarm(kHangGuardSeconds);
  {
    sb::Engine engine;
    auto& web = engine.service<sb::WebRequests>();
    auto fifo = web.getTexture("file://" + (folder.path() / "picture.png").string());
    auto dir = web.getTexture("file://" + (folder.path() / "folder.png").string());
    // Shorter than the 60-second guard, so a request that never finishes fails the expectations
    // below before the process is stopped.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!fifo->isDone() || !dir->isDone()) && std::chrono::steady_clock::now() < until) {
      engine.tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fifo->result(), sb::WebResult::ConnectionError);
    EXPECT_NE(fifo->error().find("is a FIFO"), std::string::npos) << fifo->error();
    EXPECT_EQ(dir->result(), sb::WebResult::ConnectionError);
  }  // the engine's end joins the worker: a worker stuck on the FIFO would stop the test here
  alarm(0);
}

}  // namespace
