#pragma once

// The customer record, its list's query and row, the customer rules (with the contacts kept with
// a customer) and the texts shown with a customer.

#include "Money.h"
#include "PartyResults.h"

#include <QString>

#include <optional>

class QLocale;

namespace ar {

// With its address block (AddressLine1 to WebPage) after its number and name.
struct Customer : reference::PartyAddress {
    qint64 customerID = 0;
    QString customerNo;
    QString customerName;
    std::optional<int> tax1ID;
    std::optional<int> tax2ID;
    QString tax1ExemptionNo;
    QString tax2ExemptionNo;
    std::optional<int> currencyID;
    std::optional<core::Money> creditLimit;
    std::optional<double> discPC;
    std::optional<int> discDays;
    std::optional<int> netDays;
    bool cod = false;
    bool suspended = false;
    bool printStatement = true;
    bool allowBackorders = false;
    std::optional<int> salesmanID;
    std::optional<int> customerTypeID;
    QString customerMessage;
    QString notes;
    QString shipToName;
    QString shipToAddressLine1;
    QString shipToAddressLine2;
    QString shipToCity;
    QString shipToStateProv;
    QString shipToZipCode;
    QString shipToCountry;

    bool operator==(const Customer&) const = default;
};

using CustomerOrder = reference::PartyOrder;
using CustomerSuspended = reference::PartySuspended;

struct CustomerListQuery {
    CustomerOrder order = CustomerOrder::ByName;
    std::optional<int> salesmanID;
    std::optional<int> customerTypeID;
    std::optional<int> currencyID;
    CustomerSuspended suspended = CustomerSuspended::All;
};

struct CustomerListRow {
    Customer customer;
    std::optional<core::Money> balance; // empty: nothing posted yet
};

// Every party's rules on the customer's facts: numbering from CustCtl (a new customer has its
// statements printed); the checks of a save in their order: number, name, currency, salesman,
// customer type, currency exists, Tax 2 against Tax 1, web page, the currency change rule; the
// delete refused while the customer has jobs or invoices, jobs looked for first.
extern const reference::PartyKind<Customer, CustomerListRow, CustomerListQuery> customerKind;
using CustomerRules =
    reference::PartyRules<Customer, CustomerListRow, CustomerListQuery, customerKind>;
using CustomerSave = CustomerRules::Save;
inline constexpr auto takeCustomerNumbers = CustomerRules::takeNumbers;
inline constexpr auto newCustomer = CustomerRules::newParty;
inline constexpr auto listCustomers = &CustomerRules::list;
inline constexpr auto saveCustomer = &CustomerRules::save;
inline constexpr auto deleteCustomer = &CustomerRules::remove;
inline constexpr auto customerById = &CustomerRules::byId;
inline constexpr auto customerByNumber = &CustomerRules::byNumber;
inline constexpr auto findCustomer = &CustomerRules::find;
inline constexpr auto customerContacts = &CustomerRules::contacts;
using CustomerContact = reference::PartyContact;

QString customerAddress(const Customer& customer);

} // namespace ar
