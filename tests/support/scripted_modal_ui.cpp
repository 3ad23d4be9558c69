#include "support/scripted_modal_ui.h"

using namespace zorvik;

QStringList ScriptedModalUi::messageTexts() const {
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == QLatin1String("message")) texts << s.text;
    return texts;
}

ScriptedModalUi::Answer ScriptedModalUi::take(const QString& kind, const QString& detail) {
    if (answers_.empty() || answers_.front().kind != kind) {
        failures_ << QStringLiteral("unexpected %1 dialog: %2").arg(kind, detail);
        return Answer{kind, false, {}, {}};
    }
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

static std::optional<QString> valueOf(bool given, const QString& value) {
    if (!given) return std::nullopt;
    return value;
}

void ScriptedModalUi::showMessage(QWidget*, const QString& title, const QString& text) {
    shown_.push_back({QStringLiteral("message"), title, text, {}, {}, busyDepth_});
    take(QStringLiteral("message"), text);
}

std::optional<QString> ScriptedModalUi::askText(QWidget*, const QString& title, const QString& prompt,
                                                const QString& initialText) {
    shown_.push_back({QStringLiteral("text"), title, prompt, initialText, {}, busyDepth_});
    const Answer a = take(QStringLiteral("text"), prompt);
    return valueOf(a.given, a.value);
}

std::optional<QString> ScriptedModalUi::openFileName(QWidget*, const FileDialogOptions& options) {
    shown_.push_back({QStringLiteral("open"), {}, options.filter, {}, options, busyDepth_});
    const Answer a = take(QStringLiteral("open"), options.filter);
    if (a.afterChoice) a.afterChoice();
    return valueOf(a.given, a.value);
}

std::optional<QString> ScriptedModalUi::saveFileName(QWidget*, const FileDialogOptions& options) {
    shown_.push_back({QStringLiteral("save"), {}, options.filter, {}, options, busyDepth_});
    const Answer a = take(QStringLiteral("save"), options.filter);
    return valueOf(a.given, a.value);
}

bool ScriptedModalUi::choosePrinter(QWidget*, QPrinter& printer) {
    shown_.push_back({QStringLiteral("print"), {}, {}, {}, {}, busyDepth_});
    const Answer a = take(QStringLiteral("print"), {});
    if (!a.given) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.value);
    return true;
}

void ScriptedModalUi::setBusyCursor(bool busy) {
    ++busyCalls_;
    busyDepth_ += busy ? 1 : -1;
}
