// Loaded into a Qt Widgets program with LD_PRELOAD by startup_timer, which names a
// descriptor in FIRST_PAINT_FD: when the program's first top-level window has been painted
// whole (the first paint of a window, and the rest of that round of paints after it), the
// probe writes the monotonic clock's nanoseconds to the descriptor and ends the program.
// With FIRST_PAINT_WATCH_MS the program goes on for that long after its first paint
// instead, and the probe writes the time of every paint of a widget, with the widget and
// the area painted, so that a repaint after the first one shows and tells what it was.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void Report(const std::string& line) {
    static const int descriptor = [] {
        const char* named = std::getenv("FIRST_PAINT_FD");
        return named == nullptr ? -1 : std::atoi(named);
    }();
    if (descriptor >= 0 && write(descriptor, line.data(), line.size()) < 0) {
        _exit(3);
    }
}

// "window" or "  widget", the widget's class and object name, and the area painted.
std::string PaintLine(const QWidget& widget, const QEvent& event) {
    const QRect area = static_cast<const QPaintEvent&>(event).rect();
    return std::string(widget.isWindow() ? "window " : "  widget ") +
           widget.metaObject()->className() + " " + widget.objectName().toStdString() + " " +
           std::to_string(area.width()) + "x" + std::to_string(area.height()) + "+" +
           std::to_string(area.x()) + "+" + std::to_string(area.y());
}

class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(int watchMs) : FWatchMs(watchMs) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(object);
        if (FWatchMs > 0) {
            Report(std::to_string(MonotonicNanoseconds()) + " " + PaintLine(*widget, *event) +
                   "\n");
        }
        if (!widget->isWindow() || FPainted) {
            return false;
        }
        FPainted = true;
        if (FWatchMs > 0) {
            QTimer::singleShot(FWatchMs, [] { _exit(0); });
        } else {
            // The rest of this round of paints (the window's children) is sent before the
            // event loop takes the next event.
            QTimer::singleShot(0, [] {
                Report(std::to_string(MonotonicNanoseconds()) + "\n");
                _exit(0);
            });
        }
        return false;
    }

private:
    int FWatchMs = 0;
    bool FPainted = false;
};

void InstallWatch() {
    const char* watch = std::getenv("FIRST_PAINT_WATCH_MS");
    QCoreApplication::instance()->installEventFilter(
        new TPaintWatch(watch == nullptr ? 0 : std::atoi(watch)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallWatch)
