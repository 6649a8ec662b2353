/*
 * Stores a party's contacts in the table and party-key column given at construction, so one class
 * serves both vendor and customer contacts. save and remove each run in their own transaction and
 * identify a row by ContactID together with the party key, passing the original field values as
 * contactFields lays them out. list reads the same fields back by position.
 */
#include "PartyContacts.h"

#include "Database.h"
#include "DisplayTexts.h"
#include "Query.h"
#include "ReferenceMessages.h"
#include "Rows.h"
#include "Transaction.h"

namespace reference {

namespace {

// The contact's own columns without its keys: an insert prepends the party key, and update and
// delete pass these beside the key pair.
store::FieldValues contactFields(const PartyContact& c)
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

} // namespace

QString contactFullName(const PartyContact& contact)
{
    return core::FullName(contact.firstName, contact.lastName);
}

PartyContacts::PartyContacts(QString table, QString partyKey)
    : m_table(std::move(table))
    , m_partyKey(std::move(partyKey))
{}

// The name check looks at first and last name together, so either one alone is enough, and the
// problem is placed on FirstName. On an edit, both keys come from original rather than edited.
ContactSave PartyContacts::save(store::Database& db, const PartyContact& edited,
                                const std::optional<PartyContact>& original) const
{
    ContactSave result;
    result.saved = edited;
    if (contactFullName(edited).trimmed().isEmpty()) {
        result.problem = core::Problem{messages::ContactNameRequired, QStringLiteral("FirstName")};
        return result;
    }
    store::Transaction transaction(db);
    if (original) {
        result.saved.contactID = original->contactID;
        result.saved.partyID = original->partyID;
        const store::FieldValues key = {{QStringLiteral("ContactID"), original->contactID},
                                        {m_partyKey, original->partyID}};
        store::updateRow(db, m_table, key, contactFields(*original), contactFields(result.saved));
    } else {
        store::FieldValues fields = contactFields(edited);
        // A new contact is filed under edited.partyID, and saved takes its ContactID from
        // lastInsertId after the insert.
        fields.insert(fields.begin(), {m_partyKey, edited.partyID});
        store::insertRow(db, m_table, fields);
        result.saved.contactID = db.lastInsertId();
    }
    transaction.commit();
    return result;
}

void PartyContacts::remove(store::Database& db, const PartyContact& contact) const
{
    store::Transaction transaction(db);
    const store::FieldValues key = {{QStringLiteral("ContactID"), contact.contactID},
                                    {m_partyKey, contact.partyID}};
    store::deleteRow(db, m_table, key, contactFields(contact));
    transaction.commit();
}

// Contacts are ordered by last name, then first name, ignoring case, with ContactID breaking ties.
// The positions read below follow this SELECT.
std::vector<PartyContact> PartyContacts::list(store::Database& db, qint64 partyID) const
{
    store::Query read = db.query(
        u"SELECT " + m_partyKey +
        u", ContactID, LastName, FirstName, JobTitle, BusinessPhone, BusinessPhoneExt, "
        u"BusinessPhone2, BusinessPhone2Ext, HomePhone, Fax, Cellular, Pager, EMail, Notes FROM " +
        m_table + u" WHERE " + m_partyKey +
        u" = ? ORDER BY LastName COLLATE UNICODE_NOCASE, FirstName COLLATE UNICODE_NOCASE, "
        u"ContactID");
    read.bindInteger(1, partyID);
    std::vector<PartyContact> rows;
    while (read.next()) {
        PartyContact c;
        c.partyID = read.integer(0);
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

} // namespace reference
