#include "debug/debug_log_box.h"

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

DebugLogBox::DebugLogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The log grows for the whole run; an undo history of it would only cost memory.
    setUndoRedoEnabled(false);

    QPalette colours = palette();
    const QColor background(236, 236, 236);
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, Qt::black);
    // The selected last character marks the end only while the user works in the log.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, background);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
}

void DebugLogBox::appendLine(const QString& line) {
    // Each line is one block of the document; the trailing CR LF opens the next, empty block.
    // Inserting at the end keeps a call cheap however long the log has grown.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
    cursor.insertBlock();
    // The last character is the line break just added.
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString DebugLogBox::logText() const {
    // Every block but the last (always empty) is a line that ended in CR LF.
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        text += block.text();
        text += QStringLiteral("\r\n");
    }
    return text;
}

void DebugLogBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        clear();
        event->accept();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void DebugLogBox::mouseDoubleClickEvent(QMouseEvent* event) {
    clear();
    event->accept();
}
