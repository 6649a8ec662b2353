#pragma once
// A party's list window over its rules: what TfrmVendors and TfrmCustomers do alike with their
// own rows, filter and find dialogs and record window. Rules names them:
//   using Party, Row, Query, Filter, Find, Window;  PartyOf: the Row's party member (row.vendor);
//   ID, Number, Name: the party's key, number and name members; ByNumber, ByName: the orders;
//   list(db, query), byId(db, id), remove(db, party) (the delete rule).
// The window gives its columns; the list's report stays with the window, which knows it.

#include "PartyListWindow.h"
#include "WindowContext.h"

namespace ui {

template <typename Rules> class PartyListWindowOf : public PartyListWindow {
public:
    using Row = typename Rules::Row;
    using Query = typename Rules::Query;

    // The rows as the window now asks for them: its order and, while it is on, its filter.
    Query listQuery() const
    {
        Query query;
        query.order = sortIndex() == 0 ? Rules::ByNumber : Rules::ByName;
        if (filterOn())
            m_filter->applyTo(query);
        return query;
    }
    RowTableModel<Row>* model() const { return m_rows; }
    typename Rules::Filter* filter() const { return m_filter; }
    typename Rules::Find* find() const { return m_find; }

protected:
    // Sort choice 0 is by number, 1 by name; every party list offers Phone and E-Mail and opens
    // 300 pixels high. printerIsA4: the list's report is laid out on A4 rather than the
    // printer's default paper.
    PartyListWindowOf(const WindowContext& context, const ListWindowSetup& setup,
                      const DocumentList& invoices, const DocumentList& payments, bool printerIsA4,
                      std::vector<ListColumn<Row>> columns, QWidget* parent)
        : PartyListWindow(context, partySetup(setup), invoices, payments, parent)
        , m_printerIsA4(printerIsA4)
        , m_rows(new RowTableModel<Row>(
              std::move(columns), [](const Row& row) { return (row.*Rules::PartyOf).*Rules::ID; },
              [this] { return Rules::list(this->context().db, listQuery()); }))
        , m_filter(new typename Rules::Filter(context, this))
        , m_find(new typename Rules::Find(context, this))
    {
        setModel(m_rows);
        setFilterDialog(m_filter);
        setFindDialog(m_find);
    }

    bool printerIsA4() const { return m_printerIsA4; }

    // A column showing one text of the party.
    static ListColumn<Row> partyColumn(const QString& caption, int width,
                                       QString Rules::Party::*text)
    {
        return {caption, width, [text](const Row& row) {
                    return (row.*Rules::PartyOf).*text;
                }};
    }

    RecordWindow* createRecordWindow(std::optional<qint64> key) override
    {
        if (key)
            return new typename Rules::Window(context(), *key);
        // Null when the user gave up while another workstation held the party numbers.
        return Rules::Window::createNew(context());
    }

    std::optional<core::Problem> deleteRow(qint64 key) override
    {
        // The party as it is now: the list is a snapshot, and the delete compares what it read.
        const auto party = Rules::byId(context().db, key);
        if (!party)
            return std::nullopt;
        return Rules::remove(context().db, *party);
    }

    std::optional<ListedParty> listedParty(qint64 key) const override
    {
        const int row = m_rows->rowOfKey(key);
        if (row < 0)
            return std::nullopt;
        const auto& party = m_rows->rowAt(row).*Rules::PartyOf;
        return ListedParty{party.*Rules::Number, party.*Rules::Name, party.phone, party.eMail};
    }

private:
    static ListWindowSetup partySetup(ListWindowSetup setup)
    {
        setup.phoneAndEmail = true;
        setup.designClientHeight = 300;
        return setup;
    }

    bool m_printerIsA4;
    RowTableModel<Row>* m_rows;
    typename Rules::Filter* m_filter;
    typename Rules::Find* m_find;
};

} // namespace ui
