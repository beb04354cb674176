/*
 * Installs a scripted dialog service with setDialogs, then checks that showMessage and askText
 * take its queued answers in order and record each request by title. It also checks that the loop
 * is held only while a dialog is up. With its queues empty, a message gets Yes and a text request
 * gets no value; with no service, OkCancel gets Cancel.
 */
#include "zo/Dialogs.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedDialogs.h"

TEST(Dialogs, ScriptedServiceRecordsAndHoldsTheLoop) {
    auto script = std::make_shared<zo::ScriptedDialogs>();
    script->answers = {zo::Answer::No};
    script->typed = {QStringLiteral("3")};
    zo::setDialogs(script);

    EXPECT_FALSE(zo::isLoopHeld());
    EXPECT_EQ(zo::showMessage(QStringLiteral("Uscire?"), QStringLiteral("Conferma..."),
                              zo::Buttons::YesNo),
              zo::Answer::No);
    EXPECT_EQ(zo::showMessage(QStringLiteral("x"), QStringLiteral("y"), zo::Buttons::YesNo),
              zo::Answer::Yes);  // queue empty: the default
    EXPECT_EQ(
        zo::askText(QStringLiteral("Numero di creature:"), QStringLiteral("Inserisci unità...")),
        QStringLiteral("3"));
    // The typed queue is used up, so the request gets no value rather than empty text.
    EXPECT_EQ(zo::askText(QStringLiteral("a"), QStringLiteral("b")), std::nullopt);
    // The hold was seen during the calls and is released once each call returns.
    EXPECT_TRUE(script->wasLoopHeld);
    EXPECT_FALSE(zo::isLoopHeld());
    ASSERT_EQ(script->messages.size(), 2u);
    EXPECT_EQ(script->messages[0].title, QStringLiteral("Conferma..."));
    EXPECT_EQ(script->inputs[0].title, QStringLiteral("Inserisci unità..."));

    zo::setDialogs(nullptr);  // back to dismissing everything
    EXPECT_EQ(zo::showMessage(QStringLiteral("x"), QStringLiteral("y"), zo::Buttons::OkCancel),
              zo::Answer::Cancel);
}
