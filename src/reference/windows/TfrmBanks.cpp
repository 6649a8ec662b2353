/*
 * Lists every bank by name and currency in a row model that reloads through listBanks. It adds
 * Bank Book and Bank Reconciliation actions to the View menu and to the popup menu. Both actions
 * go through openOnCurrentBank, which checks access, picks the current row's bank or the default
 * bank, and asks the navigator to open the named window. Editing, deleting and printing plug into
 * the ListWindow hooks: a TfrmBank window for each key, a fresh read of the bank before each
 * delete, and the banks report shown in a preview.
 */
#include "TfrmBanks.h"

#include "AccessChecker.h"
#include "BankBook.h"
#include "BusyCursor.h"
#include "ListNavigator.h"
#include "ReportPrinting.h"
#include "TfrmBank.h"
#include "TfrmPreview.h"
#include "TrptBanks.h"

#include <QAction>
#include <QMenu>

namespace reference {

namespace {

ui::ListWindowSetup banksSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Banks");
    setup.helpContext = 420;
    setup.designClientHeight = 220;
    return setup;
}

} // namespace

TfrmBanks::TfrmBanks(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, banksSetup(), parent)
    , m_printerIsA4(printerIsA4)
    , m_rows(new ui::RowTableModel<BankListRow>(
          {{QStringLiteral("Name"), 200,
            [](const BankListRow& row) {
                return row.bank.bankName;
            }},
           {QStringLiteral("Currency"), 140,
            [](const BankListRow& row) {
                return row.currencyName;
            }}},
          [](const BankListRow& row) { return qint64{row.bank.bankID}; },
          [this] { return listBanks(this->context().db); }))
    , m_bankBook(new QAction(tr("&Bank Book"), this))
    , m_reconciliation(new QAction(tr("Bank Re&conciliation"), this))
{
    setObjectName(QStringLiteral("frmBanks"));
    setModel(m_rows);
    m_bankBook->setObjectName(QStringLiteral("mnuBankBook"));
    // Both actions start disabled when the context lacks an access checker or a navigator, because
    // openOnCurrentBank needs both of them.
    m_bankBook->setEnabled(context.access != nullptr && context.navigator != nullptr);
    connect(m_bankBook, &QAction::triggered, this, &TfrmBanks::showBankBook);
    // value(0) is null on an empty menu, and insertAction then appends. With existing actions A, B
    // the menu becomes Bank Book, A, B; value(1) below then names A, so the final order is Bank
    // Book, Bank Reconciliation, A, B.
    viewMenu()->insertAction(viewMenu()->actions().value(0), m_bankBook);
    m_reconciliation->setObjectName(QStringLiteral("mnuBankReconciliation"));
    m_reconciliation->setEnabled(m_bankBook->isEnabled());
    connect(m_reconciliation, &QAction::triggered, this, &TfrmBanks::showReconciliation);
    viewMenu()->insertAction(viewMenu()->actions().value(1), m_reconciliation);
    popupMenu()->addSeparator();
    popupMenu()->addAction(m_bankBook);
    popupMenu()->addAction(m_reconciliation);
}

void TfrmBanks::showBankBook()
{
    openOnCurrentBank(QStringLiteral("frmBankBook"));
}

void TfrmBanks::showReconciliation()
{
    openOnCurrentBank(QStringLiteral("frmBankReconciliation"));
}

void TfrmBanks::openOnCurrentBank(const QString& window)
{
    if (!context().access || !context().navigator)
        return;
    if (!context().access->CheckAccess(QStringLiteral("BankBook"), QStringLiteral("Bank Book")))
        return;
    // With no current row, the bank from defaultBankBookBank is used; if there is no default
    // either, the window is opened with nullopt.
    std::optional<qint64> bank = currentKey();
    if (!bank) {
        const std::optional<int> fallback = defaultBankBookBank(context().db);
        if (fallback)
            bank = *fallback;
    }
    context().navigator->openListOnRow(window, bank);
}

ui::RecordWindow* TfrmBanks::createRecordWindow(std::optional<qint64> key)
{
    // List keys are bankIDs widened to qint64, so narrowing back to int gives the original id.
    return new TfrmBank(context(), key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt);
}

QString TfrmBanks::deleteCaption(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    return row < 0 ? QString() : m_rows->rowAt(row).bank.bankName;
}

std::optional<core::Problem> TfrmBanks::deleteRow(qint64 key)
{
    // The bank as it is now: the list is a snapshot, and the delete compares what it read.
    const std::optional<BankRow> bank = readBank(context().db, static_cast<int>(key));
    // A bank that is already gone returns no problem, and nothing is deleted.
    if (!bank)
        return std::nullopt;
    return deleteBank(context().db, *bank);
}

void TfrmBanks::print()
{
    BanksReportOptions options;
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptBanks> report;
    {
        // The busy cursor lasts only while the report is built; it is gone before the preview
        // opens.
        ui::BusyCursor busy;
        report = buildBanksReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

} // namespace reference
