// Game records, the board picture and printing, as seen from the main window.
#include "app/main_window.h"

void MainWindow::saveGameRecord() {}
void MainWindow::loadGameRecord() {}
void MainWindow::saveBoardPicture() {}
void MainWindow::printBoard() {}
