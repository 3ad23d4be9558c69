// Shows the debug window with a few log lines on a real display and saves what the screen shows of it.
// Usage (see tools/debug_shot.cmake): xvfb-run -a -s "-screen 0 1024x768x24" debug_window_shot out.png
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "debug/debug_window.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    initResources();

    // A stand-in for the main window, never shown: the debug window docks to its left edge.
    QWidget mainWindow;
    mainWindow.setGeometry(420, 20, 521, 585);
    DebugWindow window(&mainWindow, 3.0);
    window.show();
    window.resetDebugWindow(3.0);
    for (const char* line : {"白棋：8,7,1200", "白棋：7,9,960", "白棋：9,9,4800", "棋步：9,9,\t5110"}) {
        window.appendDebugLine(QString::fromUtf8(line));
    }

    const QString path = QString::fromLocal8Bit(argv[1]);
    int status = 1;
    QTimer::singleShot(800, &app, [&] {
        const QRect frame = window.frameGeometry();
        const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        status = shot.save(path) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
