// The data folder's location under the environment's variables, and its creation.
#include "platform/store/data_folder.h"

#include <cstdlib>
#include <optional>

#include "store_fixture.h"

namespace sb::test {
namespace {

/// Sets or clears one environment variable for a scope and restores it after.
class EnvOverride {
 public:
  // The old value is copied before the change, because setenv or unsetenv may invalidate the
  // pointer getenv returned. A null value clears the variable, while "" leaves it set but empty;
  // the cases below rely on that difference.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name_;
  // Empty when the variable was not set at all, so that the destructor clears it instead of
  // setting it to "".
  std::optional<std::string> old_;
};

TEST(DataFolder, FollowsXdgThenHomeThenCurrentFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // An XDG value counts only when it is an absolute path: unset, empty and "relative/data" all
  // fall through to HOME. An empty HOME counts as unset too.
  const Case cases[] = {
      {"/xdg/data", "/home/kid", "/xdg/data/schoolbus"},
      {nullptr, "/home/kid", "/home/kid/.local/share/schoolbus"},
      {"", "/home/kid", "/home/kid/.local/share/schoolbus"},
      {"relative/data", "/home/kid", "/home/kid/.local/share/schoolbus"},
      {nullptr, nullptr, std::filesystem::current_path() / "schoolbus-data"},
      {nullptr, "", std::filesystem::current_path() / "schoolbus-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
    // Both overrides end with each round, so the next case starts from the real environment.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(defaultDataFolder(), c.expected);
  }
}

class DataFolderCreation : public StoreFolder {};

TEST_F(DataFolderCreation, CreatesNestedFoldersAndRefusesAFileInTheWay) {
  EXPECT_TRUE(ensureFolder(dir_ / "a" / "b", log_));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a" / "b"));
  EXPECT_TRUE(ensureFolder(dir_ / "a" / "b", log_)) << "an existing folder is fine";
  EXPECT_TRUE(log_.lines().empty());

  writeRaw(dir_ / "file", "x");
  EXPECT_FALSE(ensureFolder(dir_ / "file", log_));
  EXPECT_FALSE(ensureFolder(dir_ / "file" / "below", log_));
  // The exact line is expected once, from the first refusal. The attempt at file/below is logged
  // under its own path, which the last check looks for.
  EXPECT_EQ(log_.count("store: could not create data folder " + (dir_ / "file").string() +
                       ": a file of that name is in the way"),
            1u);
  EXPECT_TRUE(log_.contains("could not create data folder " + (dir_ / "file" / "below").string()));
}

}  // namespace
}  // namespace sb::test
