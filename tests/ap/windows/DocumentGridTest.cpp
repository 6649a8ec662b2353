// The line grid of every document window, driven by keys and clicks as a user drives it: each
// case runs on the voucher window and on the AP invoice window alike.

#include "APInvoiceWindowBooks.h"

#include "APInvoices.h"
#include "JVLinesEditor.h"
#include "JVLinesModel.h"
#include "JournalVouchers.h"
#include "TfrmAPInvoice.h"
#include "TfrmJV.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using aptest::APInvoiceWindowBooks;
using aptest::line;
using aptest::money;

namespace {

// Answers as the scripted responder does, but takes the focus from the window while the box is
// up, as a real message box does: editors see the focus go and come back.
class FocusTakingResponder : public testsupport::ScriptedResponder {
public:
    // Notes which window is active, then shows an empty dialog and waits until it is active, so
    // any editor in that window loses the focus before the scripted button is taken. It then hides
    // the dialog and waits for the earlier window to be active again. If no window was active when
    // the box came up, the focus is handed back nowhere.
    ui::MessageButton answer(const ui::MessageBox& box) override
    {
        QWidget* window = QApplication::activeWindow();
        QDialog shown;
        shown.show();
        shown.activateWindow();
        (void)QTest::qWaitForWindowActive(&shown);
        // The answer is taken while the dialog holds the focus, so whatever the window does when
        // the box returns runs after its editors have seen the focus leave.
        const ui::MessageButton button = ScriptedResponder::answer(box);
        shown.hide();
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return button;
    }
};

// Warnings Qt prints while the grid edits, such as an editor committed by a view it is not in.
QStringList warnings;

// Installed as Qt's message handler for the key-and-click test. Only warning-level texts are kept
// in `warnings`; debug, info, critical and fatal messages are dropped and are not printed while
// the handler is installed.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

// Builds a second message channel on the focus-taking responder and a WindowContext around it, so
// every window opened with gridContext puts up boxes that take the focus. Base members are built
// first, then answers, focusMessages and gridContext in declaration order; that order must stay,
// because focusMessages points at answers and gridContext uses focusMessages.
struct GridBooks : APInvoiceWindowBooks {
    GridBooks()
        : focusMessages(&answers)
        , gridContext{db(), focusMessages, lookups, urls, locale}
    {
        // access and documents are pointers to base members, set after construction because the
        // brace initializer above does not take them.
        gridContext.access = &access;
        gridContext.documents = &documents;
    }
    FocusTakingResponder answers;
    ui::Messages focusMessages;
    ui::WindowContext gridContext;
};

// A document window as the cases use it.
struct Opened {
    ui::RecordWindow* window = nullptr;
    gl::JVLinesEditor* grid = nullptr;
    QLineEdit* headerField = nullptr; // one that takes typing
};

// One kind of document window: openNew opens a blank document with true as the last constructor
// argument. openPosted first inserts and posts a document, then opens it with false.
struct Kind {
    const char* name;
    std::function<Opened(GridBooks&)> openNew;
    // A posted one, with the fields that must look read-only.
    std::function<std::pair<Opened, QList<QLineEdit*>>(GridBooks&)> openPosted;
};

// Shows and activates the window and waits for activation, so the keys the cases send go to the
// focus inside it. If activation times out, that is recorded as a failure but the case still runs.
Opened shown(ui::RecordWindow* window, gl::JVLinesEditor* grid, QLineEdit* headerField)
{
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return {window, grid, headerField};
}

// Every grid case runs once for each entry here, each time on fresh books.
const Kind kinds[] = {
    {"voucher",
     [](GridBooks& books) {
         // A blank voucher dated 1 March 2026, opened for editing.
         gl::JournalVoucher voucher =
             gl::newJournalVoucher(books.db(), books.company, QDate(2026, 3, 1));
         auto* window = new gl::TfrmJV(books.gridContext, books.company, voucher, true);
         return shown(window, window->grid(), window->description());
     },
     [](GridBooks& books) {
         // Voucher 1 gets two lines that cancel out (1000 and -1000), and every JV row is then
         // marked posted before it is read back. The read result is dereferenced, so voucher 1
         // must exist.
         books.addVoucher(1, 2026, 3, 1001, {{1, 1, money(1000)}, {2, 2, money(-1000)}});
         books.db().execute(u"UPDATE JV SET Posted = 1"_s);
         auto* window = new gl::TfrmJV(books.gridContext, books.company,
                                       *gl::readJournalVoucher(books.db(), 1), false);
         return std::pair{
             shown(window, window->grid(), window->description()),
             QList<QLineEdit*>{window->jvNumber(), window->description(), window->period()}};
     }},
    {"AP invoice",
     [](GridBooks& books) {
         const ap::APInvoice invoice =
             ap::newAPInvoice(books.db(), books.company, QDate(2026, 3, 1));
         auto* window = new ap::TfrmAPInvoice(books.gridContext, books.company, invoice, true);
         return shown(window, window->grid(), window->invoiceNo());
     },
     [](GridBooks& books) {
         // Invoice 7 with a single line, marked posted by updating every APInv row, then read back
         // by its ID and opened with false.
         books.addInvoice(7, 20, u"A-7"_s, 1000, {line(1, 5, 1000)});
         books.db().execute(u"UPDATE APInv SET Posted = 1"_s);
         auto* window = new ap::TfrmAPInvoice(books.gridContext, books.company,
                                              *ap::readAPInvoice(books.db(), 7), false);
         return std::pair{
             shown(window, window->grid(), window->invoiceNo()),
             QList<QLineEdit*>{window->invoiceNo(), window->amount(), window->period()}};
     }},
};

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Each key goes to whichever widget has the focus at that moment, so a key that moves the focus
// sends the next key somewhere else.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), key, modifiers);
}

// One key at a time to whatever has the focus, since the first key opens the cell's editor.
void type(const QString& text)
{
    // toLatin1 turns any character outside Latin-1 into 0; the cases type ASCII only.
    for (const QChar c : text)
        QTest::keyClick(focused(), c.toLatin1());
}

QString editorText()
{
    auto* edit = qobject_cast<QLineEdit*>(focused());
    // The placeholder makes a failed comparison say that no line edit had the focus, instead of
    // showing an empty string.
    return edit ? edit->text() : u"<no editor has the focus>"_s;
}

void clickCell(gl::JVLinesEditor* grid, int row, int column)
{
    // Mouse events go to the viewport, at the centre of the cell's visual rectangle in viewport
    // coordinates.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The grid on its first line, amount column, whatever the window offered.
void toFirstLine(const Opened& opened)
{
    opened.grid->enterFirstLine();
}

struct GridCase {
    const char* name;
    std::function<void(GridBooks&, const Opened&)> run;
};

// Each case starts from a newly opened blank document. A case that expects a box queues exactly
// one OK, and the test then checks that the answer was used.
const GridCase gridCases[] = {
    {"letters in an amount are refused on Tab and the cell keeps them and the focus",
     [](GridBooks& books, const Opened& opened) {
         // "5o.00" has a letter o. Tab tries to commit it, so the refusal box must appear, and
         // afterwards the editor, its text, the Amount column and the stored amount of 0 must all
         // be unchanged.
         toFirstLine(opened);
         books.answers.expect({ui::MessageButton::OK});
         type(u"5o.00"_s);
         press(Qt::Key_Tab);
         EXPECT_EQ(books.answers.texts(),
                   QStringList{u"'5o.00' is not a number...\rField 'Amount' must be a number"_s});
         EXPECT_TRUE(opened.grid->isAncestorOf(focused()));
         EXPECT_EQ(editorText(), u"5o.00"_s);
         EXPECT_EQ(opened.grid->currentIndex().column(), gl::JVLinesModel::Amount);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0).glAmount, money(0));
     }},
    {"letters in an amount are refused when a click leaves the cell",
     [](GridBooks& books, const Opened& opened) {
         toFirstLine(opened);
         books.answers.expect({ui::MessageButton::OK});
         type(u"abc"_s);
         // Clicking the header field moves the focus out of the cell; the refusal has to bring the
         // focus back into the grid.
         QTest::mouseClick(opened.headerField, Qt::LeftButton);
         EXPECT_EQ(books.answers.texts(),
                   QStringList{u"'abc' is not a number...\rField 'Amount' must be a number"_s});
         EXPECT_TRUE(opened.grid->isAncestorOf(focused()));
         EXPECT_EQ(editorText(), u"abc"_s);
     }},
    {"a click on the current amount cell and typing keeps every letter typed",
     [](GridBooks&, const Opened& opened) {
         toFirstLine(opened);
         // The cell is already current, so this click lands on the current index before the first
         // key is typed.
         clickCell(opened.grid, 0, gl::JVLinesModel::Amount);
         type(u"1"_s);
         // Past a double click's time nothing puts the cell's old text back.
         QTest::qWait(QApplication::doubleClickInterval() + 50);
         type(u"23"_s);
         EXPECT_EQ(editorText(), u"123"_s);
     }},
    {"Esc puts back the line being edited",
     [](GridBooks&, const Opened& opened) {
         toFirstLine(opened);
         // 25 goes into the amount, Return moves on, and account 1000 is stored as account ID 1.
         // Esc must then return the whole first line to a default JVLine, not just the open cell.
         type(u"25"_s);
         press(Qt::Key_Return);
         type(u"1000"_s);
         press(Qt::Key_Return);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0).glAccountID, 1);
         press(Qt::Key_Escape);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0), gl::JVLine{});
     }},
    {"an unknown account keeps its number and the focus, and Esc brings back the account",
     [](GridBooks& books, const Opened& opened) {
         toFirstLine(opened);
         type(u"25"_s);
         press(Qt::Key_Return);
         type(u"1000"_s);
         press(Qt::Key_Return); // on to the name
         press(Qt::Key_Return); // a new line
         // Back up to the first line, and Right moves to its account column, where 9999 is typed
         // over the committed 1000.
         press(Qt::Key_Up);
         press(Qt::Key_Right);
         books.answers.expect({ui::MessageButton::OK});
         type(u"9999"_s);
         press(Qt::Key_Return);
         EXPECT_EQ(
             books.answers.texts(),
             QStringList{u"GL Account not found...\rPress Esc or enter a different account no"_s});
         EXPECT_EQ(editorText(), u"9999"_s);
         EXPECT_EQ(opened.grid->currentIndex().column(), gl::JVLinesModel::GLAccount);
         // Esc after the refusal must restore both the stored ID 1 and the shown "1000", and leave
         // the focus on the grid itself with no editor open.
         press(Qt::Key_Escape);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0).glAccountID, 1);
         EXPECT_EQ(opened.grid->model()->index(0, gl::JVLinesModel::GLAccount).data(),
                   QVariant(u"1000"_s));
         EXPECT_EQ(focused(), opened.grid);
     }},
    {"Page Down in the header comes to the first line, where digits go",
     [](GridBooks&, const Opened& opened) {
         opened.headerField->setFocus();
         // The header text is kept so the case can check that Page Down changed nothing in the
         // header.
         const QString header = opened.headerField->text();
         press(Qt::Key_PageDown);
         EXPECT_EQ(focused(), opened.grid);
         EXPECT_EQ(opened.grid->currentIndex(), opened.grid->model()->index(0, 0));
         // A typed 7 committed with Return is stored as money(700).
         type(u"7"_s);
         press(Qt::Key_Return);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0).glAmount, money(700));
         EXPECT_EQ(opened.headerField->text(), header);
     }},
    {"Page Down in the grid appends a line",
     [](GridBooks&, const Opened& opened) {
         toFirstLine(opened);
         type(u"3"_s);
         // Page Down commits the open editor first (3 becomes money(300)) and then appends row 1,
         // whose first column becomes current.
         press(Qt::Key_PageDown);
         EXPECT_EQ(opened.grid->jvLines()->lineAt(0).glAmount, money(300));
         EXPECT_EQ(opened.grid->model()->rowCount(), 2);
         EXPECT_EQ(opened.grid->currentIndex(), opened.grid->model()->index(1, 0));
     }},
    {"a click on an empty grid offers its first line",
     [](GridBooks&, const Opened& opened) {
         // Lines are removed through the lines object until the model reports none; (5, 5) in the
         // viewport then hits no cell.
         while (opened.grid->model()->rowCount() > 0)
             opened.grid->jvLines()->removeLine(0);
         opened.headerField->setFocus();
         QTest::mouseClick(opened.grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
         EXPECT_EQ(opened.grid->model()->rowCount(), 1);
         EXPECT_EQ(focused(), opened.grid);
     }},
};

// 2 kinds times 8 cases gives 16 runs, each with its own GridBooks and its own window. The earlier
// handler is put back only after the loops.
TEST(DocumentGrid, KeysAndClicksWorkAlikeInEveryDocumentWindow)
{
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    for (const Kind& kind : kinds) {
        for (const GridCase& gridCase : gridCases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + gridCase.name);
            // Cleared on each run, so the filter below sees only this run's warnings.
            warnings.clear();
            GridBooks books;
            const Opened opened = kind.openNew(books);
            gridCase.run(books, opened);
            // Zero pending means every queued OK was used, so each box a case expected was shown.
            EXPECT_EQ(books.answers.pending(), 0);
            // An editor is only ever committed and closed by the view that owns it.
            EXPECT_EQ(warnings.filter(u"does not belong to this view"_s), QStringList());
        }
    }
    qInstallMessageHandler(previous);
}

// For each kind, every field the posted opener lists must be read-only and have its Base colour
// equal to its Window colour. A 5 typed on the first cell must leave the focus on the grid, with
// no editor opened.
TEST(DocumentGrid, EveryReadOnlyFieldOfAPostedDocumentLooksReadOnly)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        GridBooks books;
        const auto [opened, fields] = kind.openPosted(books);
        for (QLineEdit* field : fields) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->palette().color(QPalette::Base),
                      field->palette().color(QPalette::Window));
        }
        // The lines cannot be typed into either.
        opened.grid->goTo(0, 0);
        type(u"5"_s);
        EXPECT_EQ(focused(), opened.grid);
    }
}

} // namespace
