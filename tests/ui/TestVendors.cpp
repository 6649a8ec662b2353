/*
 * Builds the fixtures the UI tests share: a scratch SQLite book with vendor, currency, invoice and
 * account tables, a context that ties the book to the responder, lookups and urls, and the vendor
 * record, filter and list windows built on the ui base classes. The list reads its rows through
 * readRows, which its row model calls on each reload, taking the filter and sort from the list. It
 * creates record windows through createRecordWindow and remembers the last one. Deleting first
 * builds a caption from the loaded rows; deleteRow then refuses a vendor with invoices or deletes
 * it in a transaction. The record window's save checks its fields in order, can be made to throw
 * busy errors, then inserts or updates in a transaction and returns the key.
 */
#include "TestVendors.h"

#include "LookupComboBox.h"
#include "Query.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QFormLayout>

namespace uitest {

TestBooks::TestBooks()
{
    // The database file lives under m_dir, so each TestBooks starts from an empty book.
    m_db = store::Database::createScratch(m_dir.filePath(QStringLiteral("Test.sqlite")));
    m_db->execute(QStringLiteral(
        "CREATE TABLE Vendor (VendorID INTEGER PRIMARY KEY, VendorNo TEXT UNIQUE, "
        "VendorName TEXT, EMail TEXT, Suspended INTEGER, CurrencyID INTEGER, "
        "AddressLine1 TEXT, City TEXT, DiscPC REAL, DiscDays INTEGER, NetDays INTEGER, "
        "DelayDays INTEGER);"
        "CREATE INDEX Vendor_VendorName1 ON Vendor (VendorName COLLATE UNICODE_NOCASE);"
        "CREATE TABLE Currency (CurrencyID INTEGER PRIMARY KEY, CurrencyName TEXT);"
        "CREATE TABLE APInv (APInvoiceID INTEGER PRIMARY KEY, VendorID INTEGER);"
        "CREATE TABLE GLAccnt (GLAccountID INTEGER PRIMARY KEY, GLAccount TEXT, "
        "AccountName TEXT);"
        "INSERT INTO Currency VALUES (1, 'Canadian Dollars'), (2, 'US Dollars');"));
}

qint64 TestBooks::addVendor(const QString& number, const QString& name, bool suspended,
                            qint64 currencyId, const QString& email)
{
    store::Query insert = m_db->query(
        QStringLiteral("INSERT INTO Vendor (VendorNo, VendorName, Suspended, CurrencyID, EMail) "
                       "VALUES (?, ?, ?, ?, ?)"));
    // Parameters are numbered from 1 in statement order.
    insert.bindText(1, number).bindText(2, name).bindBool(3, suspended);
    insert.bindInteger(4, currencyId).bindText(5, email);
    insert.exec();
    // Read on the same connection right after the insert, so it is the new VendorID.
    return m_db->lastInsertId();
}

void TestBooks::addInvoice(qint64 vendorId)
{
    store::Query insert = m_db->query(QStringLiteral("INSERT INTO APInv (VendorID) VALUES (?)"));
    insert.bindInteger(1, vendorId);
    insert.exec();
}

qint64 TestBooks::addAccount(const QString& number, const QString& name)
{
    store::Query insert =
        m_db->query(QStringLiteral("INSERT INTO GLAccnt (GLAccount, AccountName) VALUES (?, ?)"));
    insert.bindText(1, number).bindText(2, name);
    insert.exec();
    return m_db->lastInsertId();
}

int TestBooks::vendorCount()
{
    store::Query count = m_db->query(QStringLiteral("SELECT COUNT(*) FROM Vendor"));
    // COUNT(*) always yields one row, so next is not checked.
    count.next();
    return count.toInt(0);
}

std::optional<VendorRow> TestBooks::vendor(qint64 id)
{
    store::Query select = m_db->query(QStringLiteral(
        "SELECT VendorID, VendorNo, VendorName, EMail, Suspended, CurrencyID FROM Vendor "
        "WHERE VendorID = ?"));
    select.bindInteger(1, id);
    // No vendor with that id gives nullopt.
    if (!select.next())
        return std::nullopt;
    return VendorRow{select.integer(0), select.text(1),    select.text(2),
                     select.text(3),    select.boolean(4), select.integer(5)};
}

TestContext::TestContext(TestBooks& books, double screenScale, const QLocale& locale)
    : messages(&responder)
    , lookups(books.db(), locale)
    , context{books.db(), messages, lookups, urls, locale, screenScale}
{}

// The vendor record window of the tests: two required fields, checked in order.
TestVendorWindow::TestVendorWindow(const ui::WindowContext& context, std::optional<qint64> key)
    : ui::RecordWindow(context, QStringLiteral("Vendor"), key, QSize(400, 200))
    , number(new QLineEdit)
    , name(new QLineEdit)
    , suspended(new QCheckBox(QStringLiteral("Suspended")))
{
    number->setObjectName(QStringLiteral("edtVendorNo"));
    name->setObjectName(QStringLiteral("edtVendorName"));
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Vendor no.:"), number);
    form->addRow(QStringLiteral("Name:"), name);
    form->addRow(QString(), suspended);
    // The Address page is index 0 and holds both required fields; the empty Notes page is index 1,
    // where the memo test adds its memo.
    pages()->addTab(page, QStringLiteral("Address"));
    pages()->addTab(new QWidget, QStringLiteral("Notes"));
    // These field names are the ones save's Problems carry, so a refusal can be traced back to the
    // widget to show and focus.
    bindField(QStringLiteral("VendorNo"), number);
    bindField(QStringLiteral("VendorName"), name);
    // An existing key loads its values; if no row matches, the fields stay empty.
    if (key) {
        store::Query select = context.db.query(QStringLiteral(
            "SELECT VendorNo, VendorName, Suspended FROM Vendor WHERE VendorID = ?"));
        select.bindInteger(1, *key);
        if (select.next()) {
            number->setText(select.text(0));
            name->setText(select.text(1));
            suspended->setChecked(select.boolean(2));
        }
    }
}

QString TestVendorWindow::recordName() const
{
    return name->text();
}

ui::RecordWindow::SaveResult TestVendorWindow::save()
{
    // Checked in order: with both fields empty the number's message is the one returned.
    if (number->text().isEmpty())
        return core::Problem{QStringLiteral("Field 'Vendor no.' must have a value"),
                             QStringLiteral("VendorNo")};
    if (name->text().isEmpty())
        return core::Problem{QStringLiteral("Field 'Vendor Name' must have a value"),
                             QStringLiteral("VendorName")};
    // Each Busy throw uses up one count, so a value of N gives N busy errors and then a real save.
    if (busySaves > 0) {
        --busySaves;
        throw store::StoreError(store::StoreError::Kind::Busy,
                                QStringLiteral("The data is locked by another user"));
    }
    // If exec fails, commit is never reached and nothing is committed.
    store::Transaction transaction(context().db);
    store::Query write = context().db.query(
        key() ? QStringLiteral("UPDATE Vendor SET VendorNo = ?, VendorName = ?, Suspended = ? "
                               "WHERE VendorID = ?")
              : QStringLiteral("INSERT INTO Vendor (VendorNo, VendorName, Suspended, CurrencyID) "
                               "VALUES (?, ?, ?, 1)"));
    write.bindText(1, number->text()).bindText(2, name->text()).bindBool(3, suspended->isChecked());
    if (key())
        write.bindInteger(4, *key());
    write.exec();
    // New rows take the id the insert just made; updates keep their key.
    const qint64 id = key() ? *key() : context().db.lastInsertId();
    transaction.commit();
    return id;
}

TestVendorsFilter::TestVendorsFilter(const ui::WindowContext& context)
    : ui::FilterDialog(context, QStringLiteral("Vendors Filter"))
    , currency(addLookup(QStringLiteral("Currency:"), ui::LookupTable::Currency,
                         QStringLiteral("CurrencyID")))
    , suspended(addChoice(QStringLiteral("Suspended"), QStringLiteral("Suspended")))
{}

namespace {

ui::ListWindowSetup vendorListSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Vendors");
    setup.sortOptions = {QStringLiteral("Vendor no."), QStringLiteral("Name")};
    // Index 1 is the Name option, so the list opens sorted by name.
    setup.defaultSort = 1;
    setup.phoneAndEmail = true;
    // At scale 1.25 this gives the client height of 300 that the list test expects.
    setup.designClientHeight = 240;
    return setup;
}

} // namespace

TestVendorList::TestVendorList(const ui::WindowContext& context)
    : ui::ListWindow(context, vendorListSetup())
    , m_rows(new ui::RowTableModel<VendorRow>(
          {{QStringLiteral("Vendor no."), 100,
            [](const VendorRow& r) {
                return r.vendorNo;
            }},
           {QStringLiteral("Name"), 100,
            [](const VendorRow& r) {
                return r.vendorName;
            }},
           {QStringLiteral("Phone"), 50, {}},
           {QStringLiteral("Balance"), 50, {}, Qt::AlignRight | Qt::AlignVCenter}},
          [](const VendorRow& r) { return r.vendorId; }, [this] { return readRows(); }))
    , m_filter(new TestVendorsFilter(context))
{
    // Owned by the list, as a real list's filter is, so it goes with the list.
    m_filter->setParent(this, m_filter->windowFlags());
    setModel(m_rows);
    setFilterDialog(m_filter);
    auto* find =
        new ui::FindDialog(context, QStringLiteral("Find Vendor"), QStringLiteral("Vendor no."),
                           QStringLiteral("Name"), ui::LookupTable::Vendor, this);
    setFindDialog(find);
}

std::vector<VendorRow> TestVendorList::readRows()
{
    QString sql = QStringLiteral(
        "SELECT VendorID, VendorNo, VendorName, EMail, Suspended, CurrencyID FROM Vendor");
    // The filter writes true and false, and the Suspended column holds integers, so for example
    // "Suspended = true" becomes "Suspended = 1".
    if (filterOn() && !m_filter->expression().isEmpty()) {
        QString where = m_filter->expression();
        where.replace(QStringLiteral("= true"), QStringLiteral("= 1"));
        where.replace(QStringLiteral("= false"), QStringLiteral("= 0"));
        sql += u" WHERE " + where;
    }
    // Sort index 0 orders by number; any other index orders by name.
    sql += sortIndex() == 0 ? QStringLiteral(" ORDER BY VendorNo")
                            : QStringLiteral(" ORDER BY VendorName");
    store::Query select = context().db.query(sql);
    std::vector<VendorRow> rows;
    while (select.next()) {
        rows.push_back({select.integer(0), select.text(1), select.text(2), select.text(3),
                        select.boolean(4), select.integer(5)});
    }
    return rows;
}

ui::RecordWindow* TestVendorList::createRecordWindow(std::optional<qint64> key)
{
    // Each call replaces the remembered window, so lastWindow names only the newest.
    m_lastWindow = new TestVendorWindow(context(), key);
    return m_lastWindow;
}

namespace {

qint64 countInvoices(store::Database& db, qint64 vendorId)
{
    store::Query invoices =
        db.query(QStringLiteral("SELECT COUNT(*) FROM APInv WHERE VendorID = ?"));
    invoices.bindInteger(1, vendorId);
    invoices.next();
    return invoices.integer(0);
}

} // namespace

QString TestVendorList::deleteCaption(qint64 key) const
{
    // Looks the key up among the loaded rows, giving a caption such as "1001: Alpha".
    const VendorRow& row = m_rows->rowAt(m_rows->rowOfKey(key));
    return row.vendorNo + u": " + row.vendorName;
}

std::optional<core::Problem> TestVendorList::deleteRow(qint64 key)
{
    // The refusal carries no field name, since no widget caused it; its text reads like "Unable to
    // delete '1001: Alpha'...\rInvoice(s) exist for this vendor".
    if (countInvoices(context().db, key) > 0) {
        return core::Problem{u"Unable to delete '" + deleteCaption(key) +
                                 u"'...\rInvoice(s) exist for this vendor",
                             QString()};
    }
    store::Transaction transaction(context().db);
    store::Query remove =
        context().db.query(QStringLiteral("DELETE FROM Vendor WHERE VendorID = ?"));
    remove.bindInteger(1, key);
    remove.exec();
    transaction.commit();
    return std::nullopt;
}

QString TestVendorList::currentEmail() const
{
    const int row = currentRow();
    // A negative row means no current row and gives an empty address.
    return row < 0 ? QString() : m_rows->rowAt(row).email;
}

} // namespace uitest
