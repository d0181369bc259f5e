// A fresh scratch folder per test, and small file helpers the store tests share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/safe_file.h"

namespace sb::test {

/// While alive, every system call of a save named `call` fails with `error` (as a full disk or a read-only
/// folder would make it fail, also for root, whom permissions do not stop).
class FailingSystemCall {
 public:
  FailingSystemCall(const char* call, int error) {
    call_ = call;
    error_ = error;
    setSystemCallObserver([](const char* name) { return std::string_view(name) == call_ ? error_ : 0; });
  }
  FailingSystemCall(const FailingSystemCall&) = delete;
  FailingSystemCall& operator=(const FailingSystemCall&) = delete;
  ~FailingSystemCall() { setSystemCallObserver(nullptr); }

 private:
  static inline const char* call_ = nullptr;
  static inline int error_ = 0;
};

class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(SB_BINARY_DIR) / "test-scratch" / "store" /
           (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  static void writeRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  /// Names in the folder that start with `prefix`.
  std::vector<std::string> namesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  std::filesystem::path dir_;
  Log log_;
};

}  // namespace sb::test
