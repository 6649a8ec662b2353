#pragma once
// The filter of the vendor document lists (invoices, cheques): the vendor's currency, the vendor
// and the "Posted" choice.

#include "FilterDialog.h"
#include "LookupComboBox.h"

namespace ap {

class VendorDocumentsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    VendorDocumentsFilter(const ui::WindowContext& context, const QString& caption,
                          QWidget* parent = nullptr);

    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* vendor() const { return m_vendor; }
    ui::YesNoAllGroup* posted() const { return m_posted; }

protected:
    // Query: a list query with currencyID, vendorID and posted (an enum with All, Yes and No).
    template <class Query> void applyParts(Query& query) const
    {
        using Posted = decltype(query.posted);
        if (const std::optional<qint64> id = m_currency->currentId())
            query.currencyID = static_cast<int>(*id);
        query.vendorID = m_vendor->currentId();
        switch (m_posted->choice()) {
        case ui::YesNoAll::Yes:
            query.posted = Posted::Yes;
            break;
        case ui::YesNoAll::No:
            query.posted = Posted::No;
            break;
        case ui::YesNoAll::All:
            query.posted = Posted::All;
            break;
        }
    }

private:
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_vendor;
    ui::YesNoAllGroup* m_posted;
};

} // namespace ap
