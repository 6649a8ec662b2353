/*
 * Builds the welcome dialog shown over the sample company: a product block, a group of radio
 * choices and OK/Cancel, stacked in one layout of fixed size. The delete choice is created only
 * when the constructor is told deletion is offered. After exec returns, deleteSampleChosen reads
 * both the dialog result and that choice.
 */
#include "TfrmWelcome.h"

#include "ProgramIcon.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

TfrmWelcome::TfrmWelcome(bool deletionOffered, QWidget* parent)
    : QDialog(parent)
    , m_lookAtSample(new QRadioButton(QStringLiteral("&Let's look at a sample company first")))
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Welcome to Tamsel Professional"));
    m_lookAtSample->setObjectName(QStringLiteral("rbLookAtSample"));
    // The look-around choice starts checked, so pressing OK without changing anything keeps the
    // sample company.
    m_lookAtSample->setChecked(true);

    auto* choices = new QGroupBox(this);
    auto* choiceLayout = new QVBoxLayout(choices);
    choiceLayout->addWidget(m_lookAtSample);
    if (deletionOffered) {
        m_deleteSample =
            new QRadioButton(QStringLiteral("&Delete sample company and set up my own"));
        m_deleteSample->setObjectName(QStringLiteral("rbDeleteSample"));
        choiceLayout->addWidget(m_deleteSample);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 14);
    layout->setSpacing(14);
    layout->addWidget(makeProductBlock(this));
    layout->addWidget(choices);
    layout->addWidget(buttons);
    // SetFixedSize sizes the dialog to its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmWelcome::deleteSampleChosen() const
{
    // Cancel gives false, and so does a user never offered deletion, for whom m_deleteSample stays
    // null; the null test comes before isChecked.
    return result() == QDialog::Accepted && m_deleteSample != nullptr &&
           m_deleteSample->isChecked();
}

} // namespace app
