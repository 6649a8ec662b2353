/*
 * Exercises the record window base class through TestVendorWindow: the close prompt and its
 * answers, refused checks, store errors, busy retries, focus moves on Enter, memo editing and
 * screen scaling. Windows are created as the list creates them, deleted on close, so each test
 * holds a QPointer and closeAndSettle flushes the deferred delete to see whether the window went
 * away. Answers to message boxes are queued on the responder before the step that asks, and its
 * texts and shown boxes are checked afterwards. TearDown deletes any vendor windows that remain.
 */
#include "TestVendors.h"

#include "MemoEdit.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace uitest {
namespace {

using ui::MessageButton;

// The question asked when a changed window is closed.
const QString SavePrompt = QStringLiteral("Do you want to save changes?");

class RecordWindowTest : public testing::Test {
protected:
    TestBooks books;
    TestContext context{books};

    // A window as the list opens it: deleted on close, so it is watched through a QPointer.
    QPointer<TestVendorWindow> open(std::optional<qint64> key = std::nullopt)
    {
        auto* window = new TestVendorWindow(context.context, key);
        window->show();
        // Made active so focus checks see focus inside this window.
        QApplication::setActiveWindow(window);
        return window;
    }

    static void closeAndSettle(QWidget* window)
    {
        window->close();
        // Flushes deferred deletes so a window that accepted the close is gone and its QPointer
        // reads null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void TearDown() override
    {
        // Guarded: deleting a window takes its pop-ups with it.
        QList<QPointer<QWidget>> windows;
        // Every top-level widget is taken into a QPointer before any delete, so one already
        // destroyed along with its window reads null and is skipped.
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows << widget;
        for (const QPointer<QWidget>& window : windows) {
            // Only vendor windows are deleted; other top-level widgets are left alone.
            if (window && dynamic_cast<TestVendorWindow*>(window.data()))
                delete window.data();
        }
    }
};

TEST_F(RecordWindowTest, UntouchedNewRowClosesWithoutAQuestion)
{
    QPointer<TestVendorWindow> window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("New Vendor"));
    closeAndSettle(window);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(context.responder.shown().isEmpty());
    EXPECT_EQ(books.vendorCount(), 0);
}

TEST_F(RecordWindowTest, BrowsingAnExistingRowClosesWithoutAQuestion)
{
    const qint64 id = books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    QPointer<TestVendorWindow> window = open(id);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Alpha"));
    closeAndSettle(window);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(context.responder.shown().isEmpty());
}

TEST_F(RecordWindowTest, ClosePromptAnswers)
{
    struct Case {
        const char* name;
        QList<MessageButton> answers; // the prompt, then the refusal's OK if any
        const char* number;           // empty: the check refuses
        bool closes;
        int rowsAfter;
        QStringList texts;
    };
    const QString refusal = QStringLiteral("Field 'Vendor no.' must have a value");
    // An empty number makes save refuse on VendorNo, so Yes is followed by the refusal's OK and
    // the window stays.
    const Case cases[] = {
        {"Yes saves and closes", {MessageButton::Yes}, "1001", true, 1, {SavePrompt}},
        {"Yes with a refused check stays open",
         {MessageButton::Yes, MessageButton::OK},
         "",
         false,
         0,
         {SavePrompt, refusal}},
        {"No discards", {MessageButton::No}, "1001", true, 0, {SavePrompt}},
        {"Cancel keeps the window", {MessageButton::Cancel}, "1001", false, 0, {SavePrompt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.responder.clear();
        QPointer<TestVendorWindow> window = open();
        QTest::keyClicks(window->number, QString::fromUtf8(c.number));
        QTest::keyClicks(window->name, QStringLiteral("Alpha"));
        // Each answer is queued on its own, in the order the boxes appear.
        for (MessageButton answer : c.answers)
            context.responder.expect({answer});
        closeAndSettle(window);
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(books.vendorCount(), c.rowsAfter);
        EXPECT_EQ(context.responder.texts(), c.texts);
        if (!c.closes) {
            // The input is still there.
            EXPECT_EQ(window->name->text(), QStringLiteral("Alpha"));
            EXPECT_EQ(window->number->text(), QString::fromUtf8(c.number));
            // A window that stayed open is deleted so the next case starts with none.
            delete window;
        }
        // Clears the vendors so each case counts rows from zero.
        books.db().execute(QStringLiteral("DELETE FROM Vendor"));
    }
    // The first box shown was the first case's save prompt: it carries the application caption, a
    // warning icon and Yes, No and Cancel.
    const ui::MessageBox& prompt = context.responder.shown().first();
    EXPECT_EQ(prompt.caption, QStringLiteral("Tamsel Professional"));
    EXPECT_EQ(prompt.icon, ui::MessageIcon::Warning);
    EXPECT_EQ(prompt.buttons,
              (QList<MessageButton>{MessageButton::Yes, MessageButton::No, MessageButton::Cancel}));
}

TEST_F(RecordWindowTest, RefusedCheckShowsItsPageFocusesTheFieldAndKeepsTheInput)
{
    QPointer<TestVendorWindow> window = open();
    QTest::keyClicks(window->number, QStringLiteral("1001"));
    // The Notes page is showing; the refusal for VendorName brings back page 0 and focuses the
    // name field.
    window->pages()->setCurrentIndex(1);
    context.responder.expect({MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(context.responder.texts(),
              QStringList{QStringLiteral("Field 'Vendor Name' must have a value")});
    EXPECT_EQ(window->pages()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->name);
    EXPECT_EQ(window->number->text(), QStringLiteral("1001"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(books.vendorCount(), 0);
}

TEST_F(RecordWindowTest, StoreErrorIsShownWithItsTextAndTheWindowStaysOpen)
{
    // The window saves the same number 1001, which the UNIQUE column refuses, so the store error
    // is shown with an error icon and saved is never emitted.
    books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    QPointer<TestVendorWindow> window = open();
    QSignalSpy saved(window.data(), &ui::RecordWindow::saved);
    QTest::keyClicks(window->number, QStringLiteral("1001"));
    QTest::keyClicks(window->name, QStringLiteral("Second"));
    context.responder.expect({MessageButton::OK});
    EXPECT_FALSE(window->runOk());
    ASSERT_EQ(context.responder.shown().size(), 1);
    EXPECT_FALSE(context.responder.texts().first().isEmpty());
    EXPECT_EQ(context.responder.shown().first().icon, ui::MessageIcon::Error);
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(books.vendorCount(), 1);
}

TEST_F(RecordWindowTest, BusyDataOffersRetryAndCancel)
{
    QPointer<TestVendorWindow> window = open();
    QTest::keyClicks(window->number, QStringLiteral("1001"));
    QTest::keyClicks(window->name, QStringLiteral("Alpha"));

    // busySaves makes save throw one Busy error; Cancel gives up, so nothing is written.
    window->busySaves = 1;
    context.responder.expect({MessageButton::Cancel});
    EXPECT_FALSE(window->runOk());
    EXPECT_EQ(context.responder.shown().last().buttons,
              (QList<MessageButton>{MessageButton::Retry, MessageButton::Cancel}));
    EXPECT_EQ(books.vendorCount(), 0);

    // Two Busy errors, each answered with Retry; the third attempt writes. Three boxes in all: the
    // earlier one plus these two.
    window->busySaves = 2;
    context.responder.expect({MessageButton::Retry, MessageButton::Retry});
    EXPECT_TRUE(window->runOk());
    EXPECT_EQ(books.vendorCount(), 1);
    EXPECT_EQ(context.responder.shown().size(), 3);
}

TEST_F(RecordWindowTest, CancelDiscardsWithoutAQuestion)
{
    QPointer<TestVendorWindow> window = open();
    QTest::keyClicks(window->name, QStringLiteral("Alpha"));
    // The Cancel button discards the typed name without asking.
    QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(context.responder.shown().isEmpty());
    EXPECT_EQ(books.vendorCount(), 0);
}

TEST_F(RecordWindowTest, FirstFieldHasTheFocusAndEnterMovesToTheNext)
{
    QPointer<TestVendorWindow> window = open();
    // Waits until the window is active so the focus checks are meaningful.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->pages()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->number);
    QTest::keyClick(window->number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->name);
    // Keypad Enter moves on just as Return does.
    QTest::keyClick(window->name, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->suspended);
    // A check box moves on too; it is not ticked by Enter.
    QTest::keyClick(window->suspended, Qt::Key_Return);
    EXPECT_FALSE(window->suspended->isChecked());
    EXPECT_NE(QApplication::focusWidget(), window->suspended);
}

TEST_F(RecordWindowTest, EnterInAMemoIsANewLine)
{
    QPointer<TestVendorWindow> window = open();
    auto* memo = new ui::MemoEdit;
    window->pages()->widget(1)->setLayout(new QVBoxLayout);
    window->pages()->widget(1)->layout()->addWidget(memo);
    window->pages()->setCurrentIndex(1);
    window->hide();
    window->show(); // the window watches children it gets later when shown again
    // In a memo Return inserts a new line instead of moving focus, and the typing marks the window
    // changed.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("one"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("two"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(window->focusWidget(), memo);
    EXPECT_TRUE(window->isChanged());
}

TEST(MemoEditTest, WordWrapItemSwitchesWrappingAndScrollBars)
{
    ui::MemoEdit memo;
    // Wrapping starts on, at the widget's width, with no horizontal bar; turning it off wraps
    // nothing and shows the horizontal bar, while the vertical bar stays on throughout.
    EXPECT_TRUE(memo.wordWrapAction()->isChecked());
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    memo.wordWrapAction()->trigger();
    EXPECT_FALSE(memo.wordWrap());
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(RecordWindowTest, ScreenScaleSizesTheWindowAndTheButtonPanelRestoresIt)
{
    // The window's design size of 400 by 200 at scale 1.25 gives 500 by 250.
    TestContext scaled(books, 1.25);
    auto* window = new TestVendorWindow(scaled.context, std::nullopt);
    window->show();
    EXPECT_EQ(window->size(), QSize(500, 250));
    window->resize(640, 480);
    // A double click on the button panel puts back the scaled design size after the resize.
    QTest::mouseDClick(window->buttonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(window->size(), QSize(500, 250));
    delete window;
}

} // namespace
} // namespace uitest
