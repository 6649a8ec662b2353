/*
 * The main window for reconciling one bank's statements against its book entries. Choosing a bank
 * takes a BankLock; without the lock every command that changes data is disabled and the statement
 * is shown read-only. refresh() reloads all cached state (the current statement, its lines and
 * matches, the book entries and the unmatched entries), then the show* methods refill the two
 * grids and the balances, and enableCommands recomputes which buttons work. Each command checks
 * again that the lock is held and the statement is open, acts through the bank functions, reports
 * any Problem through refused(), and ends with refresh(). The file, amount, account, layout and
 * posting dialogs are held in members so that other callables can stand in for them.
 */
#include "TfrmBankReconciliation.h"

#include "BankLock.h"
#include "BankMessages.h"
#include "BankStatements.h"
#include "BusyCursor.h"
#include "DisplayFormats.h"
#include "HelpViewer.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "ReportPrinting.h"
#include "ScreenScale.h"
#include "StatementText.h"
#include "TfrmBankCsvLayout.h"
#include "TfrmJVsPost.h"
#include "TfrmPreview.h"
#include "TrptBankReconciliation.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace bank {

namespace {

constexpr int HelpContext = 445;
// One width per column in caption order; grid() scales them by the screen scale.
constexpr int LineWidths[TfrmBankReconciliation::LineColumnCount] = {75, 75, 200, 85, 140};
constexpr int EntryWidths[TfrmBankReconciliation::EntryColumnCount] = {75, 90, 150, 85};
// In the lines grid the date item carries the statement line's seq; in the entries grid it carries
// the row's index into m_unmatched.
constexpr int SeqRole = Qt::UserRole;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    // The given horizontal alignment is combined with vertical centring.
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// widths must hold at least as many values as there are captions. The grid is read-only, selects
// whole rows, and has Tab key navigation off so that Tab leaves the table.
QTableWidget* grid(const QStringList& captions, const int* widths, double screenScale)
{
    auto* table = new QTableWidget(0, static_cast<int>(captions.size()));
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    for (int column = 0; column < captions.size(); ++column)
        table->setColumnWidth(column, ui::scaled(widths[column], screenScale));
    return table;
}

// The counterparty is added only when the text does not already contain it, ignoring case:
// "PAYMENT ACME LTD" with party "Acme Ltd" stays as it is.
QString lineDescription(const StoredLine& line)
{
    QString text = line.lineText.simplified();
    const QString party = line.counterparty.simplified();
    if (!party.isEmpty() && !text.contains(party, Qt::CaseInsensitive))
        text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + party;
    return text;
}

std::optional<core::Money> askAmountByDialog(QWidget* parent, const QString& prompt)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("Bank Reconciliation"),
                                               prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    // Only '.' is accepted as the decimal point, with no group separator, so "1,000.00" reads as
    // no amount and ends the import just as Cancel does.
    return moneyFromDecimal(text.trimmed(), u'.');
}

std::optional<QString> chooseAccountByDialog(QWidget* parent, const QStringList& accounts)
{
    bool ok = false;
    const QString account =
        QInputDialog::getItem(parent, QStringLiteral("Import Bank Statement"),
                              QStringLiteral("The file holds several accounts.\nThe account of "
                                             "this bank:"),
                              accounts, 0, false, &ok);
    // Cancel or an empty choice gives nullopt, which ends the import.
    if (!ok || account.isEmpty())
        return std::nullopt;
    return account;
}

QString chooseFileByDialog(QWidget* parent)
{
    // Returns an empty path when the dialog is cancelled.
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Import Bank Statement"), QString(),
        QStringLiteral("Bank statements (*.ofx *.qfx *.xml *.sta *.mt940 *.txt *.csv);;"
                       "All files (*)"));
}

} // namespace

TfrmBankReconciliation::TfrmBankReconciliation(const ui::WindowContext& context, Setup setup,
                                               QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_setup(std::move(setup))
    , m_chooseFile(chooseFileByDialog)
    , m_askAmount(askAmountByDialog)
    , m_chooseAccount(chooseAccountByDialog)
    , m_runLayout([](TfrmBankCsvLayout& dialog) { return dialog.exec() == QDialog::Accepted; })
    , m_runPosting(&gl::PostingDialog::execDialog)
    , m_bank(new ui::LookupComboBox(context.lookups, ui::LookupTable::Bank))
    , m_statement(new QLabel)
    , m_lines(grid({QStringLiteral("Date"), QStringLiteral("Reference"), QStringLiteral("Text"),
                    QStringLiteral("Amount"), QStringLiteral("Matched to")},
                   LineWidths, context.screenScale))
    , m_entries(grid({QStringLiteral("Date"), QStringLiteral("No."), QStringLiteral("Party"),
                      QStringLiteral("Amount")},
                     EntryWidths, context.screenScale))
    , m_opening(new QLabel)
    , m_closing(new QLabel)
    , m_cleared(new QLabel)
    , m_difference(new QLabel)
    , m_account(new ui::LookupComboBox(context.lookups, ui::LookupTable::GLAccnt, nullptr, true))
    , m_ruleText(new QLineEdit)
    , m_saveRule(new QCheckBox(QStringLiteral("&Keep as rule")))
    , m_match(new QPushButton(QStringLiteral("&Match")))
    , m_unmatch(new QPushButton(QStringLiteral("&Unmatch")))
    , m_autoMatch(new QPushButton(QStringLiteral("&Auto-match")))
    , m_voucher(new QPushButton(QStringLiteral("Make &Journal Voucher")))
    , m_import(new QPushButton(QStringLiteral("&Import...")))
    , m_finish(new QPushButton(QStringLiteral("Fini&sh")))
    , m_reopen(new QPushButton(QStringLiteral("&Reopen")))
    , m_print(new QPushButton(QStringLiteral("&Print...")))
    , m_close(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmBankReconciliation"));
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_bank->setObjectName(QStringLiteral("cboBank"));
    m_statement->setObjectName(QStringLiteral("lblStatement"));
    m_lines->setObjectName(QStringLiteral("grdLines"));
    // One statement line is current at a time, but several entries can be selected, so that one
    // line can be matched to several entries.
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entries->setObjectName(QStringLiteral("grdEntries"));
    m_entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The texts take what room the window gives.
    m_lines->horizontalHeader()->setSectionResizeMode(LineText, QHeaderView::Stretch);
    m_entries->horizontalHeader()->setSectionResizeMode(EntryParty, QHeaderView::Stretch);
    // Both grids pass their key presses through eventFilter, which handles Enter and Delete.
    m_lines->installEventFilter(this);
    m_entries->installEventFilter(this);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("&Bank:"), m_bank);
    top->addRow(QStringLiteral("Statement:"), m_statement);
    layout->addLayout(top);

    auto* sides = new QSplitter(Qt::Horizontal);
    auto* linesSide = new QWidget;
    auto* linesLayout = new QVBoxLayout(linesSide);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    auto* linesLabel = new QLabel(QStringLiteral("Statement &lines:"));
    linesLabel->setBuddy(m_lines);
    linesLayout->addWidget(linesLabel);
    linesLayout->addWidget(m_lines);
    auto* entriesSide = new QWidget;
    auto* entriesLayout = new QVBoxLayout(entriesSide);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    auto* entriesLabel = new QLabel(QStringLiteral("Unmatched book &entries:"));
    entriesLabel->setBuddy(m_entries);
    entriesLayout->addWidget(entriesLabel);
    entriesLayout->addWidget(m_entries);
    sides->addWidget(linesSide);
    sides->addWidget(entriesSide);
    // The lines side gets three parts of any extra width and the entries side two.
    sides->setStretchFactor(0, 3);
    sides->setStretchFactor(1, 2);
    layout->addWidget(sides, 1);
    layout->addWidget(createBalances());
    layout->addWidget(createVoucherRow());
    layout->addWidget(createButtons());
    setCentralWidget(central);
    // Must run before enableCommands below, which uses the m_layoutAction created here.
    createMenus();
    resize(ui::scaled(1000, context.screenScale), ui::scaled(560, context.screenScale));

    connect(m_bank, &ui::LookupComboBox::idChosen, this,
            [this](std::optional<qint64> id) { setBank(id); });
    // A new current line goes to lineChosen, which preselects an entry of the same amount and
    // proposes a voucher account.
    connect(m_lines, &QTableWidget::currentCellChanged, this, [this] { lineChosen(); });
    connect(m_entries, &QTableWidget::itemSelectionChanged, this, [this] { enableCommands(); });
    connect(m_entries, &QTableWidget::cellDoubleClicked, this, [this] { matchSelected(); });
    // Double-clicking a matched line unmatches it; double-clicking any other line moves focus to
    // the entries to pick its match.
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, [this] {
        const std::optional<int> seq = currentSeq();
        if (seq && lineIsMatched(*seq))
            unmatchCurrent();
        else
            m_entries->setFocus();
    });
    connect(m_match, &QPushButton::clicked, this, &TfrmBankReconciliation::matchSelected);
    connect(m_unmatch, &QPushButton::clicked, this, &TfrmBankReconciliation::unmatchCurrent);
    connect(m_autoMatch, &QPushButton::clicked, this, &TfrmBankReconciliation::autoMatch);
    connect(m_voucher, &QPushButton::clicked, this, &TfrmBankReconciliation::makeVoucher);
    connect(m_import, &QPushButton::clicked, this, &TfrmBankReconciliation::importFile);
    connect(m_finish, &QPushButton::clicked, this, &TfrmBankReconciliation::finish);
    connect(m_reopen, &QPushButton::clicked, this, &TfrmBankReconciliation::reopen);
    connect(m_print, &QPushButton::clicked, this, &TfrmBankReconciliation::printReport);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // With no bank chosen yet, this leaves every command except Close disabled.
    enableCommands();
}

TfrmBankReconciliation::~TfrmBankReconciliation() = default;

QWidget* TfrmBankReconciliation::createBalances()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [row](const QString& caption, QLabel* value, const char* name) {
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each figure is right-aligned in a label at least 90 wide.
        value->setMinimumWidth(90);
        row->addWidget(new QLabel(caption));
        row->addWidget(value);
        row->addSpacing(16);
    };
    add(QStringLiteral("Opening balance:"), m_opening, "lblOpening");
    add(QStringLiteral("Cleared balance:"), m_cleared, "lblCleared");
    add(QStringLiteral("Closing balance:"), m_closing, "lblClosing");
    add(QStringLiteral("Difference:"), m_difference, "lblDifference");
    // The difference is shown in bold; Finish is enabled only when it is zero.
    QFont bold = m_difference->font();
    bold.setBold(true);
    m_difference->setFont(bold);
    row->addStretch(1);
    return box;
}

QWidget* TfrmBankReconciliation::createVoucherRow()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_account->setObjectName(QStringLiteral("cboAccount"));
    m_ruleText->setObjectName(QStringLiteral("edtRuleText"));
    m_saveRule->setObjectName(QStringLiteral("chkSaveRule"));
    m_voucher->setObjectName(QStringLiteral("btnVoucher"));
    auto* accountLabel = new QLabel(QStringLiteral("GL acc&ount:"));
    accountLabel->setBuddy(m_account);
    auto* ruleLabel = new QLabel(QStringLiteral("Line &text contains:"));
    ruleLabel->setBuddy(m_ruleText);
    m_account->setMinimumWidth(ui::scaled(200, m_context.screenScale));
    row->addWidget(accountLabel);
    row->addWidget(m_account, 1);
    row->addWidget(m_voucher);
    row->addSpacing(16);
    row->addWidget(m_saveRule);
    row->addWidget(ruleLabel);
    row->addWidget(m_ruleText, 1);
    return box;
}

QWidget* TfrmBankReconciliation::createButtons()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {m_match, "btnMatch"},   {m_unmatch, "btnUnmatch"}, {m_autoMatch, "btnAutoMatch"},
        {m_import, "btnImport"}, {m_reopen, "btnReopen"},   {m_finish, "btnFinish"},
        {m_print, "btnPrint"},   {m_close, "btnClose"}};
    for (const auto& [button, name] : buttons) {
        button->setObjectName(QString::fromLatin1(name));
        // Auto-default is off so that Enter in the grids reaches the event filter rather than
        // pressing a button.
        button->setAutoDefault(false);
        // The stretch puts the import, reopen, finish, print and close buttons apart from the
        // matching commands.
        if (button == m_import)
            row->addStretch(1);
        row->addWidget(button);
    }
    return box;
}

void TfrmBankReconciliation::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Import Statement..."), this,
                    &TfrmBankReconciliation::importFile)
        ->setObjectName(QStringLiteral("mnuImport"));
    file->addAction(QStringLiteral("&Print Report..."), this, &TfrmBankReconciliation::printReport)
        ->setObjectName(QStringLiteral("mnuPrint"));
    // Kept as a member so that enableCommands can enable it only while the bank is locked.
    m_layoutAction = file->addAction(QStringLiteral("CSV &Column Layout..."), this,
                                     &TfrmBankReconciliation::editCsvLayout);
    m_layoutAction->setObjectName(QStringLiteral("mnuCsvLayout"));
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)
        ->setObjectName(QStringLiteral("mnuExit"));
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&Refresh"), this, &TfrmBankReconciliation::refresh)
        ->setObjectName(QStringLiteral("mnuRefresh"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* helpAction =
        help->addAction(QStringLiteral("Bank Reconciliation &Help"), this, [this] {
            // Help is shown only when the context provides a help viewer.
            if (m_context.help)
                m_context.help->showHelp(HelpContext);
        });
    helpAction->setObjectName(QStringLiteral("mnuHelp"));
    helpAction->setShortcut(QKeySequence::HelpContents);
}

// The bank is read from the database on each call, using the id in the combo box.
std::optional<BankAccount> TfrmBankReconciliation::chosenBank() const
{
    const std::optional<qint64> id = m_bank->currentId();
    if (!id)
        return std::nullopt;
    return bankById(m_context.db, static_cast<int>(*id));
}

void TfrmBankReconciliation::setBank(std::optional<qint64> bankID)
{
    // The combo box is set only when it differs, which covers calls that do not come from the
    // combo box itself.
    if (m_bank->currentId() != bankID)
        m_bank->setCurrentId(bankID);
    const std::optional<int> wanted =
        bankID ? std::optional<int>(static_cast<int>(*bankID)) : std::nullopt;
    // The lock is taken again when the bank changes, or when the same bank is chosen while no lock
    // is held, which retries a lock that was refused earlier; otherwise it is kept.
    if (wanted != m_lockedBankID || (wanted && !m_lock)) {
        // The old lock is released before a new one is taken, so two banks are never held at once
        // by this window.
        m_lock.reset();
        m_lockedBankID = wanted;
        if (const std::optional<BankAccount> account = chosenBank()) {
            ui::MessagesBusyHandler busy(m_context.messages, this);
            // If the lock cannot be taken, m_lock stays empty and the window works read-only,
            // though m_lockedBankID still names the bank.
            m_lock = BankLock::take(m_context.db, account->bankID, account->bankName, busy);
        }
    }
    refresh();
}

void TfrmBankReconciliation::refresh()
{
    ui::BusyCursor busy;
    // Remembered before the grids are rebuilt, so the same line can be made current again
    // afterwards.
    const std::optional<int> previousSeq = currentSeq();
    m_statementID.reset();
    m_lastFinishedID.reset();
    m_statementFinished = false;
    m_statementLines.clear();
    m_matches.clear();
    m_bookEntries.clear();
    m_unmatched.clear();
    m_state = {};
    const std::optional<BankAccount> account = chosenBank();
    if (account) {
        // The first unfinished statement becomes current, while the last finished one is
        // remembered for Reopen.
        for (const StoredStatement& statement : bankStatements(m_context.db, account->bankID)) {
            if (statement.finished)
                m_lastFinishedID = statement.bankStmtID;
            else if (!m_statementID)
                m_statementID = statement.bankStmtID;
        }
        // When every statement is finished, the last finished one is shown read-only; this is the
        // only case in which m_statementFinished is set.
        if (!m_statementID && m_lastFinishedID) {
            m_statementID = m_lastFinishedID;
            m_statementFinished = true;
        }
        for (BookEntry& entry : everyBookEntry(m_context.db, *account))
            m_bookEntries.emplace(entry.ref, std::move(entry));
        m_unmatched = unmatchedBookEntries(m_context.db, *account);
    }
    if (m_statementID) {
        const std::optional<StoredStatement> statement =
            readStatement(m_context.db, *m_statementID);
        m_statement->setText(
            messages::statementCaption(*m_statementID, statement->stmtDate, statement->finished));
        m_statementLines = statementLines(m_context.db, *m_statementID);
        // Grouped by line seq; lineIsMatched tests only whether a seq has an entry in this map.
        for (const StatementMatch& match : statementMatches(m_context.db, *m_statementID))
            m_matches[match.seq].push_back(match.entry);
        m_state = reconciliationOf(m_context.db, *m_statementID);
    } else {
        m_statement->setText(account ? messages::NoStatementToReconcile : QString());
    }
    // Shown whenever a bank is chosen without its lock, after whatever statement text was set.
    if (account && !m_lock)
        m_statement->setText(m_statement->text() + u'\n' + messages::ReadOnlyWithoutLock);
    showLines();
    showEntries();
    showBalances();
    // The line that was current, else the first that waits for a match.
    std::optional<int> row;
    std::optional<int> firstOpen;
    for (int at = 0; at < m_lines->rowCount(); ++at) {
        const int seq = m_lines->item(at, LineDate)->data(SeqRole).toInt();
        // previousSeq is empty when no line was current, and then no row equals it.
        if (seq == previousSeq)
            row = at;
        if (!firstOpen && !lineIsMatched(seq))
            firstOpen = at;
    }
    // The choice of row: the line that was current, else the first line not yet matched, else the
    // first row.
    if (m_lines->rowCount() > 0)
        m_lines->setCurrentCell(row.value_or(firstOpen.value_or(0)), LineDate);
    // Called directly as well, because setCurrentCell emits no change signal when the cell stays
    // the same, and is not called at all when there are no rows.
    lineChosen();
}

void TfrmBankReconciliation::showLines()
{
    // Signals are blocked so that rebuilding does not run lineChosen on half-filled rows; the
    // count is set to zero first so that the old items are dropped.
    const QSignalBlocker block(m_lines);
    m_lines->setRowCount(0);
    m_lines->setRowCount(static_cast<int>(m_statementLines.size()));
    int at = 0;
    for (const StoredLine& line : m_statementLines) {
        auto* date = cell(core::formatDate(line.lineDate, m_context.locale));
        date->setData(SeqRole, line.seq);
        m_lines->setItem(at, LineDate, date);
        m_lines->setItem(at, LineReference, cell(line.reference));
        m_lines->setItem(at, LineText, cell(lineDescription(line)));
        m_lines->setItem(at, LineAmount,
                         cell(line.amount.toDisplayText(m_context.locale), Qt::AlignRight));
        QStringList matched;
        const auto found = m_matches.find(line.seq);
        if (found != m_matches.end()) {
            for (const EntryRef& ref : found->second) {
                const auto entry = m_bookEntries.find(ref);
                // Names come from the loaded book entries, with a database lookup for references
                // that are not among them.
                matched << (entry != m_bookEntries.end() ? entryText(entry->second)
                                                         : entryText(m_context.db, ref));
            }
        }
        m_lines->setItem(at, LineMatched, cell(matched.join(QStringLiteral(", "))));
        // Matched lines are drawn in the placeholder text colour, so the lines that still wait
        // stand out.
        if (!matched.isEmpty()) {
            for (int column = 0; column < LineColumnCount; ++column)
                m_lines->item(at, column)
                    ->setForeground(palette().brush(QPalette::PlaceholderText));
        }
        ++at;
    }
}

void TfrmBankReconciliation::showEntries()
{
    const QSignalBlocker block(m_entries);
    m_entries->setRowCount(0);
    m_entries->setRowCount(static_cast<int>(m_unmatched.size()));
    int at = 0;
    for (const BookEntry& entry : m_unmatched) {
        auto* date = cell(core::formatDate(entry.date, m_context.locale));
        date->setData(SeqRole, at);
        m_entries->setItem(at, EntryDate, date);
        m_entries->setItem(at, EntryNumber, cell(entryText(entry)));
        m_entries->setItem(at, EntryParty, cell(entry.party));
        m_entries->setItem(at, EntryAmount,
                           cell(entry.amount.toDisplayText(m_context.locale), Qt::AlignRight));
        ++at;
    }
}

void TfrmBankReconciliation::showBalances()
{
    // Without a statement the balance labels are left blank rather than showing zeros.
    const bool any = m_statementID.has_value();
    const auto text = [this, any](core::Money amount) {
        return any ? amount.toDisplayText(m_context.locale) : QString();
    };
    m_opening->setText(text(m_state.openingBal));
    m_closing->setText(text(m_state.closingBal));
    m_cleared->setText(text(m_state.cleared));
    m_difference->setText(text(m_state.difference));
}

std::optional<int> TfrmBankReconciliation::currentSeq() const
{
    const int row = m_lines->currentRow();
    // No current row, or a row without its date item, means no line.
    if (row < 0 || m_lines->item(row, LineDate) == nullptr)
        return std::nullopt;
    return m_lines->item(row, LineDate)->data(SeqRole).toInt();
}

bool TfrmBankReconciliation::lineIsMatched(int seq) const
{
    return m_matches.contains(seq);
}

// A line chosen: its voucher account as a rule proposes it, and the entry of its amount chosen
// beside it, so that Enter matches the likeliest pair.
void TfrmBankReconciliation::lineChosen()
{
    const std::optional<int> seq = currentSeq();
    const StoredLine* line = nullptr;
    // Finds the statement line whose seq is that of the current row, if any.
    for (const StoredLine& each : m_statementLines) {
        if (seq && each.seq == *seq)
            line = &each;
    }
    {
        // Signals are blocked so that changing the selection does not call enableCommands midway;
        // it runs once at the end.
        const QSignalBlocker block(m_entries);
        m_entries->clearSelection();
        if (line && !lineIsMatched(line->seq)) {
            for (int at = 0; at < static_cast<int>(m_unmatched.size()); ++at) {
                // Only an exact amount match counts, and the first in m_unmatched order wins: for
                // a line of -45.00, the first unmatched entry of -45.00 is selected.
                if (m_unmatched[static_cast<std::size_t>(at)].amount == line->amount) {
                    m_entries->setCurrentCell(at, EntryDate,
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
                    m_entries->scrollToItem(m_entries->item(at, EntryDate));
                    break;
                }
            }
        }
    }
    // A rule account is proposed only for an unmatched line, and only once a bank has been locked;
    // otherwise the voucher fields are cleared.
    if (line && !lineIsMatched(line->seq) && m_lockedBankID) {
        m_account->setCurrentId(ruleAccountFor(m_context.db, *m_lockedBankID, *line));
        m_ruleText->setText(line->lineText.simplified());
    } else {
        m_account->setCurrentId(std::nullopt);
        m_ruleText->clear();
    }
    enableCommands();
}

void TfrmBankReconciliation::enableCommands()
{
    // "Open" means the lock is held and the current statement is unfinished; every command that
    // changes data depends on it.
    const bool open = m_lock && m_statementID && !m_statementFinished;
    const std::optional<int> seq = currentSeq();
    const bool matched = seq && lineIsMatched(*seq);
    // Match needs a current line that is not yet matched and at least one selected entry.
    m_match->setEnabled(open && seq && !matched && !m_entries->selectedItems().isEmpty());
    m_unmatch->setEnabled(open && matched);
    m_autoMatch->setEnabled(open && !m_state.unmatchedLines.empty());
    m_voucher->setEnabled(open && seq && !matched);
    m_account->setEnabled(open);
    m_ruleText->setEnabled(open);
    m_saveRule->setEnabled(open);
    // A statement can be finished only when the difference is zero.
    m_finish->setEnabled(open && m_state.difference.isZero());
    // Reopen is offered whenever a finished statement exists and the lock is held, even while an
    // unfinished one is current.
    m_reopen->setEnabled(m_lock && m_lastFinishedID);
    m_import->setEnabled(m_lock != nullptr);
    m_layoutAction->setEnabled(m_lock != nullptr);
    // A statement is reprinted whoever holds the bank.
    m_print->setEnabled(m_statementID.has_value());
}

bool TfrmBankReconciliation::refused(const std::optional<core::Problem>& problem)
{
    // Returns true after showing the problem's message, so callers can stop with a single test.
    if (!problem)
        return false;
    m_context.messages.error(problem->message, this);
    return true;
}

void TfrmBankReconciliation::matchSelected()
{
    if (!m_lock || !m_statementID || m_statementFinished)
        return;
    const std::optional<int> seq = currentSeq();
    if (!seq) {
        m_context.messages.error(messages::ChooseLine, this);
        return;
    }
    // selectedItems gives one item per cell, so a set of rows removes duplicates: two selected
    // rows of four columns give eight items but two rows, kept in ascending order.
    std::set<int> rows;
    for (const QTableWidgetItem* item : m_entries->selectedItems())
        rows.insert(item->row());
    if (rows.empty()) {
        m_context.messages.error(messages::ChooseEntries, this);
        return;
    }
    std::vector<EntryRef> refs;
    // Rows index m_unmatched directly, because showEntries fills the grid in that order.
    for (const int row : rows)
        refs.push_back(m_unmatched.at(static_cast<std::size_t>(row)).ref);
    if (refused(matchLine(m_context.db, *m_lock, *m_statementID, *seq, refs)))
        return;
    // refresh keeps the matched line current, found by its seq, so the search for the next line
    // begins just below it.
    refresh();
    // On to the next line that waits for a match.
    for (int at = m_lines->currentRow() + 1; at < m_lines->rowCount(); ++at) {
        if (!lineIsMatched(m_lines->item(at, LineDate)->data(SeqRole).toInt())) {
            m_lines->setCurrentCell(at, LineDate);
            break;
        }
    }
    m_lines->setFocus();
}

void TfrmBankReconciliation::unmatchCurrent()
{
    if (!m_lock || !m_statementID || m_statementFinished)
        return;
    const std::optional<int> seq = currentSeq();
    if (!seq || !lineIsMatched(*seq)) {
        m_context.messages.error(messages::LineNotMatched, this);
        return;
    }
    if (refused(unmatchLine(m_context.db, *m_lock, *m_statementID, *seq)))
        return;
    refresh();
}

void TfrmBankReconciliation::autoMatch()
{
    if (!m_lock || !m_statementID || m_statementFinished)
        return;
    ui::BusyCursor busy;
    const AutoMatchResult result = autoMatchStatement(m_context.db, *m_lock, *m_statementID);
    // Any problem is shown, and the window is refreshed whether or not one was reported.
    refused(result.problem);
    refresh();
}

void TfrmBankReconciliation::makeVoucher()
{
    if (!m_lock || !m_statementID || m_statementFinished)
        return;
    const std::optional<int> seq = currentSeq();
    if (!seq) {
        m_context.messages.error(messages::ChooseLine, this);
        return;
    }
    const QString ruleText = m_ruleText->text().simplified();
    // Rule text is required only when the rule is to be kept.
    if (m_saveRule->isChecked() && ruleText.isEmpty()) {
        m_context.messages.error(messages::RuleTextNeeded, this);
        m_ruleText->setFocus();
        return;
    }
    const std::optional<qint64> account = m_account->currentId();
    const LineVoucher made = voucherFromLine(
        m_context.db, *m_lock, m_setup.company, *m_statementID, *seq,
        account ? std::optional<int>(static_cast<int>(*account)) : std::nullopt, m_context.locale);
    if (refused(made.problem)) {
        // With no account chosen, focus goes to the account box, which is the likeliest thing to
        // fill in after a refusal.
        if (!account)
            m_account->setFocus();
        return;
    }
    // The rule is saved only after the voucher is made, and only when an account was chosen.
    if (m_saveRule->isChecked() && account)
        saveBankRule(m_context.db, m_lock->bankID(), ruleText, static_cast<int>(*account));
    // The box is cleared so that the next voucher does not save the rule again by accident.
    m_saveRule->setChecked(false);
    refresh();
    m_context.messages.information(messages::voucherMade(made.jvNumber, *seq), this);
    // Posting is offered straight away; the window is refreshed again when the offer returns true.
    if (gl::TfrmJVsPost::offer(m_context, this, m_runPosting))
        refresh();
}

void TfrmBankReconciliation::finish()
{
    if (!m_lock || !m_statementID || m_statementFinished)
        return;
    if (refused(
            finishStatement(m_context.db, *m_lock, *m_statementID, m_setup.today, m_setup.user)))
        return;
    refresh();
}

void TfrmBankReconciliation::reopen()
{
    if (!m_lock)
        return;
    // Reopen always applies to the last finished statement, not to the one on screen.
    if (!m_lastFinishedID) {
        m_context.messages.error(messages::NothingToReopen, this);
        return;
    }
    // Nothing happens if the statement cannot be read or the user answers No.
    const std::optional<StoredStatement> statement = readStatement(m_context.db, *m_lastFinishedID);
    if (!statement ||
        !m_context.messages.confirmYesNo(
            messages::reopenQuestion(statement->bankStmtID, statement->stmtDate), this))
        return;
    if (refused(reopenStatement(m_context.db, *m_lock, *m_lastFinishedID)))
        return;
    refresh();
}

void TfrmBankReconciliation::importFile()
{
    if (!m_lock)
        return;
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.messages.error(messages::fileNotRead(path, file.errorString()), this);
        return;
    }
    ImportRequest request;
    request.bytes = file.readAll();
    request.fileName = QFileInfo(path).fileName();
    request.today = m_setup.today;
    request.user = m_setup.user;
    ImportResult result;
    // The account of a file of several, and the balances the file does not give, are asked for
    // one at a time, as the import names them.
    for (;;) {
        {
            ui::BusyCursor busy;
            result = importStatementFile(m_context.db, *m_lock, request);
        }
        if (!result.problem)
            break;
        // The account is asked for only once; if a chosen account still gets the list back, the
        // problem is shown below.
        if (!result.accounts.isEmpty() && !request.accountId) {
            request.accountId = m_chooseAccount(this, result.accounts);
            if (!request.accountId)
                return;
            continue;
        }
        // Points at the request field still to be filled. A balance is asked for only while it is
        // unset, so the same problem reported twice ends with its message rather than a loop.
        std::optional<core::Money>* missing = nullptr;
        QString which;
        if (result.problem->message == messages::OpeningBalanceNeeded && !request.openingBal) {
            missing = &request.openingBal;
            which = QStringLiteral("opening");
        } else if (result.problem->message == messages::ClosingBalanceNeeded &&
                   !request.closingBal) {
            missing = &request.closingBal;
            which = QStringLiteral("closing");
        }
        if (missing == nullptr) {
            m_context.messages.error(result.problem->message, this);
            return;
        }
        *missing = m_askAmount(this, messages::typeBalance(which));
        // Cancel, or text that is not an amount, ends the import without a message.
        if (!*missing)
            return;
    }
    refresh();
    // An import that created no statements is reported as nothing new, rather than with line
    // counts.
    m_context.messages.information(
        result.statementIDs.empty()
            ? messages::NothingNewImported
            : messages::statementImported(result.linesAdded, result.linesKnown),
        this);
}

void TfrmBankReconciliation::printReport()
{
    const std::optional<BankAccount> account = chosenBank();
    // Printing needs no lock, only a bank and a statement on screen.
    if (!account || !m_statementID) {
        m_context.messages.error(messages::NoStatementToReconcile, this);
        return;
    }
    BankReconciliationOptions options;
    options.bankID = account->bankID;
    options.bankStmtID = m_statementID;
    options.pageSetup = reports::pageSetupFor(m_setup.printerIsA4, QPageLayout::Portrait);
    options.locale = m_context.locale;
    std::unique_ptr<TrptBankReconciliation> report;
    {
        ui::BusyCursor busy;
        report = buildBankReconciliationReport(m_context.db, options);
    }
    // The preview takes ownership of the report.
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
}

void TfrmBankReconciliation::editCsvLayout()
{
    const std::optional<BankAccount> account = chosenBank();
    // The layout can be edited only while this window holds the bank's lock.
    if (!m_lock || !account)
        return;
    TfrmBankCsvLayout dialog(m_context.db, m_context.messages, account->bankID, account->bankName,
                             this);
    m_runLayout(dialog);
}

// Keys: Enter in the entries matches them to the current line, Delete in the lines unmatches the
// current one, and Enter in the lines moves across to the entries.
bool TfrmBankReconciliation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true consumes the key, so the grid's own Enter and Delete handling never runs;
        // all other keys and events go to the base class.
        if (watched == m_entries && enter) {
            matchSelected();
            return true;
        }
        if (watched == m_lines && enter) {
            m_entries->setFocus();
            return true;
        }
        if (watched == m_lines && key == Qt::Key_Delete) {
            unmatchCurrent();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace bank
