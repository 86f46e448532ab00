#pragma once
// Notices when the window system destroys one of our windows behind our back:
// embedded in Tabulix's window, ours goes when Tabulix's goes. Only the X11
// platform tells; elsewhere the watch never fires.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWindow>

namespace velmora {

class HostWatch : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // Watches the native window `window` (ours, a child of the host's).
  explicit HostWatch(WId window, QObject* parent = nullptr);
  ~HostWatch() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void gone();

 private:
  WId window_;
};

}  // namespace velmora
