#pragma once
// A party's record window over its rules: what TfrmVendor and TfrmCustomer do alike with their
// own row type. Rules are the party's rules (reference::PartyRules): its row, its key, number and
// name members, byId, newParty, save and currencyChangeRefusal; Window is the window itself.
// The window gives load(), the widgets filled from a row, and edited(), the widgets as a row;
// loadShared() and storeShared() do the fields every party has.

#include "CompanyRecord.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "PartyRecordWindow.h"
#include "PartyRecords.h"
#include "WebPage.h"

#include <QCheckBox>

#include <variant>

namespace ui {

template <typename Rules, typename Window> class PartyRecordWindowOf : public PartyRecordWindow {
public:
    using Party = typename Rules::Party;
    // What a window opens on: the stored party of that key, or a new party as its rules began it
    // (numbers taken, not saved yet).
    using Opening = std::variant<qint64, Party>;

    qint64 partyID() const override { return m_party.*Rules::facts.id; }
    QString partyName() const override { return m_party.*Rules::facts.name; }
    bool isStored() const override { return m_original.has_value(); }
    // The party as last read or saved; empty while a new party is not saved yet.
    const std::optional<Party>& original() const { return m_original; }

    // Takes the new party's numbers, asking Retry/Cancel while another workstation holds them;
    // null when the user cancelled.
    static Window* createNew(const WindowContext& context, QWidget* parent = nullptr)
    {
        const company::Company company =
            company::readCompany(context.db).value_or(company::Company{});
        MessagesBusyHandler busy(context.messages, parent);
        const std::optional<Party> party = Rules::newParty(context.db, company, busy);
        if (!party)
            return nullptr;
        return new Window(context, *party, parent);
    }

protected:
    PartyRecordWindowOf(const WindowContext& context, const QString& kind, const Opening& opening,
                        QSize designClientSize, QWidget* parent)
        : PartyRecordWindow(context, kind,
                            std::holds_alternative<qint64>(opening)
                                ? std::optional<qint64>(std::get<qint64>(opening))
                                : std::nullopt,
                            designClientSize, parent)
    {}

    // Once the window's pages are built: the stored party read (the window keeps the key when
    // the row is gone), or the new one shown.
    void open(const Opening& opening)
    {
        if (const qint64* id = std::get_if<qint64>(&opening))
            readStored(*id);
        else
            load(std::get<Party>(opening));
    }

    // The stored party of that key; the window keeps the key when the row is gone.
    void readStored(qint64 id)
    {
        m_party.*Rules::facts.id = id;
        m_original = Rules::byId(context().db, id);
        if (m_original)
            load(*m_original);
    }

    virtual void load(const Party& party) = 0;

    // The fields every party has, from the row into the widgets; the row becomes the one edited.
    void loadShared(const Party& party)
    {
        m_party = party;
        numberEdit()->setText(party.*Rules::facts.number);
        suspended()->setChecked(party.suspended);
        nameEdit()->setText(party.*Rules::facts.name);
        loadAddress(party);
        discPC()->setText(party.discPC ? context().locale.toString(*party.discPC) : QString());
        discDays()->setText(daysText(party.discDays));
        netDays()->setText(daysText(party.netDays));
        currency()->setCurrentId(party.currencyID);
        notes()->setPlainText(party.notes);
    }
    // The edited row with the texts and choices every party has; the numbers and the web page,
    // which may be refused, come from storeWebPage() and storeTerms() in the party's order.
    Party storeShared() const
    {
        Party party = m_party;
        party.*Rules::facts.number = numberEdit()->text().trimmed();
        party.suspended = suspended()->isChecked();
        party.*Rules::facts.name = nameEdit()->text().trimmed();
        storeAddress(party);
        party.notes = notes()->toPlainText();
        const std::optional<qint64> currencyID = currency()->currentId();
        party.currencyID =
            currencyID ? std::optional<int>(static_cast<int>(*currencyID)) : std::nullopt;
        return party;
    }
    std::optional<core::Problem> storeWebPage(Party& party) const
    {
        const reference::WebPageEntry web = reference::webPageEntry(webPage()->text());
        if (web.problem)
            return *web.problem;
        party.webPage = web.stored;
        return std::nullopt;
    }
    // Discount %, discount days, net days, then the party's own boxes of days.
    std::optional<core::Problem> storeTerms(Party& party,
                                            std::initializer_list<DaysField> ownDays = {}) const
    {
        if (std::optional<core::Problem> problem = readDiscPC(party.discPC))
            return problem;
        if (std::optional<core::Problem> problem =
                readDays({{discDays(), &party.discDays, "DiscDays", "Discount days"},
                          {netDays(), &party.netDays, "NetDays", "Net days"}}))
            return problem;
        return readDays(ownDays);
    }
    // The widgets as a party; a number box that holds no number is a problem.
    virtual std::variant<Party, core::Problem> edited() const = 0;

    std::optional<core::Problem> validate() override
    {
        const std::variant<Party, core::Problem> party = edited();
        if (const auto* problem = std::get_if<core::Problem>(&party))
            return *problem;
        return std::nullopt;
    }

    SaveResult save() override
    {
        const std::variant<Party, core::Problem> party = edited();
        if (const auto* problem = std::get_if<core::Problem>(&party))
            return *problem;
        const auto result = Rules::save(context().db, std::get<Party>(party), m_original);
        if (result.problem)
            return *result.problem;
        m_original = result.saved;
        m_party = result.saved;
        return result.saved.*Rules::facts.id;
    }

    // A new party's currency is free; a saved one's is fixed once its rules say so, and the
    // drop-down goes back to it.
    void currencyChosen(std::optional<qint64> id) override
    {
        if (!m_original)
            return;
        const std::optional<core::Problem> refusal =
            Rules::currencyChangeRefusal(context().db, *m_original, id);
        if (!refusal)
            return;
        currency()->setCurrentId(m_original->currencyID);
        context().messages.error(refusal->message, this);
    }

    Party m_party;
    std::optional<Party> m_original;
};

} // namespace ui
