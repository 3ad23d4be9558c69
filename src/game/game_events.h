// What the game tells its window, in the order the window must show it. Every call is
// synchronous: when it returns, the window shows the change (a message box has been closed).
// Texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

namespace zorvik {

class GameEvents {
public:
    virtual ~GameEvents() = default;

    // A new game: the empty board (with the board picture when the settings show it), the
    // locator back in the centre, no last-move marker, the clock restarted at 0 seconds.
    virtual void newGameStarted() = 0;
    // A stone of move.colour at its cell; a move of colour EMPTY draws nothing.
    virtual void stonePlaced(const MoveRecord& move) = 0;
    // The newest count stones are taken back, newest first: the board under them comes back.
    virtual void stonesTakenBack(int count) = 0;
    virtual void lastMoveMarked(int column, int row) = 0;
    virtual void moveCountChanged(int count) = 0;
    virtual void statusChanged(std::string_view text) = 0;
    // A modal message; returns once the player has closed it.
    virtual void message(std::string_view text) = 0;
    // A modal number entry; the entered text, or nothing when cancelled.
    virtual std::optional<std::string> askText(std::string_view prompt, std::string_view initialText) = 0;
    // The move just placed has won: every run of five or more through it, from end stone to end
    // stone. Laid over the board, out of its picture, until the board is cleared or stones are
    // taken back.
    virtual void winMarked(std::span<const CellRun> runs) = 0;
    // The game has ended: the clock stops and the move numbers are written on the stones.
    virtual void gameOver() = 0;
    virtual void clockStopped() = 0;
    virtual void clockChanged(int seconds) = 0;
    // The board picture was switched on or off: the board and the empty board are drawn anew
    // without stones; the game then places its stones again.
    virtual void backgroundChanged(bool shown) = 0;
    // Move numbers were switched on (written on the stones) or off (the game places its stones
    // again over the numbers).
    virtual void moveNumbersChanged(bool shown) = 0;
    // The computer is thinking or playing on its own.
    virtual void busyChanged(bool busy) = 0;
    // The record to load: the window asks for a file and reads it whole; nothing when the player
    // cancelled or the file was refused (the window has said why).
    virtual std::optional<std::vector<MoveRecord>> chooseRecord() = 0;
    // Lets window events run for about the given time (0: one pass), less once the game is
    // stopping() the computation.
    virtual void pauseWithEvents(int milliseconds) = 0;
    // The same from inside a described algorithm's search, which asks at every cell it visits;
    // the window may let events run less often.
    virtual void processPendingEvents() = 0;
    // Runs task on the game's thread after the event being handled, and after any modal dialog
    // that is open then has closed. Called from the master's thread: must be safe from any thread.
    virtual void postFromWorker(std::function<void()> task) = 0;
    // A close asked while the computer worked may happen now: the computation has unwound.
    virtual void closed() = 0;
    // One line of the debug log; dropped unless somebody shows it.
    virtual void debugLine(std::string_view line) = 0;
};

}  // namespace zorvik
