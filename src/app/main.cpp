#include <QApplication>

#include "app/main_window.h"
#include "app/modal_ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DesktopModalUi modalUi;
    MainWindow window(modalUi);
    window.show();
    return QApplication::exec();
}
