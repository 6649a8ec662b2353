#pragma once
// A party's list window over its rules: what TfrmVendors and TfrmCustomers do alike with their
// own rows, filter and find dialogs and record window. Rules are the party's rules
// (reference::PartyRules): its row, list row and query, the members among them, list, byId and
// remove (the delete rule); Window is the party's record window, Filter and Find its dialogs.
// The window gives its columns; the list's report stays with the window, which knows it.

#include "PartyListWindow.h"
#include "PartyRecords.h"
#include "WindowContext.h"

namespace ui {

template <typename Rules, typename Window, typename Filter, typename Find>
class PartyListWindowOf : public PartyListWindow {
public:
    using Row = typename Rules::Row;
    using Query = typename Rules::Query;

    // The rows as the window now asks for them: its order and, while it is on, its filter.
    Query listQuery() const
    {
        Query query;
        query.order = sortIndex() == ByNumber ? reference::PartyOrder::ByNumber
                                              : reference::PartyOrder::ByName;
        if (filterOn())
            m_filter->applyTo(query);
        return query;
    }
    RowTableModel<Row>* model() const { return m_rows; }
    Filter* filter() const { return m_filter; }
    Find* find() const { return m_find; }

protected:
    // The list's caption and help topic; its sort choices are the number (numberSort: "&Vendor
    // no.") and the name, by name at first; every party list offers Phone and E-Mail and opens
    // 300 pixels high. printerIsA4: the list's report is laid out on A4 rather than the
    // printer's default paper.
    PartyListWindowOf(const WindowContext& context, const QString& caption, int helpContext,
                      const QString& numberSort, const DocumentList& invoices,
                      const DocumentList& payments, bool printerIsA4,
                      std::vector<ListColumn<Row>> columns, QWidget* parent)
        : PartyListWindow(context, partySetup(caption, helpContext, numberSort), invoices, payments,
                          parent)
        , m_printerIsA4(printerIsA4)
        , m_rows(new RowTableModel<Row>(
              std::move(columns),
              [](const Row& row) { return (row.*Rules::facts.partyOf).*Rules::facts.id; },
              [this] { return Rules::list(this->context().db, listQuery()); }))
        , m_filter(new Filter(context, this))
        , m_find(new Find(context, this))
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
                    return (row.*Rules::facts.partyOf).*text;
                }};
    }

    RecordWindow* createRecordWindow(std::optional<qint64> key) override
    {
        if (key)
            return new Window(context(), *key);
        // Null when the user gave up while another workstation held the party numbers.
        return Window::createNew(context());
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
        const auto& party = m_rows->rowAt(row).*Rules::facts.partyOf;
        return ListedParty{party.*Rules::facts.number, party.*Rules::facts.name, party.phone,
                           party.eMail};
    }

private:
    static ListWindowSetup partySetup(const QString& caption, int helpContext,
                                      const QString& numberSort)
    {
        ListWindowSetup setup;
        setup.caption = caption;
        setup.helpContext = helpContext;
        setup.sortOptions = {numberSort, QStringLiteral("&Name")};
        setup.defaultSort = ByName;
        setup.phoneAndEmail = true;
        setup.designClientHeight = 300;
        return setup;
    }

    bool m_printerIsA4;
    RowTableModel<Row>* m_rows;
    Filter* m_filter;
    Find* m_find;
};

} // namespace ui
