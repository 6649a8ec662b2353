/*
 * Keeps the contacts of a customer as CContact rows. Saves and deletes run inside a transaction
 * that is committed only after the write. A save first refuses a contact whose first and last
 * names together are blank, and nothing is written in that case. An edit goes through updateRow
 * with the row's key, the fields as originally read and the new fields; a delete passes the key
 * and the fields the caller holds. The list reads one customer's contacts, sorted
 * case-insensitively by last name, then by first name, then by ContactID.
 */
#include "CustomerContacts.h"

#include "ARMessages.h"
#include "Database.h"
#include "DisplayTexts.h"
#include "Query.h"
#include "Rows.h"
#include "Transaction.h"

namespace ar {

namespace {

const QString ContactTable = QStringLiteral("CContact");

// The columns a save writes, without the two key columns; an insert adds CustomerID separately and
// leaves ContactID to the database.
store::FieldValues contactFields(const CustomerContact& c)
{
    return {
        {QStringLiteral("LastName"), c.lastName},
        {QStringLiteral("FirstName"), c.firstName},
        {QStringLiteral("JobTitle"), c.jobTitle},
        {QStringLiteral("BusinessPhone"), c.businessPhone},
        {QStringLiteral("BusinessPhoneExt"), c.businessPhoneExt},
        {QStringLiteral("BusinessPhone2"), c.businessPhone2},
        {QStringLiteral("BusinessPhone2Ext"), c.businessPhone2Ext},
        {QStringLiteral("HomePhone"), c.homePhone},
        {QStringLiteral("Fax"), c.fax},
        {QStringLiteral("Cellular"), c.cellular},
        {QStringLiteral("Pager"), c.pager},
        {QStringLiteral("EMail"), c.eMail},
        {QStringLiteral("Notes"), c.notes},
    };
}

// ContactID and CustomerID together pick the row, so an update or delete cannot touch another
// customer's contact with the same ContactID.
store::FieldValues contactKey(const CustomerContact& c)
{
    return {{QStringLiteral("ContactID"), c.contactID},
            {QStringLiteral("CustomerID"), c.customerID}};
}

} // namespace

QString contactFullName(const CustomerContact& contact)
{
    return core::FullName(contact.firstName, contact.lastName);
}

ContactSave saveCustomerContact(store::Database& db, const CustomerContact& edited,
                                const std::optional<CustomerContact>& original)
{
    ContactSave result;
    result.saved = edited;
    // Whitespace-only names count as blank, because the combined full name is trimmed before the
    // test. The problem points at the FirstName field.
    if (contactFullName(edited).trimmed().isEmpty()) {
        result.problem = core::Problem{messages::ContactNameRequired, QStringLiteral("FirstName")};
        return result;
    }
    store::Transaction transaction(db);
    // The edited copy takes its keys from the original, so an edit can never move a contact to
    // another customer or renumber it.
    if (original) {
        result.saved.contactID = original->contactID;
        result.saved.customerID = original->customerID;
        store::updateRow(db, ContactTable, contactKey(*original), contactFields(*original),
                         contactFields(result.saved));
    } else {
        // CustomerID goes in front of the other fields, and the new ContactID is read back with
        // lastInsertId before the commit.
        store::FieldValues fields = contactFields(edited);
        fields.insert(fields.begin(), {QStringLiteral("CustomerID"), edited.customerID});
        store::insertRow(db, ContactTable, fields);
        result.saved.contactID = db.lastInsertId();
    }
    transaction.commit();
    return result;
}

void deleteCustomerContact(store::Database& db, const CustomerContact& contact)
{
    store::Transaction transaction(db);
    store::deleteRow(db, ContactTable, contactKey(contact), contactFields(contact));
    transaction.commit();
}

std::vector<CustomerContact> listCustomerContacts(store::Database& db, qint64 customerID)
{
    // The column order here is the order the reads below take by position, starting with
    // CustomerID and then ContactID.
    store::Query read = db.query(QStringLiteral(
        "SELECT CustomerID, ContactID, LastName, FirstName, JobTitle, BusinessPhone, "
        "BusinessPhoneExt, BusinessPhone2, BusinessPhone2Ext, HomePhone, Fax, Cellular, Pager, "
        "EMail, Notes FROM CContact WHERE CustomerID = ? ORDER BY LastName COLLATE UNICODE_NOCASE, "
        "FirstName COLLATE UNICODE_NOCASE, ContactID"));
    read.bindInteger(1, customerID);
    std::vector<CustomerContact> rows;
    while (read.next()) {
        CustomerContact c;
        c.customerID = read.integer(0);
        c.contactID = read.integer(1);
        c.lastName = read.text(2);
        c.firstName = read.text(3);
        c.jobTitle = read.text(4);
        c.businessPhone = read.text(5);
        c.businessPhoneExt = read.text(6);
        c.businessPhone2 = read.text(7);
        c.businessPhone2Ext = read.text(8);
        c.homePhone = read.text(9);
        c.fax = read.text(10);
        c.cellular = read.text(11);
        c.pager = read.text(12);
        c.eMail = read.text(13);
        c.notes = read.text(14);
        rows.push_back(c);
    }
    return rows;
}

} // namespace ar
