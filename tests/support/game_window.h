// A main window wired to a strict scripted dialog double, with a fixed random seed and no
// real sleeping, for tests that drive the whole program through its own events.
#pragma once

#include <QAction>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "support/scripted_modal_ui.h"
#include "view/canvas.h"

struct GameWindow {
    ScriptedModalUi dialogs;
    std::unique_ptr<MainWindow> window;

    explicit GameWindow(uint32_t seed = 7) {
        window = std::make_unique<MainWindow>(dialogs);
        window->setSeedSource([seed] { return seed; });
        window->setSleeper([](int) {});
        window->resetGame();
    }

    // The double is strict: a dialog nobody expected, or an answer nobody used, fails the test.
    ~GameWindow() {
        window.reset();
        QStringList problems = dialogs.failures();
        if (dialogs.unusedAnswers() > 0) problems << QStringLiteral("%1 answers unused").arg(dialogs.unusedAnswers());
        if (!problems.isEmpty()) QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    MainWindow& operator*() { return *window; }
    MainWindow* operator->() { return window.get(); }

    QString label(const char* name) const { return window->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    QAction* item(const char* text) const {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == QString::fromUtf8(text)) return action;
        return nullptr;
    }
    Canvas& board() const { return *window->findChild<Canvas*>(QStringLiteral("画板棋盘")); }

    // Moves the pointer to the intersection (which lets pending events run) ...
    void pointAt(int column, int row) {
        const QPoint at(32 * column, 32 * row);
        QTest::mouseMove(&board(), at);
        window->trackCursor(at);
    }
    // ... and releases the left button there.
    void release() {
        const QPoint at(32 * window->state().cursorCell.x(), 32 * window->state().cursorCell.y());
        QTest::mouseRelease(&board(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void clickCell(int column, int row) {
        pointAt(column, row);
        release();
    }
    void play(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [c, r] : cells) clickCell(c, r);
    }
};
