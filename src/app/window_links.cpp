// The main window's link to the debug window, which lives beside it as a window of its own.
#include <QAction>

#include "app/main_window.h"
#include "debug/debug_window.h"

namespace zorvik {

void MainWindow::appendDebugLine(const QString& line) {
    if (debugWindow_) debugWindow_->appendDebugLine(line);
}

void MainWindow::ensureDebugWindow() {
    if (debugWindow_) return;
    debugWindow_ = new DebugWindow(this, game_.attackIndex());
    // The slider sets the attack index directly; the style ticks stay as they are.
    connect(debugWindow_, &DebugWindow::attackIndexChanged, this,
            [this](double attackIndex) { game_.command(SetAttackIndex{attackIndex}); });
    connect(debugWindow_, &DebugWindow::closedByUser, this, [this] { items_.debugWindow->setChecked(false); });
}

void MainWindow::toggleDebugWindow() {
    ensureDebugWindow();
    items_.debugWindow->setChecked(!items_.debugWindow->isChecked());
    debugWindow_->setVisible(items_.debugWindow->isChecked());
    activateWindow();
    setFocus();
}

void MainWindow::resetDebugWindowIfCreated() {
    if (debugWindow_) debugWindow_->resetDebugWindow(game_.attackIndex());
}

void MainWindow::destroyDebugWindow() {
    delete debugWindow_;
    debugWindow_ = nullptr;
}

}  // namespace zorvik
