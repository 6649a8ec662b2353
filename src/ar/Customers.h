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

using CustomerSave = reference::PartySave<Customer>;

// A new customer (original empty; it comes from newCustomer with its CustomerID) or an edited one
// that still holds `original` (otherwise StoreError 8708/8709), in one transaction.
CustomerSave saveCustomer(store::Database& db, const Customer& edited,
                          const std::optional<Customer>& original);

// Jobs are looked for before invoices.
std::optional<core::Problem> customerDeleteRefusal(store::Database& db, const Customer& customer);
// The customer's balance row, its contacts and the customer (as read) in one transaction.
std::optional<core::Problem> deleteCustomer(store::Database& db, const Customer& customer);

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
std::optional<Customer> customerById(store::Database& db, qint64 customerID);
std::optional<Customer> customerByNumber(store::Database& db, const QString& customerNo);

using CustomerFind = reference::PartyFind;
// The find dialog: the typed number, else the chosen customer, among the rows of the list.
CustomerFind findCustomer(store::Database& db, const std::vector<CustomerListRow>& rows,
                          const QString& customerNo, std::optional<qint64> chosenCustomerID);

QString customerAddress(const Customer& customer);

} // namespace ar
