#pragma once
// The budget of one account and year: the account, the year typed as two digits, and the opening
// balance and twelve period amounts, each with a slider beside it that runs from 0 to the
// window's scale in the account's natural direction.

#include "GLBudgets.h"
#include "RecordWindow.h"

#include <array>

class QLineEdit;
class QSlider;

namespace ui {
class AccountEntry;
class AmountEdit;
} // namespace ui

namespace gl {

class YearEdit;

class TfrmGLBudgetAccount : public ui::RecordWindow {
    Q_OBJECT
public:
    // isNew: a budget not stored yet (its account may be preset).
    TfrmGLBudgetAccount(const ui::WindowContext& context, const Budget& budget, bool isNew = false,
                        QWidget* parent = nullptr);

    static constexpr int AmountCount = 13; // OpeningBal, then periods 1 to 12

    ui::AccountEntry* account() const { return m_account; }
    YearEdit* year() const { return m_year; }
    ui::AmountEdit* amountEdit(int index) const { return m_amounts.at(static_cast<size_t>(index)); }
    QSlider* slider(int index) const { return m_sliders.at(static_cast<size_t>(index)); }
    core::Money scale() const { return m_scale; }

    // The budget as the window now shows it.
    Budget edited() const;

protected:
    // "<year> Budget: <AccountName>", "Budget" without a year.
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    QWidget* makeAmounts();
    void load(const Budget& budget);
    int accountType() const;
    void sliderMoved(int index, int position);
    void amountTyped(int index);
    void placeSliders();

    std::optional<Budget> m_original;
    ui::AccountEntry* m_account;
    YearEdit* m_year;
    std::array<ui::AmountEdit*, AmountCount> m_amounts{};
    std::array<QSlider*, AmountCount> m_sliders{};
    core::Money m_scale;
    bool m_syncing = false;
};

} // namespace gl
