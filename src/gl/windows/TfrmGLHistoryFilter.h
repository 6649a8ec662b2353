#pragma once
// "GL History Filter": the account, the account type, the year and the period ("All" or one;
// unticking the year starts from the fiscal year, the period from 1).

#include "FilterDialog.h"
#include "GLHistory.h"

namespace gl {

class FilterListChoice;

class TfrmGLHistoryFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmGLHistoryFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* account() const { return m_account; }
    FilterListChoice* type() const { return m_type; }
    ui::AllSpinBox* year() const { return m_year; }
    ui::AllSpinBox* period() const { return m_period; }
    void applyTo(HistoryListQuery& query) const;

private:
    ui::LookupComboBox* m_account;
    FilterListChoice* m_type;
    ui::AllSpinBox* m_year;
    ui::AllSpinBox* m_period;
};

} // namespace gl
