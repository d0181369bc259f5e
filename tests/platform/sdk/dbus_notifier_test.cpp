// Reminders reach a desktop notification service on a real private session bus: a bus daemon of the test's
// own and a small notification server in a child process that reports each Notify it is sent.
#include "platform/sdk/dbus_notifier.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/engine_in.h"
#include "platform/sdk/notifications.h"
#include "support/temp_folder.h"

// Checks desktop notifications end to end over a real D-Bus connection. The test process starts a
// bus daemon and reads its address from a pipe, then forks a child that claims the notification
// service's name on that bus. The child reports back over a second pipe, first that it is ready
// and then what it received, so the parent can compare what was sent with what arrived. The bus
// has to be up before the server, and the server ready before a notification is expected to
// succeed.
extern char** environ;

namespace sb {
namespace {

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

/// Reads one line from `fd`, waiting at most `ms`.
std::string readLine(int fd, int ms) {
  std::string line;
  char c;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    // The timeout starts again for each byte. Timeout, end of file and error all return what was
    // read so far, so callers see a failure as an empty or short line. Reading single bytes leaves
    // later lines in the pipe for the next call.
    if (poll(&p, 1, ms) <= 0 || read(fd, &c, 1) != 1 || c == '\n') return line;
    line += c;
  }
}

/// A session bus of this test's own.
struct PrivateBus {
  pid_t pid = -1;
  std::string address;
  PrivateBus() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Without forking, the daemon keeps the spawned pid, which the destructor signals and reaps.
    const char* argv[] = {kDaemon, "--session", "--print-address", "--nofork", "--nopidfile", nullptr};
    if (posix_spawn(&pid, kDaemon, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a daemon that dies early gives end of file at once
    // instead of a five second wait.
    close(out[1]);
    if (pid > 0) address = readLine(out[0], 5000);
    close(out[0]);
  }
  ~PrivateBus() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

/// The child's side: owns the notification service's name, answers every Notify with id 42 and writes its
/// summary to `report`, one line each; ends after `calls` or ten seconds.
[[noreturn]] void serve(const std::string& address, int report, int calls) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
  // Refusing to queue makes a name that is already owned fail here; the exit closes the pipe and
  // ready() returns false.
  if (!c || !dbus_bus_register(c, &err) ||
      dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) !=
          DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
    _exit(2);
  (void)!write(report, "ready\n", 6);
  // Each round counts as 100 ms even when a message ends it sooner, so ten seconds is an upper
  // bound on the waiting.
  for (int waited = 0; calls > 0 && waited < 10000 && dbus_connection_read_write(c, 100); waited += 100) {
    while (DBusMessage* m = dbus_connection_pop_message(c)) {
      if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
        // These strings point into the message, so they are used before it is released. Any left
        // null by a mismatched signature is reported as "?".
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                              DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body,
                              DBUS_TYPE_INVALID);
        const std::string line = std::string(app ? app : "?") + "|" + (summary ? summary : "?") + "\n";
        (void)!write(report, line.data(), line.size());
        DBusMessage* reply = dbus_message_new_method_return(m);
        const dbus_uint32_t id = 42;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(c, reply, nullptr);
        // The loop may end right after this call, and exiting with the reply still queued would
        // lose it.
        dbus_connection_flush(c);
        dbus_message_unref(reply);
        --calls;
      }
      dbus_message_unref(m);
    }
  }
  // Skips the exit handlers and buffered output copied from the parent test process by the fork.
  _exit(0);
}

struct NotificationServer {
  pid_t pid = -1;
  int report = -1;
  NotificationServer(const std::string& address, int calls) {
    int p[2];
    if (pipe(p) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(p[0]);
      serve(address, p[1], calls);
    }
    // Only the child now holds the write end, so its exit ends a pending readLine.
    close(p[1]);
    report = p[0];
  }
  bool ready() { return readLine(report, 5000) == "ready"; }
  ~NotificationServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (report >= 0) close(report);
  }
};

TEST(DbusNotifier, ANotifyCallReachesTheServiceAndAMissingServiceIsAnErrorNotACrash) {
  if (!std::filesystem::exists(kDaemon)) GTEST_SKIP() << "no dbus-daemon on this machine";
  PrivateBus bus;
  ASSERT_FALSE(bus.address.empty()) << "the bus daemon did not start";

  // The same notifier is used before and after the service appears, so one failed call must not
  // spoil later ones.
  DbusNotifier notifier(bus.address);
  std::string error;
  EXPECT_FALSE(notifier.notify(
      {.appName = "schoolbus", .summary = "nobody listens", .body = "", .expireMs = -1}, error));
  EXPECT_NE(error.find("no notification service"), std::string::npos) << error;

  NotificationServer server(bus.address, 1);
  ASSERT_TRUE(server.ready());
  error.clear();
  auto id = notifier.notify(
      {.appName = "schoolbus", .summary = "Car Wash today?", .body = "", .expireMs = -1}, error);
  ASSERT_TRUE(id) << error;
  EXPECT_EQ(*id, 42u);
  EXPECT_EQ(readLine(server.report, 5000), "schoolbus|Car Wash today?");

  EXPECT_FALSE(DbusNotifier("unix:path=/nonexistent/bus").notify({}, error)) << "a bus that is not there";
}

TEST(DbusNotifier, ADueReminderIsShownByTheDesktopAndWithoutAServiceOnlyLogged) {
  if (!std::filesystem::exists(kDaemon)) GTEST_SKIP() << "no dbus-daemon on this machine";
  for (const bool withServer : {true, false}) {
    SCOPED_TRACE(withServer ? "with a notification service" : "without one");
    PrivateBus bus;
    ASSERT_FALSE(bus.address.empty());
    // Declared after the bus, so the server is stopped before its daemon.
    std::unique_ptr<NotificationServer> server;
    if (withServer) {
      server = std::make_unique<NotificationServer>(bus.address, 1);
      ASSERT_TRUE(server->ready());
    }
    sb::test::TempFolder folder;
    Engine engine(sbtest::engineIn(folder.path()));
    auto& reminders = engine.service<Notifications>();
    std::int64_t clock = 1'000'000;
    reminders.setClock([&clock] { return clock; });
    reminders.setBusAddress(bus.address);
    reminders.setDesktopDelivery(true);
    reminders.sendNotification(86400, "Please, help me clean my car", 11223380);
    // The reminder was set at 1,000,000 with a delay of 86,400, so moving the captured clock to
    // 1,086,400 makes it due exactly; the 90 ticks then give the engine 1.5 simulated seconds to
    // deliver it.
    clock += 86400;
    for (int i = 0; i < 90; ++i) engine.tick(1.0 / 60);
    ASSERT_EQ(reminders.delivered().size(), 1u) << "logged either way";
    if (withServer) {
      EXPECT_EQ(readLine(server->report, 5000),
                engine.application().identifier + "|Please, help me clean my car");
    } else {
      bool logged = false;
      for (const auto& line : engine.log().lines())
        logged = logged || line.text.find("not shown on the desktop") != std::string::npos;
      EXPECT_TRUE(logged);
    }
  }
}

}  // namespace
}  // namespace sb
