#pragma once
// "Bank Reconciliation": one bank's statement, its lines beside what the books posted to the bank
// and no line holds yet, with the cleared balance and the difference to the statement's closing
// balance. Lines are matched and unmatched by keys or mouse, auto-matched, turned into vouchers
// (fees, interest) on the account a saved rule proposes, and the statement finished at 0.00. The
// bank's lock is held while the window shows the bank; without it the window only shows.

#include "Company.h"
#include "Reconciliation.h"
#include "WindowContext.h"

#include <QDate>
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace gl {
class TfrmJVsPost;
}

namespace ui {
class LookupComboBox;
}

namespace bank {

class BankLock;
class TfrmBankCsvLayout;

class TfrmBankReconciliation : public QMainWindow {
    Q_OBJECT
public:
    enum LineColumn { LineDate, LineReference, LineText, LineAmount, LineMatched, LineColumnCount };
    enum EntryColumn { EntryDate, EntryNumber, EntryParty, EntryAmount, EntryColumnCount };

    // Who finishes statements and on which day, the company the vouchers are made for, and
    // whether the report is laid out on A4 rather than the printer's default paper.
    struct Setup {
        company::Company company;
        QString user;
        QDate today;
        bool printerIsA4 = false;
    };

    // Asks for a statement file to import; empty: none chosen.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // Asks for a balance the file does not give; none: cancelled.
    using AmountAsker =
        std::function<std::optional<core::Money>(QWidget* parent, const QString& prompt)>;
    // Asks which of a file's accounts is the bank's; none: cancelled.
    using AccountChooser =
        std::function<std::optional<QString>(QWidget* parent, const QStringList& accounts)>;
    // Shows the bank's CSV column layout dialog; true once it saved the layout.
    using LayoutRunner = std::function<bool(TfrmBankCsvLayout&)>;
    // Shows the voucher posting dialog offered after a line became a voucher; true for OK.
    using PostRunner = std::function<bool(gl::TfrmJVsPost&)>;

    TfrmBankReconciliation(const ui::WindowContext& context, Setup setup,
                           QWidget* parent = nullptr);
    ~TfrmBankReconciliation() override;

    // Chooses the bank (nullopt: none), taking its lock and letting the previous bank's go.
    void setBank(std::optional<qint64> bankID);
    // Reads the statement, the entries and the balances again.
    void refresh();

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setAmountAsker(AmountAsker asker) { m_askAmount = std::move(asker); }
    void setAccountChooser(AccountChooser chooser) { m_chooseAccount = std::move(chooser); }
    void setLayoutRunner(LayoutRunner runner) { m_runLayout = std::move(runner); }
    void setPostRunner(PostRunner runner) { m_runPosting = std::move(runner); }

    bool holdsLock() const { return m_lock != nullptr; }
    // The statement shown: the bank's first unfinished one, else its last finished one.
    std::optional<qint64> statementID() const { return m_statementID; }

    // The commands, as the buttons and keys run them.
    void matchSelected();
    void unmatchCurrent();
    void autoMatch();
    void makeVoucher();
    void finish();
    void reopen();
    void importFile();
    // The statement shown, as the reconciliation report, in the program's report preview.
    void printReport();
    // The bank's CSV column layout, in its dialog.
    void editCsvLayout();

    ui::LookupComboBox* bank() const { return m_bank; }
    QTableWidget* lines() const { return m_lines; }
    QTableWidget* entries() const { return m_entries; }
    ui::LookupComboBox* account() const { return m_account; }
    QLineEdit* ruleText() const { return m_ruleText; }
    QCheckBox* saveRule() const { return m_saveRule; }
    QLabel* difference() const { return m_difference; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* printButton() const { return m_print; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createBalances();
    QWidget* createVoucherRow();
    QWidget* createButtons();
    void createMenus();
    void showLines();
    void showEntries();
    void showBalances();
    void enableCommands();
    void lineChosen();
    std::optional<int> currentSeq() const;
    bool lineIsMatched(int seq) const;
    // A refusal of the rules as a message; true when there was one.
    bool refused(const std::optional<core::Problem>& problem);
    std::optional<BankAccount> chosenBank() const;

    ui::WindowContext m_context;
    Setup m_setup;
    std::unique_ptr<BankLock> m_lock;
    std::optional<int> m_lockedBankID;
    std::optional<qint64> m_statementID;
    std::optional<qint64> m_lastFinishedID;
    bool m_statementFinished = false;
    std::vector<StoredLine> m_statementLines;
    std::map<int, std::vector<EntryRef>> m_matches; // by line
    std::map<EntryRef, BookEntry> m_bookEntries;    // every entry of the bank, by key
    std::vector<BookEntry> m_unmatched;
    ReconciliationState m_state;

    FileChooser m_chooseFile;
    AmountAsker m_askAmount;
    AccountChooser m_chooseAccount;
    LayoutRunner m_runLayout;
    PostRunner m_runPosting;

    ui::LookupComboBox* m_bank;
    QLabel* m_statement;
    QTableWidget* m_lines;
    QTableWidget* m_entries;
    QLabel* m_opening;
    QLabel* m_closing;
    QLabel* m_cleared;
    QLabel* m_difference;
    ui::LookupComboBox* m_account;
    QLineEdit* m_ruleText;
    QCheckBox* m_saveRule;
    QPushButton* m_match;
    QPushButton* m_unmatch;
    QPushButton* m_autoMatch;
    QPushButton* m_voucher;
    QPushButton* m_import;
    QPushButton* m_finish;
    QPushButton* m_reopen;
    QPushButton* m_print;
    QPushButton* m_close;
    QAction* m_layoutAction = nullptr;
};

} // namespace bank
