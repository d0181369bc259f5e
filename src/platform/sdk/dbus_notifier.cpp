// Notify calls to the desktop's notification service through libdbus.
#include "platform/sdk/dbus_notifier.h"

#include <dbus/dbus.h>

#include <memory>

namespace sb {

namespace {

// Ties a DBusError to a scope, so it is initialised before libdbus may fill it and freed on every
// return path. Name and message are null while no error is set, hence the empty strings in text().
struct ErrorGuard {
  DBusError e;
  ErrorGuard() { dbus_error_init(&e); }
  ~ErrorGuard() { dbus_error_free(&e); }
  std::string text() const { return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : ""); }
};

// A private connection must be closed before its last reference is dropped; libdbus does not do
// that for its owner.
struct ConnectionCloser {
  void operator()(DBusConnection* c) const {
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};
struct MessageUnref {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

Connection connect(const std::string& address, std::string& error) {
  ErrorGuard err;
  DBusConnection* c = address.empty() ? dbus_bus_get_private(DBUS_BUS_SESSION, &err.e)
                                      : dbus_connection_open_private(address.c_str(), &err.e);
  if (!c) {
    error = "no session bus (" + err.text() + ")";
    return nullptr;
  }
  // The process goes on when the bus goes away.
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  // From here the connection is owned, so a failed registration below closes it too.
  Connection conn(c);
  // dbus_bus_get_private has already registered with the bus; a connection opened by address has
  // not, and a bus expects that before any other message.
  if (!address.empty() && !dbus_bus_register(c, &err.e)) {
    error = "cannot join the bus (" + err.text() + ")";
    return nullptr;
  }
  return conn;
}

// Gives false only when memory runs out. Text that fails the check still goes in as an empty
// string, because dropping the argument would shift the ones after it.
bool appendString(DBusMessageIter& it, const std::string& s) {
  // The bus refuses text that is not UTF-8; such text is left out rather than sent broken.
  const std::string safe = dbus_validate_utf8(s.c_str(), nullptr) ? s : std::string();
  const char* p = safe.c_str();
  return dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}

}  // namespace

std::optional<std::uint32_t> DbusNotifier::notify(const DesktopNotification& n, std::string& error) const {
  Connection conn = connect(address_, error);
  if (!conn) return std::nullopt;
  Message call(dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                            "org.freedesktop.Notifications", "Notify"));
  if (!call) {
    error = "out of memory";
    return std::nullopt;
  }
  DBusMessageIter it, sub;
  dbus_message_iter_init_append(call.get(), &it);
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expire = n.expireMs;
  // The order is fixed by the Notify signature: application name, id to replace (0 for a new
  // notification), icon (empty here), summary, body. The && chain stops at the first failed
  // append.
  bool ok = appendString(it, n.appName) && dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces) &&
            appendString(it, "") && appendString(it, n.summary) && appendString(it, n.body);
  // The actions, and the hints after them, are empty but must still be opened and closed, or the
  // message would lack two arguments.
  ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &sub) &&
       dbus_message_iter_close_container(&it, &sub);
  ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &sub) &&
       dbus_message_iter_close_container(&it, &sub);
  ok = ok && dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &expire);
  if (!ok) {
    error = "out of memory";
    return std::nullopt;
  }
  ErrorGuard err;
  // Blocks the calling thread for at most replyTimeoutMs. An error reply comes back as null with
  // err filled, just as a timeout does.
  Message reply(dbus_connection_send_with_reply_and_block(conn.get(), call.get(), replyTimeoutMs, &err.e));
  if (!reply) {
    error = "no notification service (" + err.text() + ")";
    return std::nullopt;
  }
  dbus_uint32_t id = 0;
  // Fails when the first argument of the reply is not an unsigned 32-bit number.
  if (!dbus_message_get_args(reply.get(), &err.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
    error = "an answer without an id (" + err.text() + ")";
    return std::nullopt;
  }
  return id;
}

}  // namespace sb
