/*
 * Edits one account's budget for a year with an account entry, a year box and thirteen amount
 * rows, each an amount edit paired with a slider. The constructor builds the widgets and binds
 * each to its field. It then loads the budget, fixes a slider scale from the loaded budget and
 * account type, and places the sliders. After that, moving a slider writes its amount and typing
 * an amount moves its slider, while m_syncing keeps each update from echoing back. Saving collects
 * the widgets into a Budget, stores it against the original for an existing one, and answers the
 * key of the account and year.
 */
#include "TfrmGLBudgetAccount.h"

#include "AccountEntry.h"
#include "AccountRules.h"
#include "AmountEdit.h"
#include "YearEdit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace gl {

TfrmGLBudgetAccount::TfrmGLBudgetAccount(const ui::WindowContext& context, const Budget& budget,
                                         bool isNew, QWidget* parent)
    : ui::RecordWindow(
          context, QStringLiteral("Budget"),
          isNew ? std::nullopt
                : std::optional<qint64>(ledgerYearKey(*budget.glAccountID, budget.glYear)),
          QSize(460, 470), parent)
    , m_account(new ui::AccountEntry(context))
    , m_year(new YearEdit(context.messages, company::YearField::BudgetYear))
{
    setObjectName(QStringLiteral("frmGLBudgetAccount"));
    setWindowTitle(QStringLiteral("Budget for Account"));
    setHelpContext(330);
    // m_original stays empty for a new budget, and save hands that to saveBudget as the original.
    if (!isNew)
        m_original = budget;

    auto* top = new QFormLayout;
    m_account->setObjectName(QStringLiteral("edtAccount"));
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    m_year->setMaximumWidth(60);
    top->addRow(QStringLiteral("&Account:"), m_account);
    top->addRow(QStringLiteral("&Year:"), m_year);
    contentLayout()->addLayout(top);
    contentLayout()->addWidget(makeAmounts());

    // The bindings come after makeAmounts, which fills m_amounts with the edits bound in the loop
    // below.
    bindField(QStringLiteral("GLAccount"), m_account->numberEdit());
    bindField(QStringLiteral("GLYear"), m_year);
    for (ui::AmountEdit* edit : m_amounts)
        bindField(edit->objectName(), edit);

    // Loading comes before the scale and the sliders, since placeSliders reads the loaded amounts
    // and accountType reads the loaded account.
    load(budget);
    m_scale = sliderScale(budget, isNew, accountType());
    placeSliders();

    connect(m_account, &ui::AccountEntry::accountChanged, this, [this] {
        // The scale stays; the sliders follow the new account's direction.
        placeSliders();
        updateCaption();
    });
    connect(m_year, &YearEdit::valueEdited, this, &TfrmGLBudgetAccount::updateCaption);
}

QWidget* TfrmGLBudgetAccount::makeAmounts()
{
    auto* group = new QGroupBox(QStringLiteral("Amounts"));
    group->setObjectName(QStringLiteral("grpAmounts"));
    auto* grid = new QGridLayout(group);
    // Row 0 is the opening balance and rows 1 to 12 the periods. Each lambda keeps its own i, so a
    // slider or edit updates only its own row.
    for (int i = 0; i < AmountCount; ++i) {
        const QString field =
            i == 0 ? QStringLiteral("Opening Bal") : u"Period " + QString::number(i);
        auto* edit = new ui::AmountEdit(field, context().locale);
        edit->setObjectName(i == 0 ? QStringLiteral("edtOpeningBal")
                                   : u"edtAmount" + QString::number(i));
        edit->setMaximumWidth(110);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(i == 0 ? QStringLiteral("sldOpeningBal")
                                     : u"sldAmount" + QString::number(i));
        slider->setRange(0, SliderMaximum);
        // One page step is a tenth of the slider's range.
        slider->setPageStep(SliderMaximum / 10);
        slider->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(field + u':');
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(slider, i, 2);
        m_amounts.at(static_cast<size_t>(i)) = edit;
        m_sliders.at(static_cast<size_t>(i)) = slider;
        connect(slider, &QSlider::valueChanged, this,
                [this, i](int position) { sliderMoved(i, position); });
        connect(edit, &QLineEdit::textEdited, this, [this, i] { amountTyped(i); });
    }
    // Only the slider column stretches, so the sliders take the spare width.
    grid->setColumnStretch(2, 1);
    return group;
}

void TfrmGLBudgetAccount::load(const Budget& budget)
{
    if (budget.glAccountID)
        m_account->loadAccountId(*budget.glAccountID);
    m_year->setYear(budget.glYear);
    m_amounts[0]->setAmount(budget.openingBal);
    // budget.amounts[p] is shown in row p + 1, after the opening balance in row 0.
    for (size_t period = 0; period < budget.amounts.size(); ++period)
        m_amounts[period + 1]->setAmount(budget.amounts[period]);
}

int TfrmGLBudgetAccount::accountType() const
{
    const std::optional<qint64> id = m_account->accountId();
    // 0 stands for both no account and an account not found, and isDebitAccount is then asked
    // about type 0.
    if (!id)
        return 0;
    const std::optional<GLAccountRow> row = accountById(context().db, static_cast<int>(*id));
    return row ? row->accountType : 0;
}

void TfrmGLBudgetAccount::sliderMoved(int index, int position)
{
    // Set by amountTyped and placeSliders while they move sliders, so those moves don't write a
    // slider amount back into the edit.
    if (m_syncing)
        return;
    m_syncing = true;
    const core::Money amount = sliderAmount(position, m_scale, isDebitAccount(accountType()));
    m_amounts.at(static_cast<size_t>(index))->setAmount(amount);
    m_syncing = false;
    // markChanged runs only for a slider the user moved, since programmatic moves return early
    // above.
    markChanged();
}

void TfrmGLBudgetAccount::amountTyped(int index)
{
    if (m_syncing)
        return;
    const ui::TypedAmount typed = m_amounts.at(static_cast<size_t>(index))->typed();
    m_syncing = true;
    // The slider moves under m_syncing so its valueChanged doesn't overwrite the typed text with
    // the slider's amount.
    m_sliders.at(static_cast<size_t>(index))
        ->setValue(sliderPosition(typed.amount, m_scale, isDebitAccount(accountType())));
    m_syncing = false;
}

// Re-places every slider from its edit's amount in the current account's direction. The scale is
// kept, so a change of account only flips direction.
void TfrmGLBudgetAccount::placeSliders()
{
    const bool debit = isDebitAccount(accountType());
    m_syncing = true;
    for (size_t i = 0; i < m_amounts.size(); ++i) {
        const ui::TypedAmount typed = m_amounts[i]->typed();
        m_sliders[i]->setValue(sliderPosition(typed.amount, m_scale, debit));
    }
    m_syncing = false;
}

Budget TfrmGLBudgetAccount::edited() const
{
    Budget budget;
    // Without an account, glAccountID stays unset.
    if (const std::optional<qint64> id = m_account->accountId())
        budget.glAccountID = static_cast<int>(*id);
    budget.glYear = m_year->year();
    budget.openingBal = m_amounts[0]->typed().amount;
    for (size_t period = 0; period < budget.amounts.size(); ++period)
        budget.amounts[period] = m_amounts[period + 1]->typed().amount;
    return budget;
}

QString TfrmGLBudgetAccount::recordName() const
{
    QString caption = m_year->year() != 0 ? QString::number(m_year->year()) + u" Budget"
                                          : QStringLiteral("Budget");
    // The account's name is read from the database on each call, so the caption follows the
    // account now entered.
    if (const std::optional<qint64> id = m_account->accountId()) {
        if (const std::optional<GLAccountRow> row =
                accountById(context().db, static_cast<int>(*id)))
            caption += u": " + row->accountName;
    }
    return caption;
}

std::optional<core::Problem> TfrmGLBudgetAccount::validate()
{
    // The first refused amount in row order is reported under that edit's object name, from the
    // opening balance down to period 12.
    for (ui::AmountEdit* edit : m_amounts) {
        const ui::TypedAmount typed = edit->typed();
        if (typed.refusal)
            return core::Problem{*typed.refusal, edit->objectName()};
    }
    // Year 0 with an account chosen is refused with the problem budgetYearFromText gives for empty
    // text. Without an account, no year is demanded here.
    if (m_account->accountId() && m_year->year() == 0)
        return budgetYearFromText(QString()).problem;
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmGLBudgetAccount::save()
{
    const Budget budget = edited();
    // A problem from saveBudget becomes the result. Otherwise the result is the key of the saved
    // account and year, which dereferences glAccountID.
    if (std::optional<core::Problem> problem = saveBudget(context().db, budget, m_original))
        return *problem;
    return ledgerYearKey(*budget.glAccountID, budget.glYear);
}

} // namespace gl
