/*
 * Checks TfrmJobNotes::findNext, the Find... step of a job's notes, against one fixed text through
 * a table of cases. Each case puts the caret at `from` and searches. It then expects either the
 * match selected and no message, or one message answered OK with the caret at the end.
 */
#include "TfrmJobNotes.h"

#include "Messages.h"
#include "ScriptedResponder.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Find... in a job's notes: forward from the selection, with the dialog's match-case and
// whole-word options, and the message and caret at the end once nothing more is found.
TEST(JobNotes, FindNextHonoursMatchCaseAndWholeWord)
{
    // In this text "Paint" starts at 0, "Painting" at 16 and the final "paint" at 39.
    const QString notes = QStringLiteral("Paint the wall. Painting walls is fun. paint");
    using Flags = QTextDocument::FindFlags;
    // In the last case "Paint" from 1 finds nothing: the exact word at 0 lies before the caret,
    // "Painting" is no whole word and "paint" differs in case.
    const struct {
        const char* name;
        QString text;
        Flags options;
        int from;  // caret before the search
        int found; // start of the selection found, or -1
    } cases[] = {
        {"any case finds the first", QStringLiteral("paint"), Flags(), 0, 0},
        {"any case goes on past the selection", QStringLiteral("paint"), Flags(), 5, 16},
        {"match case skips the capitals", QStringLiteral("paint"),
         QTextDocument::FindCaseSensitively, 0, 39},
        {"whole word skips Painting", QStringLiteral("paint"), QTextDocument::FindWholeWords, 5,
         39},
        {"both at once", QStringLiteral("Paint"),
         Flags(QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords), 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedResponder responder;
        ui::Messages messages(&responder);
        QTextEdit edit;
        edit.setPlainText(notes);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(c.from);
        edit.setTextCursor(cursor);
        // The one OK answers the "finished searching" message; with nothing queued, a found case
        // must show none.
        if (c.found < 0)
            responder.expect({ui::MessageButton::OK});

        const bool found = timebilling::TfrmJobNotes::findNext(&edit, c.text, c.options, messages);

        EXPECT_EQ(found, c.found >= 0);
        if (c.found >= 0) {
            EXPECT_EQ(edit.textCursor().selectionStart(), c.found);
            // Compared without case, since an any-case search for "paint" selects "Paint" at 0.
            EXPECT_EQ(edit.textCursor().selectedText().compare(c.text, Qt::CaseInsensitive), 0);
            EXPECT_TRUE(responder.shown().isEmpty());
        } else {
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_TRUE(responder.shown().front().text.endsWith(
                QStringLiteral(" has finished searching.")));
            // A failed search leaves the caret at the end of the text.
            EXPECT_TRUE(edit.textCursor().atEnd());
        }
    }
}

} // namespace
