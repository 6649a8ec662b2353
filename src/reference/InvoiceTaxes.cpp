/*
 * Keeps an AR invoice's taxable amounts in three letter-coded slots and derives its two tax
 * amounts and its total from them. changeLine and removeLine move a line's amount between letters
 * on a copy of the slots, and keep the copy only when every letter found a place. setTax1 and
 * setTax2 set the letter and rate that each tax reads, and the amount, total and label read the
 * slots as they stand.
 */
#include "InvoiceTaxes.h"

#include "ReferenceMessages.h"
#include "RoundHalfAway.h"

namespace reference {

std::optional<core::Money> InvoiceTaxes::lineAmount(std::optional<double> quantity,
                                                    std::optional<core::Money> unitPrice)
{
    if (!quantity || !unitPrice)
        return std::nullopt;
    return core::roundToCents(*quantity * unitPrice->toDouble());
}

std::optional<int> InvoiceTaxes::customerTax(std::optional<int> taxID, const QString& exemptionNo)
{
    // A blank or all-space exemption number keeps the tax; any other text drops it.
    if (!exemptionNo.trimmed().isEmpty())
        return std::nullopt;
    return taxID;
}

InvoiceTaxes::InvoiceTaxes(const Slots& taxable, const InvoiceTax& tax1, const InvoiceTax& tax2)
    : m_slots(taxable)
    , m_tax1(tax1)
    , m_tax2(tax2)
{}

void InvoiceTaxes::setTax(InvoiceTax& target, std::optional<int> taxID,
                          const std::optional<TaxRow>& tax)
{
    target.taxID = taxID;
    // Code and rate are copied only when both the identifier and its row are present. Otherwise
    // the tax has no code and rate 0, so taxAmount gives 0 for it.
    if (taxID && tax) {
        target.code = tax->taxCode;
        target.rate = tax->rate;
    } else {
        target.code.clear();
        target.rate = 0;
    }
}

void InvoiceTaxes::setTax1(std::optional<int> taxID, const std::optional<TaxRow>& tax)
{
    setTax(m_tax1, taxID, tax);
}

void InvoiceTaxes::setTax2(std::optional<int> taxID, const std::optional<TaxRow>& tax)
{
    setTax(m_tax2, taxID, tax);
}

bool InvoiceTaxes::addUnder(Slots& taxable, QChar letter, core::Money amount)
{
    const QString code(letter);
    // A letter that already holds a slot adds its amount there. A letter with no slot takes the
    // first free one. False means all three slots hold other letters, for example A, B and C when
    // D arrives.
    for (TaxableSlot& slot : taxable) {
        if (slot.code != code)
            continue;
        slot.amount = slot.amount.value_or(core::Money()) + amount;
        // A slot that nets to nothing is free for any letter again; its amount stays 0.
        if (slot.amount->isZero())
            slot.code.clear();
        return true;
    }
    for (TaxableSlot& slot : taxable) {
        if (slot.code.isEmpty()) {
            slot.code = code;
            slot.amount = amount;
            return true;
        }
    }
    return false;
}

std::optional<core::Problem> InvoiceTaxes::changeLine(const QString& oldCodes,
                                                      core::Money oldAmount,
                                                      const QString& newCodes,
                                                      core::Money newAmount)
{
    Slots changed = m_slots;
    // Only the first three letters of each code string count. The old amount is subtracted before
    // the new one is added, so a slot freed by the old line can take a new letter. For example,
    // slots A=100, B, C with old "A" 100 and new "D" 100 end as D=100, B, C.
    for (const QChar letter : oldCodes.left(3)) {
        if (!addUnder(changed, letter, -oldAmount))
            return core::Problem{messages::TooManyTaxes, QStringLiteral("TaxCodes")};
    }
    for (const QChar letter : newCodes.left(3)) {
        if (!addUnder(changed, letter, newAmount))
            return core::Problem{messages::TooManyTaxes, QStringLiteral("TaxCodes")};
    }
    m_slots = changed;
    return std::nullopt;
}

std::optional<core::Problem> InvoiceTaxes::removeLine(const QString& codes, core::Money amount)
{
    return changeLine(codes, amount, QString(), core::Money());
}

void InvoiceTaxes::clear()
{
    m_slots = Slots();
}

core::Money InvoiceTaxes::taxAmount(const InvoiceTax& tax) const
{
    if (tax.code.isEmpty())
        return {};
    for (const TaxableSlot& slot : m_slots) {
        if (slot.code == tax.code)
            return core::Money::fromDouble(core::percentOfRoundedToCents(
                tax.rate, slot.amount.value_or(core::Money()).toDouble()));
    }
    return {};
}

core::Money InvoiceTaxes::tax1Amount() const
{
    return taxAmount(m_tax1);
}

core::Money InvoiceTaxes::tax2Amount() const
{
    return taxAmount(m_tax2);
}

std::optional<core::Money>
InvoiceTaxes::invoiceAmount(const std::vector<std::optional<core::Money>>& lineAmounts) const
{
    if (lineAmounts.empty())
        return std::nullopt;
    core::Money total = tax1Amount() + tax2Amount();
    for (const std::optional<core::Money>& amount : lineAmounts)
        total += amount.value_or(core::Money());
    return total;
}

QString InvoiceTaxes::label(const QString& tax1Description, const QString& tax2Description,
                            const QLocale& locale) const
{
    QString text;
    const core::Money first = tax1Amount();
    const core::Money second = tax2Amount();
    if (!first.isZero())
        text += tax1Description + u": " + first.toDisplayText(locale) + u"     ";
    if (!second.isZero())
        text += tax2Description + u": " + second.toDisplayText(locale);
    return text;
}

} // namespace reference
