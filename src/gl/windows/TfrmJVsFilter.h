#pragma once
// "JVs Filter": the voucher source and the "Posted" choice of the voucher list.

#include "FilterDialog.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JournalVouchers.h"
#endif

namespace gl {

class FilterListChoice;

class TfrmJVsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmJVsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    FilterListChoice* source() const { return m_source; }
    ui::YesNoAllGroup* posted() const { return m_posted; }
    void applyTo(JVListQuery& query) const;

private:
    FilterListChoice* m_source;
    ui::YesNoAllGroup* m_posted;
};

} // namespace gl
