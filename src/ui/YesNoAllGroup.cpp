/*
 * A group box of three stacked radio buttons, Yes, No and All, read and set as a YesNoAll value.
 * All starts checked, and radio buttons with one parent are exclusive by default, so one stays
 * checked. choice tests Yes, then No, and falls back to All.
 */
#include "YesNoAllGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

YesNoAllGroup::YesNoAllGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , m_yes(new QRadioButton(tr("Yes"), this))
    , m_no(new QRadioButton(tr("No"), this))
    , m_all(new QRadioButton(tr("All"), this))
{
    m_yes->setObjectName(QStringLiteral("rbYes"));
    m_no->setObjectName(QStringLiteral("rbNo"));
    m_all->setObjectName(QStringLiteral("rbAll"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_yes);
    layout->addWidget(m_no);
    layout->addWidget(m_all);
    m_all->setChecked(true);
}

YesNoAll YesNoAllGroup::choice() const
{
    if (m_yes->isChecked())
        return YesNoAll::Yes;
    if (m_no->isChecked())
        return YesNoAll::No;
    return YesNoAll::All;
}

void YesNoAllGroup::setChoice(YesNoAll choice)
{
    button(choice)->setChecked(true);
}

QRadioButton* YesNoAllGroup::button(YesNoAll choice) const
{
    switch (choice) {
    case YesNoAll::Yes:
        return m_yes;
    case YesNoAll::No:
        return m_no;
    case YesNoAll::All:
        break;
    }
    // Any value other than Yes or No, All included, maps to the All button.
    return m_all;
}

} // namespace ui
