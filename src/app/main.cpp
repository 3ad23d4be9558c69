#include <QApplication>
#include <csignal>

#include "app/main_window.h"
#include "app/modal_ui.h"
#include "app/qt_chinese.h"
#include "resources/resources.h"

using namespace zorvik;

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which the save reports, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    installQtChinese();
    // Every window, the task bar and a Wayland shell (which finds the desktop entry by this name) show the
    // game's own icon.
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVIK_APP_ID));
    DesktopModalUi modalUi;
    MainWindow window(modalUi);
    window.show();
    return QApplication::exec();
}
