/*
 * Joins a spin box and an "All" check box into one limit field, where the spin box's lowest value,
 * one below the given minimum, shows "<All>". Two slots keep the pair in step. Ticking sets the
 * spin box to that lowest value and unticking sets it to the default; a spin value reaching the
 * lowest value ticks the box, and any other value unticks it. Each slot blocks the other widget's
 * signals while it sets it, so the two never call each other back.
 */
#include "AllSpinBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace ui {

namespace {

// One step below the real minimum stands for "<All>"; the arrows never step onto it, and a step
// from it lands on the default number.
class LimitSpinBox : public QSpinBox {
public:
    LimitSpinBox(int defaultValue, QWidget* parent)
        : QSpinBox(parent)
        , m_default(defaultValue)
    {}

    void stepBy(int steps) override
    {
        // From "<All>" any step, up or down, lands on the default. E.g. with range 1 to 99 and
        // default 10, the value 0 steps straight to 10.
        if (value() == minimum()) {
            setValue(m_default);
            return;
        }
        QSpinBox::stepBy(steps);
        // A step down from the real minimum would reach "<All>", so it is pushed back to the real
        // minimum.
        if (value() == minimum())
            setValue(minimum() + 1);
    }

protected:
    StepEnabled stepEnabled() const override
    {
        // On "<All>" both arrows stay enabled, since either step leaves it for the default.
        if (value() == minimum())
            return StepUpEnabled | StepDownEnabled;
        StepEnabled enabled = QSpinBox::stepEnabled();
        // At the real minimum the down arrow is disabled, so the arrows never reach "<All>".
        if (value() == minimum() + 1)
            enabled &= ~StepDownEnabled;
        return enabled;
    }

private:
    int m_default;
};

} // namespace

AllSpinBox::AllSpinBox(int minimum, int maximum, int defaultValue, QWidget* parent)
    : QWidget(parent)
    , m_spin(new LimitSpinBox(defaultValue, this))
    , m_all(new QCheckBox(tr("All"), this))
    , m_default(defaultValue)
{
    // The range reaches one below minimum for the "<All>" value, which setSpecialValueText shows
    // in the value's place.
    m_spin->setRange(minimum - 1, maximum);
    m_spin->setSpecialValueText(QStringLiteral("<All>"));
    m_spin->setValue(minimum - 1);
    m_all->setChecked(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spin, 1);
    layout->addWidget(m_all);
    setFocusProxy(m_spin);
    // A label's Alt key focuses its buddy only when the buddy takes the focus itself.
    setFocusPolicy(m_spin->focusPolicy());
    connect(m_all, &QCheckBox::toggled, this, &AllSpinBox::allToggled);
    connect(m_spin, &QSpinBox::valueChanged, this, &AllSpinBox::spinValueChanged);
}

std::optional<int> AllSpinBox::value() const
{
    if (isAll())
        return std::nullopt;
    return m_spin->value();
}

void AllSpinBox::setValue(std::optional<int> value)
{
    if (value) {
        m_all->setChecked(false);
        m_spin->setValue(*value);
    } else {
        m_all->setChecked(true);
    }
}

bool AllSpinBox::isAll() const
{
    return m_all->isChecked();
}

void AllSpinBox::allToggled(bool all)
{
    const QSignalBlocker block(m_spin);
    m_spin->setValue(all ? m_spin->minimum() : m_default);
}

void AllSpinBox::spinValueChanged(int value)
{
    const QSignalBlocker block(m_all);
    m_all->setChecked(value == m_spin->minimum());
}

} // namespace ui
