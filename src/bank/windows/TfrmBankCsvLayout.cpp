/*
 * A dialog for editing the CSV column layout of one bank. The constructor reads the bank's saved
 * layout, or a default CsvLayout, turns it into "key=value" settings with layoutSettings, and
 * makes one line edit per key, kept in m_fields. On OK, save() builds a fresh layout by applying
 * each key from layoutKeys with the text of its field, then checks the whole layout with
 * layoutFault before writing it. The first refusal is shown and the dialog stays open.
 */
#include "TfrmBankCsvLayout.h"

#include "BankStatements.h"
#include "CsvLayoutText.h"
#include "CsvParser.h"
#include "Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bank {

TfrmBankCsvLayout::TfrmBankCsvLayout(store::Database& db, ui::Messages& messages, int bankID,
                                     const QString& bankName, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_messages(messages)
    , m_bankID(bankID)
{
    setObjectName(QStringLiteral("frmBankCsvLayout"));
    setWindowTitle(QStringLiteral("CSV Column Layout"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("How %1 writes its CSV statements. Columns count from 1; an empty column "
                       "is not in the file.")
            .arg(bankName)));
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    // With no saved layout, the fields show the values of a default-constructed CsvLayout.
    const CsvLayout saved = readCsvLayout(db, bankID).value_or(CsvLayout{});
    for (const QString& setting : layoutSettings(saved)) {
        // The key is the text before the first '=' and the value is everything after it, so a
        // value that itself contains '=' keeps it whole.
        const QString key = setting.section(u'=', 0, 0);
        auto* edit = new QLineEdit(setting.section(u'=', 1));
        // The object name "edt" plus the key lets a field be found by name as well as through
        // field().
        edit->setObjectName(u"edt" + key);
        form->addRow(key + u':', edit);
        m_fields.emplace(key, edit);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(fields);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // accept() runs only once save() succeeds, so a refused setting leaves the dialog open with
    // the user's input intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QLineEdit* TfrmBankCsvLayout::field(const QString& key) const
{
    const auto found = m_fields.find(key);
    return found == m_fields.end() ? nullptr : found->second;
}

bool TfrmBankCsvLayout::save()
{
    // Starts from a default layout and applies the keys in layoutKeys order; each setting is
    // checked on its own as it is applied.
    CsvLayout layout;
    for (const QString& key : layoutKeys()) {
        QLineEdit* edit = field(key);
        if (const std::optional<QString> refused =
                applyLayoutSetting(layout, key + u'=' + edit->text())) {
            m_messages.error(*refused, this);
            // Focus goes to the field whose setting was refused, so the user can correct it at
            // once.
            edit->setFocus();
            return false;
        }
    }
    // Checks the assembled layout as a whole, after every field has passed on its own.
    if (const std::optional<QString> fault = layoutFault(layout)) {
        m_messages.error(*fault, this);
        return false;
    }
    saveCsvLayout(m_db, m_bankID, layout);
    return true;
}

} // namespace bank
