#include "support/game_window.h"

#include <QFile>
#include <QMetaObject>

#include "game/game_record.h"

using namespace zorvik;

GameWindow::GameWindow(uint32_t seed) {
    window = std::make_unique<MainWindow>(dialogs);
    window->setSeedSource([seed] { return seed; });
    window->setSleeper([](int) {});
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) QTest::qFail("the main window is not shown", __FILE__, __LINE__);
    action("newGame").trigger();
}

GameWindow::~GameWindow() {
    window.reset();
    QStringList problems = dialogs.failures();
    if (dialogs.unusedAnswers() > 0) problems << QStringLiteral("%1 answers unused").arg(dialogs.unusedAnswers());
    if (!problems.isEmpty()) QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

QAction& GameWindow::action(const char* name) const {
    auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("The main window has no action named %s", name);
    return *found;
}

bool GameWindow::activate() {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

void GameWindow::tick() {
    if (!QMetaObject::invokeMethod(&clock(), "timeout"))
        QTest::qFail("the clock's timeout signal cannot be emitted", __FILE__, __LINE__);
}

void GameWindow::pointAt(int column, int row) {
    pointer_ = QPoint(32 * column, 32 * row);
    QTest::mouseMove(&board(), pointer_);
}

void GameWindow::pressAt(int column, int row) {
    pointAt(column, row);
    QTest::mousePress(&board(), Qt::LeftButton, Qt::NoModifier, pointer_);
}

void GameWindow::release() {
    QTest::mouseRelease(&board(), Qt::LeftButton, Qt::NoModifier, pointer_);
}

void GameWindow::clickCell(int column, int row) {
    pressAt(column, row);
    release();
}

void GameWindow::play(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [c, r] : cells) clickCell(c, r);
}

void GameWindow::load(std::span<const MoveRecord> moves, int messages) {
    const QString path = records_.filePath(QStringLiteral("position-%1.gfv").arg(++loads_));
    const std::vector<uint8_t> bytes = encodeGameRecord(moves);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(path)), __FILE__, __LINE__);
        return;
    }
    file.close();
    dialogs.answerOpen(path);
    for (int i = 0; i < messages; ++i) dialogs.expectMessage();
    action("load").trigger();
}
