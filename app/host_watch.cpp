/*
 * Registers itself as an application-wide native event filter on construction and unregisters on
 * destruction. Under XCB it watches destroy notifications and emits gone() when the destroyed
 * window is window_. It returns false for every event, so Qt still handles them all.
 */
#include "app/host_watch.h"

#include <QCoreApplication>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define VELMORA_HAS_XCB 1
#endif

namespace velmora {

HostWatch::HostWatch(WId window, QObject* parent) : QObject(parent), window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

HostWatch::~HostWatch() {
  // The application may already be gone when the watch is destroyed.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool HostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef VELMORA_HAS_XCB
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The mask drops the high bit, which marks an event sent by another client, so sent and real
  // notifications match alike.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  // Destroying a window destroys its children: ours goes with the host's.
  const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
  if (destroy->window == window_) emit gone();
#else
  Q_UNUSED(eventType);
  Q_UNUSED(message);
#endif
  return false;
}

}  // namespace velmora
