/*
 * Implements the console dialog service: every box is counted and written through the writer as
 * one "title: text" block, and each kind of request gets a fixed answer, strict or not, instead of
 * a person's choice.
 */
#include "ConsoleDialogs.h"

#include <cstdio>

namespace zo::headless {

ConsoleDialogs::ConsoleDialogs(bool strict, Writer write)
    : strict_(strict), write_(std::move(write)) {
    // An empty writer is replaced by one that prints to stderr in the local encoding and flushes
    // at once, so the text is not held back by buffering.
    if (!write_)
        write_ = [](const QString& s) {
            std::fputs(s.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        };
}

QString ConsoleDialogs::format(const QString& title, const QString& text) {
    QString body = text;
    // CRLF is turned into LF before lone CRs are, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (body.endsWith(u'\n')) body.chop(1);
    return title + QStringLiteral(": ") + body + u'\n';
}

void ConsoleDialogs::show(const QString& title, const QString& text) {
    // Counted before writing, so mustStop() is already true while the text is being written.
    ++shown_;
    write_(format(shownText(title), shownText(text)));
}

Answer ConsoleDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    show(title, text);
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return strict_ ? Answer::Cancel : Answer::Ok;
        case Buttons::YesNo:
            return strict_ ? Answer::No : Answer::Yes;
        case Buttons::SaveDiscardCancel:
            return Answer::Cancel;  // nothing is discarded without a person to ask
    }
    return Answer::Ok;
}

std::optional<QString> ConsoleDialogs::input(const QString& prompt, const QString& title,
                                             const QString&) {
    // The prompt is written with a note, and the empty optional tells the caller that no answer
    // was given.
    show(title, shownText(prompt) + QStringLiteral(" (no answer without a window)"));
    return std::nullopt;
}

std::optional<QString> ConsoleDialogs::file(const FileRequest& request) {
    show(request.title, QStringLiteral("(no file chosen without a window)"));
    return std::nullopt;
}

}  // namespace zo::headless
