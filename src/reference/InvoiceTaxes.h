#pragma once

// The invoice tax rule of AR invoices: the three taxable-amount slots filled from the lines' tax
// codes, the two taxes of the invoice with their codes and rates, and the tax amounts and total
// computed from them. A change that would need a fourth letter leaves everything as it was.

#include "Money.h"
#include "Problem.h"
#include "Taxes.h"

#include <array>
#include <optional>
#include <vector>

class QLocale;

namespace reference {

struct TaxableSlot {
    QString code; // one letter, or empty when the slot is free
    std::optional<core::Money> amount;

    bool operator==(const TaxableSlot&) const = default;
};

struct InvoiceTax {
    std::optional<int> taxID;
    QString code; // the tax's TaxCode when it was set; empty when none
    double rate = 0;

    bool operator==(const InvoiceTax&) const = default;
};

class InvoiceTaxes {
public:
    static constexpr size_t SlotCount = 3;
    using Slots = std::array<TaxableSlot, SlotCount>;

    // ExtAmount: RoundHalfAway(Quantity x UnitPrice x 100) / 100, empty when either is empty.
    static std::optional<core::Money> lineAmount(std::optional<double> quantity,
                                                 std::optional<core::Money> unitPrice);
    // A customer's tax as the invoice takes it: none when the customer has an exemption number.
    static std::optional<int> customerTax(std::optional<int> taxID, const QString& exemptionNo);

    InvoiceTaxes() = default;
    // An invoice as stored: its slots and its two taxes.
    InvoiceTaxes(const Slots& taxable, const InvoiceTax& tax1, const InvoiceTax& tax2);

    // Copies the tax's code and rate; `tax` is the row of `taxID` (empty when there is none).
    void setTax1(std::optional<int> taxID, const std::optional<TaxRow>& tax);
    void setTax2(std::optional<int> taxID, const std::optional<TaxRow>& tax);

    // A saved line: its old amount leaves its old letters, its new amount goes under its new
    // letters. Committed only when every letter found a slot; otherwise "Too many taxes..." and
    // nothing changed. A new line passes empty old codes.
    std::optional<core::Problem> changeLine(const QString& oldCodes, core::Money oldAmount,
                                            const QString& newCodes, core::Money newAmount);
    std::optional<core::Problem> removeLine(const QString& codes, core::Money amount);
    // The last line is gone: every slot empty again.
    void clear();

    // RoundHalfAway(rate x base) / 100 on the first slot holding the tax's code, else 0.
    core::Money tax1Amount() const;
    core::Money tax2Amount() const;
    // The lines' amounts plus both taxes, recomputed in full; empty when there are no lines.
    std::optional<core::Money>
    invoiceAmount(const std::vector<std::optional<core::Money>>& lineAmounts) const;
    // "<Tax1Description>: <amount>     <Tax2Description>: <amount>", each part only when its tax
    // is not 0.
    QString label(const QString& tax1Description, const QString& tax2Description,
                  const QLocale& locale) const;

    const Slots& taxableSlots() const { return m_slots; }
    const InvoiceTax& tax1() const { return m_tax1; }
    const InvoiceTax& tax2() const { return m_tax2; }

private:
    static bool addUnder(Slots& taxable, QChar letter, core::Money amount);
    static void setTax(InvoiceTax& target, std::optional<int> taxID,
                       const std::optional<TaxRow>& tax);
    core::Money taxAmount(const InvoiceTax& tax) const;

    Slots m_slots;
    InvoiceTax m_tax1;
    InvoiceTax m_tax2;
};

} // namespace reference
