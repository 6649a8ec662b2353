/*
 * Shows one bank's book as a read-only grid of date, cheque number, description, amount and
 * running balance, with the bank picked from a combo box. Choosing a bank, the Refresh item,
 * setBank and each showing of the window all reload the grid through refresh(), which reads
 * bankBookRows for the chosen bank. The window deletes itself when closed. Its reconciliation and
 * help items are enabled only when the context supplies a navigator or a help viewer.
 */
#include "TfrmBankBook.h"

#include "BankBook.h"
#include "BusyCursor.h"
#include "DisplayFormats.h"
#include "HelpViewer.h"
#include "ListNavigator.h"
#include "LookupComboBox.h"
#include "ScreenScale.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reference {

namespace {

constexpr int HelpContext = 440;
// Widths at design scale, one per column in the order of the captions. Each is passed through
// ui::scaled with the context's screen scale.
constexpr int DesignWidths[TfrmBankBook::ColumnCount] = {75, 80, 220, 95, 95};

// Every cell is centred vertically on top of the horizontal alignment given.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

TfrmBankBook::TfrmBankBook(const ui::WindowContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_bank(new ui::LookupComboBox(context.lookups, ui::LookupTable::Bank))
    , m_grid(new QTableWidget(0, ColumnCount))
{
    setObjectName(QStringLiteral("frmBankBook"));
    setWindowTitle(QStringLiteral("Bank Book"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_bank->setObjectName(QStringLiteral("cboBank"));
    m_grid->setObjectName(QStringLiteral("grdBankBook"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    const QStringList captions = {QStringLiteral("Date"), QStringLiteral("Cheque no."),
                                  QStringLiteral("Description"), QStringLiteral("Amount"),
                                  QStringLiteral("Balance")};
    for (int column = 0; column < ColumnCount; ++column) {
        // The headers of the two money columns are centred, while refresh() right-aligns their
        // cells.
        const bool centred = column == Amount || column == Balance;
        m_grid->setHorizontalHeaderItem(
            column, cell(captions.at(column), centred ? Qt::AlignHCenter : Qt::AlignLeft));
        m_grid->setColumnWidth(column, ui::scaled(DesignWidths[column], context.screenScale));
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Bank:"), m_bank);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    setCentralWidget(central);
    createMenus();
    resize(ui::scaled(600, context.screenScale), ui::scaled(380, context.screenScale));

    connect(m_bank, &ui::LookupComboBox::idChosen, this,
            [this](std::optional<qint64>) { refresh(); });
    // Whether or not setting the bank emits idChosen, showEvent fills the grid when the window
    // appears.
    if (const std::optional<int> bank = defaultBankBookBank(context.db))
        m_bank->setCurrentId(*bank);
}

void TfrmBankBook::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exit = file->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* refreshAction = view->addAction(tr("&Refresh"), this, &TfrmBankBook::refresh);
    refreshAction->setObjectName(QStringLiteral("mnuRefresh"));
    // The reconciliation of the bank shown, through the program's windows.
    QAction* reconcile = view->addAction(tr("Bank Re&conciliation"), this, [this] {
        m_context.navigator->openListOnRow(QStringLiteral("frmBankReconciliation"),
                                           m_bank->currentId());
    });
    reconcile->setObjectName(QStringLiteral("mnuBankReconciliation"));
    // The lambda calls the navigator directly, so the action is enabled only when a navigator
    // exists.
    reconcile->setEnabled(m_context.navigator != nullptr);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* helpAction = help->addAction(tr("Bank Book &Help"), this, [this] {
        if (m_context.help)
            m_context.help->showHelp(HelpContext);
    });
    helpAction->setObjectName(QStringLiteral("mnuHelp"));
    helpAction->setEnabled(m_context.help != nullptr);
}

void TfrmBankBook::setBank(std::optional<qint64> bankID)
{
    m_bank->setCurrentId(bankID);
    refresh();
}

void TfrmBankBook::refresh()
{
    const std::optional<qint64> bankID = m_bank->currentId();
    // With no bank chosen, the grid is left exactly as it was.
    if (!bankID)
        return;
    ui::BusyCursor busy;
    const std::vector<BankBookRow> rows = bankBookRows(m_context.db, static_cast<int>(*bankID));
    // clearContents removes the old items but keeps the header items set in the constructor.
    m_grid->clearContents();
    // With nothing to show the grid keeps one empty row.
    m_grid->setRowCount(rows.empty() ? 1 : static_cast<int>(rows.size()));
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const BankBookRow& row = rows[static_cast<size_t>(at)];
        m_grid->setItem(at, Date, cell(core::formatDate(row.transDate, m_context.locale), left));
        m_grid->setItem(at, ChequeNo, cell(row.chequeNo, left));
        m_grid->setItem(at, Description, cell(row.description, left));
        m_grid->setItem(at, Amount, cell(row.amount.toDisplayText(m_context.locale), right));
        m_grid->setItem(at, Balance, cell(row.balance.toDisplayText(m_context.locale), right));
    }
    // Scrolling to and selecting the last row leaves the end of the book in view.
    m_grid->scrollToBottom();
    m_grid->selectRow(m_grid->rowCount() - 1);
}

void TfrmBankBook::showEvent(QShowEvent* event)
{
    // The base handler runs first. refresh then reloads on every show, not only the first.
    QMainWindow::showEvent(event);
    refresh();
}

} // namespace reference
