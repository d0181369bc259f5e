// Link opening without a shell, and its checks.
#include "platform/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "platform/core/log.h"

extern char** environ;

namespace sb {

bool Application::isOpenableLink(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!(starts("http://") || starts("https://") || starts("market://"))) return false;
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Application::openUrl(const std::string& url) {
  if (!isOpenableLink(url)) {
    log_.warning("Refused to open link (only http, https and market links open): " + url);
    return false;
  }
  opened_.push_back(url);
  if (opener_) {
    opener_(url);
    return true;
  }
  log_.info("Opening link " + url);
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_.warning("No link opener found for " + url);
    return false;
  }
  // Openers return quickly; reap the ones that have finished so none lingers as a zombie.
  openers_.push_back(pid);
  std::erase_if(openers_, [](int p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  return true;
}

}  // namespace sb
