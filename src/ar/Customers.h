#pragma once

// The customer record's rules: numbering from CustCtl, the checks before a save, the currency
// change and delete rules, the rows of the customer list and the texts shown with a customer.

#include "Money.h"
#include "PartyNumbers.h"
#include "PartyResults.h"
#include "Problem.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

class QLocale;

namespace company {
struct Company;
}
namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ar {

struct Customer {
    qint64 customerID = 0;
    QString customerNo;
    QString customerName;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString stateProv;
    QString zipCode;
    QString country;
    QString contact;
    QString phone;
    QString fax;
    QString eMail;
    QString webPage; // as stored: without "http://"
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

using CustomerNumbers = reference::PartyNumbers;

// Takes the next CustomerNo and CustomerID from CustCtl, held exclusively for that moment. While
// another workstation holds it, tries again for `retryFor`, then asks `busy` ("Unable to open
// Customer Control table exclusively.") and on Retry waits as long again. Empty on Cancel.
std::optional<CustomerNumbers>
takeCustomerNumbers(store::Database& db, store::BusyHandler& busy,
                    std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// A new customer with its numbers taken and the defaults of a new customer (the company's
// currency, statements printed); empty when the user cancelled while CustCtl stayed busy, so no
// customer is ever started without a number.
std::optional<Customer> newCustomer(store::Database& db, const company::Company& company,
                                    store::BusyHandler& busy,
                                    std::chrono::milliseconds retryFor = std::chrono::seconds(3));

// Refused when the customer already has invoices (posted or not); payments alone do not count.
std::optional<core::Problem> currencyChangeRefusal(store::Database& db, const Customer& original,
                                                   std::optional<int> newCurrencyID);

// The checks of a save in their order (number, name, currency, salesman, customer type, currency
// exists, Tax 2 against Tax 1, web page, the currency change rule).
std::optional<core::Problem> validateCustomer(store::Database& db, const Customer& customer,
                                              const std::optional<Customer>& original);

// Refused while the customer has jobs or invoices; jobs are looked for first.
std::optional<core::Problem> customerDeleteRefusal(store::Database& db, const Customer& customer);

enum class CustomerOrder { ByName, ByNumber };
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

std::vector<CustomerListRow> listCustomers(store::Database& db,
                                           const CustomerListQuery& query = {});

// What every party has, on the customer's facts: the save (a new customer comes from newCustomer
// with its CustomerID), the delete, the reads by key and number and the list's find.
extern const reference::PartyKind<Customer, CustomerListRow> customerKind;
using CustomerRules = reference::PartyRules<Customer, CustomerListRow, customerKind>;
using CustomerSave = reference::PartySave<Customer>;
using CustomerFind = reference::PartyFind;
inline constexpr auto saveCustomer = &CustomerRules::save;
inline constexpr auto deleteCustomer = &CustomerRules::remove;
inline constexpr auto customerById = &CustomerRules::byId;
inline constexpr auto customerByNumber = &CustomerRules::byNumber;
inline constexpr auto findCustomer = &CustomerRules::find;

QString customerAddress(const Customer& customer);

} // namespace ar
