// The main window's links to its satellite windows: the debug window and the help windows.
#include "app/main_window.h"

void MainWindow::appendDebugLine(const QString&) {}
void MainWindow::ensureDebugWindow() {}
void MainWindow::toggleDebugWindow() {}
void MainWindow::resetDebugWindowIfCreated() {}
void MainWindow::destroyDebugWindow() {}
