/*
 * Builds the AP cheque list by handing the shared payment list a table of cheque captions, sort
 * orders and data functions, then adds a Print Cheques command to its File menu. New goes through
 * one kept selection dialog, shown by a replaceable runner. That dialog either lets one cheque be
 * typed by hand or runs the batch. A batch run refreshes the list whatever the dialog's answer,
 * and only a single cheque confirmed with OK goes on to open a cheque window.
 */
#include "TfrmAPCheques.h"

#include "APMessages.h"
#include "TfrmAPCheque.h"
#include "TfrmAPChequeNew.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmAPChequesFind.h"
#include "TfrmAPChequesPrint.h"
#include "TrptAPCheques.h"

#include <QAction>
#include <QMenu>

namespace ap {

namespace {

// Everything cheque-specific the generic list needs: captions, help context and the six sort
// choices, which APCheque fields serve as id, vendor and date, and the functions that list, read,
// delete, toggle reconciled, count for posting and preview the report.
const TfrmAPCheques::Kind chequeList{
    .objectName = QStringLiteral("frmAPCheques"),
    .caption = QStringLiteral("AP Cheques"),
    .helpContext = 130,
    .sortOptions = {QStringLiteral("&Date|&Ascending"), QStringLiteral("&Date|&Descending"),
                    QStringLiteral("&Vendor no."), QStringLiteral("&Name"),
                    QStringLiteral("&Cheque no."), QStringLiteral("&Amount")},
    .partyNoCaption = QStringLiteral("Vendor no."),
    .partyNoWidth = 72,
    .partyCommand = QStringLiteral("&Vendor"),
    .partyCommandName = QStringLiteral("mnuVendor"),
    .partyList = QStringLiteral("Vendors"),
    .id = &APCheque::chequeID,
    .party = &APCheque::vendorID,
    .date = &APCheque::chequeDate,
    .partyOfQuery = &APChequeListQuery::vendorID,
    .documentNo = &chequeNoText,
    .deleteQuestion =
        [](const APChequeListRow& row) {
            return messages::deleteChequeQuestion(row.document.chequeNo, row.partyName);
        },
    .markedByStatement = &messages::chequeReconciledByStatement,
    .list = &listAPCheques,
    .reconciledByStatement = &chequesReconciledByStatement,
    .start = &newAPCheque,
    .read = &readAPCheque,
    .remove = &deleteAPCheque,
    .toggleReconciled = &toggleReconciled,
    .countToPost = &countChequesToPost,
    .preview = &gl::previewPaymentList<APChequesReportOptions, &buildAPChequesReport>,
};

} // namespace

// By default the selection dialog runs modally and counts only Accepted as going ahead.
TfrmAPCheques::TfrmAPCheques(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : PaymentListWindow(context, chequeList, printerIsA4, parent)
    , m_newRunner([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    auto* printCheques = new QAction(tr("Print &Cheques..."), this);
    printCheques->setObjectName(QStringLiteral("mnuPrintCheques"));
    // Cheques printed from here change the list, so it is read again after an accepted print.
    connect(printCheques, &QAction::triggered, this, [this] {
        TfrmAPChequesPrint dialog(this->context(), this);
        if (dialog.exec() == QDialog::Accepted)
            refresh();
    });
    const QList<QAction*> fileItems = fileMenu()->actions();
    // Goes in second place when the File menu has two or more items; with fewer, a null position
    // makes Qt append it.
    fileMenu()->insertAction(fileItems.size() > 1 ? fileItems.at(1) : nullptr, printCheques);
}

bool TfrmAPCheques::startsNew(const company::Company& company)
{
    // With no runner, New opens a cheque at once without asking.
    if (!m_newRunner)
        return true;
    // Created on first use and kept, so the next New shows the values chosen last time.
    if (!m_selection)
        m_selection = new TfrmAPChequeNew(context(), company, this);
    const bool ok = m_newRunner(*m_selection);
    // A batch changes the list even when it closes with Cancel because it found nothing, so this
    // does not depend on ok.
    if (m_selection->batchRan())
        refresh();
    // A batch that ran returns false here, so no empty cheque window follows it.
    return ok && m_selection->singleCheque();
}

} // namespace ap
