/*
 * A dialog for choosing which of COM1 to COM4 the modem uses, shown as four exclusive radio
 * buttons on a "General" tab. The constructor presets the button that matches the stored setting.
 * chosenPort reads the choice back in the same lower-case form. The dialog writes nothing itself.
 */
#include "TfrmDialerSetup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

TfrmDialerSetup::TfrmDialerSetup(const QString& port, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialerSetup"));
    setWindowTitle(QStringLiteral("Dialer Setup"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* group = new QGroupBox(QStringLiteral("Port"));
    group->setObjectName(QStringLiteral("grpPort"));
    auto* grid = new QGridLayout(group);
    auto* exclusive = new QButtonGroup(this);
    // Normalised so " COM3 " still matches "com3". Any other value leaves every button unchecked.
    const QString setting = port.trimmed().toLower();
    for (int number = 1; number <= 4; ++number) {
        auto* button = new QRadioButton(u"COM&" + QString::number(number));
        button->setObjectName(u"rbCOM" + QString::number(number));
        // The button group keeps at most one button checked, and each button's id is its port
        // number.
        exclusive->addButton(button, number);
        button->setChecked(setting == u"com" + QString::number(number));
        // Two columns: COM1 and COM2 on the left, COM3 and COM4 on the right.
        grid->addWidget(button, (number - 1) % 2, (number - 1) / 2);
        // Slot number-1, so portButton(n) reads the button for COMn.
        m_ports.at(static_cast<size_t>(number - 1)) = button;
    }
    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(group);
    generalLayout->addStretch(1);
    auto* pages = new QTabWidget;
    pages->addTab(general, QStringLiteral("General"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns the first checked button in port order, in the lower-case form the constructor accepts.
// The exclusive group keeps it the only one. With nothing checked, the result is empty.
QString TfrmDialerSetup::chosenPort() const
{
    for (int number = 1; number <= 4; ++number) {
        if (portButton(number)->isChecked())
            return u"com" + QString::number(number);
    }
    return {};
}

} // namespace app
