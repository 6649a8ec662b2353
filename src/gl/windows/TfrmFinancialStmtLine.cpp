#include "TfrmFinancialStmtLine.h"

#include "Messages.h"
#include "StoreError.h"
#include "TfrmGLAccountSearch.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gl {

namespace {

constexpr int StoredRole = Qt::UserRole; // the AccountFrom a row was written with
constexpr int SeqRole = Qt::UserRole;    // a total line's Seq

QAction* gridAction(QWidget* owner, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, owner);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

TfrmFinancialStmtLine::TfrmFinancialStmtLine(const ui::WindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_pages(new QTabWidget)
    , m_ranges(new QTableWidget(0, 2))
    , m_totals(new QListWidget)
{
    setObjectName(QStringLiteral("frmFinancialStmtLine"));
    m_ranges->setObjectName(QStringLiteral("grdAccounts"));
    m_ranges->setHorizontalHeaderLabels({QStringLiteral("From"), QStringLiteral("To")});
    m_ranges->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(gridAction(m_ranges, QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_Insert)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::appendRange);
    connect(gridAction(m_ranges, QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::deleteCurrentRange);
    connect(gridAction(m_ranges, QStringLiteral("Choose Account"),
                       QKeySequence(Qt::CTRL | Qt::Key_Return)),
            &QAction::triggered, this, &TfrmFinancialStmtLine::pickAccount);
    connect(m_ranges, &QTableWidget::cellDoubleClicked, this, &TfrmFinancialStmtLine::pickAccount);
    connect(m_ranges, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { rangeEdited(item->row()); });
    m_totals->setObjectName(QStringLiteral("lstTotals"));
    connect(m_totals, &QListWidget::itemChanged, this, &TfrmFinancialStmtLine::totalToggled);

    auto* accounts = new QWidget;
    auto* accountsLayout = new QVBoxLayout(accounts);
    accountsLayout->addWidget(
        new QLabel(QStringLiteral("Accounts to include in this detail line... ")));
    accountsLayout->addWidget(m_ranges);
    auto* totals = new QWidget;
    auto* totalsLayout = new QVBoxLayout(totals);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Add this detail line to these totals... ")));
    totalsLayout->addWidget(m_totals);
    m_pages->addTab(accounts, QStringLiteral("Accounts"));
    m_pages->addTab(totals, QStringLiteral("Totals"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(320, 300);
}

void TfrmFinancialStmtLine::showLine(const StatementLine& line)
{
    m_line = line;
    setWindowTitle(line.lineHeading);
    const bool detail = line.lineType == LineDetail;
    m_pages->setVisible(detail);
    if (!detail)
        return;
    m_loading = true;
    m_ranges->setRowCount(0);
    for (const AccountRange& range : lineRanges(m_context.db, line.stmtID, line.seq)) {
        const int row = m_ranges->rowCount();
        m_ranges->insertRow(row);
        auto* from = new QTableWidgetItem(range.accountFrom);
        from->setData(StoredRole, range.accountFrom);
        m_ranges->setItem(row, 0, from);
        m_ranges->setItem(row, 1, new QTableWidgetItem(range.accountTo));
    }
    m_totals->clear();
    const std::vector<int> members = lineTotals(m_context.db, line.stmtID, line.seq);
    for (const StatementLine& other : statementLines(m_context.db, line.stmtID)) {
        if (other.lineType != LineTotal)
            continue;
        auto* item = new QListWidgetItem(other.lineHeading, m_totals);
        item->setData(SeqRole, other.seq);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(std::find(members.begin(), members.end(), other.seq) != members.end()
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    m_loading = false;
}

void TfrmFinancialStmtLine::appendRange()
{
    m_loading = true;
    const int row = m_ranges->rowCount();
    m_ranges->insertRow(row);
    m_ranges->setItem(row, 0, new QTableWidgetItem);
    m_ranges->setItem(row, 1, new QTableWidgetItem);
    m_loading = false;
    m_ranges->setCurrentCell(row, 0);
}

void TfrmFinancialStmtLine::deleteCurrentRange()
{
    const int row = m_ranges->currentRow();
    if (row < 0)
        return;
    const QString stored = m_ranges->item(row, 0)->data(StoredRole).toString();
    if (!stored.isEmpty())
        deleteRange(m_context.db, m_line.stmtID, m_line.seq, stored);
    m_ranges->removeRow(row);
}

// The account picker on the cell's account number; OK puts the chosen number into the cell,
// which writes the row.
void TfrmFinancialStmtLine::pickAccount()
{
    QTableWidgetItem* item = m_ranges->currentItem();
    if (item == nullptr)
        return;
    TfrmGLAccountSearch picker(m_context, this);
    picker.positionOnNumber(item->text().trimmed());
    if (picker.exec() != QDialog::Accepted)
        return;
    if (const std::optional<GLAccountRow> account = picker.currentAccount())
        item->setText(account->glAccount);
}

// A row is written as soon as its From holds an account number; a changed row replaces the one
// it was written as.
void TfrmFinancialStmtLine::rangeEdited(int row)
{
    if (m_loading || m_ranges->item(row, 0) == nullptr)
        return;
    QTableWidgetItem* fromItem = m_ranges->item(row, 0);
    const QString from = fromItem->text().trimmed();
    const QString to =
        m_ranges->item(row, 1) ? m_ranges->item(row, 1)->text().trimmed() : QString();
    const QString stored = fromItem->data(StoredRole).toString();
    if (from.isEmpty())
        return;
    try {
        if (!stored.isEmpty())
            deleteRange(m_context.db, m_line.stmtID, m_line.seq, stored);
        if (auto problem = addRange(m_context.db, m_line.stmtID, m_line.seq, {from, to})) {
            m_context.messages.error(problem->message, this);
            showLine(m_line);
            m_ranges->setFocus();
            return;
        }
        m_loading = true;
        fromItem->setData(StoredRole, from);
        m_loading = false;
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
    }
}

void TfrmFinancialStmtLine::totalToggled(QListWidgetItem* item)
{
    if (m_loading)
        return;
    const int totalSeq = item->data(SeqRole).toInt();
    if (item->checkState() == Qt::Checked) {
        if (auto problem = addTotalMembership(m_context.db, m_line.stmtID, m_line.seq, totalSeq))
            m_context.messages.error(problem->message, this);
    } else {
        deleteTotalMembership(m_context.db, m_line.stmtID, m_line.seq, totalSeq);
    }
}

} // namespace gl
