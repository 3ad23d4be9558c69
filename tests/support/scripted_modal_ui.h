// A strict scripted ModalUi: tests queue the answers, every dialog shown is recorded, and an
// unexpected dialog or an answer left unused fails the test.
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "app/modal_ui.h"

namespace zorvik {

class ScriptedModalUi : public ModalUi {
public:
    struct Shown {
        QString kind;  // "message", "text", "open", "save", "print"
        QString title;
        QString text;  // message text, prompt or filter
        QString initial;
        FileDialogOptions file;
        int busyDepth = 0;  // how many busy cursors were on while it showed
    };

    // Queue answers, in the order the dialogs will come.
    void expectMessage() { answers_.push_back(make("message", QString())); }
    void answerText(std::optional<QString> text) { answers_.push_back(make("text", text)); }
    void answerOpen(std::optional<QString> path) { answers_.push_back(make("open", path)); }
    // The same, and the file system changes as the dialog closes, after the choice.
    void answerOpen(std::optional<QString> path, std::function<void()> afterChoice) {
        Answer answer = make("open", path);
        answer.afterChoice = std::move(afterChoice);
        answers_.push_back(std::move(answer));
    }
    void answerSave(std::optional<QString> path) { answers_.push_back(make("save", path)); }
    // Accepts the print dialog and sends the page to a PDF file; nothing: cancels it.
    void answerPrint(std::optional<QString> pdfPath) { answers_.push_back(make("print", pdfPath)); }

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList messageTexts() const;
    void clearShown() { shown_.clear(); }
    int unusedAnswers() const { return static_cast<int>(answers_.size()); }
    int busyDepth() const { return busyDepth_; }
    int busyCalls() const { return busyCalls_; }
    QStringList failures() const { return failures_; }

    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& initialText) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogOptions& options) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogOptions& options) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void setBusyCursor(bool busy) override;

private:
    struct Answer {
        QString kind;
        bool given = false;  // false: cancel
        QString value;
        std::function<void()> afterChoice;
    };
    static Answer make(const char* kind, const std::optional<QString>& value) {
        return Answer{QString::fromLatin1(kind), value.has_value(), value.value_or(QString()), {}};
    }
    // The queued answer for a dialog of this kind; a cancel when it does not fit.
    Answer take(const QString& kind, const QString& detail);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    QStringList failures_;
    int busyDepth_ = 0;
    int busyCalls_ = 0;
};

}  // namespace zorvik
