// The words every window shares, written out: the caption of each kind of message box, its icon,
// its buttons and its default, the texts of the shared window bases, and "\r" shown as a line
// break.

#include "TestVendors.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace uitest {
namespace {

using ui::MessageButton;
using ui::MessageIcon;

// Each kind of box is raised once through ui::Messages, and the single box it records must carry
// the expected caption, text, icon, buttons and default.
TEST(UiMessageTexts, EachKindOfBoxHasTheProgramsCaptionIconAndButtons)
{
    testsupport::ScriptedResponder responder;
    // Messages hands every box to the responder, which keeps it in shown() and answers from the
    // scripted list.
    ui::Messages messages(&responder);
    const QString text = QStringLiteral("Some text");
    // Each case pairs one call with the box it must produce; the security case passes a suffix
    // that is appended to the program's title, so its caption becomes the title followed by "
    // Security".
    const struct {
        const char* kind;
        std::function<void()> show;
        const char* caption;
        MessageIcon icon;
        QList<MessageButton> buttons;
        MessageButton defaultButton;
    } cases[] = {
        {"error",
         [&] { messages.error(text); },
         "Tamsel Professional",
         MessageIcon::Error,
         {MessageButton::OK},
         MessageButton::OK},
        {"security error",
         [&] { messages.error(text, nullptr, QStringLiteral(" Security")); },
         "Tamsel Professional Security",
         MessageIcon::Error,
         {MessageButton::OK},
         MessageButton::OK},
        {"warning",
         [&] { messages.warning(text); },
         "Tamsel Professional",
         MessageIcon::Warning,
         {MessageButton::OK},
         MessageButton::OK},
        {"information",
         [&] { messages.information(text); },
         "Tamsel Professional",
         MessageIcon::Information,
         {MessageButton::OK},
         MessageButton::OK},
        {"yes or no",
         [&] { messages.confirmYesNo(text); },
         "Tamsel Professional",
         MessageIcon::Confirmation,
         {MessageButton::Yes, MessageButton::No},
         MessageButton::Yes},
        {"OK or Cancel",
         [&] { messages.confirmOkCancel(text); },
         "Tamsel Professional",
         MessageIcon::Confirmation,
         {MessageButton::OK, MessageButton::Cancel},
         MessageButton::OK},
        {"yes, no or cancel",
         [&] { messages.askYesNoCancel(text); },
         "Tamsel Professional",
         MessageIcon::Warning,
         {MessageButton::Yes, MessageButton::No, MessageButton::Cancel},
         MessageButton::Yes},
        {"retry or cancel",
         [&] { messages.retryOrCancel(text); },
         "Tamsel Professional",
         MessageIcon::Error,
         {MessageButton::Retry, MessageButton::Cancel},
         MessageButton::Retry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clearing first leaves only this case's box in shown(), so the size check sees exactly
        // one.
        responder.clear();
        // One scripted answer, the default button, is enough for the single box the call raises.
        responder.expect({c.defaultButton});
        c.show();
        // ASSERT rather than EXPECT, so first() is never read from an empty list.
        ASSERT_EQ(responder.shown().size(), 1);
        const ui::MessageBox& box = responder.shown().first();
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
    }
    EXPECT_EQ(ui::ApplicationTitle, QStringLiteral("Tamsel Professional"));
    // A stored "\r" line break is shown as "\n".
    EXPECT_EQ(ui::displayText(QStringLiteral("Unable to delete...\rIt has been posted")),
              QStringLiteral("Unable to delete...\nIt has been posted"));
}

TEST(UiMessageTexts, ClosingAnEditedRecordAsksToSaveInTheseWords)
{
    // Each test gets its own scratch books, so nothing is shared between tests.
    TestBooks books;
    TestContext context(books);
    auto* window = new TestVendorWindow(context.context, std::nullopt);
    window->show();
    // Typing into the number field marks the record as edited, which is what makes closing ask.
    QTest::keyClicks(window->number, QStringLiteral("1001"));
    // Cancel keeps the edited record open, so a second close is needed.
    context.responder.expect({MessageButton::Cancel});
    window->close();
    EXPECT_EQ(context.responder.texts(),
              QStringList{QStringLiteral("Do you want to save changes?")});
    // No closes the window without saving.
    context.responder.expect({MessageButton::No});
    window->close();
    // Lets events left pending by the close run while the books and context still exist.
    QApplication::processEvents();
}

} // namespace
} // namespace uitest
