// The least a Qt Widgets program does to show a window: a main window with a label, shown
// and left to the event loop. bench_startup.sh times its first paint beside the window's.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
