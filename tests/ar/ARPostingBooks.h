#pragma once

// Books for the AR posting tests: the receivables books plus cost and inventory accounts, a third
// tax, a stocked and a service item type with an item of each, a job with a task of a task type,
// and a writer of invoices as plain rows (printed unless told otherwise).

#include "ARBooks.h"

#include <vector>

namespace artest {

struct PostingLine {
    double quantity = 1;
    qint64 itemID = 0;
    qint64 priceCents = 0;
    QString taxCodes;
    qint64 taskID = 0;
};
struct PostingTax {
    int taxID = 0; // 0: none
    QString code;
    double rate = 0;
};
struct TaxableSlot {
    QString code;
    qint64 cents = 0;
};

// Accounts added: 11 "5100" Cost of sales, 12 "1300" Inventory, 13 "2300" HST payable.
// Tax 3 "HST" 7% code H on 13. Item types 1 "Stock" (stocked, weighted average), 2 "Labour" (not
// stocked). Items 1 "WID" at 10.00, cost 4.00 (standard 5.00), on 3 / 11 / 12, type 1; 2 "SVC" at
// 5.00 on 8, type 2. Job 1 "Roof" with task 7 "Inspect" of task type 1 "Labour" selling on 8.
class ARPostingBooks : public ARBooks {
public:
    ARPostingBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (11, '5100', 'Cost of sales', 4, 0), (12, '1300', 'Inventory', 1, 0), "
            "(13, '2300', 'HST payable', 2, 0);"
            "INSERT INTO Tax (TaxID, TaxName, Rate, TaxCode, TaxDescription, TaxGLAccountID) "
            "VALUES (3, 'HST', 7, 'H', 'HST', 13);"
            "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) "
            "VALUES (1, 'Stock', 1, 1), (2, 'Labour', 0, 1);"
            "INSERT INTO Item (ItemID, ItemNo, ItemDescription, UnitPrice, TaxCodes, ItemTypeID, "
            "SalesGLAccountID, COGSGLAccountID, InventoryGLAccountID, WgtAvgCost, StandardCost, "
            "Suspended) VALUES (1, 'WID', 'Widget', 100000, 'G', 1, 3, 11, 12, 40000, 50000, 0), "
            "(2, 'SVC', 'Service call', 50000, 'G', 2, 8, NULL, NULL, NULL, NULL, 0);"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID) "
            "VALUES (1, 'Labour', 750000, 'G', 8);"
            "INSERT INTO Job (JobID, JobName, CustomerID) VALUES (1, 'Roof', 10000);"
            "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID) "
            "VALUES (1, 7, 1, 'Inspect', 1);"));
    }

    // An unposted invoice as plain rows, with the taxes and taxable slots given.
    void addInvoice(qint64 id, qint64 customerID, const QString& invoiceNo, qint64 amountCents,
                    const std::vector<PostingLine>& lines, const PostingTax& tax1 = {},
                    const PostingTax& tax2 = {}, const std::vector<TaxableSlot>& taxable = {},
                    bool printed = true, int period = 3)
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, InvoiceDate, InvoiceAmount, "
            "Owing, GLYear, GLPeriod, Printed, Posted, TimeInvoice, Tax1ID, Tax1Code, Tax1Rate, "
            "Tax2ID, Tax2Code, Tax2Rate, TaxableAmtCode1, TaxableAmount1, TaxableAmtCode2, "
            "TaxableAmount2, TaxableAmtCode3, TaxableAmount3) VALUES (?, ?, ?, ?, ?, ?, 2026, ?, "
            "?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.bindInteger(1, id)
            .bindInteger(2, customerID)
            .bindText(3, invoiceNo)
            .bindDate(4, QDate(2026, period, 1))
            .bindMoney(5, money(amountCents))
            .bindMoney(6, money(amountCents))
            .bindInteger(7, period)
            .bindBool(8, printed);
        int column = 9;
        for (const PostingTax& tax : {tax1, tax2}) {
            if (tax.taxID == 0) {
                insert.bindNull(column).bindNull(column + 1).bindNull(column + 2);
            } else {
                insert.bindInteger(column, tax.taxID)
                    .bindText(column + 1, tax.code)
                    .bindReal(column + 2, tax.rate);
            }
            column += 3;
        }
        for (size_t slot = 0; slot < 3; ++slot, column += 2) {
            if (slot < taxable.size())
                insert.bindText(column, taxable[slot].code)
                    .bindMoney(column + 1, money(taxable[slot].cents));
            else
                insert.bindNull(column).bindNull(column + 1);
        }
        insert.exec();
        store::Query line = db().query(QStringLiteral(
            "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice, TaxCodes, "
            "JobID, TaskID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        int seq = 0;
        for (const PostingLine& l : lines) {
            line.bindInteger(1, id).bindInteger(2, ++seq).bindReal(3, l.quantity);
            if (l.itemID)
                line.bindInteger(4, l.itemID);
            else
                line.bindNull(4);
            line.bindMoney(5, money(l.priceCents)).bindText(6, l.taxCodes);
            if (l.taskID)
                line.bindInteger(7, 1).bindInteger(8, l.taskID);
            else
                line.bindNull(7).bindNull(8);
            line.exec();
            line.reset();
        }
    }

    std::optional<qint64> customerBalanceCents(qint64 customerID)
    {
        store::Query read =
            db().query(QStringLiteral("SELECT Balance FROM CBalance WHERE CustomerID = ?"));
        read.bindInteger(1, customerID);
        if (!read.next())
            return std::nullopt;
        return read.money(0).tenThousandths() / 100;
    }
};

} // namespace artest
