#pragma once

// The list report of a side's cheques or payments as printed from its list: the party's number
// and name, the cheque number, amount, date, period and the posted and reconciled marks, in the
// order the side prints them, and the total of the amounts.

#include "ListReport.h"
#include "PaymentDocuments.h"

#include <QDate>
#include <QString>

#include <vector>

namespace reference {

class TrptPaymentList : public reports::ListReport {
public:
    enum class Column { PartyNo, PartyName, ChequeNo, Amount, Date, Period, Posted, Reconciled };

    // How a side lays out its list: the title ("AP Cheques"; " (Outstanding)" is added when the
    // report holds only the documents not reconciled), the party number's caption and field
    // ("Vendor no.", "VendorNo"), the fields of the party's name and the date ("VendorName",
    // "ChequeDate"), and the columns in their order.
    struct Layout {
        QString title;
        QString partyNoCaption;
        QString partyNoField;
        QString partyNameField;
        QString dateField;
        std::vector<Column> order;
    };

    TrptPaymentList(const Layout& layout, const reports::PageSetup& pageSetup, bool outstanding);

protected:
    // One cheque or payment: its party's number and name, its number as the list shows it, its
    // date, and its header's amount, period and marks.
    void addDocument(const QString& partyNo, const QString& partyName, const QString& chequeNo,
                     const QDate& date, const gl::PaymentDocumentHead& head);

private:
    std::vector<Column> m_order;
};

} // namespace reference
