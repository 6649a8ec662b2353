#pragma once
// A cheque or payment window over its party's rules (Rules: the vendor's or customer's
// reference::PartyRules): the party's row read as the window opens and whenever another party is
// taken, shown by its number and `address(party)`, found by its number, and the bank turned to
// the party's currency by `bankFor(db, currencyID, currentBankID)`.

#include "LookupComboBox.h"
#include "PaymentPeriodWindow.h"
#include "WindowContext.h"

#include <optional>

namespace gl {

template <typename Rules, auto address, auto bankFor>
class PaymentWindowOf : public PaymentPeriodWindow {
public:
    using Party = typename Rules::Party;

protected:
    // partyID: the document's party; none for a document without one.
    PaymentWindowOf(const ui::WindowContext& context, const company::Company& company,
                    const QString& kind, std::optional<qint64> key, QSize designSize,
                    const Names& names, bool readOnly, std::optional<qint64> partyID,
                    QWidget* parent)
        : PaymentPeriodWindow(context, company, kind, key, designSize, names, readOnly, parent)
        , m_partyRow(partyID ? Rules::byId(context.db, *partyID) : std::nullopt)
    {}

    std::optional<PartyShown> partyShown() const override
    {
        if (!m_partyRow)
            return std::nullopt;
        return PartyShown{(*m_partyRow).*Rules::facts.id, (*m_partyRow).*Rules::facts.number,
                          address(*m_partyRow)};
    }

    std::optional<qint64> partyOfNumber(const QString& number) const override
    {
        const std::optional<Party> party = Rules::byNumber(this->context().db, number);
        return party ? std::optional<qint64>((*party).*Rules::facts.id) : std::nullopt;
    }

    void takeParty(std::optional<qint64> partyID) override
    {
        m_partyRow = partyID ? Rules::byId(this->context().db, *partyID) : std::nullopt;
        if (!m_partyRow)
            return;
        const std::optional<qint64> chosen = m_bank->currentId();
        const std::optional<int> bankID =
            bankFor(this->context().db, m_partyRow->currencyID,
                    chosen ? std::optional<int>(static_cast<int>(*chosen)) : std::nullopt);
        if (bankID)
            m_bank->setCurrentId(bankID);
    }

    std::optional<Party> m_partyRow;
};

} // namespace gl
